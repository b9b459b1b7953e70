#include "numeric/bar_angles.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "numeric/orbit_trig.h"

namespace raumwogen {

const TBarAngle BarAngles[BarAngleCount] = {
#include "numeric/bar_angles.inc"
};

void BarSinCos(double angle, Extended& s, Extended& c) {
  const TBarAngle* end = BarAngles + BarAngleCount;
  const TBarAngle* entry = std::lower_bound(
      BarAngles, end, angle, [](const TBarAngle& e, double a) { return e.Angle < a; });
  // Bit for bit, so that −0.0 (whose sine is −0) is not taken for the table's 0.
  std::uint64_t wanted = 0, found = 0;
  std::memcpy(&wanted, &angle, sizeof wanted);
  if (entry != end) std::memcpy(&found, &entry->Angle, sizeof found);
  if (entry != end && found == wanted) {
    s = ExtendedFromBits(entry->Sin);
    c = ExtendedFromBits(entry->Cos);
    return;
  }
  SinCos(angle, s, c);
}

}  // namespace raumwogen
