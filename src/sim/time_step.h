// One step of simulated time: semi-implicit Euler over every node in use.
#pragma once

#include "numeric/extended.h"
#include "sim/membrane.h"

namespace raumwogen {

/// First and last index of the visible square; outside it lies the damped border band.
constexpr int VisibleFirst = 11;
constexpr int VisibleLast = 81;
/// The damping disc reaches this many node spacings beyond the orbit.
constexpr int DiscReachBeyondOrbit = 2;

/// Advances Net by TimeStep: snapshot of Z into NetCopy, rim, PlaceMasses, interior.
void StepNet();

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

/// UpdateNode for the inner node at index i (from 0) of a row, S summed from the snapshot's
/// rows in this order: ((left + right) + above) + below.
[[gnu::always_inline]] inline void UpdateInnerNode(TNode& node, const TNode* here,
                                                   const TNode* above, const TNode* below, int i) {
  UpdateNode(node, ((here[i - 1].Z + here[i + 1].Z) + above[i].Z) + below[i].Z, 4);
}

}  // namespace raumwogen
