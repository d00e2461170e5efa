// PnImpPipeSections.cpp — section offsets, wall outlines in plan and section-line crossings of a pipe.
#include <cmath>

#include "ev/EvProfile.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbLine.h"
#include "ox/OxDbPolyline.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGeLineSeg2d.h"
#include "ox/OxGeTol.h"
#include "pipe/PnImpPipe.h"

namespace {

// Finds where a pipe's walls lie and how a polyline crosses it in plan. Bounding boxes of the
// inner and outer cross sections are cached per database change, then turned into four offsets for
// a cutting direction. Those offsets feed both the elevation of a section kind and the closed wall
// outlines. Crossing detection takes another path: it tests the polyline against a cap at each
// pipe end, falls back to the centreline, and lifts the plan results back onto the pipe.
double tol() { return OxGeContext::gTol.equalPoint(); }

OxGePoint2d plan(const OxGePoint3d& point) { return point.convert2d(); }

// Only the plan part of `across` counts, and a negative `by` moves to the opposite side.
OxGePoint2d shifted(const OxGePoint2d& point, const OxGeVector3d& across, double by) {
  return point + OxGeVector2d(across.x, across.y) * by;
}

// The extents of a profile, (0,0)-(0,0) without one.
void profileExtents(const std::unique_ptr<EvProfile>& profile, OxGePoint2d& minimum, OxGePoint2d& maximum) {
  minimum = maximum = OxGePoint2d::kOrigin;
  // A missing or empty profile leaves both corners at the origin, so the offsets derived from them
  // come out as zero.
  if (profile == nullptr || profile->isEmpty()) return;
  const OxGeExtents2d box = profile->extents();
  minimum = box.minPoint();
  maximum = box.maxPoint();
}

// The horizontal perpendicular of the plan direction at a relative position of the pipe.
OxGeVector3d capAcross(const PnImpPipe& pipe, double t) {
  OxGeVector3d direction;
  pipe.getDirectionAt(t, direction);
  // The slope is dropped before normalizing; done the other way round, a sloping pipe would give a
  // vector shorter than one and caps that are too narrow.
  direction.z = 0.0;
  if (!direction.isZeroLength()) direction.normalize();
  return direction.perpVector();
}

}  // namespace

// Both boxes together with the key they were computed for; sectionExtents() compares the key
// before reusing them.
struct PnImpPipe::SectionExtents {
  const OxDbDatabase* database = nullptr;
  std::uint64_t changeGeneration = 0;
  OxGePoint2d innerMin, innerMax, outerMin, outerMax;
};

// The returned reference belongs to the cache, and a later call may replace that object, so use it
// at once rather than storing it.
const PnImpPipe::SectionExtents& PnImpPipe::sectionExtents() const {
  const OxDbDatabase* db = database();
  const std::uint64_t generation = db != nullptr ? db->changeGeneration() : 0;
  // A pipe outside a database has no change generation to show that the boxes are stale, so it
  // recomputes them on each call.
  if (m_sectionExtents != nullptr && db != nullptr && m_sectionExtents->database == db &&
      m_sectionExtents->changeGeneration == generation)
    return *m_sectionExtents;
  auto made = std::make_shared<SectionExtents>();
  made->database = db;
  made->changeGeneration = generation;
  const std::unique_ptr<EvProfile> inner = getCrossSectionProfile();
  profileExtents(inner, made->innerMin, made->innerMax);
  // The outer box comes from the inner profile grown by the wall thickness, so both boxes share
  // one origin. Without an inner profile both stay at zero.
  profileExtents(inner ? inner->offset(getWallThickness()) : nullptr, made->outerMin, made->outerMax);
  m_sectionExtents = std::move(made);
  return *m_sectionExtents;
}

