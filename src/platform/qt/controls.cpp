/*
 * Sets up Qt widgets as the window's controls and translates between the two. The widgets hold
 * captions, range, position and tick, which the setters and getters pass through; signals
 * connected in the constructors bring changes back to Click, PositionChanged and TickChanged.
 * Position and tick changes come back this way whether the user or the program made them.
 */
#include "platform/controls.h"

#include <QKeyEvent>

namespace raumwogen {

QColor ToQColor(TColor color) {
  // The low byte is red, then green, then blue: 0x0000FF gives (255, 0, 0). clWindowText is caught
  // first, as its bytes would read as (8, 0, 0).
  if (color == clWindowText) return QColor(Qt::black);
  return QColor(int(color & 0xFFu), int((color >> 8) & 0xFFu), int((color >> 16) & 0xFFu));
}

TPanel::TPanel(TWinControl* parent, const char* name) : TPanelPart(parent, name) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
}

TLabel::TLabel(TWinControl* parent, const char* name) : TLabelPart(parent, name) {
  // A caption that looks like markup is shown as it stands; QLabel would otherwise guess at rich
  // text.
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setAutoFillBackground(true);
}

void TLabel::SetCaption(const char* caption) {
  setText(QString::fromUtf8(caption));
}

TButton::TButton(TWinControl* parent, const char* name) : TButtonPart(parent, name) {
  setAutoDefault(false);
  setFocusPolicy(Qt::StrongFocus);
  connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

void TButton::SetCaption(const char* caption) {
  setText(QString::fromUtf8(caption));
}

TScrollBar::TScrollBar(TWinControl* parent, const char* name, TScrollBarKind kind)
    : TScrollBarPart(parent, name) {
  setOrientation(kind == TScrollBarKind::Vertical ? Qt::Vertical : Qt::Horizontal);
  setSingleStep(1);
  setPageStep(1);
  // Qt gives scroll bars no focus by default, and without focus keyPressEvent gets no keys.
  setFocusPolicy(Qt::StrongFocus);
  connect(this, &QScrollBar::valueChanged, this,
          [this](int position) { PositionChanged(position); });
}

int TScrollBar::Min() const {
  return minimum();
}

int TScrollBar::Max() const {
  return maximum();
}

int TScrollBar::Position() const {
  return value();
}

void TScrollBar::SetMin(int min) {
  // Raising the minimum above the position moves the position along, so this too can run
  // PositionChanged.
  setMinimum(min);
}

void TScrollBar::SetMax(int max) {
  setMaximum(max);
}

void TScrollBar::SetPosition(int position) {
  setValue(position);
}

// Left and up towards the minimum, right and down towards the maximum, whatever the
// bar's orientation: Qt's own keys run a horizontal bar the other way.
void TScrollBarPart::keyPressEvent(QKeyEvent* event) {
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
  // A key handled here goes no further, even when the bar is already at its end.
  event->accept();
}

TCheckBox::TCheckBox(TWinControl* parent, const char* name) : TCheckBoxPart(parent, name) {
  setFocusPolicy(Qt::StrongFocus);
  connect(this, &QCheckBox::toggled, this, [this](bool checked) { TickChanged(checked); });
}

void TCheckBox::SetCaption(const char* caption) {
  setText(QString::fromUtf8(caption));
}

bool TCheckBox::Checked() const {
  return isChecked();
}

void TCheckBox::SetChecked(bool checked) {
  setChecked(checked);
}

}  // namespace raumwogen
