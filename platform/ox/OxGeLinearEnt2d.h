// OxGeLinearEnt2d.h — what the plane's lines and line segments share.
#pragma once
#include "ox/OxGeCurve2d.h"
#include "ox/OxGeLinearParam.h"

class OxGeCircArc2d;

// The points point + t·vector for t in the interval: unbounded for a line, [0, 1] for a
// segment (whose vector runs from start to end). Holds the closest-point and intersection
// algorithms of both kinds, which differ only in the interval.
class OxGeLinearEnt2d : public OxGeCurve2d {
 public:
  const OxGePoint2d& pointOnLine() const { return m_line.point(); }
  // The unit direction; zero for a degenerate segment.
  OxGeVector2d direction() const { return m_line.vector().normal(); }

  OxGeInterval interval() const override { return m_line.interval(); }
  OxGePoint2d evalPoint(double param) const override { return m_line.evalPoint(param); }
  // The parameter of the foot of point on the carrier line, not clamped to the interval;
  // 0 for a degenerate segment.
  double paramOf(const OxGePoint2d& point) const override { return m_line.paramOf(point); }
  OxGePoint2d closestPointTo(const OxGePoint2d& point) const override { return m_line.closestPointTo(point); }
  double length() const override { return m_line.length(); }
  OxGeLinearEnt2d& transformBy(const OxGeMatrix2d& m) override;

  // Whether param lies in the interval, allowing the point tolerance measured along the entity.
  bool isParamOn(double param, const OxGeTol& tol = OxGeContext::gTol) const {
    return m_line.isParamOn(param, tol);
  }
  bool isParallelTo(const OxGeLinearEnt2d& other, const OxGeTol& tol = OxGeContext::gTol) const {
    return m_line.vector().isParallelTo(other.m_line.vector(), tol);
  }
  bool isColinearTo(const OxGeLinearEnt2d& other, const OxGeTol& tol = OxGeContext::gTol) const {
    return m_line.isColinearTo(other.m_line, tol);
  }

  // The one point the two have in common. Parallel entities have none, except collinear bounded
  // ones that only touch end to end; an overlap of positive length is no single point and also
  // answers false.
  bool intersectWith(const OxGeLinearEnt2d& other, OxGePoint2d& point,
                     const OxGeTol& tol = OxGeContext::gTol) const;
  // As OxGeCircArc2d::intersectWith(line), with the points in order along this entity.
  bool intersectWith(const OxGeCircArc2d& arc, int& count, OxGePoint2d& p1, OxGePoint2d& p2,
                     const OxGeTol& tol = OxGeContext::gTol) const;

 protected:
  OxGeLinearEnt2d(const OxGePoint2d& point, const OxGeVector2d& vector, const OxGeInterval& interval)
      : m_line(point, vector, interval) {}

  OxGeLinearParam<OxGePoint2d, OxGeVector2d> m_line;
};
