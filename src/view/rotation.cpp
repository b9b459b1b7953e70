#include "view/rotation.h"

#include "sim/extended.h"
#include "sim/membrane.h"
#include "view/bar_angles.h"
#include "view/sum_to_double.h"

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

// Where Extended is software, the chains that end in a double go through TrySumToDouble,
// with everything of a rotation, a row or a column split once; whatever it cannot prove
// takes the formula.
struct TSplitRotation {
  TSplitValue MinusSa, Ca, Sb, Cb, Cc, Sc, MinusCc;
  TSplitValue CosX[NetCapacity], MinusSinX[NetCapacity];  // ColumnCosX, −ColumnSinX
  bool ColumnSplits[NetCapacity] = {};
  bool Splits = false;      // the four factors
  bool TurnSplits = false;  // cc, sc and −cc
};
TSplitRotation Parts;

// For the nodes of a row: y1 into y1s, x2 into x2s and z2 into `to`, as the formulas in
// RotateNet give them, in two passes (z1 kept in x2s between them): each node's chain
// is long, and in short passes the processor works on several nodes' chains at once.
// (The x86-64 build does not call it.)
[[maybe_unused]] void ChainsThroughDoubles(const TNode* from, Extended cosY, Extended sinY,
                                           Extended sa, Extended ca, Extended sb, Extended cb,
                                           double* y1s, double* x2s, TNode* to) {
  TSplitValue cosYParts, sinYParts;
  const bool rowSplits = Parts.Splits && SplitValue(cosY, cosYParts) && SplitValue(sinY, sinYParts);
  for (int i = 0; i < NodeCount; ++i) {
    const Extended Z = from[i].Z;
    TSplitValue z;
    const bool zSplits = rowSplits && SplitValue(Z, z);
    double y1, z1;
    if (!(zSplits && TrySumToDouble(cosYParts, Parts.MinusSa, z, y1))) y1 = double(cosY - sa * Z);
    if (!(zSplits && TrySumToDouble(sinYParts, Parts.Ca, z, z1))) z1 = double(sinY + ca * Z);
    y1s[i] = y1;
    x2s[i] = z1;
  }
  for (int i = 0; i < NodeCount; ++i) {
    const double z1 = x2s[i];
    TSplitValue z1Parts;
    const bool z1Splits = Parts.Splits && Parts.ColumnSplits[i] && SplitDouble(z1, z1Parts);
    double x2, z2;
    if (!(z1Splits && TrySumToDouble<true>(Parts.CosX[i], Parts.Sb, z1Parts, x2)))
      x2 = double(ColumnCosX[i] + sb * z1);
    if (!(z1Splits && TrySumToDouble<true>(Parts.MinusSinX[i], Parts.Cb, z1Parts, z2)))
      z2 = double(cb * z1 - ColumnSinX[i]);
    x2s[i] = x2;
    to[i].Z = z2;
  }
}

// X = cc·x2 − sc·y2 and Y = sc·x2 + cc·y2 (= sc·x2 − (−cc)·y2) of a row, through doubles
// where TryDifferenceOfProducts proves them, by the formula otherwise.
[[maybe_unused]] void TurnThroughDoubles(const double* x2s, const double* y2s, Extended sc,
                                         Extended cc, TNode* to) {
  for (int i = 0; i < NodeCount; ++i) {
    const double x2 = x2s[i], y2 = y2s[i];
    TSplitValue x, y;
    const bool split = Parts.TurnSplits && SplitDouble(x2, x) && SplitDouble(y2, y);
    TExtendedBits bits;
    if (split && TryDifferenceOfProducts(Parts.Cc, x, Parts.Sc, y, bits))
      to[i].X = ExtendedFromNormalBits(bits);
    else
      to[i].X = cc * x2 - sc * y2;
    if (split && TryDifferenceOfProducts(Parts.Sc, x, Parts.MinusCc, y, bits))
      to[i].Y = ExtendedFromNormalBits(bits);
    else
      to[i].Y = sc * x2 + cc * y2;
  }
}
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
  if constexpr (!ExtendedIsHardware) {
    Parts.Splits = SplitValue(-sa, Parts.MinusSa) && SplitValue(ca, Parts.Ca) &&
                   SplitValue(sb, Parts.Sb) && SplitValue(cb, Parts.Cb);
    Parts.TurnSplits =
        SplitValue(cc, Parts.Cc) && SplitValue(sc, Parts.Sc) && SplitValue(-cc, Parts.MinusCc);
    for (int i = 0; i < NodeCount; ++i)
      Parts.ColumnSplits[i] = SplitValue(ColumnCosX[i], Parts.CosX[i]) &&
                              SplitValue(-ColumnSinX[i], Parts.MinusSinX[i]);
  }
  for (int J = 1; J <= NodeCount; ++J) {
    const TNode* from = Net.Row(J);
    TNode* to = NetRotated.Row(J);
    const Extended cosY = ca * from[0].Y, sinY = sa * from[0].Y;
    // x1 = double(X), y1 = double(ca·Y − sa·Z), z1 = double(sa·Y + ca·Z),
    // x2 = double(cb·x1 + sb·z1), y2 = y1, z2 = double(cb·z1 − sb·x1),
    // X = cc·x2 − sc·y2, Y = sc·x2 + cc·y2, Z = z2: products and sums in extended, each
    // "double" the one rounding to double. A pass for each chain, so that few values are
    // alive at once (the x87 has eight registers): y1, then z1 with x2 and z2, then X, then Y.
    double x2s[NetCapacity], y2s[NetCapacity];
    if constexpr (ExtendedIsHardware) {
      for (int i = 0; i < NodeCount; ++i)
        y2s[i] = double(cosY - sa * from[i].Z);
      for (int i = 0; i < NodeCount; ++i) {
        const double z1 = double(sinY + ca * from[i].Z);
        x2s[i] = double(ColumnCosX[i] + sb * z1);
        to[i].Z = double(cb * z1 - ColumnSinX[i]);
      }
      for (int i = 0; i < NodeCount; ++i)
        to[i].X = cc * x2s[i] - sc * y2s[i];
      for (int i = 0; i < NodeCount; ++i)
        to[i].Y = sc * x2s[i] + cc * y2s[i];
    } else {
      ChainsThroughDoubles(from, cosY, sinY, sa, ca, sb, cb, y2s, x2s, to);
      TurnThroughDoubles(x2s, y2s, sc, cc, to);
    }
  }
}

}  // namespace raumwogen
