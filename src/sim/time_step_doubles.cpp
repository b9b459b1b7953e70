#include "sim/time_step_doubles.h"

#include "numeric/lanes.h"
#include "sim/masses.h"
#include "sim/time_step.h"

namespace raumwogen {

namespace {

// The shortcuts are proven for these multipliers: Restoring and Coupling as sums of two
// powers of two (today 8 + 2 and 32 + 8), below 2^8 so that a chain of the step's operations
// stays in the pairs' range, and each damping a power of two that scales a pair exactly.
// Another value needs another proof.
constexpr TTwoPowers RestoringParts = TwoPowersOf(RestoringValue);
constexpr TTwoPowers CouplingParts = TwoPowersOf(CouplingValue);
static_assert(RestoringParts.Big + RestoringParts.Small == RestoringValue,
              "the step through doubles takes Restoring as a sum of two powers of two");
static_assert(CouplingParts.Big + CouplingParts.Small == CouplingValue,
              "the step through doubles takes Coupling as a sum of two powers of two");
static_assert(RestoringValue < 256 && CouplingValue < 256,
              "the step through doubles keeps its values in the pairs' range for multipliers "
              "below 2^8");
static_assert(IsPowerOfTwo(BorderDampingValue) && IsPowerOfTwo(DiscDampingFactor),
              "the step through doubles scales the velocity by each damping exactly");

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

// The snapshot's displacements as pairs: row J at J − 1.
TPairRow Snapshot[NetCapacity];

// The nodes of a run that the doubles proved.
bool Proven[NetCapacity];

// TimeStep, split for the products.
TSplitValue SplitTimeStep;

// The pairs of one field of the nodes from `nodes` on, one node per lane: for two at once
// from the fields of both.
TPair PairsOf(const TNode* nodes, Extended TNode::*field, double) {
  return PairOf(nodes[0].*field);
}
TPairOf<TDouble2> PairsOf(const TNode* nodes, Extended TNode::*field, TDouble2) {
  const TExtendedBits first = BitsOf(nodes[0].*field), second = BitsOf(nodes[1].*field);
  return PairsOfFields(TBits2{first.SignExponent, second.SignExponent},
                       TBits2{first.Mantissa, second.Mantissa});
}

// The pairs of the snapshot's columns from `high` on (a column's High; its Low lies a row's
// half on), one per lane.
template <class D>
TPairOf<D> PairsIn(const double* high) {
  return {LoadLanes<D>(high), LoadLanes<D>(high + NetCapacity)};
}

// The interior's update by the formula, out of line, for the nodes the doubles give way on.
[[gnu::noinline]] void UpdateInnerNodeByFormula(TNode& node, const TNode* here, const TNode* above,
                                                const TNode* below, int i) {
  UpdateInnerNode(node, here, above, below, i);
}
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
  // One pointer for the three rows, which lie a row's length apart, their Lows each a row's
  // half on.
  static_assert(sizeof(TPairRow) == 2 * NetCapacity * sizeof(double), "rows without gaps");
  const double* above = rows[0].High + first;
  constexpr int here = 2 * NetCapacity, below = 4 * NetCapacity;
  for (int k = 0; k < count; ++k) {
    const double* column = above + lanes * k;
    TRoundedSumOf<D> sum;
    TLaneTest<D> ok = SumRounded(PairsIn<D>(column + here - 1), PairsIn<D>(column + here + 1), sum);
    ok &= SumRounded(sum.Pair, PairsIn<D>(column), sum);
    ok &= SumRounded(sum.Pair, PairsIn<D>(column + below), sum);
    p.Sums[k] = sum.Pair;
    p.Proven[k] = ok;
  }
  for (const int column : held)
    if (column >= first && column <= last)
      ClearLane(p.Proven[(column - first) / lanes], (column - first) % lanes);
  for (int k = 0; k < count; ++k) {
    const TPairOf<D> Z = PairsIn<D>(above + lanes * k + here);
    TPairOf<D> t1, t4;
    TRoundedSumOf<D> sum;
    TLaneTest<D> ok = TimesTwoPowers(-Z, RestoringParts.Big, RestoringParts.Small, t1);
    ok &= SumRounded(p.Sums[k], -ScaledPair(Z, 4), sum);
    ok &= TimesTwoPowers(sum.Pair, CouplingParts.Big, CouplingParts.Small, t4);
    ok &= SumRounded(t1, t4, sum);
    p.Accelerations[k] = sum.Pair;
    p.Proven[k] &= ok;
  }
  for (int k = 0; k < count; ++k)
    p.VelocityPairs[k] = PairsOf(nodes + first + lanes * k, &TNode::V, D());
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
    ok &= SumRounded(product, PairsIn<D>(above + lanes * k + here), p.Displacements[k]);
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
  ok &= TimesTwoPowers(-Z, RestoringParts.Big, RestoringParts.Small, t1);
  if (m == 3) {
    ok &= TimesTwoPowers(Z, 2, 1, t2);
  } else {
    t2 = ScaledPair(Z, 2);
  }
  ok &= SumRounded(sum.Pair, -t2, sum);
  ok &= TimesTwoPowers(sum.Pair, CouplingParts.Big, CouplingParts.Small, t4);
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

bool BeginStepThroughDoubles() {
  if (!(Restoring == RestoringValue && Coupling == CouplingValue &&
        BorderDamping == BorderDampingValue && SplitValue(TimeStep, SplitTimeStep)))
    return false;
  const int N = NodeCount;
  // Two nodes at a time where the build has SIMD: the node after the row's last then too,
  // into the room the row has beyond it.
  constexpr int lanes = LaneCount<TRowLanes>;
  for (int J = 1; J <= N; ++J) {
    const TNode* row = NetCopy.Row(J);
    for (int i = 0; i < N; i += lanes) {
      const TPairOf<TRowLanes> pairs = PairsOf(row + i, &TNode::Z, TRowLanes());
      StoreLanes(Snapshot[J - 1].High + i, pairs.High);
      StoreLanes(Snapshot[J - 1].Low + i, pairs.Low);
    }
  }
  return true;
}

bool UpdateRimThroughDoubles(int I, int J, std::initializer_list<TNodeIndex> neighbours) {
  TPair pairs[3];
  const int m = int(neighbours.size());
  for (int k = 0; k < m; ++k)
    pairs[k] = Snapshot[neighbours.begin()[k].J - 1].At(neighbours.begin()[k].I - 1);
  return UpdateRimNodeThroughDoubles(pairs, m, Snapshot[J - 1].At(I - 1), double(BorderDamping),
                                     SplitTimeStep, Net(I, J));
}

void UpdateRunThroughDoubles(int J, int from, int to, Extended damping) {
  if (from > to) return;
  TNode* row = Net.Row(J);
  int held[2];
  for (int k = 0; k < 2; ++k)
    held[k] = HeldNodes[k].J == J ? HeldNodes[k].I - 1 : -1;
  UpdateRowThroughDoubles<TRowLanes>(&Snapshot[J - 2], row, from, to, double(damping),
                                     SplitTimeStep, held, Proven);
  const TNode* above = NetCopy.Row(J - 1);
  const TNode* here = NetCopy.Row(J);
  const TNode* below = NetCopy.Row(J + 1);
  for (int i = from; i <= to; ++i)
    if (!Proven[i]) UpdateInnerNodeByFormula(row[i], here, above, below, i);
}

}  // namespace raumwogen
