#include "sim/membrane.h"

namespace raumwogen {

TNet Net;
TNet NetCopy;
TNet NetRotated;

int NodeCount = 0;

long double Restoring = 0;
long double Coupling = 0;
long double BaseTimeStep = 0;
long double TimeStep = 0;
long double BorderDamping = 0;
long double Damping = 0;
long double SimTime = 0;

void ResetNet() {
  for (int J = 1; J <= NodeCount; ++J) {
    for (int I = 1; I <= NodeCount; ++I) {
      TNode& node = Net(I, J);
      node.X = (I - 46) * 8;
      node.Y = (J - 46) * 8;
      node.Z = 0;
      node.V = 0;
    }
  }
}

}  // namespace raumwogen
