// The progress bar on the page: an element that fills from the left, a progress bar for
// screen readers.
#include "platform/controls.h"
#include "platform/web/backend.h"

namespace raumwogen {

class TProgressBarBackend final : public TControlBackend {
 public:
  TProgressBarBackend(TProgressBar& bar, const char* name)
      : TControlBackend(bar, name, TElementKind::ProgressBar) {}
};

TProgressBar::TProgressBar(TWinControl* parent, const char* name)
    : TWinControl(parent), Toolkit(new TProgressBarBackend(*this, name)) {
  ShowBy(Toolkit);
  ShowPosition();
}

void TProgressBar::ShowPosition() {
  DomSetProgress(Toolkit->Id(), Low, High, At);
}

void TProgressBar::SetValueText(const char* text) {
  DomSetValueText(Toolkit->Id(), text);
}

}  // namespace raumwogen
