// One step of simulated time: semi-implicit Euler over every node in use.
#pragma once

namespace raumwogen {

/// First and last index of the visible square; outside it lies the damped border band.
constexpr int VisibleFirst = 11;
constexpr int VisibleLast = 81;

/// Advances Net by TimeStep: snapshot of Z into NetCopy, rim, PlaceMasses, interior.
void StepNet();

}  // namespace raumwogen
