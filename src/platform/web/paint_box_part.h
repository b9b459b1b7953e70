// The drawing area on the page: a canvas, which takes the frame straight from its pixels.
#pragma once

#include "platform/controls.h"
#include "view/bitmap.h"

namespace raumwogen {

class TPaintBoxPart : public TWinControl {
 protected:
  TPaintBoxPart(TWinControl* parent, const char* name)
      : TWinControl(parent, name, TElementKind::PaintBox) {}

  TFrameChanges Changes;  // what of the frame the canvas has not got yet
};

}  // namespace raumwogen
