// OxGeLinearEnt3d.h — what the lines and line segments of space share.
#pragma once
#include "ox/OxGeCurve3d.h"
#include "ox/OxGeLinearParam.h"

class OxGeBoundedPlane;
class OxGePlane;

// The points point + t·vector for t in the interval: unbounded for a line, [0, 1] for a
// segment (whose vector runs from start to end). Holds the closest-point and intersection
// algorithms of both kinds, which differ only in the interval.
class OxGeLinearEnt3d : public OxGeCurve3d {
 public:
  const OxGePoint3d& pointOnLine() const { return m_line.point(); }
  // The unit direction; zero for a degenerate segment.
  OxGeVector3d direction() const { return m_line.vector().normal(); }

  OxGeInterval interval() const override { return m_line.interval(); }
  OxGePoint3d evalPoint(double param) const override { return m_line.evalPoint(param); }
  // The parameter of the foot of point on the carrier line, not clamped to the interval;
  // 0 for a degenerate segment.
  double paramOf(const OxGePoint3d& point) const override { return m_line.paramOf(point); }
  OxGePoint3d closestPointTo(const OxGePoint3d& point) const override { return m_line.closestPointTo(point); }
  OxGePoint3d projClosestPointTo(const OxGePoint3d& point, const OxGeVector3d& projectDir) const override;
  double length() const override { return m_line.length(); }
  OxGeLinearEnt3d& transformBy(const OxGeMatrix3d& m) override;

  // Whether param lies in the interval, allowing the point tolerance measured along the entity.
  bool isParamOn(double param, const OxGeTol& tol = OxGeContext::gTol) const {
    return m_line.isParamOn(param, tol);
  }
  bool isParallelTo(const OxGeLinearEnt3d& other, const OxGeTol& tol = OxGeContext::gTol) const {
    return m_line.vector().isParallelTo(other.m_line.vector(), tol);
  }
  bool isColinearTo(const OxGeLinearEnt3d& other, const OxGeTol& tol = OxGeContext::gTol) const {
    return m_line.isColinearTo(other.m_line, tol);
  }

  // The one point the two have in common: skew entities passing farther apart than the point
  // tolerance have none. Parallel entities have none either, except collinear bounded ones that
  // only touch end to end; an overlap of positive length is no single point and answers false.
  bool intersectWith(const OxGeLinearEnt3d& other, OxGePoint3d& point,
                     const OxGeTol& tol = OxGeContext::gTol) const;
  // Where the entity pierces the plane (within the entity's bounds); false when parallel to it,
  // even when lying in it.
  bool intersectWith(const OxGePlane& plane, OxGePoint3d& point,
                     const OxGeTol& tol = OxGeContext::gTol) const;
  // The same for a bounded plane, the point also within its bounds.
  bool intersectWith(const OxGeBoundedPlane& plane, OxGePoint3d& point,
                     const OxGeTol& tol = OxGeContext::gTol) const;

 protected:
  OxGeLinearEnt3d(const OxGePoint3d& point, const OxGeVector3d& vector, const OxGeInterval& interval)
      : m_line(point, vector, interval) {}

  OxGeLinearParam<OxGePoint3d, OxGeVector3d> m_line;
};
