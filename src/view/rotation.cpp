#include "view/rotation.h"

#include "sim/extended.h"
#include "sim/membrane.h"
#include "view/bar_angles.h"

namespace raumwogen {

Extended AngleX = 0;
Extended AngleY = 0;
Extended AngleZ = 0;

void UpdateAngles(int xPosition, int yPosition, int zPosition) {
  AngleX = Extended(xPosition) * Pi / 180;
  AngleY = Extended(yPosition) * Pi / 180;
  AngleZ = Extended(zPosition) * Pi / 180;
}

void RotateNet(double ax, double ay, double az) {
  Extended ca, sa, cb, sb, cc, sc;
  BarSinCos(ax, sa, ca);
  BarSinCos(ay, sb, cb);
  BarSinCos(az, sc, cc);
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
