// GkiCurve.h — a modeler curve: a line, an ellipse or circle, or a B-spline, with its parameter.
#pragma once
#include <memory>
#include <vector>

#include "solid/GkiStatus.h"
#include "solid/GkiVector.h"

// Curves are small values held by reference, like bodies: copies share one immutable
// curve, and limitTo gives the copy that is limited a curve of its own. Every curve the
// modeler hands out is one of three kinds; curves of other types (conics that are no
// ellipse, Bezier and offset curves) come out as B-splines over the piece in use.
// The null curve is none of them.
class GkiCurve {
public:
  struct Geometry;

  enum class Kind { kNone = -1, kLine = 0, kEllipse = 1, kSpline = 2 };

  GkiCurve() = default;
  explicit GkiCurve(std::shared_ptr<const Geometry> geometry) : m_geometry(std::move(geometry)) {}

  // The line point + t·unit(direction); null for a zero direction.
  static GkiCurve line(const GkiVector& point, const GkiVector& direction);
  // The ellipse centre + cos t·majorAxis + sin t·ratio·(unit(normal) × majorAxis), the
  // major axis taken into the plane normal to `normal`; its length is the major radius.
  // A ratio of 1 gives a circle. Null for a zero normal or major axis, a major axis along
  // the normal, or a ratio outside [0, 1].
  static GkiCurve ellipse(const GkiVector& centre, const GkiVector& normal, const GkiVector& majorAxis,
                          double radiusRatio);
  // A non-periodic B-spline from its flat knot vector (each knot repeated by its
  // multiplicity, control points + degree + 1 of them in non-decreasing order); weights
  // only for a rational curve, one per control point. Null when the modeler refuses the
  // data.
  static GkiCurve spline(int degree, bool rational, const std::vector<GkiVector>& controlPoints,
                         const std::vector<double>& weights, const std::vector<double>& knots);

  // The modeler's absolute resolution: lengths and parameter steps at or below it are
  // no lengths at all.
  static double resolution();

  bool isNull() const { return m_geometry == nullptr; }
  Kind kind() const;
  // The parameter range, lower bound first; unbounded for a line, [0, 2 pi] for an
  // ellipse. False for the null curve.
  bool range(double& low, double& high) const;
  // The point at parameter t (the origin for the null curve).
  GkiVector point(double t) const;
  // The same points with the parameter negated: point(t) of the result is point(-t).
  GkiCurve negated() const;

  // Ellipses (zero values for other kinds).
  GkiVector centre() const;
  GkiVector normal() const;
  // Along the major axis, of the major radius' length.
  GkiVector majorAxis() const;
  double radiusRatio() const;
  // The parameter in [0, 2 pi) of a point on the ellipse; false when the point lies off
  // it by more than the resolution (relative to the curve's size) or the curve is no ellipse.
  bool parameterOf(const GkiVector& point, double& t) const;

  // B-splines. limitTo makes this curve the piece between t0 and t1 (in either order),
  // cut at the curve's ends when it reaches past them; kModelerFailure, leaving the
  // curve unchanged, for another kind or when no piece of length remains.
  GkiStatus limitTo(double t0, double t1);
  int degree() const;
  bool isRational() const;
  std::vector<GkiVector> controlPoints() const;
  // One per control point for a rational curve, none otherwise.
  std::vector<double> weights() const;
  // The flat knot vector: each knot repeated by its multiplicity.
  std::vector<double> knots() const;

  const std::shared_ptr<const Geometry>& geometry() const { return m_geometry; }

private:
  std::shared_ptr<const Geometry> m_geometry;
};
