// The panel on Qt: a raised frame.
#include <QFrame>

#include "platform/controls.h"
#include "platform/qt/backend.h"

namespace raumwogen {

namespace {
class TPanelWidget final : public TWidgetOf<QFrame> {
 public:
  TPanelWidget(TPanel& panel, const char* name) : TWidgetOf(panel, name) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
  }
};
}  // namespace

TPanel::TPanel(TWinControl* parent, const char* name) : TWinControl(parent) {
  ShowBy(new TPanelWidget(*this, name));
}

}  // namespace raumwogen
