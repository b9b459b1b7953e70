// The line of text on the page: the browser's own read-only field, which selects, copies and
// moves its caret by itself.
#include "platform/controls.h"
#include "platform/web/backend.h"

namespace raumwogen {

class TEditBackend final : public TControlBackend {
 public:
  TEditBackend(TEdit& edit, const char* name) : TControlBackend(edit, name, TElementKind::Edit) {}

  bool TakesFocus() const override { return true; }
};

TEdit::TEdit(TWinControl* parent, const char* name)
    : TWinControl(parent), Toolkit(new TEditBackend(*this, name)) {
  ShowBy(Toolkit);
}

void TEdit::SetText(const char* text) {
  Shown = text;
  DomSetText(Toolkit->Id(), text);
}

void TEdit::SelectAll() {
  DomSelectAll(Toolkit->Id());
}

}  // namespace raumwogen
