#include "platform/form.h"

#include <algorithm>

#include "platform/application.h"

namespace raumwogen {

TFormPart::TFormPart(const char* name) : TWinControl(nullptr, name, TElementKind::Form) {
  // Shown when the application runs.
  SetVisible(false);
}

TForm::TForm(const char* name) : TFormPart(name) {}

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
  TabOrder = order;
}

TWindowState TForm::WindowState() const {
  return StoredState;
}

void TFormPart::FocusNext(TWinControl* from, bool backwards) {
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

void TFormPart::ShowPendingFocus() {
  if (FocusOnShow && FocusOnShow->Showing()) {
    TWinControl* control = FocusOnShow;
    FocusOnShow = nullptr;
    control->SetFocus();
  }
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

// A form's part is always the base of a form.
void TFormPart::HandleMessage(const TMessage& message) {
  if (message.Kind == TMessageKind::Activate) static_cast<TForm&>(*this).Activate();
}

// The focused control takes its keys first; Tab and Shift+Tab are the form's.
void TFormPart::DispatchKey(TWinControl* target, const TMessage& message) {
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
