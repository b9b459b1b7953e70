// The clipboard on Qt: the application's clipboard, and the selection where the system
// has one.
#include <QClipboard>
#include <QGuiApplication>

#include "platform/clipboard.h"
#include "platform/qt/backend.h"

namespace raumwogen {

bool TClipboard::SetAsText(const char* text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return false;
  const QString copied = QString::fromUtf8(text);
  clipboard->setText(copied);
  if (clipboard->supportsSelection()) clipboard->setText(copied, QClipboard::Selection);
  return true;
}

TClipboard& Clipboard() {
  static TClipboard clipboard;
  return clipboard;
}

}  // namespace raumwogen
