// The line of text on Qt: a read-only line edit, whose text can be selected and copied.
#include <QLineEdit>

#include "platform/controls.h"
#include "platform/qt/backend.h"

namespace raumwogen {

class TEditBackend final : public TWidgetOf<QLineEdit> {
 public:
  TEditBackend(TEdit& edit, const char* name) : TWidgetOf(edit, name) {
    setReadOnly(true);
    setFocusPolicy(Qt::StrongFocus);
  }
};

TEdit::TEdit(TWinControl* parent, const char* name)
    : TWinControl(parent), Toolkit(new TEditBackend(*this, name)) {
  ShowBy(Toolkit);
}

void TEdit::SetText(const char* text) {
  Shown = text;
  Toolkit->setText(QString::fromUtf8(text));
  Toolkit->setCursorPosition(0);
}

void TEdit::SelectAll() {
  Toolkit->selectAll();
}

}  // namespace raumwogen
