#include "view/rotation.h"

#include <cmath>

#include "sim/membrane.h"

namespace raumwogen {

long double AngleX = 0;
long double AngleY = 0;
long double AngleZ = 0;

void UpdateAngles(int xPosition, int yPosition, int zPosition) {
  AngleX = (long double)xPosition * Pi / 180.0L;
  AngleY = (long double)yPosition * Pi / 180.0L;
  AngleZ = (long double)zPosition * Pi / 180.0L;
}

void RotateNet(double ax, double ay, double az) {
  const long double ca = std::cos((long double)ax), sa = std::sin((long double)ax);
  const long double cb = std::cos((long double)ay), sb = std::sin((long double)ay);
  const long double cc = std::cos((long double)az), sc = std::sin((long double)az);
  for (int J = 1; J <= NodeCount; ++J) {
    const TNode* from = Net.Row(J);
    TNode* to = NetRotated.Row(J);
    for (int i = 0; i < NodeCount; ++i) {
      // Products and sums in extended; "double" marks the single rounding to double.
      const double x1 = double(from[i].X);
      const double y1 = double(ca * from[i].Y - sa * from[i].Z);
      const double z1 = double(sa * from[i].Y + ca * from[i].Z);
      const double x2 = double(cb * x1 + sb * z1);
      const double y2 = y1;
      const double z2 = double(cb * z1 - sb * x1);
      to[i].X = cc * x2 - sc * y2;
      to[i].Y = sc * x2 + cc * y2;
      to[i].Z = z2;
    }
  }
}

}  // namespace raumwogen
