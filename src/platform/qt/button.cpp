// The button on Qt: a push button that is never the default one.
#include <QPushButton>

#include "platform/controls.h"
#include "platform/qt/backend.h"

namespace raumwogen {

// Shows a button control as a Qt push button and hands its clicks to Click, which PostClick also
// reaches, but by way of the event queue.
class TButtonBackend final : public TWidgetOf<QPushButton> {
 public:
  TButtonBackend(TButton& button, const char* name) : TWidgetOf(button, name) {
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QPushButton::clicked, this, [&button] { button.Click(); });
  }
};

TButton::TButton(TWinControl* parent, const char* name)
    : TWinControl(parent), Toolkit(new TButtonBackend(*this, name)) {
  ShowBy(Toolkit);
}

void TButton::PostClick() {
  // Queued: Click runs after PostClick has returned, and not at all if the widget is destroyed
  // first.
  QMetaObject::invokeMethod(
      Toolkit, [this] { Click(); }, Qt::QueuedConnection);
}

void TButton::SetCaption(const char* caption) {
  Toolkit->setText(QString::fromUtf8(caption));
}

}  // namespace raumwogen
