// The rotation's formula, one chain at a time: x1 = double(X), y1 = double(ca·Y − sa·Z),
// z1 = double(sa·Y + ca·Z), x2 = double(cb·x1 + sb·z1), y2 = y1, z2 = double(cb·z1 − sb·x1),
// X = cc·x2 − sc·y2, Y = sc·x2 + cc·y2, Z = z2: products and sums in extended, each
// "double" the one rounding to double. In the net X depends on the column alone and Y on
// the row alone, so cb·x1 and sb·x1 come once per column, ca·Y and sa·Y once per row.
// Always inlined: out of line, with its extended arguments copied for each call, the software
// build's rotation took about 1 % more instructions a frame.
#pragma once

#include "numeric/extended.h"

namespace raumwogen {

/// y1 from the row's ca·Y.
[[gnu::always_inline]] inline double RotatedY1(Extended cosY, Extended sa, Extended Z) {
  return double(cosY - sa * Z);
}

/// z1 from the row's sa·Y.
[[gnu::always_inline]] inline double RotatedZ1(Extended sinY, Extended ca, Extended Z) {
  return double(sinY + ca * Z);
}

/// x2 from the column's cb·x1.
[[gnu::always_inline]] inline double RotatedX2(Extended cosX, Extended sb, double z1) {
  return double(cosX + sb * z1);
}

/// z2 from the column's sb·x1.
[[gnu::always_inline]] inline double RotatedZ2(Extended sinX, Extended cb, double z1) {
  return double(cb * z1 - sinX);
}

/// The turn about the view axis: X.
[[gnu::always_inline]] inline Extended TurnedX(double x2, double y2, Extended sc, Extended cc) {
  return cc * x2 - sc * y2;
}

/// The turn about the view axis: Y.
[[gnu::always_inline]] inline Extended TurnedY(double x2, double y2, Extended sc, Extended cc) {
  return sc * x2 + cc * y2;
}

}  // namespace raumwogen
