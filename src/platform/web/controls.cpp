#include "platform/web/controls.h"

#include <algorithm>
#include <cstring>

#include "platform/web/form.h"

namespace raumwogen {

namespace {

// Controls by their element id; the slot of a control that is gone is null.
std::vector<TWinControl*>& Registry() {
  static std::vector<TWinControl*> controls{nullptr};
  return controls;
}

// The page carries Liberation Sans, which has the metrics the design's face stands for.
const char* FontFamily(const char* name) {
  return std::strcmp(name, "MS Sans Serif") == 0 ? "Liberation Sans" : name;
}

// 0x00BBGGRR as 0xRRGGBB, the order the page's colours are written in.
int PageColor(TColor color) {
  if (color == clWindowText) return 0x000000;
  return int(((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu));
}

}  // namespace

TWinControl::TWinControl(TWinControl* parent, const char* name, TElementKind kind)
    : ParentControl(parent), ControlName(name) {
  ElementId = DomCreate(int(kind), parent ? parent->Id() : 0, name);
  std::vector<TWinControl*>& controls = Registry();
  if (controls.size() <= std::size_t(ElementId)) controls.resize(std::size_t(ElementId) + 1);
  controls[std::size_t(ElementId)] = this;
  if (parent) parent->Children.push_back(this);
}

TWinControl::~TWinControl() {
  // Children first, each taking itself out of this list.
  while (!Children.empty())
    delete Children.back();
  if (ParentControl) {
    std::vector<TWinControl*>& siblings = ParentControl->Children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  Registry()[std::size_t(ElementId)] = nullptr;
  DomRemove(ElementId);
}

TWinControl* TWinControl::FromId(int id) {
  const std::vector<TWinControl*>& controls = Registry();
  if (id <= 0 || std::size_t(id) >= controls.size()) return nullptr;
  return controls[std::size_t(id)];
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  BoundsLeft = left;
  BoundsTop = top;
  BoundsWidth = width;
  BoundsHeight = height;
  DomSetBounds(ElementId, left, top, width, height);
  BoundsChanged();
}

bool TWinControl::Showing() const {
  for (const TWinControl* control = this; control; control = control->ParentControl) {
    if (!control->IsVisible) return false;
  }
  return true;
}

// As on the desktop: when the control with the focus, or one it lies in, is hidden, the
// focus goes to the next control in the tab order.
void TWinControl::SetVisible(bool visible) {
  if (visible == IsVisible) return;
  TWinControl* focusLost = nullptr;
  if (!visible) {
    TWinControl* focused = FromId(DomFocused());
    for (TWinControl* holder = focused; holder; holder = holder->ParentControl) {
      if (holder == this) focusLost = focused;
    }
  }
  IsVisible = visible;
  DomSetVisible(ElementId, visible);
  TForm* form = Form();
  if (!form) return;
  if (focusLost) form->FocusNext(focusLost, false);
  if (visible) form->ShowPendingFocus();
}

void TWinControl::SetFocus() {
  TForm* form = Form();
  if (form && !Showing()) {
    form->FocusOnShow = this;
    return;
  }
  DomFocus(ElementId);
}

bool TWinControl::Focused() const {
  return DomFocused() == ElementId;
}

void TWinControl::SendToBack() {
  if (ParentControl) {
    std::vector<TWinControl*>& siblings = ParentControl->Children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    siblings.insert(siblings.begin(), this);
  }
  DomSendToBack(ElementId);
}

void TWinControl::SetColor(TColor color) {
  DomSetColor(ElementId, PageColor(color));
}

void TWinControl::SetFont(const TFont& font) {
  DomSetFont(ElementId, FontFamily(font.Name), font.Height, font.Bold, PageColor(font.Color));
}

TForm* TWinControl::Form() {
  TWinControl* control = this;
  while (control->ParentControl)
    control = control->ParentControl;
  return dynamic_cast<TForm*>(control);
}

void TWinControl::HandleMessage(const TMessage&) {}

bool TWinControl::KeyDown(TKey, bool) {
  return false;
}

bool TWinControl::KeyUp(TKey) {
  return false;
}

TPanel::TPanel(TWinControl* parent, const char* name)
    : TWinControl(parent, name, TElementKind::Panel) {}

TLabel::TLabel(TWinControl* parent, const char* name)
    : TWinControl(parent, name, TElementKind::Label) {}

TButton::TButton(TWinControl* parent, const char* name)
    : TWinControl(parent, name, TElementKind::Button) {}

void TButton::Click() {
  if (OnClick) OnClick(this);
}

void TButton::HandleMessage(const TMessage& message) {
  if (message.Kind == TMessageKind::Click) Click();
}

// Space presses the button and its release clicks it, as on the desktop; Enter does
// nothing (no button is the default).
bool TButton::KeyDown(TKey key, bool) {
  if (key != TKey::Space) return false;
  SpacePressed = true;
  DomSetPressed(Id(), true);
  return true;
}

bool TButton::KeyUp(TKey key) {
  if (key != TKey::Space || !SpacePressed) return false;
  SpacePressed = false;
  DomSetPressed(Id(), false);
  Click();
  return true;
}

TScrollBar::TScrollBar(TWinControl* parent, const char* name, TScrollBarKind kind)
    : TWinControl(parent, name,
                  kind == TScrollBarKind::Vertical ? TElementKind::VerticalScrollBar
                                                   : TElementKind::HorizontalScrollBar),
      BarKind(kind) {
  ShowPosition();
}

void TScrollBar::SetMin(int min) {
  MinPosition = min;
  MaxPosition = std::max(MaxPosition, min);
  SetPosition(CurrentPosition);
  ShowPosition();
}

void TScrollBar::SetMax(int max) {
  MaxPosition = max;
  MinPosition = std::min(MinPosition, max);
  SetPosition(CurrentPosition);
  ShowPosition();
}

void TScrollBar::SetPosition(int position) {
  position = std::clamp(position, MinPosition, MaxPosition);
  if (position == CurrentPosition) return;
  CurrentPosition = position;
  ShowPosition();
  ShowValueText();
  if (Linked) *Linked = position;
  if (OnChange) OnChange(this);
}

void TScrollBar::LinkPosition(int& value) {
  Linked = &value;
  value = CurrentPosition;
}

void TScrollBar::SetValueText(TValueText text) {
  ValueText = std::move(text);
  ShowValueText();
}

void TScrollBar::ShowValueText() {
  if (ValueText) DomSetValueText(Id(), ValueText(CurrentPosition).c_str());
}

int TScrollBar::Length() const {
  return BarKind == TScrollBarKind::Vertical ? Height() : Width();
}

int TScrollBar::Thickness() const {
  return BarKind == TScrollBarKind::Vertical ? Width() : Height();
}

// The arrows are squares of the bar's thickness; the thumb is twice as long as a 12-pixel
// bar is thick, so that it can be grabbed, and never longer than the room between them.
int TScrollBar::ThumbLength() const {
  const int room = std::max(0, Length() - 2 * Thickness());
  return std::min(room, std::max(Thickness(), 24));
}

int TScrollBar::Travel() const {
  return std::max(0, Length() - 2 * Thickness() - ThumbLength());
}

int TScrollBar::ThumbStart() const {
  const int range = MaxPosition - MinPosition;
  const int offset =
      range > 0 ? int((long(CurrentPosition - MinPosition) * Travel() + range / 2) / range) : 0;
  return Thickness() + offset;
}

void TScrollBar::ShowPosition() {
  DomSetScrollBar(Id(), Thickness(), ThumbStart(), ThumbLength(), MinPosition, MaxPosition,
                  CurrentPosition);
}

void TScrollBar::HandleMessage(const TMessage& message) {
  switch (message.Kind) {
    case TMessageKind::ScrollLine:
      SetPosition(CurrentPosition + (message.A < 0 ? -1 : 1));
      break;
    case TMessageKind::ScrollTrough:
      // A step towards the pointer; none while the pointer is on the thumb.
      if (message.A < ThumbStart()) {
        SetPosition(CurrentPosition - 1);
      } else if (message.A >= ThumbStart() + ThumbLength()) {
        SetPosition(CurrentPosition + 1);
      }
      break;
    case TMessageKind::ScrollDrag: {
      const int travel = Travel();
      const int range = MaxPosition - MinPosition;
      if (travel <= 0) break;
      const int offset = std::clamp(message.A - Thickness(), 0, travel);
      SetPosition(MinPosition + int((long(offset) * range + travel / 2) / travel));
      // The thumb stays with the position, not with the pointer.
      ShowPosition();
      break;
    }
    default:
      break;
  }
}

// Left and up towards the minimum, right and down towards the maximum, whatever the
// bar's orientation: the vertical bars have their minimum at the top.
bool TScrollBar::KeyDown(TKey key, bool) {
  switch (key) {
    case TKey::Left:
    case TKey::Up:
    case TKey::PageUp:
      SetPosition(CurrentPosition - 1);
      return true;
    case TKey::Right:
    case TKey::Down:
    case TKey::PageDown:
      SetPosition(CurrentPosition + 1);
      return true;
    case TKey::Home:
      SetPosition(MinPosition);
      return true;
    case TKey::End:
      SetPosition(MaxPosition);
      return true;
    default:
      return false;
  }
}

TCheckBox::TCheckBox(TWinControl* parent, const char* name)
    : TWinControl(parent, name, TElementKind::CheckBox) {}

void TCheckBox::SetChecked(bool checked) {
  if (checked == IsChecked) return;
  IsChecked = checked;
  DomSetChecked(Id(), checked);
  if (Linked) *Linked = checked;
  if (OnClick) OnClick(this);
}

void TCheckBox::LinkChecked(bool& value) {
  Linked = &value;
  value = IsChecked;
}

void TCheckBox::HandleMessage(const TMessage& message) {
  if (message.Kind == TMessageKind::Click) SetChecked(!IsChecked);
}

bool TCheckBox::KeyUp(TKey key) {
  if (key != TKey::Space) return false;
  SetChecked(!IsChecked);
  return true;
}

}  // namespace raumwogen
