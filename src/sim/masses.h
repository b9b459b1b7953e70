// The two masses that drive the membrane, resting beside the centre or orbiting it.
#pragma once

namespace raumwogen {

/// The masses orbit rather than rest.
extern bool MassesMoving;
/// The orbital speed bar's position (700 … 1000), handed in by the loop every frame.
extern int SpeedPosition;
/// Displacement given to each mass node (the mass bar's position, 10 … 140).
extern int MassValue;
/// Angular speed of the orbit, formed in every frame in which the masses move.
extern long double OrbitSpeed;
/// Radius of the orbit in node spacings, and the offset of the resting nodes: 5.
extern int OrbitRadius;
extern int Mass1CentreI;
extern int Mass1CentreJ;
extern int Mass2CentreI;
extern int Mass2CentreJ;

/// Holds the two mass nodes for this frame: Z := MassValue, V := 0.
void PlaceMasses();

}  // namespace raumwogen
