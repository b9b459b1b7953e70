// A window on the page: the element the program's controls lie in, its first showing that
// posts the activation, and the keyboard focus that moves between its controls.
#include <algorithm>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/web/backend.h"

namespace raumwogen {

TFormBackend::TFormBackend(TForm& form, const char* name)
    : TControlBackend(form, name, TElementKind::Form), Window(form) {}

void TFormBackend::FocusNext(TWinControl* from, bool backwards) {
  const int count = int(TabOrder.size());
  if (count == 0) return;
  const auto found = std::find(TabOrder.begin(), TabOrder.end(), from);
  int index = found == TabOrder.end() ? (backwards ? count : -1) : int(found - TabOrder.begin());
  for (int step = 0; step < count; ++step) {
    index = (index + (backwards ? count - 1 : 1)) % count;
    TWinControl* control = TabOrder[std::size_t(index)];
    if (control != from && control->Backend().Showing() && control->Backend().TakesFocus()) {
      control->SetFocus();
      return;
    }
  }
}

void TFormBackend::ShowPendingFocus() {
  if (FocusOnShow && FocusOnShow->Backend().Showing()) {
    TWinControl* control = FocusOnShow;
    FocusOnShow = nullptr;
    control->SetFocus();
  }
}

void TFormBackend::HandleMessage(const TMessage& message) {
  if (message.Kind == TMessageKind::Activate) Window.Activate();
}

// The focused control takes its keys first; Tab and Shift+Tab are the form's.
void TFormBackend::DispatchKey(TControlBackend* target, const TMessage& message) {
  const auto key = TKey(message.A);
  const bool shift = message.B != 0;
  if (target == this) target = nullptr;
  if (message.Kind == TMessageKind::KeyUp) {
    if (target) target->KeyUp(key);
    return;
  }
  if (target && target->KeyDown(key, shift)) return;
  if (key == TKey::Tab) FocusNext(target ? &target->Owner : nullptr, shift);
}

TForm::TForm(const char* name) : TWinControl(nullptr), Toolkit(new TFormBackend(*this, name)) {
  ShowBy(Toolkit);
  // Shown when the application runs.
  SetVisible(false);
}

void TForm::SetCaption(const char* caption) {
  if (!Application || !Application->MainForm() || Application->MainForm() == this) {
    DomSetTitle(caption);
  }
}

void TForm::SetBounds(int left, int top, int width, int height) {
  TWinControl::SetBounds(left, top, width, height);
}

void TForm::SetIcon(const char* assetName) {
  DomSetIcon(assetName);
}

void TForm::SetTabOrder(std::initializer_list<TWinControl*> order) {
  Toolkit->TabOrder = order;
}

TWindowState TForm::WindowState() const {
  return StoredState;
}

// Until the page places a second window of its own, it shows where its parent put it.
void TForm::ShowBeside(const TForm&, int, int) {
  SetVisible(true);
}

void TForm::ShowInWindowState() {
  // Maximized: the whole of the browser's window, and more if the page scrolls.
  if (StoredState == TWindowState::Maximized) DomSetBounds(Toolkit->Id(), 0, 0, -1, -1);
  SetVisible(true);
  if (!Toolkit->ActivationPosted) {
    Toolkit->ActivationPosted = true;
    DomPost(int(TMessageKind::Activate), Toolkit->Id(), 0, 0);
  }
}

}  // namespace raumwogen
