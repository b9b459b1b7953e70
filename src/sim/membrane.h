// The membrane: a square net of coupled harmonic oscillators, its constants and its reset.
#pragma once

#include <array>

#include "numeric/extended.h"

namespace raumwogen {

/// One node: rest position (X, Y), displacement Z and its velocity V.
struct TNode {
  Extended X = 0;
  Extended Y = 0;
  Extended Z = 0;
  Extended V = 0;
};

/// A node of a net by its indices.
struct TNodeIndex {
  int I = 0, J = 0;
};

/// Capacity of a net along each index.
constexpr int NetCapacity = 150;

/// A 150 × 150 net of nodes, both indices from 1. Node (I, J) goes with X along I and
/// with Y along J; I is the inner index in memory, so a row of fixed J is contiguous.
class TNet {
 public:
  TNode& operator()(int I, int J) { return Nodes[J - 1][I - 1]; }
  const TNode& operator()(int I, int J) const { return Nodes[J - 1][I - 1]; }

  /// All nodes of row J, I = 1 at index 0.
  TNode* Row(int J) { return Nodes[J - 1].data(); }
  const TNode* Row(int J) const { return Nodes[J - 1].data(); }

  /// Sets every field of every node, spare capacity included, to 0.0.
  void Clear() { Nodes = {}; }

 private:
  std::array<std::array<TNode, NetCapacity>, NetCapacity> Nodes;
};

/// The live state of the membrane.
extern TNet Net;
/// The displacements at the start of the current step (only Z is kept and read).
extern TNet NetCopy;
/// The nodes turned into view coordinates (written by RotateNet).
extern TNet NetRotated;

/// Nodes per side in use: NodeCountValue. Set once at start-up.
extern int NodeCount;

/// The model's fixed values, which the variables below are set from.
/// Restoring coefficient D/m.
constexpr int RestoringValue = 10;
/// Coupling constant k between neighbouring nodes.
constexpr int CouplingValue = 40;
/// Damping of the border band.
constexpr int BorderDampingValue = 2;
/// The damping disc damps this many times as much as the border band.
constexpr int DiscDampingFactor = 8;
/// Step of simulated time per frame without the cross grid: 0.0115, the extended number
/// nearest to it.
inline const Extended BaseTimeStepValue = ExtendedFromBits({0x3ff8, 0xbc6a7ef9db22d0e5});
/// Nodes per side in use.
constexpr int NodeCountValue = 91;
/// The centre node's index along either side, and the rest positions' spacing.
constexpr int NetCentre = 46;
constexpr int NodeSpacing = 8;

/// Restoring coefficient D/m: RestoringValue.
extern Extended Restoring;
/// Coupling constant k between neighbouring nodes: CouplingValue.
extern Extended Coupling;
/// Step of simulated time per frame without the cross grid: BaseTimeStepValue.
extern Extended BaseTimeStep;
/// Step of the current frame.
extern Extended TimeStep;
/// Damping of the border band: BorderDampingValue; the damping disc uses DiscDampingFactor
/// times as much.
extern Extended BorderDamping;
/// Damping coefficient of the node being updated.
extern Extended Damping;
/// Simulated time since the current run started.
extern Extended SimTime;

/// Every net and value above back to 0, as at program start.
void ClearMembrane();

/// Puts every node of the square in use at rest at its grid position. X and Y are set
/// here only: X depends on I alone and Y on J alone.
void ResetNet();

}  // namespace raumwogen
