#include "platform/paint_box.h"

#include <algorithm>

namespace raumwogen {

TPaintBox::TPaintBox(TWinControl* parent, const char* name) : TPaintBoxPart(parent, name) {}

void TPaintBox::DrawFrame(const TBitmap& frame) {
  const int width = frame.Width();
  const int height = frame.Height();
  if (width <= 0 || height <= 0) return;
  const std::size_t count = std::size_t(width) * std::size_t(height);
  bool whole = false;
  if (width != FrameWidth || height != FrameHeight) {
    // Only when the size changes: the first frame.
    FrameWidth = width;
    FrameHeight = height;
    Shown.assign(count, 0);
    Staged.assign(count, 0);
    whole = true;
  }

  int top = height;
  int bottom = 0;
  for (int y = 0; y < height; ++y) {
    const TPixel* source = frame.ScanLine(y);
    TPixel* shown = Shown.data() + std::size_t(y) * std::size_t(width);
    if (!whole && std::equal(source, source + width, shown)) continue;
    std::uint32_t* staged = Staged.data() + std::size_t(y) * std::size_t(width);
    for (int x = 0; x < width; ++x) {
      const TPixel p = source[x];
      shown[x] = p;
      staged[x] = (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
    }
    top = std::min(top, y);
    bottom = y + 1;
  }
  DomPutFrame(Id(), Staged.data(), width, height, top, bottom);
}

}  // namespace raumwogen
