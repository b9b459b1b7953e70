#include "platform/web/application.h"

#include <emscripten.h>

#include <exception>
#include <stdexcept>

namespace raumwogen {

TApplication* Application = nullptr;

namespace {

// Tells the page the state only when it changes: once a frame is a call into the page for
// nothing.
void SetState(TRunState state) {
  static int shown = -1;
  if (shown == int(state)) return;
  shown = int(state);
  DomSetState(shown);
}

}  // namespace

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
  SetState(TRunState::Ended);
  DomShowEnded();
}

void TApplication::ProcessMessages() {
  ++FrameCount;
  DomFrameShown(FrameCount, emscripten_get_now() - FrameStart);
  SetState(TRunState::Running);
  DomWaitFrame();
  DispatchMessages();
  FrameStart = emscripten_get_now();
}

void TApplication::WaitForMessages() {
  if (!TerminateRequested) {
    SetState(TRunState::Waiting);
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
    DomShowFailure("unbekannter Fehler", false);
  }
}

}  // namespace raumwogen
