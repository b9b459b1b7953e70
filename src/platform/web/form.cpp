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

TVirtualKey VirtualKeyOf(TKey key) {
  switch (key) {
    case TKey::Escape:
      return TVirtualKey::Escape;
    case TKey::Left:
      return TVirtualKey::Left;
    case TKey::Right:
      return TVirtualKey::Right;
    case TKey::Up:
      return TVirtualKey::Up;
    case TKey::Down:
      return TVirtualKey::Down;
    case TKey::M:
      return TVirtualKey::M;
    case TKey::Minus:
      return TVirtualKey::Minus;
    case TKey::Plus:
      return TVirtualKey::Plus;
    case TKey::Period:
      return TVirtualKey::Period;
    default:
      return TVirtualKey::Other;
  }
}

// The focused control takes its keys first; Tab and Shift+Tab are the form's, and what is
// left goes to the window's OnKeyDown.
void TFormBackend::DispatchKey(TControlBackend* target, const TMessage& message) {
  const auto key = TKey(message.A);
  const bool shift = message.B != 0;
  if (target == this) target = nullptr;
  if (message.Kind == TMessageKind::KeyUp) {
    if (target) target->KeyUp(key);
    return;
  }
  if (target && target->KeyDown(key, shift)) return;
  if (key == TKey::Tab) {
    FocusNext(target ? &target->Owner : nullptr, shift);
  } else if (Window.OnKeyDown) {
    Window.OnKeyDown(&Window, VirtualKeyOf(key));
  }
}

TForm::TForm(const char* name) : TWinControl(nullptr), Toolkit(new TFormBackend(*this, name)) {
  ShowBy(Toolkit);
  // Shown when the application runs.
  SetVisible(false);
}

// The main window's caption is the page's title; another window's names its region.
void TForm::SetCaption(const char* caption) {
  if (!Application || !Application->MainForm() || Application->MainForm() == this) {
    DomSetTitle(caption);
  } else {
    DomSetAccessibleName(Toolkit->Id(), caption);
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

// The page places the window itself, beside the other's controls or below them (the page's
// Fit); as on the desktop, the window shown takes the focus, and gives it back when it goes.
void TForm::ShowBeside(const TForm&, int, int) {
  TControlBackend* focused = TControlBackend::FromId(DomFocused());
  const bool focusHere = focused && focused->Form() == Toolkit;
  if (!Visible()) Toolkit->FocusOnHide = focused && !focusHere ? &focused->Owner : nullptr;
  SetVisible(true);
  if (!focusHere) Toolkit->FocusNext(nullptr, false);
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
