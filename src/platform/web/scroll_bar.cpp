// The scroll bar on the page: its range and position, the thumb's place and length, and
// what the arrows, the trough, a drag and the keys do.
#include <algorithm>

#include "platform/controls.h"
#include "platform/web/backend.h"

namespace raumwogen {

class TScrollBarBackend final : public TControlBackend {
 public:
  TScrollBarBackend(TScrollBar& bar, const char* name, TScrollBarKind kind)
      : TControlBackend(bar, name,
                        kind == TScrollBarKind::Vertical ? TElementKind::VerticalScrollBar
                                                         : TElementKind::HorizontalScrollBar),
        Bar(bar),
        BarKind(kind) {
    ShowPosition();
  }

  bool TakesFocus() const override { return true; }
  void HandleMessage(const TMessage& message) override;
  bool KeyDown(TKey key, bool shift) override;
  void BoundsChanged() override { ShowPosition(); }

  int Length() const;
  int Thickness() const;
  int ThumbLength() const;
  int Travel() const;
  int ThumbStart() const;
  void ShowPosition();

  TScrollBar& Bar;
  TScrollBarKind BarKind;
  int MinPosition = 0;
  int MaxPosition = 100;
  int CurrentPosition = 0;
};

TScrollBar::TScrollBar(TWinControl* parent, const char* name, TScrollBarKind kind)
    : TWinControl(parent), Toolkit(new TScrollBarBackend(*this, name, kind)) {
  ShowBy(Toolkit);
}

int TScrollBar::Min() const {
  return Toolkit->MinPosition;
}

int TScrollBar::Max() const {
  return Toolkit->MaxPosition;
}

int TScrollBar::Position() const {
  return Toolkit->CurrentPosition;
}

void TScrollBar::SetMin(int min) {
  Toolkit->MinPosition = min;
  Toolkit->MaxPosition = std::max(Toolkit->MaxPosition, min);
  SetPosition(Toolkit->CurrentPosition);
  Toolkit->ShowPosition();
}

void TScrollBar::SetMax(int max) {
  Toolkit->MaxPosition = max;
  Toolkit->MinPosition = std::min(Toolkit->MinPosition, max);
  SetPosition(Toolkit->CurrentPosition);
  Toolkit->ShowPosition();
}

void TScrollBar::SetPosition(int position) {
  position = std::clamp(position, Toolkit->MinPosition, Toolkit->MaxPosition);
  if (position == Toolkit->CurrentPosition) return;
  Toolkit->CurrentPosition = position;
  Toolkit->ShowPosition();
  PositionChanged(position);
}

// The words for the position, as the page's aria-valuetext.
void TScrollBar::ShowValueText(const std::string& text) {
  DomSetValueText(Toolkit->Id(), text.c_str());
}

int TScrollBarBackend::Length() const {
  return BarKind == TScrollBarKind::Vertical ? Height() : Width();
}

int TScrollBarBackend::Thickness() const {
  return BarKind == TScrollBarKind::Vertical ? Width() : Height();
}

// The arrows are squares of the bar's thickness; the thumb is twice as long as a 12-pixel
// bar is thick, so that it can be grabbed, and never longer than the room between them.
int TScrollBarBackend::ThumbLength() const {
  const int room = std::max(0, Length() - 2 * Thickness());
  return std::min(room, std::max(Thickness(), 24));
}

int TScrollBarBackend::Travel() const {
  return std::max(0, Length() - 2 * Thickness() - ThumbLength());
}

int TScrollBarBackend::ThumbStart() const {
  const int range = MaxPosition - MinPosition;
  const int offset =
      range > 0 ? int((long(CurrentPosition - MinPosition) * Travel() + range / 2) / range) : 0;
  return Thickness() + offset;
}

void TScrollBarBackend::ShowPosition() {
  DomSetScrollBar(Id(), Thickness(), ThumbStart(), ThumbLength(), MinPosition, MaxPosition,
                  CurrentPosition);
}

void TScrollBarBackend::HandleMessage(const TMessage& message) {
  switch (message.Kind) {
    case TMessageKind::ScrollLine:
      Bar.SetPosition(CurrentPosition + (message.A < 0 ? -1 : 1));
      break;
    case TMessageKind::ScrollTrough:
      // A step towards the pointer; none while the pointer is on the thumb.
      if (message.A < ThumbStart()) {
        Bar.SetPosition(CurrentPosition - 1);
      } else if (message.A >= ThumbStart() + ThumbLength()) {
        Bar.SetPosition(CurrentPosition + 1);
      }
      break;
    case TMessageKind::ScrollDrag: {
      const int travel = Travel();
      const int range = MaxPosition - MinPosition;
      if (travel <= 0) break;
      const int offset = std::clamp(message.A - Thickness(), 0, travel);
      Bar.SetPosition(MinPosition + int((long(offset) * range + travel / 2) / travel));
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
bool TScrollBarBackend::KeyDown(TKey key, bool) {
  switch (key) {
    case TKey::Left:
    case TKey::Up:
    case TKey::PageUp:
      Bar.SetPosition(CurrentPosition - 1);
      return true;
    case TKey::Right:
    case TKey::Down:
    case TKey::PageDown:
      Bar.SetPosition(CurrentPosition + 1);
      return true;
    case TKey::Home:
      Bar.SetPosition(MinPosition);
      return true;
    case TKey::End:
      Bar.SetPosition(MaxPosition);
      return true;
    default:
      return false;
  }
}

}  // namespace raumwogen
