#include "sim/time_step.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "sim/masses.h"
#include "sim/membrane.h"
#include "sim/time_step_doubles.h"

namespace raumwogen {

namespace {

// The nodes of the rim, a few hundred of them, share one copy of the update.
[[gnu::noinline]] void UpdateRimNode(TNode& node, Extended S, int m) {
  UpdateNode(node, S, m);
}

inline Extended Z0(int I, int J) {
  return NetCopy(I, J).Z;
}

// The damping disc holds the nodes with (I − centre)² + (J − centre)² < reach². On row J
// those are the I with |I − centre| ≤ the result; −1 where the row misses the disc.
int DiscHalfWidth(int J) {
  const int reach = OrbitRadius + DiscReachBeyondOrbit;
  const int room = reach * reach - (J - NetCentre) * (J - NetCentre);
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
  }
  // Where Extended is software, the nodes go through doubles wherever they prove the bits.
  const bool throughDoubles = !ExtendedIsHardware && BeginStepThroughDoubles();

  // The rim: corners and edges, all damped like the border band. The neighbours are summed
  // in the order given.
  Damping = BorderDamping;
  const auto rim = [&](int I, int J, std::initializer_list<TNodeIndex> neighbours) {
    if (throughDoubles && UpdateRimThroughDoubles(I, J, neighbours)) return;
    Extended S = Z0(neighbours.begin()->I, neighbours.begin()->J);
    for (auto n = neighbours.begin() + 1; n != neighbours.end(); ++n)
      S = S + Z0(n->I, n->J);
    UpdateRimNode(Net(I, J), S, int(neighbours.size()));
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
  const Extended discDamping = DiscDampingFactor * BorderDamping;
  for (int J = 2; J <= N - 1; ++J) {
    const TNode* above = NetCopy.Row(J - 1);
    const TNode* here = NetCopy.Row(J);
    const TNode* below = NetCopy.Row(J + 1);
    TNode* row = Net.Row(J);
    const auto run = [&](int first, int last, Extended damping) {
      Damping = damping;
      const int from = std::max(first, 2) - 1, to = std::min(last, N - 1) - 1;
      if (throughDoubles) return UpdateRunThroughDoubles(J, from, to, damping);
      for (int i = from; i <= to; ++i)
        UpdateInnerNode(row[i], here, above, below, i);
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
      run(VisibleFirst, NetCentre - disc - 1, 0);
      run(NetCentre - disc, NetCentre + disc, discDamping);
      run(NetCentre + disc + 1, VisibleLast, 0);
    }
    run(VisibleLast + 1, N - 1, BorderDamping);
  }
}

}  // namespace raumwogen