Oxad::ErrorStatus PnImpPipe::getSectionOffsets(const OxGeVector3d& direction, double& innerFirst, double& innerSecond,
                                               double& outerFirst, double& outerSecond) const {
  // The four outputs are left untouched on this return, so callers must check the status or preset
  // them.
  if (getPartDefId().isNull()) return Oxad::eNothingToChooseFrom;
  const SectionExtents& extents = sectionExtents();
  const OxGePoint2d& innerMin = extents.innerMin;
  const OxGePoint2d& innerMax = extents.innerMax;
  const OxGePoint2d& outerMin = extents.outerMin;
  const OxGePoint2d& outerMax = extents.outerMax;
  const OxGeTol& t = OxGeContext::gTol;
  // These directions read the widths along x. A box from x = -150 to x = 150 gives 150 and -150:
  // first is positive, second negative.
  if (direction.isParallelTo(OxGeVector3d::kZAxis, t) || direction.isParallelTo(OxGeVector3d::kYAxis, t)) {
    innerFirst = std::fabs(innerMin.x);
    innerSecond = -std::fabs(innerMax.x);
    outerFirst = std::fabs(outerMin.x);
    outerSecond = -std::fabs(outerMax.x);
  } else if (direction.isParallelTo(OxGeVector3d::kXAxis, t)) {
    innerFirst = std::fabs(innerMin.y);
    innerSecond = -std::fabs(innerMax.y);
    outerFirst = std::fabs(outerMin.y);
    outerSecond = -std::fabs(outerMax.y);
  } else {
    // For an oblique cut the corners are projected on the normal of the direction in the x-z
    // plane: direction (1, 0, 1) gives n = (-0.707, 0.707). The signs follow the projection here,
    // which is why the callers below apply fabs themselves.
    OxGeVector2d n(-direction.z, direction.x);
    if (!n.isZeroLength()) n.normalize();
    const auto along = [&](const OxGePoint2d& corner) { return (OxGePoint2d::kOrigin - corner).dotProduct(n); };
    innerFirst = along(innerMin);
    innerSecond = along(innerMax);
    outerFirst = along(outerMin);
    outerSecond = along(outerMax);
  }
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpPipe::getSectionElevationOffset(int sectionKind, const OxGeVector3d& cutDirection,
                                                       double& offset) const {
  double innerFirst = 0.0;
  double innerSecond = 0.0;
  double outerFirst = 0.0;
  double outerSecond = 0.0;
  // Without a part definition there are no walls: every kind lies on the centreline.
  if (getSectionOffsets(cutDirection, innerFirst, innerSecond, outerFirst, outerSecond) != Oxad::eOk) {
    offset = 0.0;
    return Oxad::eOk;
  }
  // Forcing the signs keeps top kinds at or above the centreline and bottom kinds at or below it.
  // With inner offsets 150 and -150 and outer ones 160 and -160, the outer top gives 160 and the
  // inner bottom -150.
  switch (sectionKind) {
    case kOuterTopSection: offset = std::fabs(outerFirst); break;
    case kInnerTopSection: offset = std::fabs(innerFirst); break;
    case kOuterBottomSection: offset = -std::fabs(outerSecond); break;
    case kInnerBottomSection: offset = -std::fabs(innerSecond); break;
    default: offset = 0.0; break;
  }
  return Oxad::eOk;
}

// Returns null without a part definition, since there are then no offsets to draw walls from.
std::unique_ptr<EvProfile> PnImpPipe::wallPlanOutline(const OxGeVector3d& direction, bool outer) const {
  double offsets[4] = {};
  if (getSectionOffsets(direction, offsets[0], offsets[1], offsets[2], offsets[3]) != Oxad::eOk) return nullptr;
  // getSectionOffsets fills the array as inner pair, then outer pair, so the outer wall starts at
  // index 2. After the sign change, a lies on the positive side of the perpendicular and b on the
  // negative side.
  const double a = std::fabs(offsets[outer ? 2 : 0]);
  const double b = -std::fabs(offsets[outer ? 3 : 1]);
  const OxGePoint2d start = plan(getStartPoint());
  const OxGePoint2d end = plan(getEndPoint());
  std::vector<std::unique_ptr<OxGeCurve2d>> curves;
  if (std::fabs(geometry().getBulge()) <= tol()) {
    OxGeVector3d u(end.x - start.x, end.y - start.y, 0.0);
    if (!u.isZeroLength()) u.normalize();
    const OxGeVector3d p = u.perpVector();
    // Two walls, then two caps: the segments are not listed head to tail, so joining them into a
    // ring is left to buildClosed.
    curves.push_back(std::make_unique<OxGeLineSeg2d>(shifted(start, p, a), shifted(end, p, a)));
    curves.push_back(std::make_unique<OxGeLineSeg2d>(shifted(start, p, b), shifted(end, p, b)));
    curves.push_back(std::make_unique<OxGeLineSeg2d>(shifted(start, p, a), shifted(start, p, b)));
    curves.push_back(std::make_unique<OxGeLineSeg2d>(shifted(end, p, a), shifted(end, p, b)));
  } else {
    OxGeCircArc2d arc;
    getCircArc2d(arc);
    // Each wall is a copy of the centreline arc with a changed radius. For a radius of 1000 and
    // offsets of 160 and -160, the walls get radii 1160 and 840.
    for (const double by : {a, b}) {
      auto wall = std::make_unique<OxGeCircArc2d>(arc);
      wall->setRadius(arc.radius() + by);
      curves.push_back(std::move(wall));
    }
    // An arc's direction differs at its two ends, so each cap needs its own perpendicular, taken
    // at relative positions 0 and 1.
    const OxGeVector3d p0 = capAcross(*this, 0.0);
    const OxGeVector3d p1 = capAcross(*this, 1.0);
    curves.push_back(std::make_unique<OxGeLineSeg2d>(shifted(start, p0, a), shifted(start, p0, b)));
    curves.push_back(std::make_unique<OxGeLineSeg2d>(shifted(end, p1, a), shifted(end, p1, b)));
  }
  return EvProfile::buildClosed(std::move(curves));
}

std::unique_ptr<EvProfile> PnImpPipe::getInnerWallPlanOutline(const OxGeVector3d& direction) const {
  return wallPlanOutline(direction, false);
}

std::unique_ptr<EvProfile> PnImpPipe::getOuterWallPlanOutline(const OxGeVector3d& direction) const {
  return wallPlanOutline(direction, true);
}

// Crossings are appended to points, which is not cleared, so one vector can collect the results of
// several calls.
Oxad::ErrorStatus PnImpPipe::getCrossingPoints(const OxDbPolyline& polyline, std::vector<OxGePoint3d>& points,
                                               int& kind) const {
  const double h = 0.5 * getOuterDiameterOrWidth();
  const OxGePoint3d& start = getStartPoint();
  const OxGePoint3d& end = getEndPoint();
  OxGeVector3d p0;
  OxGeVector3d p1;
  if (std::fabs(geometry().getBulge()) <= tol()) {
    OxGeVector3d u = end - start;
    if (!u.isZeroLength()) u.normalize();
    p0 = p1 = u.perpVector();
  } else {
    p0 = capAcross(*this, 0.0);
    p1 = capAcross(*this, 1.0);
  }
  // The cap is a temporary polyline across the full outer width. It lives until the end of the
  // call expression that uses it, which is long enough for the raw pointer passed to
  // intersectWith.
  const auto cap = [&](const OxGePoint3d& at, const OxGeVector3d& across) {
    auto line = std::make_unique<OxDbPolyline>();
    line->addVertexAt(0, shifted(plan(at), across, h));
    line->addVertexAt(1, shifted(plan(at), across, -h));
    return line;
  };
  std::vector<OxGePoint3d> found;
  Oxad::ErrorStatus es = polyline.intersectWith(cap(start, p0).get(), OxDb::kOnBothOperands, found);
  bool along = false;
  // The end cap is tested only after the start cap was hit, and the polyline counts as running
  // along the pipe only when it meets both.
  if (es == Oxad::eOk && !found.empty()) {
    found.clear();
    es = polyline.intersectWith(cap(end, p1).get(), OxDb::kOnBothOperands, found);
    along = es == Oxad::eOk && !found.empty();
  }
  std::vector<OxGePoint2d> crossings;
  if (along) {
    kind = kCrossesAlong;
    // Running along the pipe yields a single representative point, the middle of the pipe, instead
    // of the individual intersections.
    if (geometry().isStraight()) {
      OxGeExtents3d box;
      getPipeExtents(box);
      crossings.push_back(plan(box.center()));
    } else {
      OxGeCircArc2d arc;
      getCircArc2d(arc);
      crossings.push_back(arc.midPoint());
    }
  } else {
    const std::unique_ptr<OxDbCurve> centreline = makePlanEntity();
    // Hits on the start cap may still be here and must not pass for centreline crossings.
    found.clear();
    es = centreline ? polyline.intersectWith(centreline.get(), OxDb::kOnBothOperands, found) : Oxad::eInvalidInput;
    if (es != Oxad::eOk) {
      // Points from an earlier call keep the kind they came with; it is reset only when there are
      // none.
      if (points.empty()) kind = kNoCrossing;
      return es;
    }
    if (!found.empty()) kind = kCrossesCentreline;
    for (const OxGePoint3d& point : found) crossings.push_back(plan(point));
  }
  for (const OxGePoint2d& crossing : crossings) {
    OxGePoint3d lifted;
    // A crossing that cannot be lifted onto the pipe is dropped without an error, so the list may
    // still be empty afterwards and kind is checked again below.
    if (getPointAtPlanPoint(crossing, lifted) == Oxad::eOk) points.push_back(lifted);
  }
  if (points.empty()) kind = kNoCrossing;
  return es;
}
