// OxGeNurbCurve3d.h — a B-spline curve of space, polynomial or rational.
#pragma once
#include <vector>

#include "ox/OxGeCurve3d.h"

// Control points, a flat knot vector (each knot repeated by its multiplicity, control
// points + degree + 1 in non-decreasing order) and, for a rational curve, one weight per
// control point. The parameter runs over [knot(degree), knot(count of points)].
class OxGeNurbCurve3d : public OxGeCurve3d {
public:
  OxGeNurbCurve3d() = default;  // invalid: no control points
  // weights empty for a polynomial curve.
  OxGeNurbCurve3d(int degree, const std::vector<double>& knots, const std::vector<OxGePoint3d>& controlPoints,
                  const std::vector<double>& weights = {}, bool periodic = false);

  // The tolerance within which two knots are one knot, for every spline the host makes.
  static double globalKnotTolerance() { return 1e-10; }

  // A degree of at least 1, enough control points, a knot vector of the right size in
  // order, and positive weights when rational.
  bool isValid() const;
  int degree() const { return m_degree; }
  bool isRational() const { return !m_weights.empty(); }
  bool isPeriodic() const { return m_periodic; }
  int numControlPoints() const { return static_cast<int>(m_points.size()); }
  const std::vector<OxGePoint3d>& controlPoints() const { return m_points; }
  const std::vector<double>& knots() const { return m_knots; }
  const std::vector<double>& weights() const { return m_weights; }
  OxGePoint3d startPoint() const { return evalPoint(interval().lowerBound()); }
  OxGePoint3d endPoint() const { return evalPoint(interval().upperBound()); }

  std::unique_ptr<OxGeCurve3d> clone() const override { return std::make_unique<OxGeNurbCurve3d>(*this); }
  // [0, 0] for an invalid curve.
  OxGeInterval interval() const override;
  // Parameters outside the interval are taken at its nearer end.
  OxGePoint3d evalPoint(double param) const override;
  double paramOf(const OxGePoint3d& point) const override;
  OxGePoint3d closestPointTo(const OxGePoint3d& point) const override;
  double length() const override;
  // Maps the control points: exact for every affine map.
  OxGeNurbCurve3d& transformBy(const OxGeMatrix3d& m) override;

private:
  int m_degree = 0;
  bool m_periodic = false;
  std::vector<double> m_knots;
  std::vector<OxGePoint3d> m_points;
  std::vector<double> m_weights;
};
