// OxGeCurve3d.h — the common interface of the curves of space (lines, segments, arcs, polylines).
#pragma once
#include <memory>
#include <vector>

#include "ox/OxGeInterval.h"
#include "ox/OxGePoint3d.h"

class OxGeMatrix3d;

// A curve is a map from a parameter interval to points. Every curve is a small copyable value;
// clone gives a copy of the full type for holders of the base. Lines and segments use the
// parameter t of point + t·vector, arcs the angle in radians, polylines the vertex index
// plus the fraction of the way to the next vertex (see each class).
class OxGeCurve3d {
 public:
  virtual ~OxGeCurve3d() = default;

  virtual std::unique_ptr<OxGeCurve3d> clone() const = 0;
  // The parameter range; an unbounded line answers an unbounded interval.
  virtual OxGeInterval interval() const = 0;
  virtual OxGePoint3d evalPoint(double param) const = 0;
  // The parameter of the curve point nearest to point, as each class defines it.
  virtual double paramOf(const OxGePoint3d& point) const = 0;
  // The nearest point of the curve within its interval.
  virtual OxGePoint3d closestPointTo(const OxGePoint3d& point) const = 0;
  // The curve point nearest to point when both are seen along projectDir (projected onto a
  // plane normal to it): nearest in plan, say, for a vertical direction. A zero direction gives
  // closestPointTo. Found by a fine search over the interval; lines answer exactly.
  virtual OxGePoint3d projClosestPointTo(const OxGePoint3d& point, const OxGeVector3d& projectDir) const;
  // Infinite for an unbounded line.
  virtual double length() const = 0;
  virtual OxGeCurve3d& transformBy(const OxGeMatrix3d& m) = 0;

  double distanceTo(const OxGePoint3d& point) const { return closestPointTo(point).distanceTo(point); }
  bool isOn(const OxGePoint3d& point, const OxGeTol& tol = OxGeContext::gTol) const {
    return distanceTo(point) <= tol.equalPoint();
  }
  // count points at equal parameter steps, the first and last being the curve's end points (one
  // point: the start), in order from the start. For lines and arcs equal steps are equal
  // lengths. False and no points for an unbounded curve or a count below 1.
  bool getSamplePoints(int count, std::vector<OxGePoint3d>& points) const;

 protected:
  OxGeCurve3d() = default;
  // For curves without a closed form: the parameter of the bounded curve's point nearest
  // to point seen along unit direction dir (plainly nearest for a zero dir), by a coarse
  // pass over samples refined by golden-section search; and the length by chords over
  // `pieces` equal parameter steps, improved by one Richardson step.
  double searchNearestParam(const OxGePoint3d& point, const OxGeVector3d& dir) const;
  double sampledLength(int pieces) const;
  OxGeCurve3d(const OxGeCurve3d&) = default;
  OxGeCurve3d& operator=(const OxGeCurve3d&) = default;
};
