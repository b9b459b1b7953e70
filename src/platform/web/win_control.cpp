// Every control on the page: its element, its place, visibility and stacking, colours and
// font, what screen readers are told of it, and the keyboard focus as the desktop moves it.
#include <cstring>

#include "platform/control.h"
#include "platform/form.h"
#include "platform/web/backend.h"

namespace raumwogen {

namespace {

// Elements by their id; the slot of an element that is gone is null.
std::vector<TControlBackend*>& Registry() {
  static std::vector<TControlBackend*> elements{nullptr};
  return elements;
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

TControlBackend::TControlBackend(TWinControl& owner, const char* name, TElementKind kind)
    : Owner(owner) {
  const TWinControl* parent = owner.Parent();
  ElementId = DomCreate(int(kind), parent ? parent->Backend().Id() : 0, name);
  std::vector<TControlBackend*>& elements = Registry();
  if (elements.size() <= std::size_t(ElementId)) elements.resize(std::size_t(ElementId) + 1);
  elements[std::size_t(ElementId)] = this;
}

TControlBackend::~TControlBackend() {
  Registry()[std::size_t(ElementId)] = nullptr;
  DomRemove(ElementId);
}

TControlBackend* TControlBackend::FromId(int id) {
  const std::vector<TControlBackend*>& elements = Registry();
  if (id <= 0 || std::size_t(id) >= elements.size()) return nullptr;
  return elements[std::size_t(id)];
}

bool TControlBackend::Showing() const {
  for (const TWinControl* control = &Owner; control; control = control->Parent()) {
    if (!control->Backend().IsVisible) return false;
  }
  return true;
}

TFormBackend* TControlBackend::Form() const {
  const TWinControl* control = &Owner;
  while (control->Parent())
    control = control->Parent();
  return control->Backend().AsForm();
}

void TWinControl::Release(TControlBackend* backend) {
  delete backend;
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  Shown->BoundsLeft = left;
  Shown->BoundsTop = top;
  Shown->BoundsWidth = width;
  Shown->BoundsHeight = height;
  DomSetBounds(Shown->Id(), left, top, width, height);
  Shown->BoundsChanged();
}

bool TWinControl::Visible() const {
  return Shown->IsVisible;
}

// As on the desktop: when the control with the focus, or one it lies in, is hidden, the
// focus goes to the next control in the tab order.
void TWinControl::SetVisible(bool visible) {
  if (visible == Shown->IsVisible) return;
  TWinControl* focusLost = nullptr;
  if (!visible) {
    if (TControlBackend* focused = TControlBackend::FromId(DomFocused())) {
      for (TWinControl* holder = &focused->Owner; holder; holder = holder->Parent()) {
        if (holder == this) focusLost = &focused->Owner;
      }
    }
  }
  Shown->IsVisible = visible;
  DomSetVisible(Shown->Id(), visible);
  TFormBackend* form = Shown->Form();
  if (!form) return;
  // A window hidden with the focus in it gives it back to the window it was shown beside.
  if (focusLost && form == Shown && form->FocusOnHide) {
    TWinControl* back = form->FocusOnHide;
    form->FocusOnHide = nullptr;
    if (back->Backend().Showing()) back->SetFocus();
  } else if (focusLost) {
    form->FocusNext(focusLost, false);
  }
  if (visible) form->ShowPendingFocus();
}

void TWinControl::SetFocus() {
  TFormBackend* form = Shown->Form();
  if (form && !Shown->Showing()) {
    form->FocusOnShow = this;
    return;
  }
  DomFocus(Shown->Id());
}

void TWinControl::SendToBack() {
  DomSendToBack(Shown->Id());
}

void TWinControl::SetColor(TColor color) {
  DomSetColor(Shown->Id(), PageColor(color));
}

void TWinControl::SetFont(const TFont& font) {
  DomSetFont(Shown->Id(), FontFamily(font.Name), font.Height, font.Bold, PageColor(font.Color));
}

void TWinControl::SetAccessibleName(const char* name) {
  DomSetAccessibleName(Shown->Id(), name);
}

void TWinControl::SetAccessibleDescription(const char* description) {
  DomSetAccessibleDescription(Shown->Id(), description);
}

// The page's live region says it; the control's own text stays as it is shown.
void TWinControl::Announce(const char* text) {
  DomAnnounce(Shown->Id(), text);
}

void TWinControl::SetHint(const char* hint) {
  DomSetHint(Shown->Id(), hint);
}

}  // namespace raumwogen
