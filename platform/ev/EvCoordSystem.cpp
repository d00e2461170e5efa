// EvCoordSystem.cpp — the arbitrary-axis rule and rotations measured from it.
#include "ev/EvCoordSystem.h"

#include <cmath>

namespace {

constexpr double kArbitraryAxisLimit = 1.0 / 64.0;

}  // namespace

OxGeVector3d EvCoordSystem::arbitraryXAxis(const OxGeVector3d& zAxis) {
  const OxGeVector3d n = zAxis.normal();
  if (n.isZeroLength()) return {};
  const OxGeVector3d x = (std::fabs(n.x) < kArbitraryAxisLimit && std::fabs(n.y) < kArbitraryAxisLimit)
                             ? OxGeVector3d(n.z, 0.0, -n.x)
                             : OxGeVector3d(-n.y, n.x, 0.0);
  return x.normal();
}

double EvCoordSystem::rotationAbout(const OxGeVector3d& zAxis, const OxGeVector3d& xAxis) {
  const OxGeVector3d reference = arbitraryXAxis(zAxis);
  if (reference.isZeroLength() || xAxis.isZeroLength()) return 0.0;
  return reference.angleTo(xAxis, zAxis);
}
