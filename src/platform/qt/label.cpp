// The label on Qt: plain text at the top left, on an opaque background.
#include <QLabel>

#include "platform/controls.h"
#include "platform/qt/backend.h"

namespace raumwogen {

class TLabelBackend final : public TWidgetOf<QLabel> {
 public:
  TLabelBackend(TLabel& label, const char* name) : TWidgetOf(label, name) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(true);
  }
};

TLabel::TLabel(TWinControl* parent, const char* name)
    : TWinControl(parent), Toolkit(new TLabelBackend(*this, name)) {
  ShowBy(Toolkit);
}

void TLabel::SetCaption(const char* caption) {
  Toolkit->setText(QString::fromUtf8(caption));
}

void TLabel::SetWordWrap(bool wrap) {
  Toolkit->setWordWrap(wrap);
}

}  // namespace raumwogen
