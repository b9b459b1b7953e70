// The window's design as constants, Design::Button1 and so on, from unit1_design.def,
// and the making of a control from them.
#pragma once

#include "loop/settings.h"
#include "platform/controls.h"

namespace raumwogen {

/// A control's name, its place and size in pixels of its parent, and whether it shows
/// when the window opens.
struct TControlDesign {
  const char* Name;
  int Left, Top, Width, Height;
  bool Shown;
};

namespace Design {
#define CONTROL(name, parent, left, top, width, height, shown) \
  constexpr TControlDesign name{#name, left, top, width, height, shown};
#include "ui/unit1_design.def"
#undef CONTROL
}  // namespace Design

/// A new control of the design's name, at the design's place, shown as the design says.
template <typename TNew, typename... TArguments>
TNew* Place(TWinControl* parent, const TControlDesign& design, TArguments... arguments) {
  auto* control = new TNew(parent, design.Name, arguments...);
  control->SetBounds(design.Left, design.Top, design.Width, design.Height);
  if (!design.Shown) control->SetVisible(false);
  return control;
}

/// A new scroll bar of the design's name and place, with the bar's range and start
/// position.
inline TScrollBar* PlaceBar(TWinControl* parent, const TControlDesign& design,
                            const TBarDesign& bar, TScrollBarKind kind) {
  auto* control = Place<TScrollBar>(parent, design, kind);
  control->SetMin(bar.Min);
  control->SetMax(bar.Max);
  control->SetPosition(bar.Start);
  return control;
}

}  // namespace raumwogen
