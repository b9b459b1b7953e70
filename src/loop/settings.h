// What a frame reads from the controls. The window keeps it in step with its bars and
// check box; the command-line tool sets it from its commands.
#pragma once

namespace raumwogen {

/// A scroll bar's range and the position it starts at.
struct TBarDesign {
  const char* Control;  ///< the bar's name in the window
  int Min, Max, Start;
};

// SpeedBar, MassBar, AngleXBar, AngleYBar, AngleZBar, ZoomBar: one object each in the
// program, so that a bar is known by its address.
#define BAR(control, setting, min, max, start) \
  inline constexpr TBarDesign setting##Bar{#control, min, max, start};
#include "loop/bar_design.def"
#undef BAR

/// How many bars the window has.
#define BAR(control, setting, min, max, start) +1
constexpr int BarCount = 0
#include "loop/bar_design.def"
    ;
#undef BAR

/// The orbital speed bar's position is the masses' own (SpeedPosition), which the orbit
/// reads; these are the rest.
struct TSettings {
  int MassPosition = MassBar.Start;      ///< mass bar
  int AngleXPosition = AngleXBar.Start;  ///< rotation bars, in degrees
  int AngleYPosition = AngleYBar.Start;
  int AngleZPosition = AngleZBar.Start;
  int ZoomPosition = ZoomBar.Start;  ///< zoom bar in tenths
  bool CrossGrid = true;             ///< "Kreuzgitter": cross lines and the longer time step
};

/// The control positions in force; the start positions until something changes them.
extern TSettings Settings;

}  // namespace raumwogen
