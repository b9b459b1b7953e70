#include "view/rotation_doubles.h"

#include "numeric/extended_pairs.h"
#include "numeric/sum_to_double.h"
#include "view/rotation_formula.h"

namespace raumwogen {

namespace {
// The parts of a rotation's values, where they split.
struct TSplitRotation {
  TSplitValue MinusSa, CaParts, SbParts, CbParts, CcParts, ScParts, MinusCc;
  TSplitValue CosX[NetCapacity], MinusSinX[NetCapacity];  // ColumnCosX, −ColumnSinX
  bool ColumnSplits[NetCapacity] = {};
  bool Splits = false;      // the four factors
  bool TurnSplits = false;  // cc, sc and −cc
};
TSplitRotation Parts;

// For the nodes of a row: y1 into y1s, x2 into x2s and z2 into `to`, in two passes (z1 kept
// in x2s between them): each node's chain is long, and in short passes the processor works
// on several nodes' chains at once.
void Chains(const TNode* from, const TRotationValues& r, Extended cosY, Extended sinY, double* y1s,
            double* x2s, TNode* to) {
  TSplitValue cosYParts, sinYParts;
  const bool rowSplits = Parts.Splits && SplitValue(cosY, cosYParts) && SplitValue(sinY, sinYParts);
  for (int i = 0; i < NodeCount; ++i) {
    const Extended Z = from[i].Z;
    TSplitValue z;
    const bool zSplits = rowSplits && SplitValue(Z, z);
    double y1, z1;
    if (!(zSplits && TrySumToDouble(cosYParts, Parts.MinusSa, z, y1)))
      y1 = RotatedY1(cosY, r.Sa, Z);
    if (!(zSplits && TrySumToDouble(sinYParts, Parts.CaParts, z, z1)))
      z1 = RotatedZ1(sinY, r.Ca, Z);
    y1s[i] = y1;
    x2s[i] = z1;
  }
  for (int i = 0; i < NodeCount; ++i) {
    const double z1 = x2s[i];
    TSplitValue z1Parts;
    const bool z1Splits = Parts.Splits && Parts.ColumnSplits[i] && SplitDouble(z1, z1Parts);
    double x2, z2;
    if (!(z1Splits && TrySumToDouble<true>(Parts.CosX[i], Parts.SbParts, z1Parts, x2)))
      x2 = RotatedX2(r.ColumnCosX[i], r.Sb, z1);
    if (!(z1Splits && TrySumToDouble<true>(Parts.MinusSinX[i], Parts.CbParts, z1Parts, z2)))
      z2 = RotatedZ2(r.ColumnSinX[i], r.Cb, z1);
    x2s[i] = x2;
    to[i].Z = z2;
  }
}

// X = cc·x2 − sc·y2 and Y = sc·x2 + cc·y2 (= sc·x2 − (−cc)·y2) of a row, through doubles
// where TryDifferenceOfProducts proves them, by the formula otherwise.
void Turn(const TRotationValues& r, const double* x2s, const double* y2s, TNode* to) {
  for (int i = 0; i < NodeCount; ++i) {
    const double x2 = x2s[i], y2 = y2s[i];
    TSplitValue x, y;
    const bool split = Parts.TurnSplits && SplitDouble(x2, x) && SplitDouble(y2, y);
    TExtendedBits bits;
    if (split && TryDifferenceOfProducts(Parts.CcParts, x, Parts.ScParts, y, bits))
      to[i].X = ExtendedFromNormalBits(bits);
    else
      to[i].X = TurnedX(x2, y2, r.Sc, r.Cc);
    if (split && TryDifferenceOfProducts(Parts.ScParts, x, Parts.MinusCc, y, bits))
      to[i].Y = ExtendedFromNormalBits(bits);
    else
      to[i].Y = TurnedY(x2, y2, r.Sc, r.Cc);
  }
}
}  // namespace

void BeginRotationThroughDoubles(const TRotationValues& r) {
  Parts.Splits = SplitValue(-r.Sa, Parts.MinusSa) && SplitValue(r.Ca, Parts.CaParts) &&
                 SplitValue(r.Sb, Parts.SbParts) && SplitValue(r.Cb, Parts.CbParts);
  Parts.TurnSplits = SplitValue(r.Cc, Parts.CcParts) && SplitValue(r.Sc, Parts.ScParts) &&
                     SplitValue(-r.Cc, Parts.MinusCc);
  for (int i = 0; i < NodeCount; ++i)
    Parts.ColumnSplits[i] = SplitValue(r.ColumnCosX[i], Parts.CosX[i]) &&
                            SplitValue(-r.ColumnSinX[i], Parts.MinusSinX[i]);
}

void RotateRowThroughDoubles(const TRotationValues& r, const TNode* from, Extended cosY,
                             Extended sinY, TNode* to) {
  double x2s[NetCapacity], y2s[NetCapacity];
  Chains(from, r, cosY, sinY, y2s, x2s, to);
  Turn(r, x2s, y2s, to);
}

}  // namespace raumwogen
