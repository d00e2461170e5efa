// PnPipeBaseHelper.cpp — centreline edits, end moves and closest points on a pipe's profile path.
#include "pipe/PnPipeBaseHelper.h"

#include <algorithm>
#include <cmath>

#include "ox/OxDbArc.h"
#include "ox/OxDbLine.h"
#include "ox/OxGeCircArc3d.h"
#include "ox/OxGeLine2d.h"
#include "ox/OxGeLineSeg3d.h"
#include "ox/OxGeTol.h"
#include "pnv/PnGeUtils.h"

namespace {

// Edits a pipe's centreline and finds the nearest point on its 3D profile path. Edits go to the
// shared geometry first and then tell the owner through onGeometryChanged, so the owner sees the
// new values. A closest-point query visits the profile segments one by one, turns each into a
// line, a 3D arc or a plan arc with elevations, and keeps the nearest candidate. The direction
// picks the method: zero means true 3D distance, vertical means plan distance, and any other is
// measured across the line of sight.
double tol() { return OxGeContext::gTol.equalPoint(); }

// The halving search stops on a relative improvement below this.
constexpr double kHalvingRelativeGain = 1e-5;
// It stops after this many halvings in any case (far below the double's resolution).
constexpr int kHalvingSteps = 200;
// The sampling search spreads this many samples over the whole profile path.
constexpr int kPathSamples = 100;

// The distance of a candidate from the point: in 3D for a zero direction, else after both
// are projected onto a plane normal to the direction.
double seenDistance(const OxGePoint3d& candidate, const OxGePoint3d& point, const OxGeVector3d& direction) {
  OxGeVector3d w = candidate - point;
  if (direction.isZeroLength()) return w.length();
  const OxGeVector3d unit = direction.normal();
  // Taking away the part along the direction leaves only the offset seen across it: w = (3, 4, 12)
  // seen along Z becomes (3, 4, 0), a distance of 5.
  w -= unit * w.dotProduct(unit);
  return w.length();
}

bool isVertical(const OxGeVector3d& direction) {
  // A zero direction stands for 3D distance, so it must be ruled out before the parallel test and
  // not be taken as a plan view.
  return !direction.isZeroLength() && direction.isParallelTo(OxGeVector3d::kZAxis);
}

bool elevationAt(double lo, double hi, double a, double b, double c, double t, double& z) {
  // False means the elevation curve has no single value at t; callers then skip the point or give
  // up, and must not use z.
  return PnPipeProfileSegment::elevationOnCurve(lo, hi, a, b, c, t, z);
}

OxGePoint3d lifted(const OxGeCircArc2d& arc, double t, double z) { return OxGePoint3d(arc.evalPoint(t), z); }

}  // namespace

// --- Centreline setters. -----------------------------------------------------------------------

Oxad::ErrorStatus PnPipeBaseHelper::setLinePt1Pt2(const OxGePoint3d& start, const OxGePoint3d& end) {
  const Oxad::ErrorStatus es = m_geometry.setLinePt1Pt2(start, end);
  // The owner is told only after the geometry has accepted the edit, so a refused one causes no
  // follow-up work. The curve setters below keep the same order.
  if (es == Oxad::eOk) onGeometryChanged();
  return es;
}

Oxad::ErrorStatus PnPipeBaseHelper::setCurvePt1Pt2Dir(const OxGePoint3d& start, const OxGePoint3d& end,
                                                      const OxGeVector2d& endDirection) {
  const Oxad::ErrorStatus es = m_geometry.setCurvePt1Pt2Dir(start, end, endDirection);
  if (es == Oxad::eOk) onGeometryChanged();
  return es;
}

Oxad::ErrorStatus PnPipeBaseHelper::setCurvePt1Pt2RadiusGt180(const OxGePoint3d& start, const OxGePoint3d& end,
                                                              double r, bool greaterThan180) {
  const Oxad::ErrorStatus es = m_geometry.setCurvePt1Pt2RadiusGt180(start, end, r, greaterThan180, false);
  if (es == Oxad::eOk) onGeometryChanged();
  return es;
}

Oxad::ErrorStatus PnPipeBaseHelper::setCurvePt1DirPt2(const OxGePoint3d& start, const OxGeVector2d& startDirection,
                                                      const OxGePoint3d& end) {
  const Oxad::ErrorStatus es = m_geometry.setCurvePt1DirPt2(start, startDirection, end);
  if (es == Oxad::eOk) onGeometryChanged();
  return es;
}

