// OxGeCurve2d.h — the common interface of the plane's curves (lines, segments, arcs).
#pragma once
#include <memory>
#include <vector>

#include "ox/OxGeInterval.h"
#include "ox/OxGePoint2d.h"

class OxGeMatrix2d;

// A curve is a map from a parameter interval to points. Every curve is a small copyable value;
// clone gives a copy of the full type for holders of the base. Lines and segments use the
// parameter t of point + t·vector, arcs the angle in radians (see each class).
class OxGeCurve2d {
 public:
  virtual ~OxGeCurve2d() = default;

  virtual std::unique_ptr<OxGeCurve2d> clone() const = 0;
  // The parameter range; an unbounded line answers an unbounded interval.
  virtual OxGeInterval interval() const = 0;
  virtual OxGePoint2d evalPoint(double param) const = 0;
  // The parameter of the curve point nearest to point, as each class defines it.
  virtual double paramOf(const OxGePoint2d& point) const = 0;
  // The nearest point of the curve within its interval.
  virtual OxGePoint2d closestPointTo(const OxGePoint2d& point) const = 0;
  // Infinite for an unbounded line.
  virtual double length() const = 0;
  virtual OxGeCurve2d& transformBy(const OxGeMatrix2d& m) = 0;

  double distanceTo(const OxGePoint2d& point) const { return closestPointTo(point).distanceTo(point); }
  bool isOn(const OxGePoint2d& point, const OxGeTol& tol = OxGeContext::gTol) const {
    return distanceTo(point) <= tol.equalPoint();
  }
  // count points at equal parameter steps, the first and last being the curve's end points (one
  // point: the start), in order from the start. For lines and arcs equal steps are equal
  // lengths. False and no points for an unbounded curve or a count below 1.
  bool getSamplePoints(int count, std::vector<OxGePoint2d>& points) const;

 protected:
  OxGeCurve2d() = default;
  OxGeCurve2d(const OxGeCurve2d&) = default;
  OxGeCurve2d& operator=(const OxGeCurve2d&) = default;
};
