#include "sim/masses.h"

#include "numeric/orbit_trig.h"
#include "sim/membrane.h"

namespace raumwogen {

const Extended OrbitSpeedFactor = ExtendedFromBits({0x3ff7, 0xa3d70a3d70a3d70a});

bool MassesMoving = false;
int SpeedPosition = 0;
int MassValue = 0;
Extended OrbitSpeed = 0;
int OrbitRadius = 0;
int Mass1CentreI = 0;
int Mass1CentreJ = 0;
int Mass2CentreI = 0;
int Mass2CentreJ = 0;
TNodeIndex HeldNodes[2];

void ClearMasses() {
  MassesMoving = false;
  SpeedPosition = MassValue = 0;
  OrbitSpeed = 0;
  OrbitRadius = Mass1CentreI = Mass1CentreJ = Mass2CentreI = Mass2CentreJ = 0;
  HeldNodes[0] = HeldNodes[1] = TNodeIndex();
}

namespace {
void Hold(int k, int I, int J) {
  TNode& node = Net(I, J);
  node.Z = MassValue;
  node.V = 0;
  HeldNodes[k] = {I, J};
}
}  // namespace

void PlaceMasses() {
  OrbitRadius = OrbitRadiusValue;
  if (!MassesMoving) {
    Hold(0, NetCentre, NetCentre - OrbitRadius);
    Hold(1, NetCentre, NetCentre + OrbitRadius);
    return;
  }
  // The phase is formed afresh from the time, never accumulated or reduced to one turn:
  // after a speed change the masses jump to where the new speed puts them now.
  OrbitSpeed = SpeedPosition * OrbitSpeedFactor;
  const Extended phase = OrbitSpeed * SimTime;
  Extended sine, cosine;
  SinCos(phase, sine, cosine);
  const int s = int(RoundToLong(OrbitRadius * sine));
  const int c = int(RoundToLong(OrbitRadius * cosine));
  Hold(0, Mass1CentreI + s, Mass1CentreJ + c);
  Hold(1, Mass2CentreI - s, Mass2CentreJ - c);
}

}  // namespace raumwogen
