// PnViewPartGeometry.cpp — part bodies turned for a view, their outlines, segment clipping and item rectangles.
#include "profileview/PnViewPartGeometry.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <vector>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include "ev/EvCurveSet.h"
#include "land/PnLandProfileViewServices.h"
#include "land/PnLandSectionGraphItem.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxGeCurve3d.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGeTol.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnNetworkPartViewDef.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartModelSlots.h"
#include "structure/PnDbStructure.h"

namespace {

namespace bg = boost::geometry;
using BgPoint = bg::model::d2::point_xy<double>;

constexpr std::int16_t kOutlineColor = 7;
// Points taken along each curved edge for the outline.
constexpr int kSamplesPerCurve = 24;
std::atomic<std::uint64_t> g_outlineComputations{0};

double tolerance() { return OxGeContext::gTol.equalPoint(); }

// The plan angle from a to b, in (-pi, pi].
double planAngle(const OxGeVector3d& a, const OxGeVector3d& b) {
  return std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y);
}

}  // namespace

void initPartDrawRecord(PnPartDrawRecord& record) { record = PnPartDrawRecord(); }

Oxad::ErrorStatus rotatePartSolidToVector(const PnDbNetworkPartBase& part, const OxGeVector3d& a,
                                          const OxGeVector3d& b, OxDb3dSolid& solid) {
  Oxad::ErrorStatus status = Oxad::eOk;
  part.getBodySolid(status, solid);
  if (status != Oxad::eOk) return status;
  const double turn = part.getRotation() + planAngle(a, b);
  if (std::fabs(turn) > tolerance()) status = solid.transformBy(OxGeMatrix3d::rotation(turn, OxGeVector3d::kZAxis));
  return status;
}

Oxad::ErrorStatus makePartRotationTransform(const OxDbObjectId& partId, const OxGeVector3d& viewDirection,
                                            OxDb3dSolid& solid) {
  const PnOpenedObject<PnDbNetworkPartBase> part(partId, OxDb::kForRead);
  if (!part) return part.status();
  if (const Oxad::ErrorStatus es = rotatePartSolidToVector(*part, viewDirection, OxGeVector3d::kYAxis, solid);
      es != Oxad::eOk)
    return es;
  return solid.transformBy(OxGeMatrix3d::rotation(-std::numbers::pi / 2.0, OxGeVector3d::kXAxis));
}

namespace {

// Structure bodies are convex in a side view (barrels, cones, boxes): the region the edges
// enclose is the hull of their points, taken in the plane `plan` gives. Nothing is
// appended for edges that enclose nothing.
template <class Plan>
void appendHullOfCurves(const EvCurveSet& curves, Plan plan, EvPlanOutline& outline) {
  bg::model::multi_point<BgPoint> points;
  std::vector<OxGePoint3d> samples;
  for (int i = 0; i < curves.contentCount(); ++i) {
    samples.clear();
    const OxGeCurve3d& curve = curves.curveAt(i);
    const bool straight = curves.kindAt(i) == EvCurveSet::Kind::eLine;
    if (!curve.getSamplePoints(straight ? 2 : kSamplesPerCurve, samples)) continue;
    for (const OxGePoint3d& p : samples) {
      const OxGePoint2d q = plan(p);
      bg::append(points, BgPoint(q.x, q.y));
    }
  }
  if (points.size() < 3) return;
  bg::model::polygon<BgPoint> hull;
  bg::convex_hull(points, hull);
  if (bg::area(hull) <= tolerance() * tolerance()) return;
  EvPlanRing ring;
  const auto& outer = hull.outer();
  // Boost closes the ring by repeating its first point.
  for (std::size_t i = 0; i + 1 < outer.size(); ++i) ring.appendVertex(OxGePoint2d(outer[i].x(), outer[i].y()));
  outline.appendRing(std::move(ring));
}

Oxad::ErrorStatus hiddenLineOutline(const OxDbObjectId& structureId, const OxGeVector3d& viewDirection,
                                    EvPlanOutline& outline) {
  OxDb3dSolid solid;
  if (const Oxad::ErrorStatus es = makePartRotationTransform(structureId, viewDirection, solid); es != Oxad::eOk)
    return es;
  const auto edges = pnPartModelSlots().getSolidHiddenLineEdges;
  if (edges == nullptr) return Oxad::eNotImplemented;
  EvCurveSet curves;
  ++g_outlineComputations;
  // Turned, the view looks down: the edges seen from +Z lie in the view's plane.
  if (const Oxad::ErrorStatus es = edges(solid, curves, kOutlineColor, OxGeVector3d::kZAxis); es != Oxad::eOk)
    return es;
  appendHullOfCurves(curves, [](const OxGePoint3d& p) { return OxGePoint2d(p.x, p.y); }, outline);
  return Oxad::eOk;
}

}  // namespace

std::unique_ptr<EvPlanOutline> getPartDefinitionOutline(const PnDbStructure& structure) {
  const PnOpenedObject<PnDbNetworkPartDef> definition(structure.getPartDefId(), OxDb::kForRead,
                                                      PnOpenedObject<PnDbNetworkPartDef>::Typed{});
  if (!definition) return nullptr;
  const PnNetworkPartViewDef* view = definition->getViewDef();
  const EvCurveSet* edges = view != nullptr ? view->getOutline() : nullptr;
  if (edges == nullptr || edges->contentCount() == 0) return nullptr;
  // The definition keeps the body's edges seen along +Y: across is x, up is z.
  auto outline = std::make_unique<EvPlanOutline>();
  appendHullOfCurves(*edges, [](const OxGePoint3d& p) { return OxGePoint2d(p.x, p.z); }, *outline);
  if (outline->isEmpty()) return nullptr;
  return outline;
}

