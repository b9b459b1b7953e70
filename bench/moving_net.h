// The scene every benchmark times: the model after a few hundred frames of orbiting masses,
// so that every node is in motion, at the default view.
#pragma once

#include "loop/frame_loop.h"
#include "loop/settings.h"
#include "view/bitmap.h"

namespace raumwogen {

/// Opens the model, runs 300 frames with the masses orbiting, then sets the cross grid.
inline void PrepareMovingNet(bool crossGrid) {
  static const TBitmap white(800, 600, clWhite);
  OpenModel(white);
  MassesMoving = true;
  for (int n = 0; n < 300; ++n)
    RunFrame();
  Settings.CrossGrid = crossGrid;
}

}  // namespace raumwogen
