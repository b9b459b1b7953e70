// Sines and cosines of the rotation bars' angles, fixed once from the C library, so that
// no build and no C library changes a rotated coordinate.
#pragma once

#include "numeric/extended.h"

namespace raumwogen {

/// Positions of a rotation bar: −180 … 180 degrees.
constexpr int BarAngleCount = 361;

/// A bar position's angle as RotateNet receives it, with its sine and cosine in extended.
struct TBarAngle {
  double Angle = 0;
  TExtendedBits Sin;
  TExtendedBits Cos;
};

/// For p = −180 … 180 in order: double(p × π ÷ 180) with sinl and cosl of it.
extern const TBarAngle BarAngles[BarAngleCount];

/// Sine and cosine of `angle`: the table's when it is one of the table's angles bit for bit,
/// otherwise SinCos's.
void BarSinCos(double angle, Extended& s, Extended& c);

}  // namespace raumwogen
