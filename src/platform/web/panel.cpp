// The panel on the page: an element that holds others.
#include "platform/controls.h"
#include "platform/web/backend.h"

namespace raumwogen {

TPanel::TPanel(TWinControl* parent, const char* name) : TWinControl(parent) {
  ShowBy(new TControlBackend(*this, name, TElementKind::Panel));
}

}  // namespace raumwogen
