// The system's clipboard, for text.
#pragma once

namespace raumwogen {

/// What the user can paste elsewhere. On the page the browser may refuse it outside a
/// click of the user's.
class TClipboard final {
 public:
  /// Puts `text` (UTF-8) on the clipboard; false if the system refused it.
  bool SetAsText(const char* text);
};

/// The program's clipboard.
TClipboard& Clipboard();

}  // namespace raumwogen
