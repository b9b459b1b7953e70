/*
 * Tells Qt's accessibility layer how to present the program's own controls. A factory picks the
 * interface by the object's dynamic type. The one for scroll bars keeps no copy of the value:
 * reads ask the bar, and a value set by a screen reader goes through SetPosition, like a change by
 * the program.
 */
#include "platform/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

#include "platform/controls.h"
#include "platform/paint_box.h"
#include "platform/picture.h"

namespace raumwogen {

namespace {

// The window's bars set a value, as a slider does; Qt's own interface for a scroll bar
// says the bare number.
class TScrollBarAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit TScrollBarAccessible(TScrollBar* bar) : QAccessibleWidget(bar, QAccessible::Slider) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    // Qt reaches the value methods through this void pointer, so the cast must come first: the
    // second base lies at another address than the object itself.
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return QString::fromStdString(Bar()->PositionText());
    return QAccessibleWidget::text(kind);
  }

  QVariant currentValue() const override { return Bar()->Position(); }
  void setCurrentValue(const QVariant& value) override { Bar()->SetPosition(value.toInt()); }
  QVariant maximumValue() const override { return Bar()->Max(); }
  QVariant minimumValue() const override { return Bar()->Min(); }
  QVariant minimumStepSize() const override { return 1; }

 private:
  TScrollBar* Bar() const { return static_cast<TScrollBar*>(widget()); }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (auto* bar = dynamic_cast<TScrollBar*>(object)) return new TScrollBarAccessible(bar);
  if (auto* box = dynamic_cast<TPaintBox*>(object)) {
    return new QAccessibleWidget(box, QAccessible::Graphic);
  }
  if (auto* image = dynamic_cast<TImage*>(object)) {
    return new QAccessibleWidget(image, QAccessible::Graphic);
  }
  // Null makes Qt go on to the other factories, so the remaining widgets keep their standard
  // interfaces.
  return nullptr;
}

}  // namespace

void InstallAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}

}  // namespace raumwogen
