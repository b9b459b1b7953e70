// The line of text on the page. Until the page has an element of its own for it, a label
// shows the text.
#include "platform/controls.h"
#include "platform/web/backend.h"

namespace raumwogen {

class TEditBackend final : public TControlBackend {
 public:
  TEditBackend(TEdit& edit, const char* name) : TControlBackend(edit, name, TElementKind::Label) {}
};

TEdit::TEdit(TWinControl* parent, const char* name)
    : TWinControl(parent), Toolkit(new TEditBackend(*this, name)) {
  ShowBy(Toolkit);
}

void TEdit::SetText(const char* text) {
  Shown = text;
  DomSetText(Toolkit->Id(), text);
}

void TEdit::SelectAll() {}

}  // namespace raumwogen
