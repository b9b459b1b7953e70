// The application on Qt: the toolkit's application object, its style and fonts, and the
// pacing of frames to the screen.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <exception>
#include <optional>

#include "platform/application.h"
#include "platform/qt/backend.h"
#include "platform/qt/frame_pacer.h"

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

class TApplicationBackend {
 public:
  TApplicationBackend(const TApplication& application, int& argc, char** argv)
      : Application(application), Toolkit(MakeToolkit(argc, argv)) {
    // What is left once the toolkit has taken its own words (-platform, -style, …).
    for (int n = 1; n < argc && argv; ++n)
      StartWords.emplace_back(argv[n]);
    Clock.start();
    FrameTimer.setSingleShot(true);
    FrameTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&FrameTimer, &QTimer::timeout, &FrameTimer, [this] { FrameDue = true; });
  }

  std::chrono::nanoseconds FramePeriod() const;
  /// Handles messages until `hold` has passed or the application is asked to end.
  void HoldFrame(std::chrono::nanoseconds hold);

  const TApplication& Application;
  std::unique_ptr<QApplication> Toolkit;
  std::optional<std::chrono::nanoseconds> FixedPeriod;
  // The screen's refreshes, as a timer keeps them; the model's clock hands frames to them.
  TFramePacer Pacer;
  // Frames still to compute before the present refresh's picture.
  int FramesLeft = 0;
  QElapsedTimer Clock;
  QTimer FrameTimer;
  bool FrameDue = false;
  std::vector<std::string> StartWords;
};

TApplication::TApplication(int& argc, char** argv)
    : Toolkit(std::make_unique<TApplicationBackend>(*this, argc, argv)) {
  Attach();
}

TApplication::~TApplication() {
  Detach();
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

void TApplication::NoteSpectrumTime(double) {}

std::string TApplication::PageAddress() const {
  return {};
}

std::vector<std::string> TApplication::StartWords() const {
  return Toolkit->StartWords;
}

void TApplication::ShowStartNotice(const std::string& text) {
  if (!text.empty()) std::fprintf(stderr, "raumwogen: %s\n", text.c_str());
}

void TApplication::SetLanguage(const char* tag) {
  QLocale::setDefault(QLocale(QString::fromLatin1(tag)));
}

void TApplication::WakeUp() {
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
    dispatcher->wakeUp();
  }
}

void TApplication::ProcessMessages() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  TApplicationBackend& backend = *Toolkit;
  const std::chrono::nanoseconds period = backend.FramePeriod();
  // Unpaced (the tests): frames as fast as the machine computes them.
  if (period <= std::chrono::nanoseconds::zero()) return;
  if (backend.FramesLeft > 0) {
    --backend.FramesLeft;
    return;
  }
  // Refresh after refresh until the model's clock has a frame due, handling messages
  // meanwhile; a pause or the end needs no frame.
  for (;;) {
    const std::chrono::nanoseconds hold =
        backend.Pacer.Hold(std::chrono::nanoseconds(backend.Clock.nsecsElapsed()), period);
    if (hold > std::chrono::nanoseconds::zero()) backend.HoldFrame(hold);
    if (Terminated() || Paused || StopRequested) return;
    const int frames =
        ModelClock.FramesAt(std::chrono::nanoseconds(backend.Clock.nsecsElapsed()), Tempo);
    if (frames > 0) {
      backend.FramesLeft = frames - 1;
      return;
    }
  }
}

void TApplication::WaitForMessages() {
  // Paused: the model's clock starts again when the run goes on.
  ModelClock.Reset();
  Toolkit->FramesLeft = 0;
  if (Terminated()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return;
  }
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void TApplication::ShowEnded() {}

// The main window's screen sets the pace.
std::chrono::nanoseconds TApplicationBackend::FramePeriod() const {
  if (FixedPeriod) return *FixedPeriod;
  const TForm* main = Application.MainForm();
  const QScreen* screen = main ? Widget(main)->screen() : nullptr;
  double rate = 0;
  if (screen) rate = screen->refreshRate();
  if (!(rate >= 1.0)) rate = UnknownRefreshRate;
  return std::chrono::nanoseconds(std::llround(1e9 / rate));
}

void TApplicationBackend::HoldFrame(std::chrono::nanoseconds hold) {
  FrameDue = false;
  FrameTimer.start(std::chrono::ceil<std::chrono::milliseconds>(hold));
  while (!FrameDue && !Application.Terminated()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  FrameTimer.stop();
}

void SetFramePeriod(TApplication& application, std::chrono::nanoseconds period) {
  application.Backend().FixedPeriod = period;
}

void UseScreenFramePeriod(TApplication& application) {
  application.Backend().FixedPeriod.reset();
}

std::chrono::nanoseconds FramePeriod(const TApplication& application) {
  return application.Backend().FramePeriod();
}

}  // namespace raumwogen
