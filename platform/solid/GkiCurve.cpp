// GkiCurve.cpp — modeler curves on OpenCASCADE: making, evaluating, negating, limiting and reading them.
#include "solid/GkiCurve.h"

#include <ElCLib.hxx>
#include <GeomConvert.hxx>
#include <GeomConvert_ApproxCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_OffsetCurve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <gp_Ax2.hxx>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "solid/GkiCurveGeometry.h"
#include "solid/GkiGuard.h"

namespace {

// Wraps OpenCASCADE curves as shared, immutable values of three kinds. The makers and gkiCurveOf
// end in curveOf, which stores the handle; the readers go back through conicOf or splineOf, whose
// null result for another kind turns into zeros, empty lists or a failure. Trimmed curves are
// reduced to their basis and other types become B-splines on the way in, so readers need only tell
// lines, conics and B-splines apart. A stored curve is not edited: negated builds a new one, and
// limitTo cuts a copy and swaps the pointer.
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Offset curves have no exact B-spline form: they are approximated to this distance.
constexpr double kApproximationTolerance = 1e-7;
// Ceilings for that approximation: at most 100 segments, of degree 8 or lower.
constexpr int kApproximationSegments = 100;
constexpr int kApproximationDegree = 8;

gp_Pnt pnt(const GkiVector& v) { return gp_Pnt(v.x, v.y, v.z); }
gp_Vec vec(const GkiVector& v) { return gp_Vec(v.x, v.y, v.z); }
GkiVector vectorOf(const gp_XYZ& p) { return {p.X(), p.Y(), p.Z()}; }

// Stores the handle without looking at its type, so callers must pass a line, circle, ellipse or
// B-spline. A parabola, for instance, would be reported as an ellipse by kind() and break the
// casts in majorAxis().
GkiCurve curveOf(const Handle(Geom_Curve)& curve) {
  if (curve.IsNull()) return GkiCurve();
  return GkiCurve(std::make_shared<const GkiCurve::Geometry>(GkiCurve::Geometry{curve}));
}

// Null for a null curve and, through the failed DownCast, for a line or B-spline. Geom_Conic also
// covers parabolas and hyperbolas, but Geometry holds neither, so a conic that is no circle can be
// taken as an ellipse.
Handle(Geom_Conic) conicOf(const GkiCurve& curve) {
  return curve.isNull() ? Handle(Geom_Conic)() : Handle(Geom_Conic)::DownCast(curve.geometry()->curve);
}

Handle(Geom_BSplineCurve) splineOf(const GkiCurve& curve) {
  return curve.isNull() ? Handle(Geom_BSplineCurve)() : Handle(Geom_BSplineCurve)::DownCast(curve.geometry()->curve);
}

// A B-spline from flat knots: the modeler keeps distinct knots with multiplicities.
Handle(Geom_BSplineCurve) splineFrom(int degree, const TColgp_Array1OfPnt& poles, const TColStd_Array1OfReal* weights,
                                     const std::vector<double>& flatKnots, bool periodic) {
  std::vector<double> distinct;
  std::vector<int> multiplicities;
  for (double k : flatKnots) {
    // Each knot is compared with the last distinct one, and the first value of a group stands for
    // the whole group. Flat knots 0, 0, 0, 1, 2, 2, 2 give 0, 1, 2 with multiplicities 3, 1, 3.
    // This relies on sorted input: equal knots that are not neighbours would become separate
    // entries.
    if (!distinct.empty() && std::fabs(k - distinct.back()) <= Precision::PConfusion()) {
      ++multiplicities.back();
    } else {
      distinct.push_back(k);
      multiplicities.push_back(1);
    }
  }
  // Both arrays count from 1, so entry i of the vectors goes to i + 1.
  TColStd_Array1OfReal knots(1, static_cast<int>(distinct.size()));
  TColStd_Array1OfInteger mults(1, static_cast<int>(distinct.size()));
  for (std::size_t i = 0; i < distinct.size(); ++i) {
    knots(static_cast<int>(i) + 1) = distinct[i];
    mults(static_cast<int>(i) + 1) = multiplicities[i];
  }
  if (weights != nullptr) return new Geom_BSplineCurve(poles, *weights, knots, mults, degree, periodic);
  return new Geom_BSplineCurve(poles, knots, mults, degree, periodic);
}

}  // namespace

