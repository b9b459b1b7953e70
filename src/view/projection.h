// The pinhole projection of one rotated node onto the 800 × 600 picture, or onto the same
// picture drawn a number of times as large.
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

/// How many times 800 × 600 the picture is drawn (1 for the window's own), and where the
/// view's axis meets it then.
struct TPictureScale {
  double Factor = 1;
  std::int32_t CentreX = ScreenCentreX;
  std::int32_t CentreY = ScreenCentreY;
};

/// The picture at `factor` times the size: its centre the nearest pixel to the centre
/// scaled, halves to even.
TPictureScale PictureScaleOf(double factor);

/// The zoom factor of a zoom-bar position: position ÷ 10, formed in extended and
/// stored as double.
double ZoomFactor(int zoomPosition);

/// Where the rotated point (x, y, z) lands at `zoom` with the eye at `focalDistance`, on the
/// picture at `scale`.
/// A point at d = 0 (in the eye's plane) lands at the far 32-bit limit on the side of
/// its coordinate, or at the centre where that coordinate is 0; coordinates beyond the
/// 32-bit range are clamped to it.
TScreenPoint Project(Extended x, Extended y, Extended z, double zoom, int focalDistance,
                     const TPictureScale& scale = {});

/// The same point, every step of the formula computed and rounded as it stands. `Project`
/// gives exactly these integers, but where it can, it finds them with doubles.
TScreenPoint ProjectByFormula(Extended x, Extended y, Extended z, double zoom, int focalDistance,
                              const TPictureScale& scale = {});

/// Projects nodes 1 … count of one rotated row into `points` (both indexed from 0).
void ProjectRow(const TNode* row, int count, double zoom, int focalDistance, TScreenPoint* points,
                const TPictureScale& scale = {});

}  // namespace raumwogen
