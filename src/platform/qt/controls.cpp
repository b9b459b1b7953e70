#include "platform/qt/controls.h"

#include <QKeyEvent>

namespace raumwogen {

QColor ToQColor(TColor color) {
  if (color == clWindowText) return QColor(Qt::black);
  return QColor(int(color & 0xFFu), int((color >> 8) & 0xFFu), int((color >> 16) & 0xFFu));
}

TPanel::TPanel(QWidget* parent, const char* name) : TControl(parent, name) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
}

TLabel::TLabel(QWidget* parent, const char* name) : TControl(parent, name) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setAutoFillBackground(true);
}

TButton::TButton(QWidget* parent, const char* name) : TControl(parent, name) {
  setAutoDefault(false);
  setFocusPolicy(Qt::StrongFocus);
  connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

void TButton::Click() {
  if (OnClick) OnClick(this);
}

TScrollBar::TScrollBar(QWidget* parent, const char* name, TScrollBarKind kind)
    : TControl(parent, name) {
  setOrientation(kind == TScrollBarKind::Vertical ? Qt::Vertical : Qt::Horizontal);
  setSingleStep(1);
  setPageStep(1);
  setFocusPolicy(Qt::StrongFocus);
  connect(this, &QScrollBar::valueChanged, this,
          [this](int position) { PositionChanged(position); });
}

void TScrollBar::LinkPosition(int& value) {
  Linked = &value;
  value = Position();
}

// Left and up towards the minimum, right and down towards the maximum, whatever the
// bar's orientation: Qt's own keys run a horizontal bar the other way.
void TScrollBar::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      triggerAction(SliderSingleStepSub);
      break;
    case Qt::Key_Right:
    case Qt::Key_Down:
      triggerAction(SliderSingleStepAdd);
      break;
    case Qt::Key_PageUp:
      triggerAction(SliderPageStepSub);
      break;
    case Qt::Key_PageDown:
      triggerAction(SliderPageStepAdd);
      break;
    case Qt::Key_Home:
      triggerAction(SliderToMinimum);
      break;
    case Qt::Key_End:
      triggerAction(SliderToMaximum);
      break;
    default:
      TControl::keyPressEvent(event);
      return;
  }
  event->accept();
}

QString TScrollBar::PositionText() const {
  return ValueText ? QString::fromStdString(ValueText(Position())) : QString::number(Position());
}

void TScrollBar::PositionChanged(int position) {
  if (Linked) *Linked = position;
  if (OnChange) OnChange(this);
}

TCheckBox::TCheckBox(QWidget* parent, const char* name) : TControl(parent, name) {
  setFocusPolicy(Qt::StrongFocus);
  connect(this, &QCheckBox::toggled, this, [this](bool checked) { TickChanged(checked); });
}

void TCheckBox::LinkChecked(bool& value) {
  Linked = &value;
  value = Checked();
}

void TCheckBox::TickChanged(bool checked) {
  if (Linked) *Linked = checked;
  if (OnClick) OnClick(this);
}

}  // namespace raumwogen
