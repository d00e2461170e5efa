// OxDbCurve.cpp — end points and orthogonal projection of curve entities.
#include "ox/OxDbCurve.h"

#include <cmath>
#include <numbers>

#include "ox/OxDbEllipse.h"
#include "ox/OxDbLine.h"
#include "ox/OxDbPlanIntersect.h"
#include "ox/OxGeArbitraryAxis.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGeEllipArc3d.h"
#include "ox/OxGePlane.h"
#include "ox/OxRxClass.h"

// Answers the questions that curve entities share, working from the geometry that geCurve
// supplies. Arc and circle classes use the angle helpers to measure from the arbitrary axis, and
// projectConic turns a tilted conic into an ellipse or, seen edge-on, a line. Extents come from
// sampled points, and intersections are passed on to OxDbPlanIntersect.
OX_DEFINE_MEMBERS(OxDbCurve, OxDbEntity)

namespace {

// Projected axes shorter than this leave a segment, and a segment shorter than this nothing.
constexpr double kLengthTolerance = 1e-10;

}  // namespace

OxGePoint3d OxDbCurve::startPoint() const { return geCurve().evalPoint(geCurve().interval().lowerBound()); }

OxGePoint3d OxDbCurve::endPoint() const { return geCurve().evalPoint(geCurve().interval().upperBound()); }

OxGeCircArc3d OxDbCurve::arcFromArbitraryAxis(const OxGePoint3d& center, const OxGeVector3d& normal, double radius,
                                              double startAngle, double endAngle) {
  return OxGeCircArc3d(center, normal, OxGeArbitraryAxis::xAxisOf(normal), radius, startAngle, endAngle);
}

void OxDbCurve::keepArbitraryAxis(OxGeCircArc3d& arc) {
  const OxGeVector3d reference = OxGeArbitraryAxis::xAxisOf(arc.normal());
  if (reference.isZeroLength()) return;
  // The arc's own reference lies this far on from the arbitrary axis.
  const double offset = reference.angleTo(arc.refVec(), arc.normal());
  // Adding the offset to both angles leaves the points where they were: if the old reference lay
  // 30 degrees on, an arc from 0 to 90 becomes one from 30 to 120.
  arc = OxGeCircArc3d(arc.center(), arc.normal(), reference, arc.radius(), arc.startAng() + offset,
                      arc.endAng() + offset);
}

double OxDbCurve::normalizedAngle(double angle) {
  const double turn = 2.0 * std::numbers::pi;
  double a = std::fmod(angle, turn);
  if (a < 0.0) a += turn;
  // fmod keeps the sign, so -pi/2 becomes 3 pi/2 above. A tiny negative angle can round up to a
  // full turn when the turn is added, and that becomes 0 to stay in the half-open range.
  return a >= turn ? 0.0 : a;
}

void OxDbCurve::copyPropertiesTo(OxDbCurve& other) const {
  if (!layerId().isNull()) other.setLayer(layerId());
  other.setColorIndex(colorIndex());
}

Oxad::ErrorStatus OxDbCurve::projectConic(const OxGePoint3d& centre, const OxGeVector3d& a, const OxGeVector3d& b,
                                          const OxGeVector3d& normal, double start, double end, bool closed,
                                          const OxGePlane& plane, std::unique_ptr<OxDbCurve>& projected) const {
  if (!plane.isValid()) return Oxad::eInvalidInput;
  const OxGeVector3d n = plane.normal();
  const auto flat = [&](const OxGeVector3d& v) { return v - n * v.dotProduct(n); };
  const OxGePoint3d c = plane.closestPointTo(centre);
  OxGeVector3d major = flat(a);
  OxGeVector3d minor = flat(b);
  if (closed) {
    start = 0.0;
    end = 2.0 * std::numbers::pi;
  }
  // This is the cosine between the two planes' normals, without its sign: 1 for parallel planes
  // and 0 for a conic seen edge-on.
  const double seen = std::fabs(normal.normal().dotProduct(n));
  if (seen <= OxGeContext::gTol.equalVector() || minor.crossProduct(major).length() <= kLengthTolerance * kLengthTolerance) {
    // Edge-on: the points c + cos t·major + sin t·minor all lie on one line through c.
    const OxGeVector3d u = (major.length() >= minor.length() ? major : minor).normal();
    const double p = major.dotProduct(u);
    const double q = minor.dotProduct(u);
    const auto along = [&](double t) { return p * std::cos(t) + q * std::sin(t); };
    double low = std::min(along(start), along(end));
    double high = std::max(along(start), along(end));
    // The extremes of p cos t + q sin t lie at atan2(q, p) and half a turn on.
    const double peak = std::atan2(q, p);
    // The peak lies from -pi to pi, so these steps reach each extreme between 0 and 2 pi. For a
    // closed conic with p = 5 and q = 0 both ends give 5, and the step to t = pi supplies the low
    // of -5.
    for (int k = -2; k <= 3; ++k) {
      const double t = peak + k * std::numbers::pi;
      if (t > start && t < end) {
        low = std::min(low, along(t));
        high = std::max(high, along(t));
      }
    }
    if (high - low <= kLengthTolerance) return Oxad::eDegenerateGeometry;
    auto line = std::make_unique<OxDbLine>(c + u * low, c + u * high);
    copyPropertiesTo(*line);
    projected = std::move(line);
    return Oxad::eOk;
  }
  // The ends are taken from the original axes a and b, because the principal axes found below
  // shift the parameter; paramOf then finds the new parameters from these points.
  const OxGePoint3d startPt = plane.closestPointTo(centre + a * std::cos(start) + b * std::sin(start));
  const OxGePoint3d endPt = plane.closestPointTo(centre + a * std::cos(end) + b * std::sin(end));
  // The parameter keeps its turning sense: the new normal faces the old one's way.
  const OxGeVector3d newNormal = normal.dotProduct(n) < 0.0 ? -n : n;
  // Two perpendicular axes are in general no longer perpendicular once flattened, so they are
  // replaced by the true major and minor axes of the projected ellipse.
  OxGeEllipArc3d::principalAxes(newNormal, major, minor);
  if (major.length() <= kLengthTolerance) return Oxad::eDegenerateGeometry;
  const double ratio = std::min(1.0, minor.length() / major.length());
  OxGeEllipArc3d shape(c, newNormal, major, ratio);
  // A closed conic starts and ends at one point, from which no sweep could be told, so it keeps
  // the shape's default range.
  if (!closed) shape.setAngles(shape.paramOf(startPt), shape.paramOf(endPt));
  auto ellipse = std::make_unique<OxDbEllipse>();
  if (const Oxad::ErrorStatus es = ellipse->set(shape); es != Oxad::eOk) return es;
  copyPropertiesTo(*ellipse);
  projected = std::move(ellipse);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbCurve::intersectWith(const OxDbEntity* other, OxDb::Intersect type,
                                           std::vector<OxGePoint3d>& points) const {
  return OxDbPlanIntersect::intersectWith(*this, other, type, points);
}

Oxad::ErrorStatus OxDbCurve::getGeomExtents(OxGeExtents3d& extents) const {
  // 129 points make 128 steps, so a whole circle has 32 steps to the quarter and its quadrant
  // points are among the samples.
  constexpr int kSamples = 129;
  std::vector<OxGePoint3d> points;
  if (!geCurve().getSamplePoints(kSamples, points) || points.empty()) return Oxad::eInvalidExtents;
  OxGeExtents3d box;
  for (const OxGePoint3d& point : points) box.addPoint(point);
  extents = box;
  return Oxad::eOk;
}
