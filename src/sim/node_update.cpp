#include "sim/node_update.h"

namespace raumwogen {

namespace {
// The sums, accelerations, velocities and displacements of a row between the passes, and which
// nodes are proven so far.
TPair Sums[NetCapacity], Accelerations[NetCapacity], VelocityPairs[NetCapacity];
TRoundedSum Velocities[NetCapacity], Displacements[NetCapacity];
bool Proven[NetCapacity];
}  // namespace

// A pass over the row for each stretch of the formula: the neighbours' sum, then the
// acceleration, then V, then Z. Each node's operations form one long chain, every step
// waiting on the one before; in short passes the processor works on the chains of several
// nodes at once.
void UpdateRowThroughDoubles(const TPairRow* rows, TNode* nodes, int first, int last,
                             double damping, const TSplitValue& timeStep, const int (&held)[2],
                             bool* proven) {
  // One pointer for the three rows, which lie a row's length apart.
  const TPair* above = rows[0];
  constexpr int here = NetCapacity, below = 2 * NetCapacity;
  for (int i = first; i <= last; ++i) {
    TRoundedSum sum;
    bool ok = SumRounded(above[here + i - 1], above[here + i + 1], sum);
    ok &= SumRounded(sum.Pair, above[i], sum);
    ok &= SumRounded(sum.Pair, above[below + i], sum);
    Sums[i] = sum.Pair;
    Proven[i] = ok;
  }
  for (const int column : held)
    if (column >= first && column <= last) Proven[column] = false;
  for (int i = first; i <= last; ++i) {
    const TPair Z = above[here + i];
    TPair t1, t4;
    TRoundedSum sum;
    bool ok = TimesTwoPowers(-Z, 8, 2, t1);
    ok &= SumRounded(Sums[i], -ScaledPair(Z, 4), sum);
    ok &= TimesTwoPowers(sum.Pair, 32, 8, t4);
    ok &= SumRounded(t1, t4, sum);
    Accelerations[i] = sum.Pair;
    Proven[i] &= ok;
  }
  for (int i = first; i <= last; ++i)
    VelocityPairs[i] = PairOf(nodes[i].V);
  // Without damping t6 is a zero, and A = t5 − 0 is t5 (which is proven not to be 0).
  if (damping != 0) {
    for (int i = first; i <= last; ++i) {
      TRoundedSum sum;
      Proven[i] &= SumRounded(Accelerations[i], -ScaledPair(VelocityPairs[i], damping), sum);
      Accelerations[i] = sum.Pair;
    }
  }
  for (int i = first; i <= last; ++i) {
    TPair product;
    bool ok = ProductRounded(Accelerations[i], timeStep, product);
    ok &= SumRounded(product, VelocityPairs[i], Velocities[i]);
    Proven[i] &= ok;
  }
  for (int i = first; i <= last; ++i) {
    TPair product;
    bool ok = ProductRounded(Velocities[i].Pair, timeStep, product);
    ok &= SumRounded(product, above[here + i], Displacements[i]);
    Proven[i] &= ok;
  }
  for (int i = first; i <= last; ++i) {
    proven[i] = Proven[i];
    if (Proven[i]) {
      nodes[i].V = ExtendedFromBits(BitsOf(Velocities[i]));
      nodes[i].Z = ExtendedFromBits(BitsOf(Displacements[i]));
    }
  }
}

// The same operations as the row's passes, for one node; m·Z is exact for m = 2 and rounded
// as 2Z + Z for m = 3.
bool UpdateRimNodeThroughDoubles(const TPair* neighbours, int m, TPair Z, double damping,
                                 const TSplitValue& timeStep, TNode& node) {
  TRoundedSum sum;
  bool ok = SumRounded(neighbours[0], neighbours[1], sum);
  if (m == 3) ok &= SumRounded(sum.Pair, neighbours[2], sum);
  TPair t1, t2, t4;
  ok &= TimesTwoPowers(-Z, 8, 2, t1);
  if (m == 3) {
    ok &= TimesTwoPowers(Z, 2, 1, t2);
  } else {
    t2 = ScaledPair(Z, 2);
  }
  ok &= SumRounded(sum.Pair, -t2, sum);
  ok &= TimesTwoPowers(sum.Pair, 32, 8, t4);
  ok &= SumRounded(t1, t4, sum);
  const TPair V = PairOf(node.V);
  ok &= SumRounded(sum.Pair, -ScaledPair(V, damping), sum);
  TPair product;
  TRoundedSum newV, newZ;
  ok &= ProductRounded(sum.Pair, timeStep, product);
  ok &= SumRounded(product, V, newV);
  ok &= ProductRounded(newV.Pair, timeStep, product);
  ok &= SumRounded(product, Z, newZ);
  if (!ok) return false;
  node.V = ExtendedFromBits(BitsOf(newV));
  node.Z = ExtendedFromBits(BitsOf(newZ));
  return true;
}

}  // namespace raumwogen
