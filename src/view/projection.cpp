#include "view/projection.h"

#include <cmath>
#include <limits>

namespace raumwogen {

namespace {

constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();

// The nearest integer to numerator / d (halves to even), clamped to 32 bits. At d = 0
// the quotient counts as ±∞ by the numerator's sign, and 0 / 0 as 0.
std::int64_t RoundedQuotient(Extended numerator, Extended d) {
  if (d == 0) {
    if (numerator == 0) return 0;
    return numerator > 0 ? Int32Max : Int32Min;
  }
  return RoundToInt32(numerator / d);
}

std::int32_t SaturatingAdd(std::int64_t value, int offset) {
  const std::int64_t sum = value + offset;
  return sum > Int32Max ? Int32Max : sum < Int32Min ? Int32Min : std::int32_t(sum);
}

}  // namespace

// The eye sits at z = −f in zoomed view coordinates and looks along +z at the plane
// z = 0, which keeps its scale:  screen = f·(x·zoom) / (f + z·zoom) + centre. Every step
// rounded as written: products, the sum and the quotients in extended, the zoomed
// coordinates stored as double.
[[gnu::cold, gnu::noinline]] TScreenPoint ProjectByFormula(Extended x, Extended y, Extended z,
                                                           double zoom, int focalDistance) {
  const double xs = double(x * zoom);
  const double ys = double(y * zoom);
  const double zs = double(z * zoom);
  const Extended f = focalDistance;
  const Extended d = f + zs;
  return {SaturatingAdd(RoundedQuotient(f * xs, d), 400),
          SaturatingAdd(RoundedQuotient(f * ys, d), 300)};
}

namespace {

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

// The formula's integers, found with doubles where their rounding cannot matter.
//
// Each double operation has a relative error of at most u = 2^-53, each extended one of
// at most 2^-64. Against the formula: xs, ys and zs differ from it by at most 3.02·u of
// themselves (the conversion and product here, the two roundings there); the numerators by
// at most 4.04·u; d by at most 3.03·u·|zs| + 1.01·u·|d|; so the quotients, once |zs|
// < 2^20·|d|, by at most |q|·8·u·(|d| + |zs|)/|d| from the formula's extended quotient,
// which is below 2^30 for |q| < 2^29 and so needs no clamping. c = (|d| + |zs|)·2^-44
// takes that error 64 times over, enough to cover the few roundings in the tests too.
// Underflow adds absolute errors below 2^-900 (|f| < 2^31, a nonzero d is at least 2^-53
// for f ≠ 0, and |zoom| ≤ 2^64), which matter only near a half, where |q| ≥ 1/2 makes the
// bound far larger. Overflow, NaN, a zero or tiny d, ties and everything near them fail
// the tests: false, and the caller takes the formula.
inline bool ProjectThroughDoubles(Extended x, Extended y, Extended z, double zoom,
                                  int focalDistance, TScreenPoint& point) {
  const double f = focalDistance;
  const double xs = ToDouble(x) * zoom;
  const double ys = ToDouble(y) * zoom;
  const double zs = ToDouble(z) * zoom;
  const double d = f + zs, magnitudeD = std::fabs(d);
  const double c = (magnitudeD + std::fabs(zs)) * 0x1p-44;
  std::int32_t nearestX, nearestY;
  if (!(std::fabs(zoom) <= 0x1p64 && c < 0x1p-24 * magnitudeD &&
        NearestIsCertain(f * xs / d, magnitudeD, c, nearestX) &&
        NearestIsCertain(f * ys / d, magnitudeD, c, nearestY)))
    return false;
  point = {nearestX + 400, nearestY + 300};
  return true;
}

// The row's way to the formula, for the nodes the doubles give way on. Through a pointer, so
// that the WebAssembly optimizer, which inlines a function of one caller whatever the compiler
// was told, leaves the formula out of the row's loop: inlined, its frame on the shadow stack
// was set up and taken down for every node, and the point copied out of it.
void ProjectNodeByFormula(const TNode& node, double zoom, int focalDistance, TScreenPoint& point) {
  point = ProjectByFormula(node.X, node.Y, node.Z, zoom, focalDistance);
}
void (*volatile const RowFormula)(const TNode&, double, int, TScreenPoint&) = &ProjectNodeByFormula;

}  // namespace

double ZoomFactor(int zoomPosition) {
  return double(Extended(zoomPosition) / 10);
}

TScreenPoint Project(Extended x, Extended y, Extended z, double zoom, int focalDistance) {
  TScreenPoint point;
  if (!ProjectThroughDoubles(x, y, z, zoom, focalDistance, point))
    point = ProjectByFormula(x, y, z, zoom, focalDistance);
  return point;
}

void ProjectRow(const TNode* row, int count, double zoom, int focalDistance, TScreenPoint* points) {
  for (int i = 0; i < count; ++i) {
    if (!ProjectThroughDoubles(row[i].X, row[i].Y, row[i].Z, zoom, focalDistance, points[i]))
      RowFormula(row[i], zoom, focalDistance, points[i]);
  }
}

}  // namespace raumwogen
