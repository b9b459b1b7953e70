#include "sim/time_step.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "sim/extended_pairs.h"
#include "sim/masses.h"
#include "sim/membrane.h"
#include "sim/node_update.h"

namespace raumwogen {

namespace {

// The nodes of the rim, a few hundred of them, share one copy of the update.
[[gnu::noinline]] void UpdateRimNode(TNode& node, Extended S, int m) {
  UpdateNode(node, S, m);
}

// The interior's update by the formula, out of line, for the nodes the doubles give way on.
[[gnu::noinline]] void UpdateInnerNode(TNode& node, const TNode* here, const TNode* above,
                                       const TNode* below, int i) {
  UpdateNode(node, ((here[i - 1].Z + here[i + 1].Z) + above[i].Z) + below[i].Z, 4);
}

// The snapshot's displacements as pairs, where Extended is software: row J at J − 1.
TPairRow Snapshot[NetCapacity];

// The nodes of a run that the doubles proved.
bool Proven[NetCapacity];

// The inner nodes first … last (indices from 0) of row J through doubles; the formula for
// the held masses and for those the doubles give way on.
void UpdateRunThroughDoubles(int J, int first, int last, double damping,
                             const TSplitValue& timeStep) {
  TNode* row = Net.Row(J);
  int held[2];
  for (int k = 0; k < 2; ++k)
    held[k] = HeldNodes[k].J == J ? HeldNodes[k].I - 1 : -1;
  UpdateRowThroughDoubles<TRowLanes>(&Snapshot[J - 2], row, first, last, damping, timeStep, held,
                                     Proven);
  const TNode* above = NetCopy.Row(J - 1);
  const TNode* here = NetCopy.Row(J);
  const TNode* below = NetCopy.Row(J + 1);
  for (int i = first; i <= last; ++i)
    if (!Proven[i]) UpdateInnerNode(row[i], here, above, below, i);
}

inline Extended Z0(int I, int J) {
  return NetCopy(I, J).Z;
}

// The damping disc holds the nodes with (I − 46)² + (J − 46)² < (OrbitRadius + 2)². On
// row J those are the I with |I − 46| ≤ the result; −1 where the row misses the disc.
int DiscHalfWidth(int J) {
  const int reach = OrbitRadius + 2;
  const int room = reach * reach - (J - 46) * (J - 46);
  int half = -1;
  while ((half + 1) * (half + 1) < room)
    ++half;
  return half;
}

}  // namespace

void StepNet() {
  const int N = NodeCount;
  // The snapshot: only the displacements of the nodes in use are ever read from it.
  // Copied as bytes, so the x87 unit (whose 80-bit stores are slow) is not involved.
  for (int J = 1; J <= N; ++J) {
    const TNode* from = Net.Row(J);
    TNode* to = NetCopy.Row(J);
    for (int i = 0; i < N; ++i) {
      std::memcpy(&to[i].Z, &from[i].Z, sizeof(Extended));
    }
    if constexpr (!ExtendedIsHardware) {
      for (int i = 0; i < N; ++i)
        Snapshot[J - 1][i] = PairOf(from[i].Z);
    }
  }

  // Where Extended is software, the nodes go through doubles when the constants are the
  // model's own; whatever the doubles cannot prove takes the formula.
  TSplitValue timeStep;
  const bool throughDoubles = !ExtendedIsHardware && Restoring == 10 && Coupling == 40 &&
                              BorderDamping == 2 && SplitValue(TimeStep, timeStep);

  // The rim: corners and edges, all damped like the border band. The neighbours are summed
  // in the order given.
  Damping = BorderDamping;
  const auto rim = [&](int I, int J, std::initializer_list<TNodeIndex> neighbours) {
    const int m = int(neighbours.size());
    if (throughDoubles) {
      TPair pairs[3];
      for (int k = 0; k < m; ++k)
        pairs[k] = Snapshot[neighbours.begin()[k].J - 1][neighbours.begin()[k].I - 1];
      if (UpdateRimNodeThroughDoubles(pairs, m, Snapshot[J - 1][I - 1], double(BorderDamping),
                                      timeStep, Net(I, J)))
        return;
    }
    Extended S = Z0(neighbours.begin()->I, neighbours.begin()->J);
    for (auto n = neighbours.begin() + 1; n != neighbours.end(); ++n)
      S = S + Z0(n->I, n->J);
    UpdateRimNode(Net(I, J), S, m);
  };
  rim(1, 1, {{2, 1}, {1, 2}});
  rim(1, N, {{1, N - 1}, {2, N}});
  rim(N, 1, {{N - 1, 1}, {N, 2}});
  rim(N, N, {{N - 1, N}, {N, N - 1}});
  for (int J = 2; J <= N - 1; ++J) {
    rim(1, J, {{2, J}, {1, J - 1}, {1, J + 1}});
    rim(N, J, {{N - 1, J}, {N, J - 1}, {N, J + 1}});
  }
  for (int I = 2; I <= N - 1; ++I) {
    rim(I, 1, {{I, 2}, {I - 1, 1}, {I + 1, 1}});
    rim(I, N, {{I, N - 1}, {I - 1, N}, {I + 1, N}});
  }

  // The masses are held after the snapshot, so their neighbours feel them one step late.
  PlaceMasses();

  // Along a row the damping changes only where the row enters or leaves the border band
  // and the damping disc, so each row is passed in runs of one damping each.
  const Extended discDamping = 8 * BorderDamping;
  for (int J = 2; J <= N - 1; ++J) {
    const TNode* above = NetCopy.Row(J - 1);
    const TNode* here = NetCopy.Row(J);
    const TNode* below = NetCopy.Row(J + 1);
    TNode* row = Net.Row(J);
    const auto run = [&](int first, int last, Extended damping) {
      Damping = damping;
      const int from = std::max(first, 2) - 1, to = std::min(last, N - 1) - 1;
      if (ExtendedIsHardware || !throughDoubles) {
        for (int i = from; i <= to; ++i)
          UpdateNode(row[i], ((here[i - 1].Z + here[i + 1].Z) + above[i].Z) + below[i].Z, 4);
        return;
      }
      if (from <= to) UpdateRunThroughDoubles(J, from, to, double(damping), timeStep);
    };
    if (J < VisibleFirst || J > VisibleLast) {
      run(2, N - 1, BorderDamping);
      continue;
    }
    run(2, VisibleFirst - 1, BorderDamping);
    const int disc = DiscHalfWidth(J);
    if (disc < 0) {
      run(VisibleFirst, VisibleLast, 0);
    } else {
      run(VisibleFirst, 46 - disc - 1, 0);
      run(46 - disc, 46 + disc, discDamping);
      run(46 + disc + 1, VisibleLast, 0);
    }
    run(VisibleLast + 1, N - 1, BorderDamping);
  }
}

}  // namespace raumwogen
