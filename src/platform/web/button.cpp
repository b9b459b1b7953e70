// The button on the page: a click or the space key clicks it.
#include "platform/controls.h"
#include "platform/web/backend.h"

namespace raumwogen {

class TButtonBackend final : public TControlBackend {
 public:
  TButtonBackend(TButton& button, const char* name)
      : TControlBackend(button, name, TElementKind::Button), Button(button) {}

  bool TakesFocus() const override { return true; }

  void HandleMessage(const TMessage& message) override {
    if (message.Kind == TMessageKind::Click) Button.Click();
  }

  // Space presses the button and its release clicks it, as on the desktop; Enter does
  // nothing (no button is the default).
  bool KeyDown(TKey key, bool) override {
    if (key != TKey::Space) return false;
    SpacePressed = true;
    DomSetPressed(Id(), true);
    return true;
  }

  bool KeyUp(TKey key) override {
    if (key != TKey::Space || !SpacePressed) return false;
    SpacePressed = false;
    DomSetPressed(Id(), false);
    Button.Click();
    return true;
  }

 private:
  TButton& Button;
  bool SpacePressed = false;
};

TButton::TButton(TWinControl* parent, const char* name)
    : TWinControl(parent), Toolkit(new TButtonBackend(*this, name)) {
  ShowBy(Toolkit);
}

void TButton::PostClick() {
  DomPost(int(TMessageKind::Click), Toolkit->Id(), 0, 0);
}

void TButton::SetCaption(const char* caption) {
  DomSetText(Toolkit->Id(), caption);
}

}  // namespace raumwogen
