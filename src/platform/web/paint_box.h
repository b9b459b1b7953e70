// The drawing area: where the finished frames are shown.
#pragma once

#include "loop/frame_loop.h"
#include "platform/web/controls.h"
#include "view/bitmap.h"

namespace raumwogen {

/// A canvas that shows each frame handed to it at once, pixel for pixel, at its top left.
/// The canvas keeps the last frame whenever the page repaints. Until the first frame it
/// is transparent.
class TPaintBox final : public TWinControl, public TFrameTarget {
 public:
  TPaintBox(TWinControl* parent, const char* name);

  /// Puts `frame` on the canvas before it returns: only the part changed since the frame
  /// shown before goes to the page, straight from the frame's pixels (the page counts
  /// every frame handed over).
  void DrawFrame(const TBitmap& frame) override;

 private:
  TFrameChanges Changes;
};

}  // namespace raumwogen
