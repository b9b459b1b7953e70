// The drawing area on the page: a canvas, which takes the frame straight from its pixels.
#include "platform/paint_box.h"

#include <array>
#include <cstddef>

#include "platform/web/backend.h"

namespace raumwogen {

class TPaintBoxBackend final : public TControlBackend {
 public:
  TPaintBoxBackend(TPaintBox& box, const char* name)
      : TControlBackend(box, name, TElementKind::PaintBox), Box(box) {}

  void HandleMessage(const TMessage& message) override {
    if (message.Kind == TMessageKind::MouseDown && Box.OnMouseDown) {
      Box.OnMouseDown(&Box, message.A, message.B);
    }
  }

  TPaintBox& Box;
  TFrameChanges Changes;  // what of the frame the canvas has not got yet
  // The rectangles of it uploaded now: a few, since each upload costs the browser a call.
  std::array<TRect, 32> Areas;
};

// The page reads the rectangles as four integers each.
static_assert(sizeof(TRect) == 4 * sizeof(int) && offsetof(TRect, Left) == 0 &&
              offsetof(TRect, Top) == sizeof(int) && offsetof(TRect, Right) == 2 * sizeof(int) &&
              offsetof(TRect, Bottom) == 3 * sizeof(int));

TPaintBox::TPaintBox(TWinControl* parent, const char* name)
    : TWinControl(parent), Toolkit(new TPaintBoxBackend(*this, name)) {
  ShowBy(Toolkit);
}

void TPaintBox::DrawFrame(const TBitmap& frame) {
  if (frame.Width() <= 0 || frame.Height() <= 0) return;
  // The frame's pixels are in the canvas's byte order: the page takes them where they are.
  std::array<TRect, 32>& areas = Toolkit->Areas;
  const int count = Toolkit->Changes.Take(frame, areas.data(), int(areas.size()));
  DomPutFrame(Toolkit->Id(), frame.Pixels(), frame.Width(), frame.Height(), &areas[0].Left, count);
}

}  // namespace raumwogen
