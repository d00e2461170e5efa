// EvCoordSystem.cpp — the arbitrary-axis rule and rotations measured from it.
#include "ev/EvCoordSystem.h"

#include "ox/OxGeArbitraryAxis.h"

// Measures rotations from an x direction that depends on the normal alone, so equal normals share
// the same zero angle.
OxGeVector3d EvCoordSystem::arbitraryXAxis(const OxGeVector3d& zAxis) { return OxGeArbitraryAxis::xAxisOf(zAxis); }

double EvCoordSystem::rotationAbout(const OxGeVector3d& zAxis, const OxGeVector3d& xAxis) {
  const OxGeVector3d reference = arbitraryXAxis(zAxis);
  // A zero vector gives no direction to measure, so the answer is 0.
  if (reference.isZeroLength() || xAxis.isZeroLength()) return 0.0;
  return reference.angleTo(xAxis, zAxis);
}
