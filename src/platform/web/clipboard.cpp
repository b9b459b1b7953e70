// The clipboard on the page. Until the page reaches the browser's clipboard, nothing is
// copied.
#include "platform/clipboard.h"
#include "platform/web/backend.h"

namespace raumwogen {

bool TClipboard::SetAsText(const char*) {
  return false;
}

TClipboard& Clipboard() {
  static TClipboard clipboard;
  return clipboard;
}

}  // namespace raumwogen
