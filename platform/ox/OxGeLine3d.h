// OxGeLine3d.h — an unbounded straight line in space.
#pragma once
#include "ox/OxGeLinearEnt3d.h"

// The points point + t·vector for every real t; built from two points, t = 0 and t = 1 are
// those points.
class OxGeLine3d : public OxGeLinearEnt3d {
 public:
  OxGeLine3d() : OxGeLine3d(OxGePoint3d::kOrigin, OxGeVector3d::kXAxis) {}  // the X axis
  OxGeLine3d(const OxGePoint3d& point, const OxGeVector3d& vector)
      : OxGeLinearEnt3d(point, vector, OxGeInterval()) {}
  OxGeLine3d(const OxGePoint3d& p1, const OxGePoint3d& p2) : OxGeLine3d(p1, p2 - p1) {}

  OxGeLine3d& set(const OxGePoint3d& point, const OxGeVector3d& vector) {
    return *this = OxGeLine3d(point, vector);
  }
  std::unique_ptr<OxGeCurve3d> clone() const override { return std::make_unique<OxGeLine3d>(*this); }
};
