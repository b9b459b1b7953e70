// What the Qt backend's files share: each control is shown by a Qt widget that also is its
// toolkit object. And what the window's tests look at beyond the widget layer.
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

#include <chrono>

#include "platform/control.h"

namespace raumwogen {

class TApplication;
class TPaintBox;
class TPicture;

/// The widget a control is shown by, and the control it shows.
class TControlBackend {
 public:
  TControlBackend(QWidget& widget, TWinControl& owner) : Widget(widget), Owner(owner) {}
  virtual ~TControlBackend() = default;
  TControlBackend(const TControlBackend&) = delete;
  TControlBackend& operator=(const TControlBackend&) = delete;

  QWidget& Widget;
  TWinControl& Owner;
};

/// A widget of Qt class TQtWidget that shows `owner`: a child of its parent's widget,
/// named after the control.
template <class TQtWidget>
class TWidgetOf : public TQtWidget, public TControlBackend {
 public:
  TWidgetOf(TWinControl& owner, const char* name)
      : TQtWidget(owner.Parent() ? &owner.Parent()->Backend().Widget : nullptr),
        TControlBackend(*this, owner) {
    this->setObjectName(QString::fromLatin1(name));
  }
};

/// Lets screen readers learn of widgets what `Factory` tells them; once per process.
template <QAccessible::InterfaceFactory Factory>
void InstallAccessible() {
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}

/// Screen readers take a widget of class TBackendWidget for a graphic, named by what it
/// shows.
template <class TBackendWidget>
QAccessibleInterface* Graphic(const QString&, QObject* object) {
  auto* widget = dynamic_cast<TBackendWidget*>(object);
  return widget ? new QAccessibleWidget(widget, QAccessible::Graphic) : nullptr;
}

/// The widget that shows `control`.
inline QWidget* Widget(const TWinControl* control) {
  return &control->Backend().Widget;
}

/// The toolkit colour of a colour value.
QColor ToQColor(TColor color);

/// Where the program's asset `name` is stored: in the program's resources.
QString AssetPath(const char* name);

/// What a picture looks like; for a bitmap it shares the bitmap's pixels.
const QImage& ImageOf(const TPicture& picture);

/// The last frame a paint box showed (null before the first), and the area of it that the
/// last DrawFrame put on the screen, in the frame's pixels.
const QImage& LastFrame(const TPaintBox& box);
QRect LastChange(const TPaintBox& box);

/// Frames are paced to the refresh rate of the main window's screen, 60 Hz where that is
/// unknown. A fixed period replaces it; zero switches pacing off (tests).
void SetFramePeriod(TApplication& application, std::chrono::nanoseconds period);
void UseScreenFramePeriod(TApplication& application);
std::chrono::nanoseconds FramePeriod(const TApplication& application);

}  // namespace raumwogen
