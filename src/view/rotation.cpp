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

namespace {
// A column's x1 = double(X) times the factors, for one rotation.
Extended ColumnCosX[NetCapacity], ColumnSinX[NetCapacity];
}  // namespace

void RotateNet(double ax, double ay, double az) {
  Extended ca, sa, cb, sb, cc, sc;
  BarSinCos(ax, sa, ca);
  BarSinCos(ay, sb, cb);
  BarSinCos(az, sc, cc);
  // In the net X depends on the column alone and Y on the row alone, so what the formula
  // takes from them alone is formed once per column and once per row: the same products.
  const TNode* first = Net.Row(1);
  for (int i = 0; i < NodeCount; ++i) {
    const double x1 = double(first[i].X);
    ColumnCosX[i] = cb * x1;
    ColumnSinX[i] = sb * x1;
  }
  for (int J = 1; J <= NodeCount; ++J) {
    const TNode* from = Net.Row(J);
    TNode* to = NetRotated.Row(J);
    const Extended cosY = ca * from[0].Y, sinY = sa * from[0].Y;
    for (int i = 0; i < NodeCount; ++i) {
      // x1 = double(X), y1 = double(ca·Y − sa·Z), z1 = double(sa·Y + ca·Z),
      // x2 = double(cb·x1 + sb·z1), y2 = y1, z2 = double(cb·z1 − sb·x1): products and sums in
      // extended, each "double" the one rounding to double.
      const double y1 = double(cosY - sa * from[i].Z);
      const double z1 = double(sinY + ca * from[i].Z);
      const double x2 = double(ColumnCosX[i] + sb * z1);
      const double y2 = y1;
      const double z2 = double(cb * z1 - ColumnSinX[i]);
      to[i].X = cc * x2 - sc * y2;
      to[i].Y = sc * x2 + cc * y2;
      to[i].Z = z2;
    }
  }
}

}  // namespace raumwogen
