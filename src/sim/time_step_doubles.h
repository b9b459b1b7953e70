// The time step through doubles, for builds whose Extended is software: the operations of
// UpdateNode rounded with the pairs of doubles, wherever they prove the formula's bits. A
// node they cannot prove takes the formula.
#pragma once

#include <initializer_list>

#include "numeric/extended.h"
#include "numeric/extended_pairs.h"
#include "sim/membrane.h"

namespace raumwogen {

/// Whether this step goes through doubles: where Restoring, Coupling and BorderDamping are
/// the values the shortcuts were proven for and TimeStep splits. Then it keeps the snapshot
/// (NetCopy, already taken) as pairs too, for the calls below.
bool BeginStepThroughDoubles();

/// Rim node (I, J) with its neighbours, summed in the order given, and Damping
/// BorderDamping, through doubles: true where they proved it (the node then updated), false
/// otherwise (the node left alone, for the formula).
bool UpdateRimThroughDoubles(int I, int J, std::initializer_list<TNodeIndex> neighbours);

/// The inner nodes from … to (indices from 0; none where to < from) of row J with this
/// damping, through doubles, and by the formula for the held masses and for the nodes the
/// doubles give way on.
void UpdateRunThroughDoubles(int J, int from, int to, Extended damping);

/// A row of a snapshot of the displacements as pairs, indexed by the node's column: the
/// Highs and the Lows an array each, so that neighbouring columns load as one vector.
struct TPairRow {
  double High[NetCapacity] = {}, Low[NetCapacity] = {};
  /// The pair of column i.
  TPair At(int i) const { return {High[i], Low[i]}; }
  /// Sets the pair of column i.
  void Set(int i, TPair pair) {
    High[i] = pair.High;
    Low[i] = pair.Low;
  }
};

/// UpdateNode for the nodes first … last of a row (indices from 1 up to NetCapacity − 3)
/// but those in the columns `held` (−1 for none), each with four neighbours,
/// S = ((left + right) + above) + below, its displacement from the snapshot and its velocity
/// from `nodes`: with Restoring RestoringValue, Coupling CouplingValue, Damping 0,
/// BorderDampingValue or DiscDampingFactor times that (given as `damping`) and `timeStep`
/// split from TimeStep, through doubles. `rows` holds the snapshot's row above, the row
/// itself and the row below, their pairs from PairOf. Where every operation proved its
/// rounding, the node gets its new V and Z and `proven` is set; every other node is left
/// alone, for the formula. `D` is double, one node at a time, or TDouble2, two at once (the
/// node after `last` then computed alongside and left alone; the same bits either way).
template <class D>
void UpdateRowThroughDoubles(const TPairRow* rows, TNode* nodes, int first, int last,
                             double damping, const TSplitValue& timeStep, const int (&held)[2],
                             bool* proven);

/// UpdateNode for one node with the m = 2 or 3 `neighbours` of a rim node, S their
/// displacements summed in the order given (((first + second) + third)), its displacement
/// `Z` and its velocity from `node`: with Restoring RestoringValue, Coupling CouplingValue,
/// Damping `damping` (a power of two) and `timeStep` split from TimeStep, through doubles.
/// The pairs must come from PairOf. True where every operation proved its rounding: the
/// node then has its new V and Z; false otherwise, the node left alone, for the formula.
bool UpdateRimNodeThroughDoubles(const TPair* neighbours, int m, TPair Z, double damping,
                                 const TSplitValue& timeStep, TNode& node);

}  // namespace raumwogen