Oxad::ErrorStatus PnPipeBaseHelper::setCurvePt1Pt2Bulge(const OxGePoint3d& start, const OxGePoint3d& end,
                                                        double bulge) {
  const Oxad::ErrorStatus es = m_geometry.setCurvePt1Pt2Bulge(start, end, bulge);
  if (es == Oxad::eOk) onGeometryChanged();
  return es;
}

Oxad::ErrorStatus PnPipeBaseHelper::setCurveThreePts(const OxGePoint3d& start, const OxGePoint3d& middle,
                                                     const OxGePoint3d& end) {
  const Oxad::ErrorStatus es = m_geometry.setCurveThreePts(start, middle, end);
  if (es == Oxad::eOk) onGeometryChanged();
  return es;
}

Oxad::ErrorStatus PnPipeBaseHelper::setCurvePt1CenterPt2(const OxGePoint3d& start, const OxGePoint2d& center,
                                                         const OxGePoint3d& end, bool clockwise) {
  const Oxad::ErrorStatus es = m_geometry.setCurvePt1CenterPt2(start, center, end, clockwise);
  if (es == Oxad::eOk) onGeometryChanged();
  return es;
}

// --- Plain accessors. ------------------------------------------------------------------------

bool PnPipeBaseHelper::getBulge(double& bulge) const {
  // The stored type code decides, not the shape: a pipe whose geometry is an arc still answers
  // false until its type is set to curved.
  if (m_entityType != kCurvedPipe) return false;
  bulge = m_geometry.getBulge();
  return true;
}

bool PnPipeBaseHelper::setBulge(double bulge) {
  if (m_entityType != kCurvedPipe) return false;
  m_geometry.setBulge(bulge);
  onGeometryChanged();
  return true;
}

bool PnPipeBaseHelper::setSegment(int index, const PnPipeProfileSegment& segment) {
  if (!m_geometry.setSegment(index, segment)) return false;
  // Only the segments at the two ends of the pipe concern the owner. With four segments, changes
  // to 1 and 2 are stored silently; with a single one, index 0 is both first and last.
  if (index == 0 || index == m_geometry.numSegments() - 1) onGeometryChanged();
  return true;
}

// --- Moving one end. -----------------------------------------------------------------------------

void PnPipeBaseHelper::moveEnd(const OxGePoint3d& point, bool atEnd) {
  // A straight pipe has no curvature to keep, so the end is placed directly and the other end
  // stays where it is.
  if (m_geometry.isStraight()) {
    if (atEnd) m_geometry.setEndPoint(point);
    else m_geometry.setStartPoint(point);
    onGeometryChanged();
    return;
  }
  // Copied by value on purpose: the getters return references into the geometry, which the setter
  // at the end of this method rewrites.
  const OxGePoint3d fixedEnd = atEnd ? getStartPoint() : getEndPoint();
  OxDbArc arc;
  if (m_geometry.getArc(arc) != Oxad::eOk) return;
  OxGePoint3d onArc;
  OxGePoint3d fixedOnArc;
  double moved = 0.0;
  double fixed = 0.0;
  // Both ends are brought onto the old arc before their parameters are read, since the new point
  // will usually lie off it. If one of these steps fails, the pipe is left unchanged.
  if (arc.getClosestPointTo(point, onArc) != Oxad::eOk || arc.getParamAtPoint(onArc, moved) != Oxad::eOk ||
      arc.getClosestPointTo(fixedEnd, fixedOnArc) != Oxad::eOk || arc.getParamAtPoint(fixedOnArc, fixed) != Oxad::eOk)
    return;
  // With equal parameters the middle point would fall on the fixed end, and the three points would
  // no longer define an arc.
  if (PnGeUtils::fuzzyEqual(moved, fixed, tol())) return;
  OxGePoint3d middle;
  // The middle point carries the old curvature over. With the fixed end at parameter 0 and the new
  // point projecting to 1.2, the new arc passes through the old arc's point at 0.6 and then
  // through the new point itself, not its projection.
  if (arc.getPointAtParam(0.5 * (moved + fixed), middle) != Oxad::eOk) return;
  // The new arc's status is not reported: refused input leaves the pipe as it was.
  if (atEnd) setCurveThreePts(fixedEnd, middle, point);
  else setCurveThreePts(point, middle, fixedEnd);
}

