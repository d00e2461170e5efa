// OxGeBoundedPlane.cpp — bounds tests and line intersection of plane parallelograms.
#include "ox/OxGeBoundedPlane.h"

#include <cmath>

#include "ox/OxGeLinearEnt3d.h"

// Tests points and lines against a parallelogram, held as a carrier plane plus two side vectors.
// Both queries first need a valid plane and a point on it, then check the bounds. A failed set
// keeps the old shape, so the constructor stores the degenerate input itself.
OxGeBoundedPlane::OxGeBoundedPlane(const OxGePoint3d& pntU, const OxGePoint3d& origin,
                                   const OxGePoint3d& pntV) {
  if (set(pntU, origin, pntV)) return;
  m_plane = OxGePlane(pntU, origin, pntV);  // invalid, like the input
  m_u = pntU - origin;
  m_v = pntV - origin;
}

bool OxGeBoundedPlane::set(const OxGePoint3d& pntU, const OxGePoint3d& origin, const OxGePoint3d& pntV,
                           const OxGeTol& tol) {
  OxGePlane plane;
  if (!plane.set(pntU, origin, pntV, tol)) return false;
  m_plane = plane;
  m_u = pntU - origin;
  m_v = pntV - origin;
  return true;
}

bool OxGeBoundedPlane::isWithinBounds(const OxGePoint3d& point, const OxGeTol& tol) const {
  // Solve point - origin = s·u + t·v through the Gram matrix of the two sides.
  const OxGeVector3d w = point - m_plane.pointOnPlane();
  // With sides (4, 0, 0) and (0, 2, 0) and w = (1, 1, 0), det is 64, s is 16/64 = 0.25 and t is
  // 32/64 = 0.5, so the point is inside.
  const double uu = m_u.lengthSqrd(), uv = m_u.dotProduct(m_v), vv = m_v.lengthSqrd();
  const double wu = w.dotProduct(m_u), wv = w.dotProduct(m_v);
  const double det = uu * vv - uv * uv;
  if (det <= 0.0) return false;
  const double s = (vv * wu - uv * wv) / det;
  const double t = (uu * wv - uv * wu) / det;
  const OxGeInterval unit(0.0, 1.0);
  // The tolerance is a length, so dividing by each side's length turns it into a tolerance on s or
  // t.
  return unit.contains(s, tol.equalPoint() / std::sqrt(uu)) &&
         unit.contains(t, tol.equalPoint() / std::sqrt(vv));
}

bool OxGeBoundedPlane::isOn(const OxGePoint3d& point, const OxGeTol& tol) const {
  return isValid() && m_plane.isOn(point, tol) && isWithinBounds(point, tol);
}

bool OxGeBoundedPlane::intersectWith(const OxGeLinearEnt3d& line, OxGePoint3d& point,
                                     const OxGeTol& tol) const {
  OxGePoint3d hit;
  if (!isValid() || !m_plane.intersectWith(line, hit, tol) || !isWithinBounds(hit, tol)) return false;
  point = hit;
  return true;
}
