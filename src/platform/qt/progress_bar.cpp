// The progress bar on Qt: a QProgressBar without its own text, whose value a screen reader
// hears in the window's words.
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QProgressBar>

#include "platform/controls.h"
#include "platform/qt/backend.h"

namespace raumwogen {

// The position travels two ways: ShowPosition pushes the range and value into the widget, while
// the accessible object asks the TProgressBar for the numbers at each query. The words live in the
// widget, where SetValueText puts them before it announces a change.
class TProgressBarBackend final : public TWidgetOf<QProgressBar> {
 public:
  TProgressBarBackend(TProgressBar& bar, const char* name);

  TProgressBar& Bar;
  QString ValueText;
};

namespace {

class TProgressBarAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit TProgressBarAccessible(TProgressBarBackend* widget)
      : QAccessibleWidget(widget, QAccessible::ProgressBar), Shown(*widget) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    // With two base classes the cast matters: the void pointer must point at the value interface's
    // own part of the object.
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text kind) const override {
    // Until words are set, or after empty ones, the answer is Qt's own.
    if (kind == QAccessible::Value && !Shown.ValueText.isEmpty()) return Shown.ValueText;
    return QAccessibleWidget::text(kind);
  }

  QVariant currentValue() const override { return Shown.Bar.Position(); }
  // Left empty so that assistive tools cannot move the bar.
  void setCurrentValue(const QVariant&) override {}
  QVariant maximumValue() const override { return Shown.Bar.Max(); }
  QVariant minimumValue() const override { return Shown.Bar.Min(); }
  QVariant minimumStepSize() const override { return 1; }

 private:
  TProgressBarBackend& Shown;
};

QAccessibleInterface* Accessible(const QString&, QObject* object) {
  if (auto* widget = dynamic_cast<TProgressBarBackend*>(object)) {
    return new TProgressBarAccessible(widget);
  }
  return nullptr;
}

}  // namespace

TProgressBarBackend::TProgressBarBackend(TProgressBar& bar, const char* name)
    : TWidgetOf(bar, name), Bar(bar) {
  InstallAccessible<Accessible>();
  setTextVisible(false);
  setFocusPolicy(Qt::NoFocus);
}

TProgressBar::TProgressBar(TWinControl* parent, const char* name)
    : TWinControl(parent), Toolkit(new TProgressBarBackend(*this, name)) {
  ShowBy(Toolkit);
  ShowPosition();
}

void TProgressBar::ShowPosition() {
  // The range goes first because QProgressBar ignores a value outside it: with 0 to 100 still set,
  // a value of 300 meant for 0 to 500 would be dropped.
  Toolkit->setRange(Low, High);
  Toolkit->setValue(At);
}

void TProgressBar::SetValueText(const char* text) {
  // Stored before the event, since a listener may ask for the text while handling it.
  Toolkit->ValueText = QString::fromUtf8(text);
  QAccessibleValueChangeEvent event(Toolkit, At);
  QAccessible::updateAccessibility(&event);
}

}  // namespace raumwogen
