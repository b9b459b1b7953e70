// The application on the page: the browser's turn between frames, through Asyncify, and
// the page's queued input handled in order; while the run goes on, its frames are computed
// from the page's animation frames without leaving the loop's sleep.
#include <emscripten.h>

#include <chrono>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "loop/model_commands.h"
#include "loop/start_link.h"
#include "platform/application.h"
#include "platform/web/backend.h"

namespace raumwogen {

class TApplicationBackend {
 public:
  int FrameCount = 0;     // frames computed so far: the loop calls ProcessMessages after each
  double FrameStart = 0;  // when the loop got control back, in milliseconds
  int FramesLeft = 0;     // frames still to compute before the present animation frame's picture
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

std::vector<std::string> TApplication::StartWords() const {
  std::string fragment(std::size_t(DomFragment(nullptr, 0)) + 1, '\0');
  fragment.resize(std::size_t(DomFragment(fragment.data(), int(fragment.size()))));
  return FragmentWords(fragment);
}

void TApplication::NoteSpectrumTime(double seconds) {
  DomSpectrumTime(seconds * 1000);
}

std::string TApplication::PageAddress() const {
  std::string address(std::size_t(DomPageAddress(nullptr, 0)) + 1, '\0');
  address.resize(std::size_t(DomPageAddress(address.data(), int(address.size()))));
  return address;
}

void TApplication::ShowStartNotice(const std::string& text) {
  DomShowLinkNotice(text.c_str());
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
      case TMessageKind::KeyUp: {
        // To the window the focus is in; with the focus nowhere, to the main window.
        TControlBackend* focused = TControlBackend::FromId(DomFocused());
        TFormBackend* form = focused ? focused->Form() : nullptr;
        if (!form && main) form = &main->Backend();
        if (form) form->DispatchKey(focused, message);
        break;
      }
      case TMessageKind::Rescale:
        // The picture at the screen's own pixels, drawn again at once, also while paused.
        ChangePictureScale(DomPictureScale());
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

// The frames the model's clock has due at the animation frame of `time` (milliseconds, the
// display's clock).
int FramesDue(double time) {
  return ModelClock.FramesAt(std::chrono::nanoseconds(std::llround(time * 1e6)), Tempo);
}

}  // namespace

void TApplication::ProcessMessages() {
  TApplicationBackend& backend = *Toolkit;
  FrameComputed(backend);
  if (backend.FramesLeft > 0) {
    // Another frame before the browser shows this animation frame's picture.
    --backend.FramesLeft;
    HandleMessages(*this);
    return;
  }
  // Animation frame after animation frame until the model's clock has a frame due, handling
  // messages meanwhile; a pause or the end needs no frame. While the run goes on, the loop
  // sleeps in DomWaitFrame and the page computes its frames in place
  // (RaumwogenFrameInPlace); it wakes when the run needs its own turn.
  for (;;) {
    const double refresh = DomWaitFrame();
    HandleMessages(*this);
    if (Terminated() || Paused || StopRequested) break;
    const int frames = FramesDue(refresh);
    if (frames > 0) {
      backend.FramesLeft = frames - 1;
      break;
    }
  }
}

void TApplication::WaitForMessages() {
  // Paused: the model's clock starts again when the run goes on.
  ModelClock.Reset();
  Toolkit->FramesLeft = 0;
  if (!Terminated()) {
    SetState(TRunState::Waiting);
    DomWaitMessage();
  }
  HandleMessages(*this);
}

}  // namespace raumwogen

// The page's animation frame while the loop sleeps in ProcessMessages: the messages, then
// the frames the model's clock has due at `time`, computed here as the loop would compute
// them after the messages, with the messages between two of them. Waking the loop instead
// would rewind its stack through every function that called it (Asyncify's way back, some
// ten functions, each frame). 0 where the run needs its own turn (a pause, a new run, the
// end): the page then wakes the loop with `time`, which goes on as ever.
extern "C" EMSCRIPTEN_KEEPALIVE int RaumwogenFrameInPlace(double time) {
  using namespace raumwogen;
  if (!Application) return 0;
  HandleMessages(*Application);
  if (Application->Terminated() || !RunGoesOn()) return 0;
  TApplicationBackend& backend = Application->Backend();
  for (int frames = FramesDue(time); frames > 0; --frames) {
    if (!RunNextFrameInPlace()) return 0;
    FrameComputed(backend);
    if (frames > 1) HandleMessages(*Application);
  }
  return 1;
}