GkiCurve gkiCurveOf(const Handle(Geom_Curve)& given, double& first, double& last) {
  Handle(Geom_Curve) curve = given;
  // A loop, since the basis is itself tested again for being trimmed. The basis keeps the trimmed
  // curve's parameters, so first and last stay valid.
  while (!curve.IsNull() && curve->IsKind(STANDARD_TYPE(Geom_TrimmedCurve)))
    curve = Handle(Geom_TrimmedCurve)::DownCast(curve)->BasisCurve();
  if (curve.IsNull()) return GkiCurve();
  if (curve->IsKind(STANDARD_TYPE(Geom_Line)) || curve->IsKind(STANDARD_TYPE(Geom_Circle)) ||
      curve->IsKind(STANDARD_TYPE(Geom_Ellipse)) || curve->IsKind(STANDARD_TYPE(Geom_BSplineCurve)))
    return curveOf(curve);
  // Another type: the B-spline of the piece in use, with its own parameters.
  Handle(Geom_Curve) piece = new Geom_TrimmedCurve(curve, first, last);
  Handle(Geom_BSplineCurve) spline;
  if (curve->IsKind(STANDARD_TYPE(Geom_OffsetCurve))) {
    GeomConvert_ApproxCurve approximation(piece, kApproximationTolerance, GeomAbs_C2, kApproximationSegments,
                                          kApproximationDegree);
    if (approximation.HasResult()) spline = approximation.Curve();
  } else {
    spline = GeomConvert::CurveToBSplineCurve(piece);
  }
  if (spline.IsNull()) return GkiCurve();
  // The conversion may number its parameters differently, so the caller's range is replaced to
  // match the curve returned. The kinds kept as they are leave it alone.
  first = spline->FirstParameter();
  last = spline->LastParameter();
  return curveOf(spline);
}

GkiCurve GkiCurve::line(const GkiVector& point, const GkiVector& direction) {
  // gp_Dir raises an exception for a vector this short, so it is turned away first. The length of
  // a longer one is dropped: with direction (0, 0, 5), t = 2 lies 2 units from the point, not 10.
  if (vec(direction).Magnitude() <= gp::Resolution()) return GkiCurve();
  return gkiGuarded(GkiCurve(), [&] { return curveOf(new Geom_Line(pnt(point), gp_Dir(vec(direction)))); });
}

GkiCurve GkiCurve::ellipse(const GkiVector& centre, const GkiVector& normal, const GkiVector& majorAxis,
                           double radiusRatio) {
  // Written as a negated range test so that a NaN ratio is refused too.
  if (!(radiusRatio >= 0.0 && radiusRatio <= 1.0)) return GkiCurve();
  return gkiGuarded(GkiCurve(), [&]() -> GkiCurve {
    const gp_Vec n = vec(normal);
    const gp_Vec a = vec(majorAxis);
    if (n.Magnitude() <= gp::Resolution()) return GkiCurve();
    // The major axis within the ellipse's plane: its length there is the major radius.
    const gp_Vec inPlane = a - n.Normalized() * a.Dot(n.Normalized());
    // With normal (0, 0, 1) and majorAxis (3, 0, 4), the part along the normal is 4, inPlane is
    // (3, 0, 0) and the major radius is 3, not 5. A ratio of 0.5 then gives a minor radius of 1.5.
    const double major = inPlane.Magnitude();
    if (major <= gp::Resolution()) return GkiCurve();
    const gp_Ax2 frame(pnt(centre), gp_Dir(n), gp_Dir(inPlane));
    // Only an exact 1 makes a circle; a ratio just below it stays an ellipse. kind() reports both
    // as kEllipse.
    if (radiusRatio == 1.0) return curveOf(new Geom_Circle(frame, major));
    return curveOf(new Geom_Ellipse(frame, major, major * radiusRatio));
  });
}

GkiCurve GkiCurve::spline(int degree, bool rational, const std::vector<GkiVector>& controlPoints,
                          const std::vector<double>& weights, const std::vector<double>& knots) {
  const std::size_t n = controlPoints.size();
  // Degree 3 needs at least 4 control points, and 4 of them need exactly 8 knots. The degree is
  // tested first because the casts to an unsigned type would turn a negative one into a huge
  // number.
  if (degree < 1 || n < static_cast<std::size_t>(degree) + 1 || knots.size() != n + static_cast<std::size_t>(degree) + 1) return GkiCurve();
  if (rational && weights.size() != n) return GkiCurve();
  // splineFrom merges only neighbouring equal knots, so unsorted ones must not reach it.
  if (!std::is_sorted(knots.begin(), knots.end())) return GkiCurve();
  return gkiGuarded(GkiCurve(), [&] {
    TColgp_Array1OfPnt poles(1, static_cast<int>(n));
    TColStd_Array1OfReal w(1, static_cast<int>(n));
    for (std::size_t i = 0; i < n; ++i) {
      poles(static_cast<int>(i) + 1) = pnt(controlPoints[i]);
      w(static_cast<int>(i) + 1) = rational ? weights[i] : 1.0;
    }
    return curveOf(splineFrom(degree, poles, rational ? &w : nullptr, knots, false));
  });
}

