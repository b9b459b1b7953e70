// The pinhole projection of one rotated node onto the 800 × 600 picture.
#pragma once

#include <cstdint>

#include "sim/membrane.h"

namespace raumwogen {

/// Where the view's axis meets the 800 × 600 picture.
constexpr int ScreenCentreX = 400, ScreenCentreY = 300;

struct TScreenPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
};

/// The zoom factor of a zoom-bar position: position ÷ 10, formed in extended and
/// stored as double.
double ZoomFactor(int zoomPosition);

/// Where the rotated point (x, y, z) lands at `zoom` with the eye at `focalDistance`.
/// A point at d = 0 (in the eye's plane) lands at the far 32-bit limit on the side of
/// its coordinate, or at the centre where that coordinate is 0; coordinates beyond the
/// 32-bit range are clamped to it.
TScreenPoint Project(Extended x, Extended y, Extended z, double zoom, int focalDistance);

/// The same point, every step of the formula computed and rounded as it stands. `Project`
/// gives exactly these integers, but where it can, it finds them with doubles.
TScreenPoint ProjectByFormula(Extended x, Extended y, Extended z, double zoom, int focalDistance);

/// Projects nodes 1 … count of one rotated row into `points` (both indexed from 0).
void ProjectRow(const TNode* row, int count, double zoom, int focalDistance, TScreenPoint* points);

}  // namespace raumwogen
