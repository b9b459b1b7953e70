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
  return {SaturatingAdd(RoundedQuotient(f * xs, d), ScreenCentreX),
          SaturatingAdd(RoundedQuotient(f * ys, d), ScreenCentreY)};
}

namespace {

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
