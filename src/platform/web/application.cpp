// The application on the page: the browser's turn between frames, through Asyncify, and
// the page's queued input handled in order; while the run goes on, its frames are computed
// from the page's animation frames without leaving the loop's sleep.
#include <emscripten.h>

#include <exception>
#include <stdexcept>

#include "platform/application.h"
#include "platform/web/backend.h"

namespace raumwogen {

class TApplicationBackend {
 public:
  int FrameCount = 0;     // frames computed so far: the loop calls ProcessMessages after each
  double FrameStart = 0;  // when the loop got control back, in milliseconds
};

// The page passes no command line; the arguments are accepted as the desktop's are.
TApplication::TApplication(int&, char**) : Toolkit(std::make_unique<TApplicationBackend>()) {
  Attach();
}

TApplication::~TApplication() {
  Detach();
}

std::vector<std::string> TApplication::PreferredLanguages() const {
  std::string list(std::size_t(DomPreferredLanguages(nullptr, 0)) + 1, '\0');
  list.resize(std::size_t(DomPreferredLanguages(list.data(), int(list.size()))));
  std::vector<std::string> tags;
  for (std::size_t start = 0; start < list.size();) {
    std::size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    if (end > start) tags.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return tags;
}

void TApplication::SetLanguage(const char* tag) {
  DomSetLanguage(tag);
}

namespace {

// Tells the page the state only when it changes: once a frame is a call into the page for
// nothing.
void SetState(TRunState state) {
  static int shown = -1;
  if (shown == int(state)) return;
  shown = int(state);
  DomSetState(shown);
}

// A failure inside a handler is shown on the page, and message processing goes on, as
// on the desktop. A trap cannot be caught here; the page reports that one itself.
void Dispatch(TForm* main, const TMessage& message) {
  try {
    TControlBackend* control = TControlBackend::FromId(message.Control);
    switch (message.Kind) {
      case TMessageKind::KeyDown:
      case TMessageKind::KeyUp:
        if (main) main->Backend().DispatchKey(TControlBackend::FromId(DomFocused()), message);
        break;
      case TMessageKind::Fault:
        if (message.A == 2) __builtin_trap();
        throw std::runtime_error("Testfehler in einem Ereignis");
      default:
        // A control may be gone by the time its message comes.
        if (control && control->Showing()) control->HandleMessage(message);
        break;
    }
  } catch (const std::exception& failure) {
    DomShowFailure(failure.what(), false);
  } catch (...) {
    // The page says it in its own language.
    DomShowFailure("", false);
  }
}

// Every message that the page has queued, in the order they came.
void DispatchMessages(TForm* main) {
  TMessage message;
  while (DomNextMessage(&message))
    Dispatch(main, message);
}

}  // namespace

void TApplication::Initialize() {}

void TApplication::SetTitle(const char* title) {
  DomSetTitle(title);
}

void TApplication::WakeUp() {}

void TApplication::ShowEnded() {
  SetState(TRunState::Ended);
  DomShowEnded();
}

namespace {

// A frame computed: the page is told, and the run shown running.
void FrameComputed(TApplicationBackend& toolkit) {
  ++toolkit.FrameCount;
  DomFrameShown(toolkit.FrameCount, emscripten_get_now() - toolkit.FrameStart);
  SetState(TRunState::Running);
}

void HandleMessages(TApplication& application) {
  DispatchMessages(application.MainForm());
  application.Backend().FrameStart = emscripten_get_now();
}

}  // namespace

// The loop sleeps in DomWaitFrame for as long as the page computes its frames in place
// (RaumwogenFrameInPlace), and wakes when the run needs its own turn.
void TApplication::ProcessMessages() {
  FrameComputed(*Toolkit);
  DomWaitFrame();
  HandleMessages(*this);
}

void TApplication::WaitForMessages() {
  if (!Terminated()) {
    SetState(TRunState::Waiting);
    DomWaitMessage();
  }
  HandleMessages(*this);
}

}  // namespace raumwogen

// The page's animation frame while the loop sleeps in ProcessMessages: the messages, then
// the frame that the loop would compute after them, computed here. Waking the loop instead
// would rewind its stack through every function that called it (Asyncify's way back, some
// ten functions, each frame). 0 where the run needs its own turn (a pause, a new run, the
// end): the page then wakes the loop, which finds no message left and goes on as ever.
extern "C" EMSCRIPTEN_KEEPALIVE int RaumwogenFrameInPlace() {
  using namespace raumwogen;
  if (!Application) return 0;
  HandleMessages(*Application);
  if (!RunNextFrameInPlace()) return 0;
  FrameComputed(Application->Backend());
  return 1;
}
