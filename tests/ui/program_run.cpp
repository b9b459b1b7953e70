/*
 * Hosts the window program inside a test and plays a script of steps from within its loop. The
 * constructor enters the object in the globals MessagePump and FrameTarget, so only one instance
 * can be hooked in at a time, and the destructor clears both. Run hands control to App.Run; each
 * pump call then checks the button flags, plays at most one step and passes on to the application.
 */
#include "program_run.h"

#include <QColorSpace>
#include <QCoreApplication>
#include <QTest>

#include "loop/frame_loop.h"
#include "sim/membrane.h"

namespace raumwogen {

namespace {
// Long enough for the slowest test on a loaded machine (the stress run took 46 s with
// four builds beside it); reached only by a hang, and within ctest's 120 s.
constexpr int WatchdogMilliseconds = 110000;
}  // namespace

QImage PixelsOf(const QImage& picture) {
  QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
  pixels.setColorSpace(QColorSpace());
  return pixels;
}

TProgramRun::TCommandLine::TCommandLine(const std::vector<std::string>& words) : Words(words) {
  Words.insert(Words.begin(), "raumwogen");
  // Pointers are taken only after the name is inserted, since inserting moves the strings. One
  // word gives Count 2 and three pointers, the last null as in argv.
  for (std::string& word : Words)
    Pointers.push_back(word.data());
  Pointers.push_back(nullptr);
  Count = int(Words.size());
}

TProgramRun::TProgramRun() : TProgramRun(std::vector<std::string>()) {}

TProgramRun::TProgramRun(const std::vector<std::string>& startWords)
    : CommandLine(startWords), App(CommandLine.Count, CommandLine.Pointers.data()) {
  ClearModel();
  App.Initialize();
  SetFramePeriod(App, std::chrono::nanoseconds::zero());
  App.CreateForm(Form1);
  Form = Form1;
  MessagePump = this;
  FrameTarget = this;

  Watchdog.setSingleShot(true);
  QObject::connect(&Watchdog, &QTimer::timeout, &Watchdog, [this] {
    Runaway = true;
    Paused = false;
    StopRequested = true;
    App.Terminate();
  });
}

TProgramRun::~TProgramRun() {
  MessagePump = nullptr;
  FrameTarget = nullptr;
}

void TProgramRun::Run(std::vector<TStep> steps) {
  Steps = std::move(steps);
  NextStep = 0;
  Watchdog.start(WatchdogMilliseconds);
  App.Run();
  Watchdog.stop();
}

void TProgramRun::Click(QWidget* control) {
  ClickAt(control->mapTo(Widget(Form), control->rect().center()));
}

void TProgramRun::ClickAt(QPoint point) {
  QTest::mouseClick(Widget(Form)->windowHandle(), Qt::LeftButton, Qt::NoModifier, point);
}

void TProgramRun::Key(QWidget* control, Qt::Key key) {
  QTest::keyClick(control, key);
}

void TProgramRun::ProcessMessages() {
  const void* here = __builtin_frame_address(0);
  // The first call sets the reference address; a later call from another stack depth has a
  // different frame address.
  if (!LoopStack) LoopStack = here;
  if (here != LoopStack) StackMoved = true;
  ++Frames;
  if (SimTime == TimeStep) ++RunStarts;
  // From frame 1000001 on, the watchdog is due at once and fires during event processing instead
  // of after the full time.
  if (Frames > 1000000) Watchdog.start(0);
  CheckInvariants();
  PlayNextStep();
  App.ProcessMessages();
}

void TProgramRun::WaitForMessages() {
  ++Waits;
  CheckInvariants();
  // After a step only pending events are handled, without blocking, so the loop can react to what
  // the step did.
  if (PlayNextStep()) {
    QCoreApplication::processEvents();
  } else {
    App.WaitForMessages();
  }
}

void TProgramRun::DrawFrame(const TBitmap& frame) {
  ++Draws;
  DrawLog.push_back(Settings);
  Form->DrawFrame(frame);
}

bool TProgramRun::PlayNextStep() {
  if (NextStep < Steps.size()) {
    // NextStep advances before the step runs, so a nested pump call would play the following step,
    // not this one again.
    const TStep& step = Steps[NextStep++];
    if (!step) return false;
    step();
    return true;
  }
  if (EndClicked) return false;
  EndClicked = true;
  Click(Form->Button3);
  return true;
}

// The two button pairs follow their flags from window creation until the end command.
void TProgramRun::CheckInvariants() {
  if (StopRequested) return;
  if (Form->Button5->Visible() != Paused || Form->Button4->Visible() == Paused ||
      Form->Button9->Visible() != MassesMoving || Form->Button8->Visible() == MassesMoving) {
    // Counts once per call, even when both pairs disagree.
    ++InvariantBreaks;
  }
}

}  // namespace raumwogen
