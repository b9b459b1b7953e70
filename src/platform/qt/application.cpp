#include "platform/application.h"

#include <QAbstractEventDispatcher>
#include <QFont>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QStyleFactory>

#include "platform/qt/accessibility.h"

#include <cmath>
#include <exception>

namespace raumwogen {

namespace {

// A failure inside a handler is shown in a message box, and message processing goes on.
class TToolkitApplication final : public QApplication {
 public:
  TToolkitApplication(int& argc, char** argv) : QApplication(argc, argv) {}

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& failure) {
      QMessageBox::critical(activeWindow(), applicationDisplayName(),
                            QString::fromLocal8Bit(failure.what()));
    }
    return false;
  }
};

std::unique_ptr<QApplication> MakeToolkit(int& argc, char** argv) {
  if (QCoreApplication::instance()) return nullptr;
  return std::make_unique<TToolkitApplication>(argc, argv);
}

constexpr double UnknownRefreshRate = 60.0;

}  // namespace

TApplicationPart::TApplicationPart(int& argc, char** argv) : Toolkit(MakeToolkit(argc, argv)) {
  InstallAccessibility();
  Clock.start();
  FrameTimer.setSingleShot(true);
  FrameTimer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&FrameTimer, &QTimer::timeout, &FrameTimer, [this] { FrameDue = true; });
}

void TApplication::Initialize() {
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setQuitOnLastWindowClosed(false);
  // The window's design asks for "MS Sans Serif"; these faces stand in for it.
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                             {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}

void TApplication::SetTitle(const char* title) {
  const QString name = QString::fromUtf8(title);
  QApplication::setApplicationName(name);
  QGuiApplication::setDesktopFileName(name.toLower());
}

std::vector<std::string> TApplication::PreferredLanguages() const {
  std::vector<std::string> tags;
  for (const QString& tag : QLocale::system().uiLanguages())
    tags.push_back(tag.toStdString());
  return tags;
}

void TApplication::SetLanguage(const char* tag) {
  QLocale::setDefault(QLocale(QString::fromLatin1(tag)));
}

void TApplicationPart::WakeUp() {
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
    dispatcher->wakeUp();
  }
}

void TApplication::ProcessMessages() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  const std::chrono::nanoseconds hold =
      Pacer.Hold(std::chrono::nanoseconds(Clock.nsecsElapsed()), FramePeriod());
  if (hold > std::chrono::nanoseconds::zero()) HoldFrame(hold);
}

void TApplication::WaitForMessages() {
  if (Terminated()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return;
  }
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The part of the application object, whose main window's screen sets the pace.
std::chrono::nanoseconds TApplicationPart::FramePeriod() const {
  if (FixedPeriod) return *FixedPeriod;
  const TForm* main = static_cast<const TApplication&>(*this).MainForm();
  double rate = 0;
  if (main && main->screen()) rate = main->screen()->refreshRate();
  if (!(rate >= 1.0)) rate = UnknownRefreshRate;
  return std::chrono::nanoseconds(std::llround(1e9 / rate));
}

void TApplicationPart::HoldFrame(std::chrono::nanoseconds hold) {
  const TApplication& application = static_cast<const TApplication&>(*this);
  FrameDue = false;
  FrameTimer.start(std::chrono::ceil<std::chrono::milliseconds>(hold));
  while (!FrameDue && !application.Terminated()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  FrameTimer.stop();
}

}  // namespace raumwogen
