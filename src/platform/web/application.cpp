#include "platform/application.h"

#include <emscripten.h>

#include <exception>
#include <stdexcept>

namespace raumwogen {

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
    TWinControl* control = TWinControl::FromId(message.Control);
    switch (message.Kind) {
      case TMessageKind::KeyDown:
      case TMessageKind::KeyUp:
        if (main) main->DispatchKey(TWinControl::FromId(DomFocused()), message);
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

void TApplicationPart::ShowEnded() {
  SetState(TRunState::Ended);
  DomShowEnded();
}

void TApplication::ProcessMessages() {
  ++FrameCount;
  DomFrameShown(FrameCount, emscripten_get_now() - FrameStart);
  SetState(TRunState::Running);
  DomWaitFrame();
  DispatchMessages(MainForm());
  FrameStart = emscripten_get_now();
}

void TApplication::WaitForMessages() {
  if (!Terminated()) {
    SetState(TRunState::Waiting);
    DomWaitMessage();
  }
  DispatchMessages(MainForm());
  FrameStart = emscripten_get_now();
}

}  // namespace raumwogen
