#include "sim/node_update.h"

namespace raumwogen {

namespace {
// The sums and the accelerations of a row between the passes.
TPair Sums[NetCapacity], Accelerations[NetCapacity];

TPair PairAt(const double* high, const double* low, int i) {
  return {high[i], low[i]};
}
}  // namespace

// A pass over the row for each stretch of the formula: the neighbours' sum, then the
// acceleration, then V, then Z. Each node's operations form one long chain, every step
// waiting on the one before; in short passes the processor works on the chains of several
// nodes at once.
void UpdateRowThroughDoubles(const TSnapshotRows& rows, const TNode* nodes, int first, int last,
                             double damping, const TSplitValue& timeStep, TRoundedSum* newV,
                             TRoundedSum* newZ, bool* proven) {
  // In locals, which the stores below cannot touch.
  const double *highAbove = rows.HighAbove, *highHere = rows.HighHere, *highBelow = rows.HighBelow;
  const double *lowAbove = rows.LowAbove, *lowHere = rows.LowHere, *lowBelow = rows.LowBelow;
  for (int i = first; i <= last; ++i) {
    TRoundedSum sum;
    bool ok = SumRounded(PairAt(highHere, lowHere, i - 1), PairAt(highHere, lowHere, i + 1), sum);
    ok &= SumRounded(sum.Pair, PairAt(highAbove, lowAbove, i), sum);
    ok &= SumRounded(sum.Pair, PairAt(highBelow, lowBelow, i), sum);
    Sums[i] = sum.Pair;
    proven[i] = ok;
  }
  for (int i = first; i <= last; ++i) {
    const TPair Z = PairAt(highHere, lowHere, i);
    TPair t1, t4;
    TRoundedSum sum;
    bool ok = TimesTwoPowers(-Z, 8, 2, t1);
    ok &= SumRounded(Sums[i], -ScaledPair(Z, 4), sum);
    ok &= TimesTwoPowers(sum.Pair, 32, 8, t4);
    ok &= SumRounded(t1, t4, sum);
    Accelerations[i] = sum.Pair;
    proven[i] &= ok;
  }
  // Without damping t6 is a zero, and A = t5 − 0 is t5 (which is proven not to be 0).
  if (damping != 0) {
    for (int i = first; i <= last; ++i) {
      TRoundedSum sum;
      proven[i] &= SumRounded(Accelerations[i], -ScaledPair(PairOf(nodes[i].V), damping), sum);
      Accelerations[i] = sum.Pair;
    }
  }
  for (int i = first; i <= last; ++i) {
    TPair product;
    bool ok = ProductRounded(Accelerations[i], timeStep, product);
    ok &= SumRounded(product, PairOf(nodes[i].V), newV[i]);
    proven[i] &= ok;
  }
  for (int i = first; i <= last; ++i) {
    TPair product;
    bool ok = ProductRounded(newV[i].Pair, timeStep, product);
    ok &= SumRounded(product, PairAt(highHere, lowHere, i), newZ[i]);
    proven[i] &= ok;
  }
}

}  // namespace raumwogen
