#include "view/projection.h"

#include <limits>

#include "view/projection_doubles.h"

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
// z = 0, which keeps its scale:  screen = (f·s)·(x·zoom) / (f + z·zoom) + centre, for the
// picture s times the size. Every step rounded as written: products, the sum and the
// quotients in extended, the zoomed coordinates stored as double. f·s is exact (an 11-bit
// integer times a double), and at s = 1 it is f itself.
[[gnu::cold, gnu::noinline]] TScreenPoint ProjectByFormula(Extended x, Extended y, Extended z,
                                                           double zoom, int focalDistance,
                                                           const TPictureScale& scale) {
  const double xs = double(x * zoom);
  const double ys = double(y * zoom);
  const double zs = double(z * zoom);
  const Extended f = focalDistance;
  const Extended d = f + zs;
  const Extended fs = f * Extended(scale.Factor);
  return {SaturatingAdd(RoundedQuotient(fs * xs, d), scale.CentreX),
          SaturatingAdd(RoundedQuotient(fs * ys, d), scale.CentreY)};
}

namespace {

// The row's way to the formula, for the nodes the doubles give way on. Through a pointer, so
// that the WebAssembly optimizer, which inlines a function of one caller whatever the compiler
// was told, leaves the formula out of the row's loop: inlined, its frame on the shadow stack
// was set up and taken down for every node, and the point copied out of it.
void ProjectNodeByFormula(const TNode& node, double zoom, int focalDistance,
                          const TPictureScale& scale, TScreenPoint& point) {
  point = ProjectByFormula(node.X, node.Y, node.Z, zoom, focalDistance, scale);
}
void (*volatile const RowFormula)(const TNode&, double, int, const TPictureScale&,
                                  TScreenPoint&) = &ProjectNodeByFormula;

}  // namespace

TPictureScale PictureScaleOf(double factor) {
  return {factor, std::int32_t(RoundToInt32(Extended(ScreenCentreX) * Extended(factor))),
          std::int32_t(RoundToInt32(Extended(ScreenCentreY) * Extended(factor)))};
}

double ZoomFactor(int zoomPosition) {
  return double(Extended(zoomPosition) / 10);
}

TScreenPoint Project(Extended x, Extended y, Extended z, double zoom, int focalDistance,
                     const TPictureScale& scale) {
  TScreenPoint point;
  if (!ProjectThroughDoubles(x, y, z, zoom, focalDistance, scale, point))
    point = ProjectByFormula(x, y, z, zoom, focalDistance, scale);
  return point;
}

void ProjectRow(const TNode* row, int count, double zoom, int focalDistance, TScreenPoint* points,
                const TPictureScale& scale) {
  for (int i = 0; i < count; ++i) {
    if (!ProjectThroughDoubles(row[i].X, row[i].Y, row[i].Z, zoom, focalDistance, scale, points[i]))
      RowFormula(row[i], zoom, focalDistance, scale, points[i]);
  }
}

}  // namespace raumwogen
