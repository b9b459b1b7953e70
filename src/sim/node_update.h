// The update of one node in a time step: by the formula in Extended, and for builds whose
// Extended is software, through doubles wherever that proves the formula's bits.
#pragma once

#include "sim/extended.h"
#include "sim/extended_pairs.h"
#include "sim/membrane.h"

namespace raumwogen {

/// Semi-implicit Euler for Z'' = −Restoring·Z + Coupling·(S − m·Z) − Damping·Z', S the sum
/// of the node's m neighbours' displacements: V' = V + TimeStep·A, Z' = Z + TimeStep·V'.
/// Every operation is rounded to extended on its own, in exactly this order.
[[gnu::always_inline]] inline void UpdateNode(TNode& node, Extended S, int m) {
  const Extended Z = node.Z;
  const Extended V = node.V;
  const Extended t1 = (-Restoring) * Z;
  const Extended t2 = m * Z;
  const Extended t3 = S - t2;
  const Extended t4 = t3 * Coupling;
  const Extended t5 = t1 + t4;
  const Extended t6 = Damping * V;
  const Extended A = t5 - t6;
  const Extended newV = A * TimeStep + V;
  node.V = newV;
  node.Z = newV * TimeStep + Z;
}

/// Three rows of a snapshot of the displacements as pairs, High and Low apart, each indexed
/// by the node's column: the row above a row of nodes, the row itself and the row below.
struct TSnapshotRows {
  const double *HighAbove, *HighHere, *HighBelow;
  const double *LowAbove, *LowHere, *LowBelow;
};

/// UpdateNode for the nodes first … last of a row (indices from 1 up to NetCapacity − 2),
/// each with four neighbours, S = ((left + right) + above) + below, and its displacement
/// from `rows` and its velocity from `nodes`: with Restoring 10, Coupling 40, Damping 0, 2
/// or 16 (given as `damping`) and `timeStep` split from TimeStep, through doubles. For
/// each node `proven` says whether every operation proved its rounding; where it did,
/// `newV` and `newZ` hold the results. The pairs of `rows` must come from PairOf.
void UpdateRowThroughDoubles(const TSnapshotRows& rows, const TNode* nodes, int first, int last,
                             double damping, const TSplitValue& timeStep, TRoundedSum* newV,
                             TRoundedSum* newZ, bool* proven);

}  // namespace raumwogen
