// The label on the page: an element with a line of text.
#include "platform/controls.h"
#include "platform/web/backend.h"

namespace raumwogen {

class TLabelBackend final : public TControlBackend {
 public:
  TLabelBackend(TLabel& label, const char* name)
      : TControlBackend(label, name, TElementKind::Label) {}
};

TLabel::TLabel(TWinControl* parent, const char* name)
    : TWinControl(parent), Toolkit(new TLabelBackend(*this, name)) {
  ShowBy(Toolkit);
}

void TLabel::SetCaption(const char* caption) {
  DomSetText(Toolkit->Id(), caption);
}

void TLabel::SetWordWrap(bool wrap) {
  DomSetWordWrap(Toolkit->Id(), wrap);
}

}  // namespace raumwogen
