#include "platform/web/application.h"

#include <emscripten.h>

#include <exception>
#include <stdexcept>

namespace raumwogen {

TApplication* Application = nullptr;

TApplication::TApplication(int&, char**) : TApplication() {}

TApplication::TApplication() {
  Application = this;
  MessagePump = this;
}

TApplication::~TApplication() {
  Forms.clear();
  if (MessagePump == this) MessagePump = nullptr;
  if (Application == this) Application = nullptr;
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

void TApplication::AddForm(std::unique_ptr<TForm> form) {
  TForm* created = form.get();
  Forms.push_back(std::move(form));
  if (!Main) Main = created;
  created->DoCreate();
}

void TApplication::Run() {
  if (Main) Main->ShowInWindowState();
  while (!TerminateRequested)
    WaitForMessages();
  DomSetState(int(TRunState::Ended));
  DomShowEnded();
}

void TApplication::ProcessMessages() {
  ++FrameCount;
  DomFrameShown(FrameCount, emscripten_get_now() - FrameStart);
  DomSetState(int(TRunState::Running));
  DomWaitFrame();
  DispatchMessages();
  FrameStart = emscripten_get_now();
}

void TApplication::WaitForMessages() {
  if (!TerminateRequested) {
    DomSetState(int(TRunState::Waiting));
    DomWaitMessage();
  }
  DispatchMessages();
  FrameStart = emscripten_get_now();
}

void TApplication::DispatchMessages() {
  TMessage message;
  while (DomNextMessage(&message))
    Dispatch(message);
}

// A failure inside a handler is shown on the page, and message processing goes on, as
// on the desktop. A trap cannot be caught here; the page reports that one itself.
void TApplication::Dispatch(const TMessage& message) {
  try {
    TWinControl* control = TWinControl::FromId(message.Control);
    switch (message.Kind) {
      case TMessageKind::KeyDown:
      case TMessageKind::KeyUp:
        if (Main) Main->DispatchKey(TWinControl::FromId(DomFocused()), message);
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

}  // namespace raumwogen
