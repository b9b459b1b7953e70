// What the Qt backend's files share: each control is shown by a Qt widget that also is its
// toolkit object. And what the window's tests look at beyond the widget layer.
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAudioDevice>
#include <QColor>
#include <QImage>
#include <QKeyEvent>
#include <QRect>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>

#include "platform/control.h"

namespace raumwogen {

class TApplication;
class TPaintBox;
class TPlotBox;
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

/// The key of a key event, as the windows' handlers know it.
inline TVirtualKey KeyOf(const QKeyEvent& event) {
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
    return TVirtualKey::Other;
  switch (event.key()) {
    case Qt::Key_Escape:
      return TVirtualKey::Escape;
    case Qt::Key_Left:
      return TVirtualKey::Left;
    case Qt::Key_Right:
      return TVirtualKey::Right;
    case Qt::Key_Up:
      return TVirtualKey::Up;
    case Qt::Key_Down:
      return TVirtualKey::Down;
    case Qt::Key_M:
      return TVirtualKey::M;
    case Qt::Key_Minus:
      return TVirtualKey::Minus;
    case Qt::Key_Plus:
      return TVirtualKey::Plus;
    case Qt::Key_Period:
      return TVirtualKey::Period;
    default:
      return TVirtualKey::Other;
  }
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

/// Asks where a file is to be saved: the toolkit's file dialog, which the tests replace.
/// Takes the window it belongs to, the title, the suggested name and the filter; an empty
/// name means the user cancelled.
using TSaveFileQuestion = std::function<QString(QWidget* parent, const QString& title,
                                                const QString& suggested, const QString& filter)>;
/// From now on `question` asks; an empty one puts the toolkit's dialog back.
void SetSaveFileQuestion(TSaveFileQuestion question);

/// Finds the sound device: Qt Multimedia's default output, which the tests replace; a null
/// device is none. Asked once, when the program's sound is made.
using TSoundDeviceQuestion = std::function<QAudioDevice()>;
/// From now on `question` finds it; an empty one puts Qt Multimedia's default back.
void SetSoundDeviceQuestion(TSoundDeviceQuestion question);

/// The bitmap a plot box shows (null before the first).
const QImage& ShownBitmap(const TPlotBox& box);

/// Frames are paced to the refresh rate of the main window's screen, 60 Hz where that is
/// unknown. A fixed period replaces it; zero switches pacing off (tests).
void SetFramePeriod(TApplication& application, std::chrono::nanoseconds period);
void UseScreenFramePeriod(TApplication& application);
std::chrono::nanoseconds FramePeriod(const TApplication& application);

}  // namespace raumwogen
