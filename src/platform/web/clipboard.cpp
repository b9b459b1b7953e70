// The clipboard on the page: the browser's, where it gives the page one.
#include "platform/clipboard.h"
#include "platform/web/backend.h"

namespace raumwogen {

bool TClipboard::SetAsText(const char* text) {
  return DomCopyText(text) != 0;
}

TClipboard& Clipboard() {
  static TClipboard clipboard;
  return clipboard;
}

}  // namespace raumwogen
