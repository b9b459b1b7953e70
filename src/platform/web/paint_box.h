// The drawing area: where the finished frames are shown.
#pragma once

#include <cstdint>
#include <vector>

#include "loop/frame_loop.h"
#include "platform/web/controls.h"

namespace raumwogen {

/// A canvas that shows each frame handed to it at once, pixel for pixel, at its top left.
/// The canvas keeps the last frame whenever the page repaints. Until the first frame it
/// is transparent.
class TPaintBox final : public TWinControl, public TFrameTarget {
 public:
  TPaintBox(TWinControl* parent, const char* name);

  /// Puts `frame` on the canvas before it returns: only the rows that differ from the
  /// frame shown before go to the page (the page counts every frame handed over).
  void DrawFrame(const TBitmap& frame) override;

 private:
  int FrameWidth = 0;
  int FrameHeight = 0;
  std::vector<TPixel> Shown;          // the frame on the canvas, as the core stores it
  std::vector<std::uint32_t> Staged;  // the same in the page's byte order, R, G, B, A
};

}  // namespace raumwogen
