// The drawing area: where the finished frames are shown.
#pragma once

#include "loop/frame_loop.h"
#include "platform/control.h"

namespace raumwogen {

class TPaintBoxBackend;

/// Shows each frame handed to it at once, pixel for pixel and unscaled, at its top left,
/// and shows the last one again whenever the window repaints the area. Until the first
/// frame it is transparent.
class TPaintBox final : public TWinControl, public TFrameTarget {
 public:
  TPaintBox(TWinControl* parent, const char* name);

  /// Puts `frame` on the screen before it returns: only what changed since the frame shown
  /// last goes there. The frame's pixels may be shown where they are, not copied, so
  /// `frame` must live as long as the paint box shows it.
  void DrawFrame(const TBitmap& frame) override;

  /// A press of the mouse or a tap on the area, where the frame's pixel (x, y) lies.
  TMouseEvent OnMouseDown;

  /// What the toolkit shows it by (the same object as TWinControl::Backend).
  TPaintBoxBackend& Backend() const { return *Toolkit; }

 private:
  TPaintBoxBackend* Toolkit;
};

}  // namespace raumwogen
