// The progress bar on the page. Until the page has an element of its own for it, a label
// holds its place.
#include "platform/controls.h"
#include "platform/web/backend.h"

namespace raumwogen {

class TProgressBarBackend final : public TControlBackend {
 public:
  TProgressBarBackend(TProgressBar& bar, const char* name)
      : TControlBackend(bar, name, TElementKind::Label) {}
};

TProgressBar::TProgressBar(TWinControl* parent, const char* name)
    : TWinControl(parent), Toolkit(new TProgressBarBackend(*this, name)) {
  ShowBy(Toolkit);
}

void TProgressBar::ShowPosition() {}

void TProgressBar::SetValueText(const char* text) {
  DomSetValueText(Toolkit->Id(), text);
}

}  // namespace raumwogen
