// The drawing area: where the finished frames are shown.
#pragma once

#include "loop/frame_loop.h"
#include "platform/controls.h"

// The toolkit's part of the drawing area: TPaintBoxPart, with what it keeps of the frame
// shown last.
#include "paint_box_part.h"

namespace raumwogen {

/// Shows each frame handed to it at once, pixel for pixel and unscaled, at its top left,
/// and shows the last one again whenever the window repaints the area. Until the first
/// frame it is transparent.
class TPaintBox final : public TPaintBoxPart, public TFrameTarget {
 public:
  TPaintBox(TWinControl* parent, const char* name);

  /// Puts `frame` on the screen before it returns: only what changed since the frame shown
  /// last goes there. The frame's pixels may be shown where they are, not copied, so
  /// `frame` must live as long as the paint box shows it.
  void DrawFrame(const TBitmap& frame) override;
};

}  // namespace raumwogen
