// OxGeLinearEnt3d.cpp — projected closest points and intersections of the lines and segments of space.
#include "ox/OxGeLinearEnt3d.h"

#include "ox/OxGeBoundedPlane.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGePlane.h"

// Finds closest points as seen along a direction, and intersects the lines and segments of space
// with each other and with planes. Parameters are solved on the unbounded carriers and then
// checked against, or clamped to, each interval. Plane intersections are handed to the plane
// classes.
OxGePoint3d OxGeLinearEnt3d::projClosestPointTo(const OxGePoint3d& point,
                                                const OxGeVector3d& projectDir) const {
  const double dirLen = projectDir.length();
  if (dirLen == 0.0) return closestPointTo(point);
  // Drop the components along the direction and solve the flat problem.
  const OxGeVector3d d = projectDir / dirLen;
  const OxGeVector3d vector = m_line.vector();
  const OxGeVector3d flatVector = vector - d * vector.dotProduct(d);
  const double lenSq = flatVector.lengthSqrd();
  // The ratio of the squared lengths is the squared sine of the angle to the direction, so the
  // test does not depend on the entity's length. An entity seen end-on has no usable flat
  // direction to divide by.
  if (lenSq <= OxGeContext::gTol.equalVector() * vector.lengthSqrd()) return closestPointTo(point);
  OxGeVector3d w = point - m_line.point();
  w -= d * w.dotProduct(d);
  // Projection is linear, so the flat parameter also fits the real entity, and the answer lies on
  // that entity rather than on its flattened image.
  return evalPoint(interval().clamp(w.dotProduct(flatVector) / lenSq));
}

OxGeLinearEnt3d& OxGeLinearEnt3d::transformBy(const OxGeMatrix3d& m) {
  m_line.transformBy(m);
  return *this;
}

bool OxGeLinearEnt3d::intersectWith(const OxGeLinearEnt3d& other, OxGePoint3d& point,
                                    const OxGeTol& tol) const {
  bool met = false;
  if (m_line.intersectSpecialCases(other.m_line, point, met, tol)) return met;
  // The closest points of the two carriers: minimise |p1 + t·v1 - p2 - s·v2|.
  const OxGeVector3d v1 = m_line.vector(), v2 = other.m_line.vector();
  const OxGeVector3d w = m_line.point() - other.m_line.point();
  const double a = v1.lengthSqrd(), b = v1.dotProduct(v2), c = v2.lengthSqrd();
  const double d = v1.dotProduct(w), e = v2.dotProduct(w);
  const double denom = a * c - b * b;
  // For p1 (0, 0, 0), v1 (1, 0, 0), p2 (2, -1, 0), v2 (0, 1, 0): d is -2, e is 1, denom 1, so t =
  // 2 and s = 1, both at (2, 0, 0).
  const double t = (b * e - c * d) / denom;
  const double s = (a * e - b * d) / denom;
  const OxGePoint3d mine = evalPoint(t);
  // Unlike in the plane, the equations have a solution even for skew carriers, so the two closest
  // points must be compared before the bounds count.
  if (!mine.isEqualTo(other.evalPoint(s), tol)) return false;
  if (!isParamOn(t, tol) || !other.isParamOn(s, tol)) return false;
  point = mine;
  return true;
}

bool OxGeLinearEnt3d::intersectWith(const OxGePlane& plane, OxGePoint3d& point, const OxGeTol& tol) const {
  return plane.intersectWith(*this, point, tol);
}

bool OxGeLinearEnt3d::intersectWith(const OxGeBoundedPlane& plane, OxGePoint3d& point,
                                    const OxGeTol& tol) const {
  return plane.intersectWith(*this, point, tol);
}