Oxad::ErrorStatus getAlignedPartSolid(const OxDbObjectId& structureId, const OxGeVector3d& viewDirection,
                                      EvPlanOutline& outline) {
  const PnOpenedObject<PnDbStructure> structure(structureId, OxDb::kForRead);
  if (!structure) return structure.status();
  const Oxad::ErrorStatus es = hiddenLineOutline(structureId, viewDirection, outline);
  if (es == Oxad::eOk) return es;
  // Without a body to turn or outline, the outline its part definition keeps.
  outline.clear();
  const std::unique_ptr<EvPlanOutline> fallback = getPartDefinitionOutline(*structure);
  if (fallback == nullptr) return es;
  outline.appendRings(*fallback);
  return Oxad::eOk;
}

Oxad::ErrorStatus getStructureViewExtents(const OxDbObjectId& structureId, const OxGeVector3d& viewDirection,
                                          EvPlanOutline& outline) {
  OxDb3dSolid solid;
  if (const Oxad::ErrorStatus es = makePartRotationTransform(structureId, viewDirection, solid); es != Oxad::eOk)
    return es;
  OxGeExtents3d extents;
  if (const Oxad::ErrorStatus es = solid.getGeomExtents(extents); es != Oxad::eOk) return es;
  if (!extents.isValid()) return Oxad::eInvalidExtents;
  outline.appendRing(EvPlanRing::rectangle(OxGePoint2d(extents.minPoint().x, extents.minPoint().y),
                                           OxGePoint2d(extents.maxPoint().x, extents.maxPoint().y)));
  return Oxad::eOk;
}

std::uint64_t alignedOutlineComputations() { return g_outlineComputations.load(); }

void clipSegmentToRectangle(const OxGePoint2d& corner1, const OxGePoint2d& corner2, OxGePoint2d& p, OxGePoint2d& q) {
  const double tol = tolerance();
  const double xmin = std::min(corner1.x, corner2.x), xmax = std::max(corner1.x, corner2.x);
  const double ymin = std::min(corner1.y, corner2.y), ymax = std::max(corner1.y, corner2.y);
  const double m = std::fabs(p.x - q.x) > tol ? (p.y - q.y) / (p.x - q.x) : 1e10;
  for (OxGePoint2d* point : {&p, &q})
    if (point->x < xmin) point->y += (xmin - point->x) * m, point->x = xmin;
  for (OxGePoint2d* point : {&p, &q})
    if (point->x > xmax) point->y += (xmax - point->x) * m, point->x = xmax;
  if (std::fabs(m) <= tol) return;
  for (OxGePoint2d* point : {&p, &q})
    if (point->y < ymin) point->x += (ymin - point->y) / m, point->y = ymin;
  for (OxGePoint2d* point : {&p, &q})
    if (point->y > ymax) point->x += (ymax - point->y) / m, point->y = ymax;
}

namespace {

// A keep-inside clip of the rectangle, its corners in the order (min x, min y),
// (min x, max y), (max x, max y), (max x, min y).
std::unique_ptr<EvClipMask> keepInsideRectangle(const OxGePoint2d& min, const OxGePoint2d& max) {
  EvPlanRing ring;
  ring.appendVertex(OxGePoint2d(min.x, min.y));
  ring.appendVertex(OxGePoint2d(min.x, max.y));
  ring.appendVertex(OxGePoint2d(max.x, max.y));
  ring.appendVertex(OxGePoint2d(max.x, min.y));
  auto mask = std::make_unique<EvClipMask>();
  mask->profile = std::make_unique<EvPlanOutline>();
  mask->profile->appendRing(std::move(ring));
  mask->mode = EvClipMask::kKeepInside;
  return mask;
}

}  // namespace

std::unique_ptr<EvClipMask> makeExtentsRectangle(const PnLandGraphItem& item) {
  OxGePoint2d min, max;
  PnLandProfileViewServices::itemExtents(item, min, max);
  return keepInsideRectangle(min, max);
}

std::unique_ptr<EvClipMask> makeExtentsRectangle(const PnLandSectionGraphItem& item) {
  const OxGePoint2d a = item.toViewPoint(item.offsetLow, item.elevationHigh);
  const OxGePoint2d b = item.toViewPoint(item.offsetHigh, item.elevationLow);
  return keepInsideRectangle(OxGePoint2d(std::min(a.x, b.x), std::min(a.y, b.y)),
                             OxGePoint2d(std::max(a.x, b.x), std::max(a.y, b.y)));
}

std::unique_ptr<EvClipMask> makeExtentsClipBoundary(const OxDbEntity& entity) {
  OxGeExtents3d extents;
  if (entity.getGeomExtents(extents) != Oxad::eOk || !extents.isValid()) return nullptr;
  return keepInsideRectangle(extents.minPoint().convert2d(), extents.maxPoint().convert2d());
}
