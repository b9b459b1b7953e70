#include "sim/node_update.h"

namespace raumwogen {

namespace {
// The nodes a value of D holds at once: the row's passes take the nodes first + w·k …
// first + w·k + w − 1 together as their k-th, w = LaneCount<D>.
template <class D>
constexpr int LaneCount = sizeof(D) / sizeof(double);

// Lane j of a value.
inline double Lane(double value, int) {
  return value;
}
inline double Lane(TDouble2 value, int j) {
  return value[j];
}
inline bool Lane(bool test, int) {
  return test;
}
inline bool Lane(TLaneTest<TDouble2> test, int j) {
  return test[j] != 0;
}

// Lane j of a test made false.
inline void ClearLane(bool& test, int) {
  test = false;
}
inline void ClearLane(TLaneTest<TDouble2>& test, int j) {
  test[j] = 0;
}

// The pairs from `pairs` on, one per lane.
inline TPair PairsAt(const TPair* pairs, double) {
  return *pairs;
}
inline TPairOf<TDouble2> PairsAt(const TPair* pairs, TDouble2) {
  return {TDouble2{pairs[0].High, pairs[1].High}, TDouble2{pairs[0].Low, pairs[1].Low}};
}
template <class D>
TPairOf<D> PairsAt(const TPair* pairs) {
  return PairsAt(pairs, D());
}

// The sums, accelerations, velocities and displacements of a row between the passes, and
// which nodes are proven so far, by lanes.
template <class D>
struct TRowPasses {
  TPairOf<D> Sums[NetCapacity], Accelerations[NetCapacity], VelocityPairs[NetCapacity];
  TRoundedSumOf<D> Velocities[NetCapacity], Displacements[NetCapacity];
  TLaneTest<D> Proven[NetCapacity];
};
template <class D>
TRowPasses<D> Passes;
}  // namespace

// A pass over the row for each stretch of the formula: the neighbours' sum, then the
// acceleration, then V, then Z. Each node's operations form one long chain, every step
// waiting on the one before; in short passes the processor works on the chains of several
// nodes at once.
template <class D>
void UpdateRowThroughDoubles(const TPairRow* rows, TNode* nodes, int first, int last,
                             double damping, const TSplitValue& timeStep, const int (&held)[2],
                             bool* proven) {
  constexpr int lanes = LaneCount<D>;
  const int count = (last - first) / lanes + 1;
  TRowPasses<D>& p = Passes<D>;
  // One pointer for the three rows, which lie a row's length apart.
  const TPair* above = rows[0] + first;
  constexpr int here = NetCapacity, below = 2 * NetCapacity;
  for (int k = 0; k < count; ++k) {
    const TPair* column = above + lanes * k;
    TRoundedSumOf<D> sum;
    TLaneTest<D> ok = SumRounded(PairsAt<D>(column + here - 1), PairsAt<D>(column + here + 1), sum);
    ok &= SumRounded(sum.Pair, PairsAt<D>(column), sum);
    ok &= SumRounded(sum.Pair, PairsAt<D>(column + below), sum);
    p.Sums[k] = sum.Pair;
    p.Proven[k] = ok;
  }
  for (const int column : held)
    if (column >= first && column <= last)
      ClearLane(p.Proven[(column - first) / lanes], (column - first) % lanes);
  for (int k = 0; k < count; ++k) {
    const TPairOf<D> Z = PairsAt<D>(above + lanes * k + here);
    TPairOf<D> t1, t4;
    TRoundedSumOf<D> sum;
    TLaneTest<D> ok = TimesTwoPowers(-Z, 8, 2, t1);
    ok &= SumRounded(p.Sums[k], -ScaledPair(Z, 4), sum);
    ok &= TimesTwoPowers(sum.Pair, 32, 8, t4);
    ok &= SumRounded(t1, t4, sum);
    p.Accelerations[k] = sum.Pair;
    p.Proven[k] &= ok;
  }
  for (int k = 0; k < count; ++k) {
    TPair velocities[lanes];
    for (int j = 0; j < lanes; ++j)
      velocities[j] = PairOf(nodes[first + lanes * k + j].V);
    p.VelocityPairs[k] = PairsAt<D>(velocities);
  }
  // Without damping t6 is a zero, and A = t5 − 0 is t5 (which is proven not to be 0).
  if (damping != 0) {
    for (int k = 0; k < count; ++k) {
      TRoundedSumOf<D> sum;
      p.Proven[k] &= SumRounded(p.Accelerations[k], -ScaledPair(p.VelocityPairs[k], damping), sum);
      p.Accelerations[k] = sum.Pair;
    }
  }
  for (int k = 0; k < count; ++k) {
    TPairOf<D> product;
    TLaneTest<D> ok = ProductRounded(p.Accelerations[k], timeStep, product);
    ok &= SumRounded(product, p.VelocityPairs[k], p.Velocities[k]);
    p.Proven[k] &= ok;
  }
  for (int k = 0; k < count; ++k) {
    TPairOf<D> product;
    TLaneTest<D> ok = ProductRounded(p.Velocities[k].Pair, timeStep, product);
    ok &= SumRounded(product, PairsAt<D>(above + lanes * k + here), p.Displacements[k]);
    p.Proven[k] &= ok;
  }
  for (int i = first; i <= last; ++i) {
    const int k = (i - first) / lanes, j = (i - first) % lanes;
    proven[i] = Lane(p.Proven[k], j);
    if (proven[i]) {
      const TRoundedSumOf<D>& V = p.Velocities[k];
      const TRoundedSumOf<D>& Z = p.Displacements[k];
      nodes[i].V =
          ExtendedFromNormalBits(ExtendedOfRounding(Lane(V.Pair.High, j), Lane(V.Shifted, j)));
      nodes[i].Z =
          ExtendedFromNormalBits(ExtendedOfRounding(Lane(Z.Pair.High, j), Lane(Z.Shifted, j)));
    }
  }
}

template void UpdateRowThroughDoubles<double>(const TPairRow*, TNode*, int, int, double,
                                              const TSplitValue&, const int (&)[2], bool*);
template void UpdateRowThroughDoubles<TDouble2>(const TPairRow*, TNode*, int, int, double,
                                                const TSplitValue&, const int (&)[2], bool*);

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
  node.V = ExtendedFromNormalBits(BitsOf(newV));
  node.Z = ExtendedFromNormalBits(BitsOf(newZ));
  return true;
}

}  // namespace raumwogen
