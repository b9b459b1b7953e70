#include "sim/time_step.h"

#include <cstring>

#include "sim/masses.h"
#include "sim/membrane.h"

namespace raumwogen {

namespace {

// Semi-implicit Euler for Z'' = −Restoring·Z + Coupling·(S − m·Z) − D·Z':
//   V' = V + TimeStep·A,  Z' = Z + TimeStep·V'.
// Every operation is rounded to extended on its own, in exactly this order.
inline void UpdateNode(TNode& node, long double S, int m) {
  const long double Z = node.Z;
  const long double V = node.V;
  const long double t1 = (-Restoring) * Z;
  const long double t2 = m * Z;
  const long double t3 = S - t2;
  const long double t4 = t3 * Coupling;
  const long double t5 = t1 + t4;
  const long double t6 = Damping * V;
  const long double A = t5 - t6;
  const long double newV = A * TimeStep + V;
  node.V = newV;
  node.Z = newV * TimeStep + Z;
}

inline long double Z0(int I, int J) {
  return NetCopy(I, J).Z;
}

inline bool InBorderBand(int I, int J) {
  return I < VisibleFirst || I > VisibleLast || J < VisibleFirst || J > VisibleLast;
}

inline bool InDampingDisc(int I, int J) {
  const int reach = OrbitRadius + 2;
  return (I - 46) * (I - 46) + (J - 46) * (J - 46) < reach * reach;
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
      std::memcpy(&to[i].Z, &from[i].Z, sizeof(long double));
    }
  }

  // The rim: corners and edges, all damped like the border band.
  Damping = BorderDamping;
  UpdateNode(Net(1, 1), Z0(2, 1) + Z0(1, 2), 2);
  UpdateNode(Net(1, N), Z0(1, N - 1) + Z0(2, N), 2);
  UpdateNode(Net(N, 1), Z0(N - 1, 1) + Z0(N, 2), 2);
  UpdateNode(Net(N, N), Z0(N - 1, N) + Z0(N, N - 1), 2);
  for (int J = 2; J <= N - 1; ++J) {
    UpdateNode(Net(1, J), (Z0(2, J) + Z0(1, J - 1)) + Z0(1, J + 1), 3);
    UpdateNode(Net(N, J), (Z0(N - 1, J) + Z0(N, J - 1)) + Z0(N, J + 1), 3);
  }
  for (int I = 2; I <= N - 1; ++I) {
    UpdateNode(Net(I, 1), (Z0(I, 2) + Z0(I - 1, 1)) + Z0(I + 1, 1), 3);
    UpdateNode(Net(I, N), (Z0(I, N - 1) + Z0(I - 1, N)) + Z0(I + 1, N), 3);
  }

  // The masses are held after the snapshot, so their neighbours feel them one step late.
  PlaceMasses();

  for (int J = 2; J <= N - 1; ++J) {
    for (int I = 2; I <= N - 1; ++I) {
      Damping = InBorderBand(I, J) ? BorderDamping : 0;
      if (InDampingDisc(I, J)) Damping = 8 * BorderDamping;
      UpdateNode(Net(I, J), ((Z0(I - 1, J) + Z0(I + 1, J)) + Z0(I, J - 1)) + Z0(I, J + 1), 4);
    }
  }
}

}  // namespace raumwogen
