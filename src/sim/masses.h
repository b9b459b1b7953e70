// The two masses that drive the membrane, resting beside the centre or orbiting it.
#pragma once

#include "numeric/extended.h"
#include "sim/membrane.h"

namespace raumwogen {

/// The masses orbit rather than rest.
extern bool MassesMoving;
/// The orbital speed bar's position (700 … 1000): the window's bar keeps it, the orbit
/// reads it in every frame in which the masses move.
extern int SpeedPosition;
/// 0.005 (the extended number nearest to it): the orbit's angular speed per step of the bar.
extern const Extended OrbitSpeedFactor;
/// Displacement given to each mass node (the mass bar's position, 10 … 140).
extern int MassValue;
/// Angular speed of the orbit, formed in every frame in which the masses move.
extern Extended OrbitSpeed;
/// Radius of the orbit in node spacings, and the offset of the resting nodes.
constexpr int OrbitRadiusValue = 5;
/// The orbit's radius in force: OrbitRadiusValue from the first step on.
extern int OrbitRadius;
extern int Mass1CentreI;
extern int Mass1CentreJ;
extern int Mass2CentreI;
extern int Mass2CentreJ;

/// Holds the two mass nodes for this frame: Z := MassValue, V := 0.
void PlaceMasses();
/// The two nodes that PlaceMasses held last ((0, 0), no node, before it first runs).
extern TNodeIndex HeldNodes[2];

/// Every value above back to its value at program start (0, false, no node held).
void ClearMasses();

}  // namespace raumwogen
