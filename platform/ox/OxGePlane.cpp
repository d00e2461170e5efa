// OxGePlane.cpp — construction, distances and projections of planes.
#include "ox/OxGePlane.h"

#include <cmath>

#include "ox/OxGeLinearEnt3d.h"
#include "ox/OxGeMatrix3d.h"

// Keeps a plane as a point and a unit normal, and measures, projects and intersects against that
// pair. The constructors and transformBy all go through a set form, and the three-point and
// coefficient forms end in the point-and-normal one, where the normal is scaled to unit length.
// The distance methods depend on that length, since they take a plain dot product as a distance. A
// constructor whose set fails must clear the normal itself, because the member starts as +Z and
// would otherwise pass as valid.
OxGePlane::OxGePlane(const OxGePoint3d& origin, const OxGeVector3d& normal) {
  if (!set(origin, normal)) m_normal = {};
}

OxGePlane::OxGePlane(const OxGePoint3d& pntU, const OxGePoint3d& origin, const OxGePoint3d& pntV) {
  if (!set(pntU, origin, pntV)) m_normal = {};
}

OxGePlane::OxGePlane(double a, double b, double c, double d) {
  if (!set(a, b, c, d)) m_normal = {};
}

bool OxGePlane::set(const OxGePoint3d& origin, const OxGeVector3d& normal, const OxGeTol& tol) {
  const double len = normal.length();
  // Tested before either member is written, so a refused call leaves the plane whole.
  if (len <= tol.equalVector()) return false;
  m_origin = origin;
  m_normal = normal / len;
  return true;
}

bool OxGePlane::set(const OxGePoint3d& pntU, const OxGePoint3d& origin, const OxGePoint3d& pntV,
                    const OxGeTol& tol) {
  const OxGeVector3d u = pntU - origin, v = pntV - origin;
  // Parallel edges have no cross product to serve as normal. The order of the points decides its
  // side: (1, 0, 0), origin, (0, 1, 0) gives +Z, and swapping the outer two gives -Z.
  if (u.isZeroLength(tol) || v.isZeroLength(tol) || u.isParallelTo(v, tol)) return false;
  return set(origin, u.crossProduct(v), tol);
}

bool OxGePlane::set(double a, double b, double c, double d, const OxGeTol& tol) {
  const OxGeVector3d n(a, b, c);
  const double lenSq = n.lengthSqrd();
  if (std::sqrt(lenSq) <= tol.equalVector()) return false;
  // Divides by the squared length because n is not yet a unit vector. For 0, 0, 2, -6 the factor
  // is 6 / 4 = 1.5 and the origin becomes (0, 0, 3).
  const OxGeVector3d toOrigin = n * (-d / lenSq);
  return set(OxGePoint3d::kOrigin + toOrigin, n, tol);
}

void OxGePlane::getCoefficients(double& a, double& b, double& c, double& d) const {
  a = m_normal.x;
  b = m_normal.y;
  c = m_normal.z;
  // The coefficients come back normalized: a plane set from 0, 0, 2, -6 answers 0, 0, 1, -3.
  d = -m_normal.dotProduct(m_origin.asVector());
}

void OxGePlane::getCoordSystem(OxGePoint3d& origin, OxGeVector3d& uAxis, OxGeVector3d& vAxis) const {
  origin = m_origin;
  uAxis = m_normal.perpVector();
  vAxis = m_normal.crossProduct(uAxis);
}

double OxGePlane::signedDistanceTo(const OxGePoint3d& point) const {
  return (point - m_origin).dotProduct(m_normal);
}

double OxGePlane::distanceTo(const OxGePoint3d& point) const { return std::fabs(signedDistanceTo(point)); }

bool OxGePlane::isOn(const OxGePoint3d& point, const OxGeTol& tol) const {
  // The validity test matters: a zero normal makes the distance 0 for every finite point.
  return isValid() && distanceTo(point) <= tol.equalPoint();
}

OxGePoint3d OxGePlane::closestPointTo(const OxGePoint3d& point) const {
  return point - m_normal * signedDistanceTo(point);
}

bool OxGePlane::projectPoint(const OxGePoint3d& point, const OxGeVector3d& direction, OxGePoint3d& result,
                             const OxGeTol& tol) const {
  const double len = direction.length();
  if (len == 0.0) return false;
  const double along = m_normal.dotProduct(direction);
  // Scaling by len makes this a limit on the sine of the angle to the plane, whatever the length
  // of direction.
  if (std::fabs(along) <= tol.equalVector() * len) return false;
  // The factor may have either sign, so the point can also move against direction. Onto z = 0, (0,
  // 0, 4) along (1, 0, -1) has factor 4 / -1 = -4 and lands at (4, 0, 0).
  result = point - direction * (signedDistanceTo(point) / along);
  return true;
}

bool OxGePlane::intersectWith(const OxGeLinearEnt3d& line, OxGePoint3d& point, const OxGeTol& tol) const {
  // The step for one unit of parameter, so that t below is in the line's own parameter; this needs
  // pointOnLine to be the point at parameter 0.
  const OxGeVector3d vector = line.evalPoint(1.0) - line.evalPoint(0.0);
  const double len = vector.length();
  if (len == 0.0) return false;
  const double along = m_normal.dotProduct(vector);
  if (std::fabs(along) <= tol.equalVector() * len) return false;
  const double t = -signedDistanceTo(line.pointOnLine()) / along;
  if (!line.isParamOn(t, tol)) return false;
  point = line.evalPoint(t);
  return true;
}

OxGePlane& OxGePlane::transformBy(const OxGeMatrix3d& m) {
  // Carry two in-plane axes along and rebuild the normal from their images, which keeps it
  // normal under any regular map, non-uniform scaling included. A mirroring turns that cross
  // product round; the sign puts the normal back on the mirrored side.
  OxGePoint3d origin;
  OxGeVector3d u, v;
  getCoordSystem(origin, u, v);
  // For the unmapped axes u x v is the normal itself, since v = normal x u.
  const OxGeVector3d n = (m * u).crossProduct(m * v);
  set(m * origin, m.det() < 0.0 ? -n : n);
  return *this;
}
