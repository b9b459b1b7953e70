/*
 * Keeps a tree of controls in step with the elements of the page. A constructor has the page make
 * an element, files the control under the id it gets back and hangs it on its parent; later
 * changes go out through Dom calls with that id. Input takes the opposite way: FromId turns an id
 * into a control, whose HandleMessage, KeyDown or KeyUp makes a click or a flipped tick of it.
 * Bounds, visibility and ticks are also kept here, so reading them needs no call into the page.
 */
#include "platform/controls.h"

#include <algorithm>
#include <cstring>

#include "platform/form.h"

namespace raumwogen {

namespace {

// Controls by their element id; the slot of a control that is gone is null.
std::vector<TElement*>& Registry() {
  // Slot 0 is filled with null from the start, because id 0 stands for no element.
  static std::vector<TElement*> controls{nullptr};
  return controls;
}

// The page carries Liberation Sans, which has the metrics the design's face stands for.
const char* FontFamily(const char* name) {
  // Only this exact name is replaced; another comes back as the caller's own pointer, valid no
  // longer than the argument.
  return std::strcmp(name, "MS Sans Serif") == 0 ? "Liberation Sans" : name;
}

// 0x00BBGGRR as 0xRRGGBB, the order the page's colours are written in.
int PageColor(TColor color) {
  if (color == clWindowText) return 0x000000;
  // Red and blue change places and green stays: 0x00336699 becomes 0x996633.
  return int(((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu));
}

// Each part is the base of the control it is named after.
TButton& Control(TButtonPart& part) {
  // The cast is unchecked, so it holds only while the part really is the base of a TButton.
  return static_cast<TButton&>(part);
}
TCheckBox& Control(TCheckBoxPart& part) {
  return static_cast<TCheckBox&>(part);
}

}  // namespace

TElement::TElement(TWinControl* parent, const char* name, TElementKind kind)
    : ParentControl(parent) {
  ElementId = DomCreate(int(kind), parent ? parent->Id() : 0, name);
  std::vector<TElement*>& controls = Registry();
  // Grows the table just far enough: with 4 slots and id 6 it gets 7, and the slots skipped stay
  // null.
  if (controls.size() <= std::size_t(ElementId)) controls.resize(std::size_t(ElementId) + 1);
  controls[std::size_t(ElementId)] = this;
  if (parent) parent->Children.push_back(this);
}

TElement::~TElement() {
  // Children first, each taking itself out of this list.
  while (!Children.empty())
    delete Children.back();
  if (ParentControl) {
    std::vector<TElement*>& siblings = ParentControl->Children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  // The slot is emptied, not removed, so the other ids keep their places and a late message for
  // this one finds null.
  Registry()[std::size_t(ElementId)] = nullptr;
  DomRemove(ElementId);
}

// Every element is the base of a control.
TWinControl* TElement::FromId(int id) {
  const std::vector<TElement*>& controls = Registry();
  if (id <= 0 || std::size_t(id) >= controls.size()) return nullptr;
  return static_cast<TWinControl*>(controls[std::size_t(id)]);
}

// Looks at this control and everything it lies in, where Visible() gives only the control's own
// flag.
bool TElement::Showing() const {
  for (const TElement* control = this; control; control = control->ParentControl) {
    if (!control->IsVisible) return false;
  }
  return true;
}

bool TElement::Focused() const {
  return DomFocused() == ElementId;
}

// Climbs to the outermost control; null if that is not a window.
TForm* TElement::Form() {
  TElement* control = this;
  while (control->ParentControl)
    control = control->ParentControl;
  return dynamic_cast<TForm*>(control);
}

template <class TToolkitControl>
void TControl<TToolkitControl>::SetBounds(int left, int top, int width, int height) {
  this->BoundsLeft = left;
  this->BoundsTop = top;
  this->BoundsWidth = width;
  this->BoundsHeight = height;
  DomSetBounds(this->ElementId, left, top, width, height);
  // Comes last, so that an override finds the new bounds already stored.
  this->BoundsChanged();
}

template <class TToolkitControl>
bool TControl<TToolkitControl>::Visible() const {
  return this->IsVisible;
}

// As on the desktop: when the control with the focus, or one it lies in, is hidden, the
// focus goes to the next control in the tab order.
template <class TToolkitControl>
void TControl<TToolkitControl>::SetVisible(bool visible) {
  if (visible == this->IsVisible) return;
  TWinControl* focusLost = nullptr;
  if (!visible) {
    // Asked before the element is hidden, since a browser may take the focus from an element it no
    // longer shows.
    TWinControl* focused = TElement::FromId(DomFocused());
    for (TWinControl* holder = focused; holder; holder = holder->ParentControl) {
      // Hiding a panel while a button in it has the focus: the climb goes from the button to the
      // panel, which matches, and focusLost is the button.
      if (holder == this) focusLost = focused;
    }
  }
  this->IsVisible = visible;
  DomSetVisible(this->ElementId, visible);
  TForm* form = this->Form();
  if (!form) return;
  // By now IsVisible is false, so Showing() already denies the hidden controls. The search starts
  // from the control that had the focus, not from the one hidden.
  if (focusLost) form->FocusNext(focusLost, false);
  if (visible) form->ShowPendingFocus();
}

template <class TToolkitControl>
void TControl<TToolkitControl>::SetFocus() {
  TForm* form = this->Form();
  // A hidden control cannot take the focus yet, so the window remembers the wish until something
  // in it is shown. A later wish replaces an earlier one.
  if (form && !this->Showing()) {
    form->FocusOnShow = this;
    return;
  }
  DomFocus(this->ElementId);
}

template <class TToolkitControl>
void TControl<TToolkitControl>::SendToBack() {
  if (TWinControl* parent = this->ParentControl) {
    std::vector<TElement*>& siblings = parent->Children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The front of the list is the back of the stack: sending c of a, b, c to the back gives c, a,
    // b. The page is told separately below.
    siblings.insert(siblings.begin(), this);
  }
  DomSendToBack(this->ElementId);
}

template <class TToolkitControl>
void TControl<TToolkitControl>::SetColor(TColor color) {
  DomSetColor(this->ElementId, PageColor(color));
}

template <class TToolkitControl>
void TControl<TToolkitControl>::SetFont(const TFont& font) {
  DomSetFont(this->ElementId, FontFamily(font.Name), font.Height, font.Bold, PageColor(font.Color));
}

template <class TToolkitControl>
void TControl<TToolkitControl>::SetAccessibleName(const char* name) {
  DomSetAccessibleName(this->ElementId, name);
}

template <class TToolkitControl>
void TControl<TToolkitControl>::SetAccessibleDescription(const char* description) {
  DomSetAccessibleDescription(this->ElementId, description);
}

// The template's bodies are in this file, so they must be instantiated here for other files to
// link. Another base class would need its own line.
template class TControl<TElement>;

void TElement::HandleMessage(const TMessage&) {}

bool TElement::KeyDown(TKey, bool) {
  return false;
}

bool TElement::KeyUp(TKey) {
  return false;
}

TPanel::TPanel(TWinControl* parent, const char* name)
    : TPanelPart(parent, name, TElementKind::Panel) {}

TLabel::TLabel(TWinControl* parent, const char* name)
    : TLabelPart(parent, name, TElementKind::Label) {}

void TLabel::SetCaption(const char* caption) {
  DomSetText(Id(), caption);
}

TButtonPart::TButtonPart(TWinControl* parent, const char* name)
    : TWinControl(parent, name, TElementKind::Button) {}

TButton::TButton(TWinControl* parent, const char* name) : TButtonPart(parent, name) {}

void TButton::SetCaption(const char* caption) {
  DomSetText(Id(), caption);
}

void TButtonPart::HandleMessage(const TMessage& message) {
  if (message.Kind == TMessageKind::Click) Control(*this).Click();
}

// Space presses the button and its release clicks it, as on the desktop; Enter does
// nothing (no button is the default).
bool TButtonPart::KeyDown(TKey key, bool) {
  if (key != TKey::Space) return false;
  // Remembers that the press began on this button; a repeated key only sets it again.
  SpacePressed = true;
  DomSetPressed(Id(), true);
  return true;
}

bool TButtonPart::KeyUp(TKey key) {
  // A release without its press, as when the focus arrived with Space held down, clicks nothing.
  if (key != TKey::Space || !SpacePressed) return false;
  // Cleared before Click, so the button is already at rest when the click is handled.
  SpacePressed = false;
  DomSetPressed(Id(), false);
  Control(*this).Click();
  return true;
}

TCheckBoxPart::TCheckBoxPart(TWinControl* parent, const char* name)
    : TWinControl(parent, name, TElementKind::CheckBox) {}

TCheckBox::TCheckBox(TWinControl* parent, const char* name) : TCheckBoxPart(parent, name) {}

void TCheckBox::SetCaption(const char* caption) {
  DomSetText(Id(), caption);
}

bool TCheckBox::Checked() const {
  return IsChecked;
}

void TCheckBox::SetChecked(bool checked) {
  if (checked == IsChecked) return;
  // Stored before TickChanged, so that a handler reads the new state and setting it again there
  // does nothing.
  IsChecked = checked;
  DomSetChecked(Id(), checked);
  TickChanged(checked);
}

void TCheckBoxPart::HandleMessage(const TMessage& message) {
  if (message.Kind == TMessageKind::Click) Control(*this).SetChecked(!IsChecked);
}

// Unlike the button, it asks for no earlier press: the release alone flips the tick.
bool TCheckBoxPart::KeyUp(TKey key) {
  if (key != TKey::Space) return false;
  Control(*this).SetChecked(!IsChecked);
  return true;
}

}  // namespace raumwogen
