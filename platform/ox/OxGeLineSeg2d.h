// OxGeLineSeg2d.h — a straight line segment in the plane.
#pragma once
#include "ox/OxGeLinearEnt2d.h"

// The points start + t·(end - start) for t in [0, 1]: the parameter is the fraction of the
// way from start to end, not a length.
class OxGeLineSeg2d : public OxGeLinearEnt2d {
 public:
  OxGeLineSeg2d() : OxGeLineSeg2d(OxGePoint2d::kOrigin, OxGePoint2d(1.0, 0.0)) {}
  OxGeLineSeg2d(const OxGePoint2d& start, const OxGePoint2d& end)
      : OxGeLinearEnt2d(start, end - start, OxGeInterval(0.0, 1.0)) {}

  OxGeLineSeg2d& set(const OxGePoint2d& start, const OxGePoint2d& end) {
    return *this = OxGeLineSeg2d(start, end);
  }
  OxGePoint2d startPoint() const { return m_line.point(); }
  OxGePoint2d endPoint() const { return m_line.evalPoint(1.0); }
  OxGePoint2d midPoint() const { return evalPoint(0.5); }
  std::unique_ptr<OxGeCurve2d> clone() const override { return std::make_unique<OxGeLineSeg2d>(*this); }
};
