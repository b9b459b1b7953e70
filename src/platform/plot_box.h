// A picture the window draws itself (a plot), which the keyboard can reach.
#pragma once

#include "platform/control.h"
#include "view/bitmap.h"

namespace raumwogen {

class TPlotBoxBackend;

/// Shows a bitmap that the window draws with the core's canvas, pixel for pixel and
/// unscaled, at its top left: the same pixels whatever the toolkit. It takes the keyboard
/// focus (Tab reaches it) and hands the keys it gets to OnKeyDown. Its accessible name is
/// the plot's text alternative.
class TPlotBox final : public TWinControl {
 public:
  TPlotBox(TWinControl* parent, const char* name);

  /// Shows `bitmap` from now on: on the screen by the toolkit's next paint at the latest,
  /// which comes between two frames. Its pixels may be shown where they are, not copied,
  /// so `bitmap` must live as long as the box shows it; call again after each change of it.
  void ShowBitmap(const TBitmap& bitmap);

  /// A key pressed while the box has the focus; a key it does not take goes on to the
  /// window's OnKeyDown.
  TKeyEvent OnKeyDown;

  /// What the toolkit shows it by (the same object as TWinControl::Backend).
  TPlotBoxBackend& Backend() const { return *Toolkit; }

 private:
  TPlotBoxBackend* Toolkit;
};

}  // namespace raumwogen