void PnPipeBaseHelper::setEndPoint(const OxGePoint3d& point) { moveEnd(point, true); }

void PnPipeBaseHelper::setStartPoint(const OxGePoint3d& point) { moveEnd(point, false); }

void PnPipeBaseHelper::setStartElevation(double elevation) {
  const OxGePoint3d& start = getStartPoint();
  // Written straight to the geometry, not through moveEnd: the plan position is the same, so a
  // curved pipe needs no new arc.
  m_geometry.setStartPoint(OxGePoint3d(start.x, start.y, elevation));
  onGeometryChanged();
}

void PnPipeBaseHelper::setEndElevation(double elevation) {
  const OxGePoint3d& end = getEndPoint();
  m_geometry.setEndPoint(OxGePoint3d(end.x, end.y, elevation));
  onGeometryChanged();
}

Oxad::ErrorStatus PnPipeBaseHelper::validateProfile(bool& repair) {
  // The status describes the profile as it was found, so eInvalidProfile comes back even after a
  // refit; call again to learn whether the refitted profile is valid.
  if (m_geometry.isProfileValid()) return Oxad::eOk;
  if (repair) m_geometry.refitProfile(false);
  return Oxad::eInvalidProfile;
}

// --- Closest points. -------------------------------------------------------------------------------

Oxad::ErrorStatus PnPipeBaseHelper::getClosestPointTo(const OxGePoint3d& point, const OxGeVector3d& direction,
                                                      OxGePoint3d& closest, bool extend) const {
  // The start point is the first candidate, so there is an answer even with no segments or when
  // each of them fails.
  closest = getStartPoint();
  double best = seenDistance(closest, point, direction);
  const int count = numSegments();
  for (int i = 0; i < count; ++i) {
    OxGePoint3d candidate;
    // Extending is allowed only when one segment makes up the whole path; a segment of a longer
    // path would otherwise give points beyond its own stretch. A segment that fails is skipped and
    // does not end the search.
    if (getClosestPointOnSegment(i, point, direction, candidate, extend && count == 1) != Oxad::eOk) continue;
    const double distance = seenDistance(candidate, point, direction);
    if (distance < best) {
      best = distance;
      closest = candidate;
    }
  }
  return Oxad::eOk;
}

Oxad::ErrorStatus PnPipeBaseHelper::getClosestPointTo(const OxGePoint3d& point, OxGePoint3d& closest,
                                                      bool extend) const {
  // The holder's own path answer, also when a deriving class overrides the other form.
  return PnPipeBaseHelper::getClosestPointTo(point, OxGeVector3d(), closest, extend);
}

bool PnPipeBaseHelper::shareOfArc(const OxGeCircArc2d& arc, int index, int count, OxGeCircArc2d& share) {
  const double lo = arc.startAng();
  // Segments share the parameter range equally, whatever their own distances say: for an arc from
  // 0 to 3 and three segments, index 1 covers 1 to 2.
  const double step = (arc.endAng() - lo) / count;
  share = arc;
  // The last share ends exactly at the arc's end.
  const double to = index + 1 == count ? arc.endAng() : lo + (index + 1) * step;
  return share.setInterval(OxGeInterval(lo + index * step, to));
}

