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

/// A row of a snapshot of the displacements as pairs, indexed by the node's column.
using TPairRow = TPair[NetCapacity];

/// What the step's row passes compute with: two nodes at once where the build has
/// WebAssembly's SIMD, one elsewhere (where the vector's lanes would be split into single
/// doubles again).
#if defined(__wasm_simd128__)
using TRowLanes = TDouble2;
#else
using TRowLanes = double;
#endif

/// UpdateNode for the nodes first … last of a row (indices from 1 up to NetCapacity − 3)
/// but those in the columns `held` (−1 for none), each with four neighbours,
/// S = ((left + right) + above) + below, its displacement from the snapshot and its velocity
/// from `nodes`: with Restoring 10, Coupling 40, Damping 0, 2 or 16 (given as `damping`) and
/// `timeStep` split from TimeStep, through doubles. `rows` holds the snapshot's row above,
/// the row itself and the row below, their pairs from PairOf. Where every operation proved
/// its rounding, the node gets its new V and Z and `proven` is set; every other node is left
/// alone, for the formula. `D` is double, one node at a time, or TDouble2, two at once (the
/// node after `last` then computed alongside and left alone; the same bits either way).
template <class D>
void UpdateRowThroughDoubles(const TPairRow* rows, TNode* nodes, int first, int last,
                             double damping, const TSplitValue& timeStep, const int (&held)[2],
                             bool* proven);

/// UpdateNode for one node with the m = 2 or 3 `neighbours` of a rim node, S their
/// displacements summed in the order given (((first + second) + third)), its displacement
/// `Z` and its velocity from `node`: with Restoring 10, Coupling 40, Damping `damping` (a
/// power of two) and `timeStep` split from TimeStep, through doubles. The pairs must come
/// from PairOf. True where every operation proved its rounding: the node then has its new
/// V and Z; false otherwise, the node left alone, for the formula.
bool UpdateRimNodeThroughDoubles(const TPair* neighbours, int m, TPair Z, double damping,
                                 const TSplitValue& timeStep, TNode& node);

}  // namespace raumwogen
