// The application on the page: the browser's turn between frames, through Asyncify.
#pragma once

namespace raumwogen {

class TApplicationPart {
 public:
  /// Frames computed so far: the loop calls ProcessMessages once after each.
  int Frames() const { return FrameCount; }

 protected:
  /// The page passes no command line; the arguments are accepted as the desktop's are.
  TApplicationPart(int&, char**) {}
  void WakeUp() {}
  /// The page says that the program has ended.
  void ShowEnded();

  int FrameCount = 0;
  double FrameStart = 0;  // when the loop got control back, in milliseconds
};

}  // namespace raumwogen
