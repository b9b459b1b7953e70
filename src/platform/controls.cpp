// What the controls do whatever the toolkit: clicks and the linked values.
#include "platform/controls.h"

namespace raumwogen {

void TButton::Click() {
  if (OnClick) OnClick(this);
}

void TScrollBar::LinkPosition(int& value) {
  Linked = &value;
  value = Position();
}

void TScrollBar::PositionChanged(int position) {
  if (Linked) *Linked = position;
  if (OnChange) OnChange(this);
}

void TCheckBox::LinkChecked(bool& value) {
  Linked = &value;
  value = Checked();
}

void TCheckBox::TickChanged(bool checked) {
  if (Linked) *Linked = checked;
  if (OnClick) OnClick(this);
}

}  // namespace raumwogen
