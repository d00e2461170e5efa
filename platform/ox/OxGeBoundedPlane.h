// OxGeBoundedPlane.h — a parallelogram piece of a plane in space.
#pragma once
#include "ox/OxGePlane.h"

class OxGeLinearEnt3d;

// The points origin + s·(pntU - origin) + t·(pntV - origin) for s and t in [0, 1]: built on
// three corners, a rectangle when the two sides are at right angles. Invalid (isValid false)
// when the three points are collinear or two coincide.
class OxGeBoundedPlane {
 public:
  OxGeBoundedPlane() = default;  // the unit square in the XY plane
  OxGeBoundedPlane(const OxGePoint3d& pntU, const OxGePoint3d& origin, const OxGePoint3d& pntV);

  bool set(const OxGePoint3d& pntU, const OxGePoint3d& origin, const OxGePoint3d& pntV,
           const OxGeTol& tol = OxGeContext::gTol);
  bool isValid() const { return m_plane.isValid(); }

  // The unbounded carrier, with the same origin and normal (pntU - origin) x (pntV - origin).
  const OxGePlane& plane() const { return m_plane; }
  const OxGePoint3d& pointOnPlane() const { return m_plane.pointOnPlane(); }
  const OxGeVector3d& normal() const { return m_plane.normal(); }
  const OxGeVector3d& uSide() const { return m_u; }
  const OxGeVector3d& vSide() const { return m_v; }

  // Within the parallelogram (up to the point tolerance) and on its plane.
  bool isOn(const OxGePoint3d& point, const OxGeTol& tol = OxGeContext::gTol) const;
  // Where the line or segment pierces the plane inside the bounds; false otherwise, and when the
  // line is parallel to the plane.
  bool intersectWith(const OxGeLinearEnt3d& line, OxGePoint3d& point,
                     const OxGeTol& tol = OxGeContext::gTol) const;

 private:
  // Whether a point of the carrier plane lies within the bounds.
  bool isWithinBounds(const OxGePoint3d& point, const OxGeTol& tol) const;

  OxGePlane m_plane;
  OxGeVector3d m_u = OxGeVector3d::kXAxis;
  OxGeVector3d m_v = OxGeVector3d::kYAxis;
};
