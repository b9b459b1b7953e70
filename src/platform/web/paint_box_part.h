// The drawing area on the page: a canvas, and the frame on it as the core stores it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/controls.h"
#include "view/bitmap.h"

namespace raumwogen {

class TPaintBoxPart : public TWinControl {
 protected:
  TPaintBoxPart(TWinControl* parent, const char* name)
      : TWinControl(parent, name, TElementKind::PaintBox) {}

  int FrameWidth = 0;
  int FrameHeight = 0;
  std::vector<TPixel> Shown;          // the frame on the canvas, as the core stores it
  std::vector<std::uint32_t> Staged;  // the same in the page's byte order, R, G, B, A
};

}  // namespace raumwogen
