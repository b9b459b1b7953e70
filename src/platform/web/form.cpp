#include "platform/web/form.h"

#include <algorithm>

#include "platform/web/application.h"

namespace raumwogen {

TForm::TForm(const char* name) : TWinControl(nullptr, name, TElementKind::Form) {
  // Shown when the application runs.
  SetVisible(false);
}

void TForm::SetCaption(const char* caption) {
  if (!Application || !Application->MainForm() || Application->MainForm() == this) {
    DomSetTitle(caption);
  }
}

void TForm::Close() {
  if (OnClose) OnClose(this);
  if (Application && Application->MainForm() == this) {
    Application->Terminate();
  } else {
    SetVisible(false);
  }
}

void TForm::FocusNext(TWinControl* from, bool backwards) {
  const int count = int(TabOrder.size());
  if (count == 0) return;
  const auto found = std::find(TabOrder.begin(), TabOrder.end(), from);
  int index = found == TabOrder.end() ? (backwards ? count : -1) : int(found - TabOrder.begin());
  for (int step = 0; step < count; ++step) {
    index = (index + (backwards ? count - 1 : 1)) % count;
    TWinControl* control = TabOrder[std::size_t(index)];
    if (control != from && control->Showing() && control->TakesFocus()) {
      control->SetFocus();
      return;
    }
  }
}

void TForm::ShowPendingFocus() {
  if (FocusOnShow && FocusOnShow->Showing()) {
    TWinControl* control = FocusOnShow;
    FocusOnShow = nullptr;
    control->SetFocus();
  }
}

void TForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

void TForm::ShowInWindowState() {
  // Maximized: the whole of the browser's window, and more if the page scrolls.
  if (StoredState == TWindowState::Maximized) DomSetBounds(Id(), 0, 0, -1, -1);
  SetVisible(true);
  if (!ActivationPosted) {
    ActivationPosted = true;
    DomPost(int(TMessageKind::Activate), Id(), 0, 0);
  }
}

void TForm::HandleMessage(const TMessage& message) {
  if (message.Kind == TMessageKind::Activate && !Activated) {
    Activated = true;
    if (OnActivate) OnActivate(this);
  }
}

// The focused control takes its keys first; Tab and Shift+Tab are the form's.
void TForm::DispatchKey(TWinControl* target, const TMessage& message) {
  const auto key = TKey(message.A);
  const bool shift = message.B != 0;
  if (target == this) target = nullptr;
  if (message.Kind == TMessageKind::KeyUp) {
    if (target) target->KeyUp(key);
    return;
  }
  if (target && target->KeyDown(key, shift)) return;
  if (key == TKey::Tab) FocusNext(target, shift);
}

}  // namespace raumwogen