double GkiCurve::resolution() { return Precision::Confusion(); }

GkiCurve::Kind GkiCurve::kind() const {
  if (isNull()) return Kind::kNone;
  const Handle(Geom_Curve)& curve = m_geometry->curve;
  if (curve->IsKind(STANDARD_TYPE(Geom_Line))) return Kind::kLine;
  if (curve->IsKind(STANDARD_TYPE(Geom_Conic))) return Kind::kEllipse;
  return Kind::kSpline;
}

bool GkiCurve::range(double& low, double& high) const {
  if (isNull()) return false;
  // A line has no ends, and the modeler reports very large finite numbers for it instead of IEEE
  // infinities.
  low = m_geometry->curve->FirstParameter();
  high = m_geometry->curve->LastParameter();
  if (low > high) std::swap(low, high);
  return true;
}

GkiVector GkiCurve::point(double t) const {
  if (isNull()) return {};
  return gkiGuarded(GkiVector{}, [&] { return vectorOf(m_geometry->curve->Value(t).XYZ()); });
}

// The result is a new curve, so copies sharing this one are unaffected. For a conic the normal
// flips while the major axis stays, which is what makes the same points run the other way.
GkiCurve GkiCurve::negated() const {
  if (isNull()) return GkiCurve();
  return gkiGuarded(GkiCurve(), [&]() -> GkiCurve {
    const Handle(Geom_Curve)& curve = m_geometry->curve;
    // Lines and conics reverse onto -t (conics by their period); a B-spline reverses onto
    // first + last - t, so its knots are negated instead.
    if (kind() != Kind::kSpline) return curveOf(curve->Reversed());
    const Handle(Geom_BSplineCurve) spline = splineOf(*this);
    const int n = spline->NbPoles();
    TColgp_Array1OfPnt poles(1, n);
    TColStd_Array1OfReal weights(1, n);
    for (int i = 1; i <= n; ++i) {
      poles(i) = spline->Pole(n + 1 - i);
      weights(i) = spline->Weight(n + 1 - i);
    }
    std::vector<double> flat;
    const std::vector<double> given = knots();
    // Walking backwards keeps the negated knots in non-decreasing order: 0, 0, 0, 1, 3, 3, 3
    // becomes -3, -3, -3, -1, 0, 0, 0, so the range [0, 3] turns into [-3, 0].
    for (auto it = given.rbegin(); it != given.rend(); ++it) flat.push_back(-*it);
    if (spline->IsPeriodic()) {
      // A periodic curve keeps its distinct knots with their multiplicities.
      const int nk = spline->NbKnots();
      TColStd_Array1OfReal k(1, nk);
      TColStd_Array1OfInteger m(1, nk);
      for (int i = 1; i <= nk; ++i) {
        k(i) = -spline->Knot(nk + 1 - i);
        m(i) = spline->Multiplicity(nk + 1 - i);
      }
      if (spline->IsRational())
        return curveOf(new Geom_BSplineCurve(poles, weights, k, m, spline->Degree(), true));
      return curveOf(new Geom_BSplineCurve(poles, k, m, spline->Degree(), true));
    }
    return curveOf(splineFrom(spline->Degree(), poles, spline->IsRational() ? &weights : nullptr, flat, false));
  });
}

GkiVector GkiCurve::centre() const {
  const Handle(Geom_Conic) conic = conicOf(*this);
  return conic.IsNull() ? GkiVector{} : vectorOf(conic->Location().XYZ());
}

GkiVector GkiCurve::normal() const {
  const Handle(Geom_Conic) conic = conicOf(*this);
  return conic.IsNull() ? GkiVector{} : vectorOf(conic->Axis().Direction().XYZ());
}

GkiVector GkiCurve::majorAxis() const {
  const Handle(Geom_Conic) conic = conicOf(*this);
  if (conic.IsNull()) return {};
  const gp_XYZ x = conic->XAxis().Direction().XYZ();
  if (const Handle(Geom_Circle) circle = Handle(Geom_Circle)::DownCast(conic); !circle.IsNull())
    return vectorOf(x * circle->Radius());
  // The cast needs no null test, because a conic stored here that is no circle is an ellipse.
  return vectorOf(x * Handle(Geom_Ellipse)::DownCast(conic)->MajorRadius());
}

