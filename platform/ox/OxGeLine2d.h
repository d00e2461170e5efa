// OxGeLine2d.h — an unbounded straight line in the plane.
#pragma once
#include "ox/OxGeLinearEnt2d.h"

// The points point + t·vector for every real t; built from two points, t = 0 and t = 1 are
// those points.
class OxGeLine2d : public OxGeLinearEnt2d {
 public:
  OxGeLine2d() : OxGeLine2d(OxGePoint2d::kOrigin, OxGeVector2d::kXAxis) {}  // the X axis
  OxGeLine2d(const OxGePoint2d& point, const OxGeVector2d& vector)
      : OxGeLinearEnt2d(point, vector, OxGeInterval()) {}
  OxGeLine2d(const OxGePoint2d& p1, const OxGePoint2d& p2) : OxGeLine2d(p1, p2 - p1) {}

  OxGeLine2d& set(const OxGePoint2d& point, const OxGeVector2d& vector) {
    return *this = OxGeLine2d(point, vector);
  }
  std::unique_ptr<OxGeCurve2d> clone() const override { return std::make_unique<OxGeLine2d>(*this); }
};
