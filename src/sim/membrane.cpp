/*
 * Defines the membrane's shared state and its two resets. ClearMembrane zeroes NodeCount too, so
 * it must be set again before ResetNet, which otherwise touches no node.
 */
#include "sim/membrane.h"

namespace raumwogen {

TNet Net;
TNet NetCopy;
TNet NetRotated;

int NodeCount = 0;

Extended Restoring = 0;
Extended Coupling = 0;
Extended BaseTimeStep = 0;
Extended TimeStep = 0;
Extended BorderDamping = 0;
Extended Damping = 0;
Extended SimTime = 0;

void ClearMembrane() {
  Net.Clear();
  NetCopy.Clear();
  NetRotated.Clear();
  NodeCount = 0;
  Restoring = Coupling = BaseTimeStep = TimeStep = BorderDamping = Damping = SimTime = 0;
}

void ResetNet() {
  for (int J = 1; J <= NodeCount; ++J) {
    for (int I = 1; I <= NodeCount; ++I) {
      TNode& node = Net(I, J);
      node.X = (I - NetCentre) * NodeSpacing;
      node.Y = (J - NetCentre) * NodeSpacing;
      node.Z = 0;
      node.V = 0;
    }
  }
}

}  // namespace raumwogen
