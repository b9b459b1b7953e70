// What a window does whatever the toolkit: its creation, its first activation, closing.
#include "platform/form.h"

#include "platform/application.h"

namespace raumwogen {

void TForm::Close() {
  if (OnClose) OnClose(this);
  if (Application && Application->MainForm() == this) {
    Application->Terminate();
  } else {
    SetVisible(false);
  }
}

void TForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

void TForm::Activate() {
  if (Activated) return;
  Activated = true;
  if (OnActivate) OnActivate(this);
}

}  // namespace raumwogen