Oxad::ErrorStatus PnPipeBaseHelper::getClosestPointOnSegment(int index, const OxGePoint3d& point,
                                                             const OxGeVector3d& direction, OxGePoint3d& closest,
                                                             bool extend) const {
  PnPipeProfileSegment segment;
  if (!getSegment(index, segment)) return Oxad::eOutOfRange;
  const double a = segment.startElevation;
  const double b = segment.middleElevation;
  const double c = segment.endElevation;
  // For a grade the middle elevation is not used below; it counts only for a curved segment, where
  // it sets the bend.
  const bool grade = segment.kind == PnPipeProfileSegment::kGrade;
  const OxGePoint3d& start = getStartPoint();

  if (m_geometry.isStraight()) {
    // Distances run along the plan chord; a vertical pipe has none and stays at its start.
    const OxGeVector3d chord(getEndPoint().x - start.x, getEndPoint().y - start.y, 0.0);
    const OxGeVector3d along = chord.isZeroLength() ? OxGeVector3d() : chord.normal();
    const auto at = [&](double distance, double z) {
      const OxGePoint3d p = start + along * distance;
      return OxGePoint3d(p.x, p.y, z);
    };
    const OxGePoint3d from = at(segment.startDistance, a);
    const OxGePoint3d to = at(segment.endDistance, c);
    if (!grade) {
      // The three points lie in the vertical plane through the chord, so they define the profile
      // curve as a 3D arc. A segment from distance 10 to 30 has its middle elevation placed at 20.
      const OxGePoint3d middle = at(0.5 * (segment.startDistance + segment.endDistance), b);
      return getClosestPointOnArc3d(from, middle, to, point, direction, closest);
    }
    // This is the one branch that honours the extend flag; curved profiles and curved pipes stay
    // within their ends.
    return getClosestPointOnLine3d(from, to, point, direction, closest, extend);
  }

  OxGeCircArc2d arc;
  m_geometry.getCircArc2d(arc);
  OxGeCircArc2d share;
  // An unusable plan arc or an empty share ends here, before any elevation is laid over it; the
  // path search then passes over this segment.
  if (!arc.isValid() || !shareOfArc(arc, index, numSegments(), share)) return Oxad::eInvalidInput;
  if (!grade) {
    // Seen vertically, elevation does not affect the distance, so the nearest plan point is exact
    // and only needs its elevation looked up.
    if (isVertical(direction)) return getPlanClosestPointOnGradedArc(share, a, b, c, point, closest);
    // A zero direction comes here too: the sampling measures with seenDistance, which then gives
    // plain 3D distances.
    return getProjectedClosestPointOnGradedArc(share, a, b, c, point, direction, closest);
  }
  const double middle = 0.5 * (a + c);
  // With level ends the path is a true circular arc in space, so it can be solved directly. Once
  // the elevations differ it is a helix-like curve, and the searches below are needed.
  if (PnGeUtils::fuzzyEq(a, c, tol())) {
    return getClosestPointOnArc3d(lifted(share, share.startAng(), a), lifted(share, share.interval().midValue(), middle),
                                  lifted(share, share.endAng(), c), point, direction, closest);
  }
  if (isVertical(direction)) return getPlanClosestPointOnGradedArc(share, a, middle, c, point, closest);
  if (direction.isZeroLength()) return getNearestPointOnGradedArc(share, a, c, point, closest);
  return getProjectedClosestPointOnGradedArc(share, a, middle, c, point, direction, closest);
}

