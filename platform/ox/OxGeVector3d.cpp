// OxGeVector3d.cpp — the 3D vector operations that need a matrix or a fixed rule.
#include "ox/OxGeVector3d.h"

#include <numbers>

#include "ox/OxGeMatrix3d.h"

double OxGeVector3d::angleTo(const OxGeVector3d& v, const OxGeVector3d& reference) const {
  const double angle = angleTo(v);
  // A negative dot product means the turn runs clockwise about reference: from X to -Y about Z the
  // cross product is -Z, so pi/2 becomes 3 pi/2.
  if (angle == 0.0 || reference.dotProduct(crossProduct(v)) >= 0.0) return angle;
  return 2.0 * std::numbers::pi - angle;
}

OxGeVector3d OxGeVector3d::perpVector(const OxGeTol& tol) const {
  const double len = length();
  if (len == 0.0) return {};
  const double horizontal = std::hypot(x, y);
  // Scaling the tolerance by the length makes the test for a vertical vector depend on its
  // direction, not its size.
  if (horizontal <= tol.equalVector() * len) return kXAxis;
  return {-y / horizontal, x / horizontal, 0.0};
}

OxGeVector3d& OxGeVector3d::rotateBy(double angle, const OxGeVector3d& axis) {
  return transformBy(OxGeMatrix3d::rotation(angle, axis));
}

OxGeVector3d& OxGeVector3d::transformBy(const OxGeMatrix3d& m) { return *this = m * *this; }
