// The scroll bar on the page: its range and position, the thumb's place and length, and
// what the arrows, the trough, a drag and the keys do.
#include <algorithm>

#include "platform/controls.h"

namespace raumwogen {

namespace {
// The part is the base of the scroll bar.
TScrollBar& Control(TScrollBarPart& part) {
  return static_cast<TScrollBar&>(part);
}
}  // namespace

TScrollBarPart::TScrollBarPart(TWinControl* parent, const char* name, TScrollBarKind kind)
    : TWinControl(parent, name,
                  kind == TScrollBarKind::Vertical ? TElementKind::VerticalScrollBar
                                                   : TElementKind::HorizontalScrollBar),
      BarKind(kind) {
  ShowPosition();
}

TScrollBar::TScrollBar(TWinControl* parent, const char* name, TScrollBarKind kind)
    : TScrollBarPart(parent, name, kind) {}

int TScrollBar::Min() const {
  return MinPosition;
}

int TScrollBar::Max() const {
  return MaxPosition;
}

int TScrollBar::Position() const {
  return CurrentPosition;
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
  PositionChanged(position);
}

void TScrollBarPart::ShowValueText(const std::string& text) {
  DomSetValueText(Id(), text.c_str());
}

int TScrollBarPart::Length() const {
  return BarKind == TScrollBarKind::Vertical ? Height() : Width();
}

int TScrollBarPart::Thickness() const {
  return BarKind == TScrollBarKind::Vertical ? Width() : Height();
}

// The arrows are squares of the bar's thickness; the thumb is twice as long as a 12-pixel
// bar is thick, so that it can be grabbed, and never longer than the room between them.
int TScrollBarPart::ThumbLength() const {
  const int room = std::max(0, Length() - 2 * Thickness());
  return std::min(room, std::max(Thickness(), 24));
}

int TScrollBarPart::Travel() const {
  return std::max(0, Length() - 2 * Thickness() - ThumbLength());
}

int TScrollBarPart::ThumbStart() const {
  const int range = MaxPosition - MinPosition;
  const int offset =
      range > 0 ? int((long(CurrentPosition - MinPosition) * Travel() + range / 2) / range) : 0;
  return Thickness() + offset;
}

void TScrollBarPart::ShowPosition() {
  DomSetScrollBar(Id(), Thickness(), ThumbStart(), ThumbLength(), MinPosition, MaxPosition,
                  CurrentPosition);
}

void TScrollBarPart::HandleMessage(const TMessage& message) {
  switch (message.Kind) {
    case TMessageKind::ScrollLine:
      Control(*this).SetPosition(CurrentPosition + (message.A < 0 ? -1 : 1));
      break;
    case TMessageKind::ScrollTrough:
      // A step towards the pointer; none while the pointer is on the thumb.
      if (message.A < ThumbStart()) {
        Control(*this).SetPosition(CurrentPosition - 1);
      } else if (message.A >= ThumbStart() + ThumbLength()) {
        Control(*this).SetPosition(CurrentPosition + 1);
      }
      break;
    case TMessageKind::ScrollDrag: {
      const int travel = Travel();
      const int range = MaxPosition - MinPosition;
      if (travel <= 0) break;
      const int offset = std::clamp(message.A - Thickness(), 0, travel);
      Control(*this).SetPosition(MinPosition + int((long(offset) * range + travel / 2) / travel));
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
bool TScrollBarPart::KeyDown(TKey key, bool) {
  switch (key) {
    case TKey::Left:
    case TKey::Up:
    case TKey::PageUp:
      Control(*this).SetPosition(CurrentPosition - 1);
      return true;
    case TKey::Right:
    case TKey::Down:
    case TKey::PageDown:
      Control(*this).SetPosition(CurrentPosition + 1);
      return true;
    case TKey::Home:
      Control(*this).SetPosition(MinPosition);
      return true;
    case TKey::End:
      Control(*this).SetPosition(MaxPosition);
      return true;
    default:
      return false;
  }
}

}  // namespace raumwogen
