// The scroll bar on Qt: a QScrollBar whose keys run towards its minimum to the left and up,
// and which screen readers take for a slider that says its position in words.
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <QStyleOptionSlider>

#include "platform/controls.h"
#include "platform/qt/backend.h"

namespace raumwogen {

class TScrollBarBackend final : public TWidgetOf<QScrollBar> {
 public:
  TScrollBarBackend(TScrollBar& bar, const char* name, TScrollBarKind kind);

  TScrollBar& Bar;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

namespace {

// The window's bars set a value, as a slider does; Qt's own interface for a scroll bar
// says the bare number.
class TScrollBarAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit TScrollBarAccessible(TScrollBarBackend* widget)
      : QAccessibleWidget(widget, QAccessible::Slider), Bar(widget->Bar) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return QString::fromStdString(Bar.PositionText());
    return QAccessibleWidget::text(kind);
  }

  QVariant currentValue() const override { return Bar.Position(); }
  void setCurrentValue(const QVariant& value) override { Bar.SetPosition(value.toInt()); }
  QVariant maximumValue() const override { return Bar.Max(); }
  QVariant minimumValue() const override { return Bar.Min(); }
  QVariant minimumStepSize() const override { return 1; }

 private:
  TScrollBar& Bar;
};

QAccessibleInterface* Accessible(const QString&, QObject* object) {
  if (auto* widget = dynamic_cast<TScrollBarBackend*>(object)) {
    return new TScrollBarAccessible(widget);
  }
  return nullptr;
}

}  // namespace

TScrollBarBackend::TScrollBarBackend(TScrollBar& bar, const char* name, TScrollBarKind kind)
    : TWidgetOf(bar, name), Bar(bar) {
  InstallAccessible<Accessible>();
  setOrientation(kind == TScrollBarKind::Vertical ? Qt::Vertical : Qt::Horizontal);
  setSingleStep(1);
  setPageStep(1);
  setFocusPolicy(Qt::StrongFocus);
  connect(this, &QScrollBar::valueChanged, this,
          [&bar](int position) { bar.PositionChanged(position); });
}

// Left and up towards the minimum, right and down towards the maximum, whatever the
// bar's orientation: Qt's own keys run a horizontal bar the other way.
void TScrollBarBackend::keyPressEvent(QKeyEvent* event) {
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
      QScrollBar::keyPressEvent(event);
      return;
  }
  event->accept();
}

// The style draws no mark on a scroll bar that has the keyboard's focus; without one a
// keyboard user cannot see where the arrow keys act. The thumb shows it, inside its edge.
void TScrollBarBackend::paintEvent(QPaintEvent* event) {
  QScrollBar::paintEvent(event);
  if (!hasFocus()) return;
  QStyleOptionSlider slider;
  initStyleOption(&slider);
  QStyleOptionFocusRect focus;
  focus.initFrom(this);
  // Shown however the focus came there, not only after a key moved it.
  focus.state |= QStyle::State_KeyboardFocusChange;
  focus.rect = style()
                   ->subControlRect(QStyle::CC_ScrollBar, &slider, QStyle::SC_ScrollBarSlider, this)
                   .adjusted(1, 1, -1, -1);
  QPainter painter(this);
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

TScrollBar::TScrollBar(TWinControl* parent, const char* name, TScrollBarKind kind)
    : TWinControl(parent), Toolkit(new TScrollBarBackend(*this, name, kind)) {
  ShowBy(Toolkit);
}

int TScrollBar::Min() const {
  return Toolkit->minimum();
}

int TScrollBar::Max() const {
  return Toolkit->maximum();
}

int TScrollBar::Position() const {
  return Toolkit->value();
}

void TScrollBar::SetMin(int min) {
  Toolkit->setMinimum(min);
}

void TScrollBar::SetMax(int max) {
  Toolkit->setMaximum(max);
}

void TScrollBar::SetPosition(int position) {
  Toolkit->setValue(position);
}

// Qt's accessibility asks for the words when it needs them and announces each change of
// the value by itself.
void TScrollBar::ShowValueText(const std::string&) {}

}  // namespace raumwogen
