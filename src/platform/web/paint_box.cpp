#include "platform/web/paint_box.h"

namespace raumwogen {

TPaintBox::TPaintBox(TWinControl* parent, const char* name)
    : TWinControl(parent, name, TElementKind::PaintBox) {}

void TPaintBox::DrawFrame(const TBitmap& frame) {
  if (frame.Width() <= 0 || frame.Height() <= 0) return;
  const TRect area = Changes.Take(frame);
  DomPutFrame(Id(), frame.Pixels(), frame.Width(), frame.Height(), area.Left, area.Top, area.Right,
              area.Bottom);
}

}  // namespace raumwogen