Oxad::ErrorStatus PnPipeBaseHelper::getPlanClosestPointOnGradedArc(const OxGeCircArc2d& arc, double a, double b,
                                                                   double c, const OxGePoint3d& point,
                                                                   OxGePoint3d& closest) const {
  const OxGePoint2d inPlan = arc.closestPointTo(point.convert2d());
  // The clamp keeps the parameter inside the range the elevation curve spans, even if the plan
  // point comes back slightly past an end.
  const double t = arc.interval().clamp(arc.paramOf(inPlan));
  double z = 0.0;
  if (!elevationAt(arc.startAng(), arc.endAng(), a, b, c, t, z)) return Oxad::eNoResult;
  closest = OxGePoint3d(inPlan, z);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnPipeBaseHelper::getNearestPointOnGradedArc(const OxGeCircArc2d& arc, double a, double c,
                                                               const OxGePoint3d& point, OxGePoint3d& closest) const {
  double fromParam = arc.startAng();
  double toParam = arc.endAng();
  OxGePoint3d from = lifted(arc, fromParam, a);
  OxGePoint3d to = lifted(arc, toParam, c);
  double fromDistance = from.distanceTo(point);
  double toDistance = to.distanceTo(point);
  OxGePoint3d middle = from;
  // Each round halves the parameter range and keeps the half next to the nearer end. Over
  // parameters 0 to 2 with elevations 0 to 4, the first middle is at 1 with elevation 2; if the
  // start is farther, the next is at 1.5 with elevation 3.
  for (int step = 0; step < kHalvingSteps; ++step) {
    const double middleParam = 0.5 * (fromParam + toParam);
    // Averaging the elevations of the current ends is right only because the grade is linear in
    // the parameter; a curved profile must not be sent here.
    middle = lifted(arc, middleParam, 0.5 * (from.z + to.z));
    const double middleDistance = middle.distanceTo(point);
    // The test against the tolerance comes first, so the division never sees a zero distance. With
    // the nearer end at 10 and the middle at 10.00005, the relative change is about 0.000005 and
    // the search stops.
    if (middleDistance <= tol() ||
        std::fabs((middleDistance - std::min(fromDistance, toDistance)) / middleDistance) <= kHalvingRelativeGain)
      break;
    // The farther end moves to the middle.
    if (fromDistance >= toDistance) {
      fromParam = middleParam;
      from = middle;
      fromDistance = middleDistance;
    } else {
      toParam = middleParam;
      to = middle;
      toDistance = middleDistance;
    }
  }
  closest = middle;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnPipeBaseHelper::getProjectedClosestPointOnGradedArc(const OxGeCircArc2d& arc, double a, double b,
                                                                        double c, const OxGePoint3d& point,
                                                                        const OxGeVector3d& direction,
                                                                        OxGePoint3d& closest) const {
  // The samples are shared among the segments so that the whole path costs about the same however
  // it is divided: one segment gets 100, three get 34 each. The lower bound of 1 avoids a division
  // by zero.
  const int samples = static_cast<int>(std::ceil(static_cast<double>(kPathSamples) / std::max(1, numSegments())));
  const double lo = arc.startAng();
  const double hi = arc.endAng();
  closest = lifted(arc, lo, a);
  double best = seenDistance(closest, point, direction);
  // The start is already the first candidate, so counting begins at 1; the last round lands on the
  // arc's end. The answer is one of these samples, so its precision is one step of the range.
  for (int j = 1; j <= samples; ++j) {
    const double t = lo + j * (hi - lo) / samples;
    double z = 0.0;
    // A parameter without a single elevation is left out, and the remaining samples still compete.
    if (!elevationAt(lo, hi, a, b, c, t, z)) continue;
    const OxGePoint3d candidate = lifted(arc, t, z);
    const double distance = seenDistance(candidate, point, direction);
    // Strictly nearer, so among equal distances the sample closest to the start is kept.
    if (distance < best) {
      best = distance;
      closest = candidate;
    }
  }
  return Oxad::eOk;
}

Oxad::ErrorStatus PnPipeBaseHelper::getClosestPointOnGradedArc(const OxGeCircArc2d& arc, double a, double c,
                                                               const OxGePoint3d& point, const OxGeVector3d& direction,
                                                               OxGePoint3d& closest) const {
  // Here too the middle elevation is the mean of the ends, which makes the elevation lookup follow
  // the straight grade. The vertical test comes first, as plan distance needs no search.
  if (isVertical(direction)) return getPlanClosestPointOnGradedArc(arc, a, 0.5 * (a + c), c, point, closest);
  if (direction.isZeroLength()) return getNearestPointOnGradedArc(arc, a, c, point, closest);
  return getProjectedClosestPointOnGradedArc(arc, a, 0.5 * (a + c), c, point, direction, closest);
}

Oxad::ErrorStatus PnPipeBaseHelper::getClosestPointOnArc3d(const OxGePoint3d& start, const OxGePoint3d& middle,
                                                           const OxGePoint3d& end, const OxGePoint3d& point,
                                                           const OxGeVector3d& direction, OxGePoint3d& closest) {
  const OxGeCircArc3d arc(start, middle, end);
  if (!arc.isValid()) {
    // Three points in line make no arc: the segment between the outer two is the path.
    const OxGeLineSeg3d segment(start, end);
    closest = direction.isZeroLength() ? segment.closestPointTo(point) : segment.projClosestPointTo(point, direction);
    return Oxad::eOk;
  }
  // The direction must be tested before projecting, because a zero vector gives no line of sight;
  // it asks for the plain 3D answer instead.
  closest = direction.isZeroLength() ? arc.closestPointTo(point) : arc.projClosestPointTo(point, direction);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnPipeBaseHelper::getClosestPointOnLine3d(const OxGePoint3d& start, const OxGePoint3d& end,
                                                            const OxGePoint3d& point, const OxGeVector3d& direction,
                                                            OxGePoint3d& closest, bool extend) {
  // A temporary line entity does the work, so its status is passed on as it is; unlike the arc
  // case, this can be something other than eOk.
  const OxDbLine line(start, end);
  if (direction.isZeroLength()) return line.getClosestPointTo(point, closest, extend);
  return line.getClosestPointTo(point, direction, closest, extend);
}
