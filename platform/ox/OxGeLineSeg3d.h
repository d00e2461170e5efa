// OxGeLineSeg3d.h — a straight line segment in space.
#pragma once
#include "ox/OxGeLinearEnt3d.h"

// The points start + t·(end - start) for t in [0, 1]: the parameter is the fraction of the
// way from start to end, not a length.
class OxGeLineSeg3d : public OxGeLinearEnt3d {
 public:
  OxGeLineSeg3d() : OxGeLineSeg3d(OxGePoint3d::kOrigin, OxGePoint3d(1.0, 0.0, 0.0)) {}
  OxGeLineSeg3d(const OxGePoint3d& start, const OxGePoint3d& end)
      : OxGeLinearEnt3d(start, end - start, OxGeInterval(0.0, 1.0)) {}

  OxGeLineSeg3d& set(const OxGePoint3d& start, const OxGePoint3d& end) {
    return *this = OxGeLineSeg3d(start, end);
  }
  OxGePoint3d startPoint() const { return m_line.point(); }
  OxGePoint3d endPoint() const { return m_line.evalPoint(1.0); }
  OxGePoint3d midPoint() const { return evalPoint(0.5); }
  std::unique_ptr<OxGeCurve3d> clone() const override { return std::make_unique<OxGeLineSeg3d>(*this); }
};
