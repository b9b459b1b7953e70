// What the application does whatever the toolkit: its windows, the run and the end.
#include "platform/application.h"

namespace raumwogen {

TApplication* Application = nullptr;

namespace {
int NoArguments = 0;
}  // namespace

TApplication::TApplication() : TApplication(NoArguments, nullptr) {}

void TApplication::Attach() {
  Application = this;
  MessagePump = this;
}

void TApplication::Detach() {
  // The windows go before the toolkit's application object.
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
  ShowEnded();
}

void TApplication::Terminate() {
  TerminateRequested = true;
  WakeUp();
}

}  // namespace raumwogen
