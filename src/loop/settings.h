// What a frame reads from the controls. The window keeps it in step with its bars and
// check box; the command-line tool sets it from its commands.
#pragma once

namespace raumwogen {

struct TSettings {
  int SpeedPosition = 800;  ///< orbital speed bar, 700 … 1000
  int MassPosition = 80;    ///< mass bar, 10 … 140
  int AngleXPosition = 60;  ///< rotation bars, −180 … 180 degrees
  int AngleYPosition = 41;
  int AngleZPosition = 20;
  int ZoomPosition = 12;  ///< zoom bar in tenths, 5 … 30
  bool CrossGrid = true;  ///< "Kreuzgitter": cross lines and the longer time step
};

/// The control positions in force; the start positions until something changes them.
extern TSettings Settings;

}  // namespace raumwogen
