// PnImpPipeMeasures.cpp — a pipe's lengths, slope, flow direction, directions, points and intersections.
#include <cmath>

#include "ox/OxDbArc.h"
#include "ox/OxDbLine.h"
#include "ox/OxDbPolyline.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGeLineSeg2d.h"
#include "ox/OxGeLine3d.h"
#include "ox/OxGeLineSeg3d.h"
#include "ox/OxGePolyline3d.h"
#include "ox/OxGeTol.h"
#include "ox/OxDbFullSubentPath.h"
#include "pipe/PnImpPipe.h"
#include "pnv/PnGeUtils.h"

namespace {

// Read from the global tolerance at each call, so a change to it takes effect at once, unlike the
// fixed end tolerance below.
double tol() { return OxGeContext::gTol.equalPoint(); }

// The ends count as met at this plan distance, so a point read back from a drawing finds
// the end exactly.
constexpr double kEndTolerance = 1e-8;

OxGePoint2d plan(const OxGePoint3d& point) { return point.convert2d(); }

// Chooses between the arc and the chord formulas of the methods below. On false the arc must not
// be used: the pipe is straight, or its arc is not valid, and the length, point and extents
// methods then treat it as the chord between its ends.
bool planArc(const PnImpPipe& pipe, OxGeCircArc2d& arc) {
  if (pipe.geometry().isStraight()) return false;
  pipe.getCircArc2d(arc);
  return arc.isValid();
}

// The plan arc's fraction at a plan point of it (0 at the pipe's start, 1 at its end); the
// arc runs from the pipe's start to its end.
double arcFraction(const OxGeCircArc2d& arc, const OxGePoint2d& point) {
  // With angles from 0.5 to 2.5, a point at 1.0 gives (1.0 - 0.5) / 2.0 = 0.25. An arc without a
  // span gives 0 instead of dividing by zero.
  const double span = arc.endAng() - arc.startAng();
  return span > 0.0 ? (arc.paramOf(point) - arc.startAng()) / span : 0.0;
}

}  // namespace

