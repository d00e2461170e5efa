// OxGeRay2d.h — a half line in the plane: from a point on along a direction.
#pragma once
#include "ox/OxGeLinearEnt2d.h"

// The points point + t·vector for every t >= 0.
class OxGeRay2d : public OxGeLinearEnt2d {
 public:
  OxGeRay2d() : OxGeRay2d(OxGePoint2d::kOrigin, OxGeVector2d::kXAxis) {}  // the positive X axis
  OxGeRay2d(const OxGePoint2d& point, const OxGeVector2d& vector)
      : OxGeLinearEnt2d(point, vector, OxGeInterval(0.0, OxGeInterval::kInfinity)) {}
  std::unique_ptr<OxGeCurve2d> clone() const override { return std::make_unique<OxGeRay2d>(*this); }
};
