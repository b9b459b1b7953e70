// The screen's refreshes as a timer keeps them: at most one per refresh period, and no
// catching up after a frame or a pause that took longer. The model's clock decides how
// many frames each refresh gets.
#pragma once

#include <chrono>

namespace raumwogen {

class TFramePacer {
 public:
  using TDuration = std::chrono::nanoseconds;

  /// Called when the loop is ready for its next frame at time `now` (of any steady clock):
  /// how long to hold that frame back so that frames start at least `period` apart. A
  /// frame that is late starts at once, and the cadence starts again from it.
  TDuration Hold(TDuration now, TDuration period);

  /// Forgets the cadence; the next frame starts at once.
  void Reset() { NextFrame = TDuration::min(); }

 private:
  TDuration NextFrame = TDuration::min();
};

}  // namespace raumwogen
