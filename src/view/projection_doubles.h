// The projection through doubles, on every build: the formula's integers found with double
// arithmetic wherever their rounding cannot matter; the caller takes the formula elsewhere.
#pragma once

#include <cmath>
#include <cstdint>

#include "numeric/extended.h"
#include "view/projection.h"

namespace raumwogen {

// Whether the integer nearest to q = n / d is surely the one nearest to any value within
// |q|·c / |d| of q, and below 2^29; if so, that integer goes to `nearest`. `magnitudeD` is |d|.
inline bool NearestIsCertain(double q, double magnitudeD, double c, std::int32_t& nearest) {
  const double magnitude = std::fabs(q);
  // Adding 1.5·2^52 leaves no fraction bits, so the sum rounds q to an integer.
  const double k = (q + 0x1.8p52) - 0x1.8p52;
  // (1/2 − |q − k|)·|d| > |q|·c, so that no half lies within the error; written so that
  // NaN and infinity fail, as every comparison with them is false.
  if (!(magnitude < 0x1p29 && (0.5 - std::fabs(q - k)) * magnitudeD > magnitude * c)) return false;
  nearest = std::int32_t(k);
  return true;
}

/// The point ProjectByFormula gives, into `point`, where the doubles prove it; false
/// otherwise.
//
// Each double operation has a relative error of at most u = 2^-53, each extended one of
// at most 2^-64. Against the formula: xs, ys and zs differ from it by at most 3.02·u of
// themselves (the conversion and product here, the two roundings there); the numerators by
// at most 5.05·u (f·s for the picture s times the size rounded to double, exact for a
// whole s, and one product); d by at most 3.03·u·|zs| + 1.01·u·|d|; so the quotients, once |zs|
// < 2^20·|d|, by at most |q|·9·u·(|d| + |zs|)/|d| from the formula's extended quotient,
// which is below 2^30 for |q| < 2^29 and so needs no clamping. c = (|d| + |zs|)·2^-44
// takes that error more than 50 times over, enough to cover the few roundings in the tests too.
// Underflow adds absolute errors below 2^-900 (|f·s| < 2^31, a nonzero d is at least 2^-53
// for f ≠ 0, and |zoom| ≤ 2^64), which matter only near a half, where |q| ≥ 1/2 makes the
// bound far larger. Overflow, NaN, a zero or tiny d, ties and everything near them fail
// the tests: false, and the caller takes the formula.
inline bool ProjectThroughDoubles(Extended x, Extended y, Extended z, double zoom,
                                  int focalDistance, const TPictureScale& scale,
                                  TScreenPoint& point) {
  const double f = focalDistance;
  const double fs = f * scale.Factor;
  const double xs = ToDouble(x) * zoom;
  const double ys = ToDouble(y) * zoom;
  const double zs = ToDouble(z) * zoom;
  const double d = f + zs, magnitudeD = std::fabs(d);
  const double c = (magnitudeD + std::fabs(zs)) * 0x1p-44;
  std::int32_t nearestX, nearestY;
  if (!(std::fabs(zoom) <= 0x1p64 && c < 0x1p-24 * magnitudeD &&
        NearestIsCertain(fs * xs / d, magnitudeD, c, nearestX) &&
        NearestIsCertain(fs * ys / d, magnitudeD, c, nearestY)))
    return false;
  point = {nearestX + scale.CentreX, nearestY + scale.CentreY};
  return true;
}

}  // namespace raumwogen