Oxad::ErrorStatus PnImpPipe::getPlanLength(double& length) const {
  OxGeCircArc2d arc;
  length = planArc(*this, arc) ? arc.length() : geometry().getChordLength2d();
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpPipe::get3dLength(double& length) const {
  OxGeCircArc2d arc;
  if (!planArc(*this, arc)) {
    length = getStartPoint().distanceTo(getEndPoint());
    return Oxad::eOk;
  }
  const double theta = arc.endAng() - arc.startAng();
  const double rise = getEndPoint().z - getStartPoint().z;
  // A curved pipe climbs evenly along its arc, so unrolling it gives a right triangle with the
  // plan arc length and the rise as its legs: an angle of 2 at radius 15 is 30 in plan, and with a
  // rise of 40 the length is 50.
  length = std::hypot(theta * arc.radius(), rise);
  return Oxad::eOk;
}

// A pipe without an arc answers with radius 0.0 and eOk, whereas getArcCenter reports
// eInvalidInput for it, so callers can use the zero as the sign of a straight pipe.
Oxad::ErrorStatus PnImpPipe::getArcRadius(double& radius) const {
  OxGeCircArc2d arc;
  radius = planArc(*this, arc) ? arc.radius() : 0.0;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpPipe::getArcCenter(OxGePoint2d& center) const {
  OxGeCircArc2d arc;
  if (!planArc(*this, arc)) return Oxad::eInvalidInput;
  center = arc.center();
  return Oxad::eOk;
}

// Stored values up to kFlowEndToStart are themselves directions and are returned as they are.
// Larger ones are resolved from the end elevations: a start at 12 and an end at 10 flow start to
// end, and ends level within tolerance give kFlowNone.
int PnImpPipe::getFlowDirection() const {
  if (m_flowDirectionMethod <= kFlowEndToStart) return static_cast<int>(m_flowDirectionMethod);
  const double start = getStartPoint().z;
  const double end = getEndPoint().z;
  if (PnGeUtils::fuzzyEq(end - start, 0.0, tol())) return kFlowNone;
  return start > end ? kFlowStartToEnd : kFlowEndToStart;
}

// Measured along the flow, so a fall in that direction is positive. When there is no flow
// direction, the start-to-end slope is used.
bool PnImpPipe::getSlope(double& slope) const {
  return getFlowDirection() == kFlowEndToStart ? getEndToStartSlope(slope) : getStartToEndSlope(slope);
}

bool PnImpPipe::getStartToEndSlope(double& slope) const {
  double length = 0.0;
  getPlanLength(length);
  // Rise over plan length, not over the length in space: from 12 down to 10 over 100 gives 0.02,
  // and getEndToStartSlope gives -0.02. For a vertical pipe slope is not written although the
  // method returns true, so the caller must set it beforehand.
  if (std::fabs(length) > tol()) slope = (getStartPoint().z - getEndPoint().z) / length;
  return true;
}

bool PnImpPipe::getEndToStartSlope(double& slope) const {
  double length = 0.0;
  getPlanLength(length);
  if (std::fabs(length) > tol()) slope = (getEndPoint().z - getStartPoint().z) / length;
  return true;
}

// The angle is in plan and in radians, from -pi to pi; the pipe's fall does not affect it. A
// straight vertical pipe has no plan direction and gets 0.
bool PnImpPipe::getStartDirection(double& angle) const {
  OxGeVector3d direction;
  getDirectionAt(0.0, direction);
  angle = std::atan2(direction.y, direction.x);
  return true;
}

// The direction still runs from start to end here, so it points out of the pipe's end and not back
// into it.
bool PnImpPipe::getEndDirection(double& angle) const {
  OxGeVector3d direction;
  getDirectionAt(1.0, direction);
  angle = std::atan2(direction.y, direction.x);
  return true;
}

// The rise per unit of arc length, as for a straight pipe: a falling pipe points downhill.
Oxad::ErrorStatus PnImpPipe::getDirectionAt(double t, OxGeVector3d& direction) const {
  OxGeCircArc2d arc;
  // The comma expression fills the arc before its validity is tested, and only for a curved pipe.
  // In the straight case t plays no part, as the direction is the same everywhere.
  if (getEntityType() != kCurvedPipe || (getCircArc2d(arc), !arc.isValid())) {
    direction = getEndPoint() - getStartPoint();
    if (!direction.isZeroLength()) direction.normalize();
    return Oxad::eOk;
  }
  const double lo = arc.startAng();
  // t is clamped, so values outside 0 to 1 give the direction at the nearer end. With angles from
  // 0.4 to 2.4, t = 0.25 evaluates the arc at 0.9.
  const OxGePoint2d at = arc.evalPoint(lo + (arc.endAng() - lo) * std::clamp(t, 0.0, 1.0));
  const OxGeVector2d radial = at - arc.center();
  OxGeVector2d tangent(0.0, 0.0);
  if (!radial.isZeroLength()) {
    // Turning the radius a quarter turn counterclockwise gives the tangent, (1, 0) becoming (0,
    // 1); a clockwise arc is travelled the other way, hence the change of sign.
    tangent = OxGeVector2d(-radial.y, radial.x).normal();
    if (arc.isClockWise()) tangent = -tangent;
  }
  const double length = arc.length();
  const double rise = length > 0.0 ? (getEndPoint().z - getStartPoint().z) / length : 0.0;
  // The plan part has length 1, so the rise per unit of arc can stand directly as z: a fall of 2
  // along an arc of 40 gives -0.05 before normalising.
  direction = OxGeVector3d(tangent.x, tangent.y, rise);
  if (!direction.isZeroLength()) direction.normalize();
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpPipe::getPointAtPlanPoint(const OxGePoint2d& planPoint, OxGePoint3d& point) const {
  const OxGePoint3d& start = getStartPoint();
  const OxGePoint3d& end = getEndPoint();
  // The ends are tested before the on-curve checks, so a point within the end tolerance returns
  // the stored end itself and not an interpolated one. The ends of a vertical pipe coincide in
  // plan, and the start wins.
  if (PnGeUtils::fuzzyEq(planPoint, plan(start), kEndTolerance)) {
    point = start;
    return Oxad::eOk;
  }
  if (PnGeUtils::fuzzyEq(planPoint, plan(end), kEndTolerance)) {
    point = end;
    return Oxad::eOk;
  }
  OxGeCircArc2d arc;
  if (planArc(*this, arc)) {
    if (!arc.isOn(planPoint)) return Oxad::eInvalidInput;
    const double f = arcFraction(arc, planPoint);
    // Elevation is interpolated along the arc: from 10 to 14 at a fraction of 0.25 it is 0.75 * 10
    // + 0.25 * 14 = 11.
    point = OxGePoint3d(planPoint, (1.0 - f) * start.z + f * end.z);
    return Oxad::eOk;
  }
  const OxGeLineSeg2d chord(plan(start), plan(end));
  if (!chord.isOn(planPoint)) return Oxad::eInvalidInput;
  point = start + (end - start) * chord.paramOf(planPoint);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpPipe::getParamAtPoint(const OxGePoint3d& point, double& param) const {
  const OxGePoint3d& start = getStartPoint();
  const OxGePoint3d& end = getEndPoint();
  // The end tests look at the plan position only, so a point directly above or below an end still
  // gets exactly 0 or 1.
  if (PnGeUtils::fuzzyEq(plan(point), plan(start), kEndTolerance)) {
    param = 0.0;
    return Oxad::eOk;
  }
  if (PnGeUtils::fuzzyEq(plan(point), plan(end), kEndTolerance)) {
    param = 1.0;
    return Oxad::eOk;
  }
  OxGeCircArc2d arc;
  if (planArc(*this, arc)) {
    // On a curved pipe the point's elevation is ignored; the straight case below needs the point
    // to lie on the line in space.
    if (!arc.isOn(plan(point))) return Oxad::eInvalidInput;
    param = arcFraction(arc, plan(point));
    return Oxad::eOk;
  }
  const OxGeLineSeg3d chord(start, end);
  // Tested against the endless line and not the segment, so a point on the line beyond an end is
  // not turned away.
  if (!OxGeLine3d(start, end - start).isOn(point)) return Oxad::eInvalidInput;
  param = chord.paramOf(point);
  return Oxad::eOk;
}

// Closest in plan, not in space: the elevation of the given point is ignored, and the result takes
// its own from the pipe at that plan position.
bool PnImpPipe::getClosestPointTo(const OxGePoint3d& point, OxGePoint3d& closest) const {
  const OxGePoint3d& start = getStartPoint();
  const OxGePoint3d& end = getEndPoint();
  OxGeCircArc2d arc;
  if (planArc(*this, arc)) {
    const OxGePoint2d inPlan = arc.closestPointTo(plan(point));
    double f = 0.0;
    // An elevation of 0.0 does no harm, since the curved case compares plan positions only. Should
    // the lookup fail, f stays 0 and the point gets the start's elevation.
    getParamAtPoint(OxGePoint3d(inPlan, 0.0), f);
    closest = OxGePoint3d(inPlan, (end.z - start.z) * f + start.z);
    return true;
  }
  const OxGeLineSeg2d chord(plan(start), plan(end));
  const double s = chord.paramOf(plan(point));
  // Beyond either end the result is that end: a parameter of 1.3 gives the end point, -0.2 the
  // start.
  if (s > 1.0) closest = end;
  else if (s < 0.0) closest = start;
  else closest = start + (end - start) * s;
  return true;
}

Oxad::ErrorStatus PnImpPipe::getPlanExtents(OxGeExtents3d& extents) const {
  OxGeCircArc2d arc;
  extents = OxGeExtents3d();
  if (planArc(*this, arc)) {
    // The arc can reach past both of its ends, so the ends alone would not do: a half circle from
    // (-5, 0) to (5, 0) also extends 5 to one side.
    const OxGeExtents2d box = arc.boundingBox();
    extents.addPoint(OxGePoint3d(box.minPoint(), 0.0));
    extents.addPoint(OxGePoint3d(box.maxPoint(), 0.0));
    return Oxad::eOk;
  }
  extents.addPoint(OxGePoint3d(plan(getStartPoint()), 0.0));
  extents.addPoint(OxGePoint3d(plan(getEndPoint()), 0.0));
  return Oxad::eOk;
}

// Adds to the extents passed in without clearing them, so a caller can gather several pipes;
// getPlanExtents starts afresh. Heights come from the two end points, without the size of the
// cross-section.
void PnImpPipe::getPipeExtents(OxGeExtents3d& extents) const {
  // This local hides the plan() helper for the rest of the method.
  OxGeExtents3d plan;
  getPlanExtents(plan);
  const double low = std::min(getStartPoint().z, getEndPoint().z);
  const double high = std::max(getStartPoint().z, getEndPoint().z);
  extents.addPoint(OxGePoint3d(plan.minPoint().x, plan.minPoint().y, low));
  extents.addPoint(OxGePoint3d(plan.maxPoint().x, plan.maxPoint().y, high));
}

// Gives plan points the pipe's elevation and appends them in their order. Points that are not on
// the pipe in plan are dropped silently, so fewer may be added than were passed in.
void PnImpPipe::appendLifted(const std::vector<OxGePoint3d>& planPoints, std::vector<OxGePoint3d>& points) const {
  for (const OxGePoint3d& planPoint : planPoints) {
    OxGePoint3d lifted;
    if (getPointAtPlanPoint(plan(planPoint), lifted) == Oxad::eOk) points.push_back(lifted);
  }
}

// Only edges have a curve; other subentity types give null. A straight pipe returns its line with
// true elevations, while a curved one shares the arc used for plan intersections. The caller owns
// the result.
std::unique_ptr<OxDbCurve> PnImpPipe::getSubentityCurve(const OxDbFullSubentPath& path) const {
  if (path.subentId().type() != OxDb::kEdgeSubentType) return nullptr;
  if (geometry().isStraight()) return std::make_unique<OxDbLine>(getStartPoint(), getEndPoint());
  return makePlanEntity();
}

// The line is flattened to elevation 0 so that intersections are found in plan whatever the pipe's
// slope. The result is null when no arc can be made, which callers must check.
std::unique_ptr<OxDbCurve> PnImpPipe::makePlanEntity() const {
  if (geometry().isStraight())
    return std::make_unique<OxDbLine>(OxGePoint3d(plan(getStartPoint()), 0.0), OxGePoint3d(plan(getEndPoint()), 0.0));
  auto arc = std::make_unique<OxDbArc>();
  if (getArc(*arc) != Oxad::eOk) return nullptr;
  return arc;
}

// The points stay as the plan curve yields them, without the pipe's elevations; intersectWith3d is
// the variant that lifts them.
Oxad::ErrorStatus PnImpPipe::intersectWith(const OxDbEntity* entity, OxDb::Intersect type,
                                           std::vector<OxGePoint3d>& points) const {
  if (entity == nullptr) return Oxad::eInvalidInput;
  const std::unique_ptr<OxDbCurve> own = makePlanEntity();
  if (own == nullptr) return Oxad::eInvalidInput;
  // The arc is never extended: its circle is no part of the pipe.
  return own->intersectWith(entity, geometry().isStraight() ? type : OxDb::kOnBothOperands, points);
}

Oxad::ErrorStatus PnImpPipe::intersectWith3d(const OxDbEntity* entity, OxDb::Intersect type,
                                             std::vector<OxGePoint3d>& points) const {
  if (entity == nullptr) return Oxad::eInvalidInput;
  const std::unique_ptr<OxDbCurve> own = makePlanEntity();
  if (own == nullptr) return Oxad::eInvalidInput;
  std::vector<OxGePoint3d> found;
  const Oxad::ErrorStatus es = own->intersectWith(entity, type, found);
  // Lifting also filters: a hit on an extension beyond the pipe's ends is not on the pipe and is
  // dropped. The status is that of the intersection alone, so eOk can come with no points added.
  appendLifted(found, points);
  return es;
}

Oxad::ErrorStatus PnImpPipe::intersectWithPolyline(const OxDbPolyline& polyline, std::vector<OxGePoint3d>& points) const {
  const std::unique_ptr<OxDbCurve> own = makePlanEntity();
  if (own == nullptr) return Oxad::eInvalidInput;
  std::vector<OxGePoint3d> found;
  const Oxad::ErrorStatus es = polyline.intersectWith(own.get(), OxDb::kOnBothOperands, found);
  if (found.empty() && polyline.numVerts() > 0) {
    // A polyline along the pipe meets it nowhere: its middle stands for the crossing.
    OxGePoint2d first;
    OxGePoint2d last;
    polyline.getPointAt(0, first);
    polyline.getPointAt(polyline.numVerts() - 1, last);
    OxGeExtents3d box;
    getPipeExtents(box);
    // For a straight pipe this is its midpoint: ends at (0, 0) and (10, 4) give (5, 2), which lies
    // on the chord and so passes the lifting below.
    const OxGePoint3d middle(plan(box.center()), 0.0);
    if (geometry().isStraight()) {
      const OxGeVector2d along = plan(getEndPoint()) - plan(getStartPoint());
      if ((last - first).isParallelTo(along)) found.push_back(middle);
    } else {
      OxGeCircArc2d own2d;
      OxGeCircArc2d first2d;
      getCircArc2d(own2d);
      if (polyline.getArcSegAt(0, first2d) == Oxad::eOk && PnGeUtils::fuzzyEq(first2d.center(), own2d.center(), tol()))
        found.push_back(middle);
    }
  }
  appendLifted(found, points);
  return es;
}

Oxad::ErrorStatus PnImpPipe::intersectWithRay(const OxGePoint2d& origin, const OxGeVector2d& direction,
                                              OxGePoint3d& point) const {
  if (direction.isZeroLength()) return Oxad::eInvalidInput;
  const OxDbLine line(OxGePoint3d(origin, 0.0), OxGePoint3d(origin + direction.normal(), 0.0));
  const std::unique_ptr<OxDbCurve> own = makePlanEntity();
  if (own == nullptr) return Oxad::eInvalidInput;
  std::vector<OxGePoint3d> found;
  // Only the unit-long line is extended, not the pipe, so the hit has to lie on the pipe itself
  // while the origin may be at any distance from it.
  line.intersectWith(own.get(), OxDb::kExtendThis, found);
  if (found.empty()) return Oxad::eInvalidInput;
  // One point is returned even when the line crosses an arc twice: the first the intersection
  // lists, with no comparison of distances.
  return getPointAtPlanPoint(plan(found.front()), point);
}

Oxad::ErrorStatus PnImpPipe::getSamplePoints(OxGePolyline3d& polyline, int sectionKind) const {
  OxGeCircArc2d arc;
  // There is no chord branch here as in the other measures, so the pipe must have an arc.
  getCircArc2d(arc);
  if (sectionKind != kCentrelineSection) {
    double offset = 0.0;
    getSectionElevationOffset(sectionKind, OxGeVector3d::kZAxis, offset);
    arc.setRadius(arc.radius() + offset);
  }
  std::vector<OxGePoint2d> samples;
  arc.getSamplePoints(kArcSamples, samples);
  const double start = getStartPoint().z;
  // An empty sample list divides by 1 instead of 0; the polyline then simply gets no points.
  const double step = (getEndPoint().z - start) / static_cast<double>(samples.size() ? samples.size() : 1);
  std::vector<OxGePoint3d> points;
  points.reserve(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) points.emplace_back(samples[i], start + static_cast<double>(i) * step);
  polyline.setPoints(std::move(points));
  return Oxad::eOk;
}
