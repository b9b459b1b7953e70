// The check box on the page: a click or the space key flips its tick.
#include "platform/controls.h"
#include "platform/web/backend.h"

namespace raumwogen {

class TCheckBoxBackend final : public TControlBackend {
 public:
  TCheckBoxBackend(TCheckBox& box, const char* name)
      : TControlBackend(box, name, TElementKind::CheckBox), Box(box) {}

  bool TakesFocus() const override { return true; }

  // A click on a disabled box is dropped here, whatever the page still sends.
  void HandleMessage(const TMessage& message) override {
    if (message.Kind == TMessageKind::Click && IsEnabled) Box.SetChecked(!IsChecked);
  }

  // The tick flips on release. Space counts as taken even while the box is disabled, but then
  // changes nothing.
  bool KeyUp(TKey key) override {
    if (key != TKey::Space) return false;
    if (IsEnabled) Box.SetChecked(!IsChecked);
    return true;
  }

  TCheckBox& Box;
  bool IsChecked = false;
  bool IsEnabled = true;
};

TCheckBox::TCheckBox(TWinControl* parent, const char* name)
    : TWinControl(parent), Toolkit(new TCheckBoxBackend(*this, name)) {
  ShowBy(Toolkit);
}

void TCheckBox::SetCaption(const char* caption) {
  DomSetText(Toolkit->Id(), caption);
}

bool TCheckBox::Checked() const {
  return Toolkit->IsChecked;
}

// Runs for the user's flips and the program's calls alike, also while the box is disabled. The new
// state is stored before TickChanged, so a handler that asks Checked() gets it, and one that sets
// the same state again ends at the first line.
void TCheckBox::SetChecked(bool checked) {
  if (checked == Toolkit->IsChecked) return;
  Toolkit->IsChecked = checked;
  DomSetChecked(Toolkit->Id(), checked);
  TickChanged(checked);
}

void TCheckBox::SetEnabled(bool enabled) {
  if (enabled == Toolkit->IsEnabled) return;
  Toolkit->IsEnabled = enabled;
  DomSetEnabled(Toolkit->Id(), enabled);
}

}  // namespace raumwogen
