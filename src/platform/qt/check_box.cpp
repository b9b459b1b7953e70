// The check box on Qt.
#include <QCheckBox>

#include "platform/controls.h"
#include "platform/qt/backend.h"

namespace raumwogen {

// Shows a check box control as a Qt check box: the tick is kept in the widget, which reports its
// changes to TickChanged.
class TCheckBoxBackend final : public TWidgetOf<QCheckBox> {
 public:
  TCheckBoxBackend(TCheckBox& box, const char* name) : TWidgetOf(box, name) {
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QCheckBox::toggled, this, [&box](bool checked) { box.TickChanged(checked); });
  }
};

TCheckBox::TCheckBox(TWinControl* parent, const char* name)
    : TWinControl(parent), Toolkit(new TCheckBoxBackend(*this, name)) {
  ShowBy(Toolkit);
}

void TCheckBox::SetCaption(const char* caption) {
  Toolkit->setText(QString::fromUtf8(caption));
}

bool TCheckBox::Checked() const {
  return Toolkit->isChecked();
}

void TCheckBox::SetChecked(bool checked) {
  // Qt signals only a real change, so setting the present state runs no TickChanged; a change runs
  // it before this returns.
  Toolkit->setChecked(checked);
}

void TCheckBox::SetEnabled(bool enabled) {
  Toolkit->setEnabled(enabled);
}

}  // namespace raumwogen
