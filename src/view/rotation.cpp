#include "view/rotation.h"

#include "numeric/bar_angles.h"
#include "numeric/extended.h"
#include "sim/membrane.h"
#include "view/rotation_doubles.h"
#include "view/rotation_formula.h"

namespace raumwogen {

Extended AngleX = 0;
Extended AngleY = 0;
Extended AngleZ = 0;

void ClearAngles() {
  AngleX = AngleY = AngleZ = 0;
}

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
  const TRotationValues values = {sa, ca, sb, cb, sc, cc, ColumnCosX, ColumnSinX};
  if constexpr (!ExtendedIsHardware) BeginRotationThroughDoubles(values);
  for (int J = 1; J <= NodeCount; ++J) {
    const TNode* from = Net.Row(J);
    TNode* to = NetRotated.Row(J);
    const Extended cosY = ca * from[0].Y, sinY = sa * from[0].Y;
    if constexpr (!ExtendedIsHardware) {
      RotateRowThroughDoubles(values, from, cosY, sinY, to);
      continue;
    }
    // A pass for each chain, so that few values are alive at once (the x87 has eight
    // registers): y1, then z1 with x2 and z2, then X, then Y.
    double x2s[NetCapacity], y2s[NetCapacity];
    for (int i = 0; i < NodeCount; ++i)
      y2s[i] = RotatedY1(cosY, sa, from[i].Z);
    for (int i = 0; i < NodeCount; ++i) {
      const double z1 = RotatedZ1(sinY, ca, from[i].Z);
      x2s[i] = RotatedX2(ColumnCosX[i], sb, z1);
      to[i].Z = RotatedZ2(ColumnSinX[i], cb, z1);
    }
    for (int i = 0; i < NodeCount; ++i)
      to[i].X = TurnedX(x2s[i], y2s[i], sc, cc);
    for (int i = 0; i < NodeCount; ++i)
      to[i].Y = TurnedY(x2s[i], y2s[i], sc, cc);
  }
}

}  // namespace raumwogen
