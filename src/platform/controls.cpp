// What the controls do whatever the toolkit: clicks and the linked values.
#include "platform/controls.h"

#include <utility>

namespace raumwogen {

void TButton::Click() {
  if (OnClick) OnClick(this);
}

void TScrollBar::LinkPosition(int& value) {
  // Only the address is kept, so `value` must outlive the bar's position changes; linking another
  // variable drops this one.
  Linked = &value;
  value = Position();
}

void TScrollBar::PositionChanged(int position) {
  if (Linked) *Linked = position;
  if (ValueText) ShowValueText(PositionText());
  if (OnChange) OnChange(this);
}

void TScrollBar::SetValueText(TValueText text) {
  ValueText = std::move(text);
  // The position may not change for a while, so its words go out now.
  ShowValueText(PositionText());
}

std::string TScrollBar::PositionText() const {
  return ValueText ? ValueText(Position()) : std::to_string(Position());
}

void TCheckBox::LinkChecked(bool& value) {
  Linked = &value;
  // The tick wins: what `value` held before is overwritten.
  value = Checked();
}

void TCheckBox::TickChanged(bool checked) {
  if (Linked) *Linked = checked;
  if (OnClick) OnClick(this);
}

std::string TEdit::Text() const {
  return Shown;
}

void TProgressBar::SetRange(int min, int max) {
  Low = min;
  // SetRange(5, 3) gives 5 to 5, and the position becomes 5.
  High = max < min ? min : max;
  // Clamps the old position to the new range and shows both, even if the position stays.
  SetPosition(At);
}

void TProgressBar::SetPosition(int position) {
  At = position < Low ? Low : position > High ? High : position;
  ShowPosition();
}

}  // namespace raumwogen
