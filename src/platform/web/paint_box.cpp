// The drawing area on the page: a canvas, which takes the frame straight from its pixels.
#include "platform/paint_box.h"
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
};

TPaintBox::TPaintBox(TWinControl* parent, const char* name)
    : TWinControl(parent), Toolkit(new TPaintBoxBackend(*this, name)) {
  ShowBy(Toolkit);
}

void TPaintBox::DrawFrame(const TBitmap& frame) {
  if (frame.Width() <= 0 || frame.Height() <= 0) return;
  // The frame's pixels are in the canvas's byte order: the page takes them where they are.
  const TRect area = Toolkit->Changes.Take(frame);
  DomPutFrame(Toolkit->Id(), frame.Pixels(), frame.Width(), frame.Height(), area.Left, area.Top,
              area.Right, area.Bottom);
}

}  // namespace raumwogen
