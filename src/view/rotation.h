// Turning the net into view coordinates by the three angles of the rotation bars.
#pragma once

#include "numeric/extended.h"

namespace raumwogen {

/// The extended number nearest to π (mantissa C90FDAA22168C235).
inline const Extended Pi = ExtendedFromBits({0x4000, 0xc90fdaa22168c235});

/// The view angles in radians, from the rotation bars' positions in degrees.
extern Extended AngleX;
extern Extended AngleY;
extern Extended AngleZ;
/// The three angles back to 0, as at program start.
void ClearAngles();

/// Recomputes AngleX, AngleY, AngleZ from the rotation bars' positions in degrees:
/// position × π ÷ 180.
void UpdateAngles(int xPosition, int yPosition, int zPosition);

/// Fills NetRotated with Rz(az) · Ry(ay) · Rx(ax) applied to every node in use of Net.
void RotateNet(double ax, double ay, double az);

}  // namespace raumwogen
