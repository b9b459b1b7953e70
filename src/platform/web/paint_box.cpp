#include "platform/paint_box.h"

namespace raumwogen {

TPaintBox::TPaintBox(TWinControl* parent, const char* name) : TPaintBoxPart(parent, name) {}

void TPaintBox::DrawFrame(const TBitmap& frame) {
  if (frame.Width() <= 0 || frame.Height() <= 0) return;
  // The frame's pixels are in the canvas's byte order: the page takes them where they are.
  const TRect area = Changes.Take(frame);
  DomPutFrame(Id(), frame.Pixels(), frame.Width(), frame.Height(), area.Left, area.Top, area.Right,
              area.Bottom);
}

}  // namespace raumwogen