double GkiCurve::radiusRatio() const {
  const Handle(Geom_Conic) conic = conicOf(*this);
  if (conic.IsNull()) return 0.0;
  if (conic->IsKind(STANDARD_TYPE(Geom_Circle))) return 1.0;
  const Handle(Geom_Ellipse) ellipse = Handle(Geom_Ellipse)::DownCast(conic);
  return ellipse->MinorRadius() / ellipse->MajorRadius();
}

bool GkiCurve::parameterOf(const GkiVector& point, double& t) const {
  const Handle(Geom_Conic) conic = conicOf(*this);
  if (conic.IsNull()) return false;
  return gkiGuarded(false, [&] {
    const gp_Pnt p = pnt(point);
    double size = 1.0;
    double found = 0.0;
    if (const Handle(Geom_Circle) circle = Handle(Geom_Circle)::DownCast(conic); !circle.IsNull()) {
      found = ElCLib::Parameter(circle->Circ(), p);
      // The tolerance grows with the radius but never drops below the resolution itself: radius 50
      // allows 50 times the resolution, radius 0.2 still allows it once.
      size = std::max(size, circle->Radius());
    } else {
      const Handle(Geom_Ellipse) ellipse = Handle(Geom_Ellipse)::DownCast(conic);
      found = ElCLib::Parameter(ellipse->Elips(), p);
      size = std::max(size, ellipse->MajorRadius());
    }
    // The modeler returns a parameter even for a point off the curve, so the point at that
    // parameter is compared with the given one. On a miss, t is left untouched.
    if (conic->Value(found).Distance(p) > resolution() * size) return false;
    // Brings the parameter into one turn, so a full 2 pi becomes 0.
    t = std::fmod(found, kTwoPi);
    if (t < 0.0) t += kTwoPi;
    return true;
  });
}

GkiStatus GkiCurve::limitTo(double t0, double t1) {
  const Handle(Geom_BSplineCurve) spline = splineOf(*this);
  if (spline.IsNull()) return GkiStatus::kModelerFailure;
  return gkiGuarded(GkiStatus::kModelerFailure, [&] {
    double low = std::min(t0, t1);
    double high = std::max(t0, t1);
    if (!spline->IsPeriodic()) {
      // The modeler cuts only within the curve: a piece reaching past an end ends there.
      low = std::max(low, spline->FirstParameter());
      high = std::min(high, spline->LastParameter());
    }
    // On a curve over [0, 10], limits 12 and 4 leave [4, 10], while 11 and 12 leave low 11 above
    // high 10 and fail here. The negated test also catches NaN limits.
    if (!(high - low > Precision::PConfusion())) return GkiStatus::kModelerFailure;
    // Segment changes the curve it is called on, and other GkiCurve copies may share this one, so
    // a copy is cut. m_geometry is replaced last, which leaves this curve as it was if the cut
    // throws.
    Handle(Geom_BSplineCurve) piece = Handle(Geom_BSplineCurve)::DownCast(spline->Copy());
    piece->Segment(low, high);
    m_geometry = std::make_shared<const Geometry>(Geometry{piece});
    return GkiStatus::kOk;
  });
}

int GkiCurve::degree() const {
  const Handle(Geom_BSplineCurve) spline = splineOf(*this);
  return spline.IsNull() ? 0 : spline->Degree();
}

bool GkiCurve::isRational() const {
  const Handle(Geom_BSplineCurve) spline = splineOf(*this);
  return !spline.IsNull() && spline->IsRational();
}

std::vector<GkiVector> GkiCurve::controlPoints() const {
  std::vector<GkiVector> points;
  const Handle(Geom_BSplineCurve) spline = splineOf(*this);
  if (spline.IsNull()) return points;
  for (int i = 1; i <= spline->NbPoles(); ++i) points.push_back(vectorOf(spline->Pole(i).XYZ()));
  return points;
}

std::vector<double> GkiCurve::weights() const {
  std::vector<double> values;
  const Handle(Geom_BSplineCurve) spline = splineOf(*this);
  if (spline.IsNull() || !spline->IsRational()) return values;
  for (int i = 1; i <= spline->NbPoles(); ++i) values.push_back(spline->Weight(i));
  return values;
}

std::vector<double> GkiCurve::knots() const {
  std::vector<double> values;
  const Handle(Geom_BSplineCurve) spline = splineOf(*this);
  if (spline.IsNull()) return values;
  // The sequence repeats each knot by its multiplicity: knots 0 and 1, each of multiplicity 3,
  // read as 0, 0, 0, 1, 1, 1.
  const TColStd_Array1OfReal& sequence = spline->KnotSequence();
  for (int i = sequence.Lower(); i <= sequence.Upper(); ++i) values.push_back(sequence(i));
  return values;
}
