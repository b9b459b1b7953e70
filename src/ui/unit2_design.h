// The measuring window's design as constants, Design2::Button1 and so on, from
// unit2_design.def.
#pragma once

#include "ui/unit1_design.h"

namespace raumwogen {

namespace Design2 {
#define CONTROL(name, parent, left, top, width, height, shown) \
  constexpr TControlDesign name{#name, left, top, width, height, shown};
#include "ui/unit2_design.def"
#undef CONTROL
/// The window's inner size, around its controls.
constexpr int Width = 256;
constexpr int Height = 663;
/// Where it stands, from the main window's top left: right of the view and program panels,
/// so that it covers none of the main window's controls on a screen 1280 pixels wide.
constexpr int BesideLeft = 1017;
constexpr int BesideTop = 0;
}  // namespace Design2

}  // namespace raumwogen
