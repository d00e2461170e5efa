// PnImpGraphProfileNetworkPartAnchors.cpp — label anchors and crossing values of a profile-view part.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "land/PnDbAlignment.h"
#include "land/PnDbProfileView.h"
#include "land/PnLandOutlineRays.h"
#include "ox/OxDbObject.h"
#include "ox/OxGeTol.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnPipeAttributeIds.h"
#include "pipe/PnPipeBaseHelper.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "profileview/PnImpGraphProfileNetworkPart.h"
#include "profileview/PnProfilePartDrawing.h"

namespace {

// Translates label anchors between the values a definition stores (kind, view, and a code,
// parameter, direction or crossing index) and a point drawn in a profile view. The definition
// builders write those values, the position methods read them back, and setAnchorFromPoint derives
// new ones from a given point. Structure anchors rest on the view's entry in m_placements, pipe
// anchors on the network part opened as a pipe. Crossing anchors and crossing values both pick by
// index from the list of getCrossingPoints, which is kept per view and recomputed once its key
// differs.
template <class T>
struct Opened : PnOpenedObject<T> {
  explicit Opened(const OxDbObjectId& id) : PnOpenedObject<T>(id, OxDb::kForRead, typename PnOpenedObject<T>::Typed{}) {}
};

// Location codes of a crossing pipe's anchor and the section kind each one lies on.
int sectionKindOfCrossingCode(std::uint32_t code) {
  // A code outside these four, including the 0 that getAnchorPosition starts from, falls to the
  // centreline. sectionOffset answers 0 for that kind, so the anchor stays on the crossing itself.
  switch (code) {
    case 0x0800B175: return 2;  // outside top
    case 0x0800B176: return 3;  // crown
    case 0x0800B177: return 4;  // outside bottom
    case 0x0800B178: return 5;  // invert
    default: return 1;          // centreline
  }
}

// The crossing attributes and the section kind whose offset each adds (0: the station).
constexpr std::uint32_t kCrossingStation = 0x0205A10D;
constexpr std::uint32_t kCrossingLast = 0x0205A112;
int sectionKindOfCrossingAttribute(std::uint32_t id) {
  // The ids do not run in the order of the kinds (0x0205A110 gives 1, 0x0205A112 gives 4), so the
  // kind cannot be had by subtraction. getCrossingValue lets through only ids from
  // kCrossingStation to kCrossingLast, which leaves the default case to the station.
  switch (id) {
    case 0x0205A10E: return 2;  // outside top
    case 0x0205A10F: return 3;  // crown
    case 0x0205A110: return 1;  // centreline
    case 0x0205A111: return 5;  // invert
    case 0x0205A112: return 4;  // outside bottom
    default: return 0;
  }
}

// The pipe's elevation offset of a section kind, across the X axis; 0 for the centreline
// or when the pipe has no walls.
double sectionOffset(const PnDbPipe& pipe, int kind) {
  double offset = 0.0;
  // Kinds 0 and 1 are answered without asking the pipe. A failed query returns a plain 0 rather
  // than whatever it may have left in offset.
  if (kind <= 1 || pipe.getSectionElevationOffset(kind, OxGeVector3d(1.0, 0.0, 0.0), offset) != Oxad::eOk) return 0.0;
  return offset;
}

// The plan derivative of the pipe's centreline at a normalised parameter, by central
// difference (one-sided at the ends): the change of position per unit parameter.
bool planDerivative(const PnDbPipe& pipe, double t, OxGeVector2d& derivative) {
  constexpr double kStep = 1e-4;
  // The interval is cut to the pipe's range: at t = 0 it runs from 0 to 0.0001, at t = 0.5 from
  // 0.4999 to 0.5001.
  const double a = std::max(0.0, t - kStep);
  const double b = std::min(1.0, t + kStep);
  OxGePoint3d pa;
  OxGePoint3d pb;
  const OxGeVector3d across(1.0, 0.0, 0.0);
  // A parameter well outside [0, 1] leaves no interval (t = 1.5 gives a = 1.4999 and b = 1), and
  // is refused here before the division by b - a.
  if (b <= a || pipe.getPointAtParam(a, pa, 1, across) != Oxad::eOk || pipe.getPointAtParam(b, pb, 1, across) != Oxad::eOk)
    return false;
  // Dividing by the real width keeps one-sided and two-sided results on one scale: x going from 10
  // to 10.01 over a width of 0.0002 gives 50. The result is not a unit vector.
  derivative = OxGeVector2d((pb.x - pa.x) / (b - a), (pb.y - pa.y) / (b - a));
  return true;
}

// True when the two plan directions are parallel or opposite within the tolerance.
bool runsAlong(const OxGeVector3d& tangent, const OxGeVector2d& derivative, double tolerance) {
  // The cross and dot products give the angle between the directions whatever their lengths, from
  // 0 to pi once the sign is dropped. Tangent (1, 0) with derivative (-5, 0) gives pi, which the
  // second test below accepts as opposite. A zero derivative gives an angle of 0 and so counts as
  // running along.
  const double angle =
      std::fabs(std::atan2(tangent.x * derivative.y - tangent.y * derivative.x, tangent.x * derivative.x + tangent.y * derivative.y));
  return angle <= tolerance || std::fabs(std::numbers::pi - angle) <= tolerance;
}

// A definition of a profile anchor kind owned by the part, with a new value list.
void startDefinition(PnFeatureAnchorDefinition& definition, std::uint32_t kind, const OxDbObjectId& owner) {
  definition.setKind(kind);
  definition.setOwner(owner);
  definition.newAttributeList();
}

// Whether the view converts the point back to a station and elevation; `inside` tells
// whether it lies in the view's ranges.
bool viewAccepts(const PnDbProfileView& view, const OxGePoint2d& point, bool* inside = nullptr) {
  // Acceptance and lying inside are separate answers. A caller that needs the point within the
  // ranges has to pass `inside` and test it as well, as the crossing anchors do.
  double station = 0.0;
  double elevation = 0.0;
  bool in = false;
  const bool accepted = view.pointToStationElevation(point, station, elevation, in) == Oxad::eOk;
  if (inside != nullptr) *inside = in;
  return accepted;
}

}  // namespace

// Without an owner object the id is null, and definitions built from it then carry a null owner.
OxDbObjectId PnImpGraphProfileNetworkPart::selfId() const {
  const OxDbObject* owner = ownerObject();
  return owner != nullptr ? owner->objectId() : OxDbObjectId::kNull;
}

// --- Definitions -----------------------------------------------------------------------

void PnImpGraphProfileNetworkPart::getPipeAnchorDefinition(std::uint32_t code, double parameter,
                                                           const OxDbObjectId& viewId,
                                                           PnFeatureAnchorDefinition& definition) const {
  // The definition has to be started before any value is set, because starting it gives it a new
  // value list. The parameter is stored as given here; unlike the structure anchor's, it is not
  // clamped.
  startDefinition(definition, kPipeAnchor, selfId());
  definition.setInt(kLocationCodeId, static_cast<std::int32_t>(code));
  definition.setReal(kParameterId, parameter);
  definition.setObjectId(kViewId, viewId);
}

void PnImpGraphProfileNetworkPart::getStructureAnchorDefinition(double parameter, OxGeVector3d& direction,
                                                                const OxDbObjectId& viewId,
                                                                PnFeatureAnchorDefinition& definition) const {
  // This changes the caller's vector too, so a caller that wants to keep its own direction passes
  // a copy, as setAnchorFromPoint does.
  if (!direction.isZeroLength()) direction.normalize();
  startDefinition(definition, kStructureAnchor, selfId());
  definition.setReal(kParameterId, std::clamp(parameter, 0.0, 1.0));
  definition.setVector(kDirectionId, direction);
  definition.setObjectId(kViewId, viewId);
}

void PnImpGraphProfileNetworkPart::getCrossingPipeAnchorDefinition(std::uint32_t code, std::int32_t index,
                                                                   const OxDbObjectId& viewId,
                                                                   PnFeatureAnchorDefinition& definition) const {
  startDefinition(definition, kCrossingPipeAnchor, selfId());
  definition.setInt(kLocationCodeId, static_cast<std::int32_t>(code));
  // The index counts within the filtered list of getCrossingPoints, not the raw crossings of the
  // pipe. It is not checked here; the readers refuse one that is negative or past the end.
  definition.setInt(kCrossingIndexId, index);
  definition.setObjectId(kViewId, viewId);
}

// --- Positions -------------------------------------------------------------------------

Oxad::ErrorStatus PnImpGraphProfileNetworkPart::structureAnchorPoint(double parameter, const OxGeVector3d& direction,
                                                                     const OxDbObjectId& viewId,
                                                                     OxGePoint3d& point) const {
  const double p = std::clamp(parameter, 0.0, 1.0);
  const auto found = m_placements.find(viewId);
  if (found == m_placements.end()) return Oxad::eInvalidInput;
  const Placement& placement = found->second;
  point = placement.point;
  // With no outline to measure against, or with parameter 0, the anchor is the placement point
  // itself. That is a success, as is a ray that misses the outline; only a view without a
  // placement is an error.
  if (placement.outline == nullptr || p == 0.0) return Oxad::eOk;
  const OxGePoint2d origin(placement.point.x, placement.point.y);
  std::vector<OxGePoint2d> crossings;
  pnLandIntersectRayWithOutline(origin, OxGeVector2d(direction.x, direction.y), *placement.outline, crossings);
  if (crossings.empty()) return Oxad::eOk;
  double reach = 0.0;
  // The farthest crossing sets the reach, so parameter 1 lands on the outermost edge when the ray
  // cuts the outline several times. With crossings at distances 3 and 8 the reach is 8, and
  // parameter 0.25 puts the point 2 units from the origin.
  for (const OxGePoint2d& crossing : crossings) reach = std::max(reach, origin.distanceTo(crossing));
  // A zero direction is used as it is instead of being normalised, which leaves the point at the
  // placement.
  const OxGeVector3d unit = direction.isZeroLength() ? direction : direction.normal();
  point.x += unit.x * reach * p;
  point.y += unit.y * reach * p;
  return Oxad::eOk;
}

void PnImpGraphProfileNetworkPart::getAnchorPosition(const PnFeatureAnchorDefinition& definition,
                                                     AnchorPosition& position) const {
  // Cleared first, so that each early return below, such as an unknown kind or a view without a
  // placement, answers an invalid position.
  position.valid = false;
  std::uint32_t kind = 0;
  if (!definition.getKind(kind)) return;
  if (kind == kPipeAnchor || kind == kCrossingPipeAnchor) {
    std::int32_t code = 0;
    definition.getInt(kLocationCodeId, code);
    // The code was stored as a signed integer; casting it back restores the same bits.
    getPipeAnchorPosition(static_cast<std::uint32_t>(code), definition, position);
    return;
  }
  if (kind != kStructureAnchor) return;
  double parameter = 0.0;
  OxGeVector3d direction(1.0, 0.0, 0.0);
  OxDbObjectId viewId;
  definition.getReal(kParameterId, parameter);
  definition.getVector(kDirectionId, direction);
  definition.getObjectId(kViewId, viewId);
  OxGePoint3d point;
  if (structureAnchorPoint(parameter, direction, viewId, point) != Oxad::eOk) return;
  position.point = point;
  position.direction = OxGeVector3d(1.0, 0.0, 0.0);
  const Opened<PnDbProfileView> view(viewId);
  // The point is already filled in by now, so callers must go by valid and not by whether a point
  // is present.
  position.valid = view && viewAccepts(*view, OxGePoint2d(point.x, point.y));
}

void PnImpGraphProfileNetworkPart::getPipeAnchorPosition(std::uint32_t code, const PnFeatureAnchorDefinition& definition,
                                                         AnchorPosition& position) const {
  std::uint32_t kind = 0;
  // This method never clears valid itself. getAnchorPosition does so before calling it, and a
  // direct caller has to hand in a position whose valid is still false.
  if (!definition.getKind(kind)) return;
  OxDbObjectId viewId;
  definition.getObjectId(kViewId, viewId);
  if (kind == kPipeAnchor) {
    double parameter = 0.5;
    // Some location codes fix the parameter themselves. The stored parameter is read only for the
    // codes that do not.
    if (!PnDbPipe::getAnchorParameter(static_cast<std::int32_t>(code), parameter))
      definition.getReal(kParameterId, parameter);
    OxGeVector3d offset;
    if (getPointOnPipeInView(viewId, parameter, code, position.point, position.direction, offset) != Oxad::eOk) return;
    const Opened<PnDbProfileView> view(viewId);
    if (!view) return;
    if (viewAccepts(*view, OxGePoint2d(position.point.x, position.point.y))) {
      position.valid = true;
      // This assignment replaces all flags, so it has to come before addFlowEndPoints, which adds
      // its own bit to them.
      position.flags = AnchorPosition::kPlacedInView;
    }
    // The flow ends are added even when the view did not accept the anchor point, so extra points
    // can be set while valid is false.
    addFlowEndPoints(*view, offset, position);
    return;
  }
  if (kind != kCrossingPipeAnchor) return;
  std::int32_t index = -1;
  definition.getInt(kCrossingIndexId, index);
  const Opened<PnDbProfileView> view(viewId);
  const Opened<PnDbPipe> pipe(m_networkPartId);
  if (!view || !pipe) return;
  const double offset = sectionOffset(*pipe, sectionKindOfCrossingCode(code));
  std::vector<OxGePoint3d> crossings;
  getCrossingPoints(viewId, crossings);
  if (index < 0 || static_cast<std::size_t>(index) >= crossings.size()) return;
  // The view is drawn with exaggerated heights, so the section offset must be scaled to match: an
  // offset of 0.5 at exaggeration 10 moves the point by 5. getCrossingValue adds the same offset
  // unscaled, because it works on the elevation.
  const OxGePoint2d point(crossings[index].x, crossings[index].y + offset * PnProfilePartDrawing::viewStyleExaggeration(*view));
  bool inside = false;
  // A crossing anchor must lie inside the ranges, which is stricter than for a pipe anchor. A view
  // that does not reject outside points can therefore list a crossing whose anchor stays invalid.
  if (!viewAccepts(*view, point, &inside) || !inside) return;
  position.point = OxGePoint3d(point.x, point.y, 0.0);
  position.direction = OxGeVector3d(1.0, 0.0, 0.0);
  position.valid = true;
}

void PnImpGraphProfileNetworkPart::addFlowEndPoints(const PnDbProfileView& view, const OxGeVector3d& offset,
                                                    AnchorPosition& position) const {
  const Opened<PnDbPipe> pipe(m_networkPartId);
  if (!pipe) return;
  PnAttribute flowStart(PnPipeAttributeId::kFlowStartPoint);
  PnAttribute flowEnd(PnPipeAttributeId::kFlowEndPoint);
  if (pipe->getAttribute(flowStart, nullptr) == 0 || pipe->getAttribute(flowEnd, nullptr) == 0) return;
  const double z = view.location().z;
  const auto inView = [&](const OxGePoint3d& planPoint, OxGePoint3d& drawn) {
    // The query gets a copy of the plan point, since the original's z is still needed as the
    // elevation to draw.
    OxGePoint3d onAlignment = planPoint;
    double station = 0.0;
    double offsetFromAlignment = 0.0;
    OxGePoint2d point;
    if (pipe->getStationOffsetOnAlignment(view.alignmentId(), onAlignment, station, offsetFromAlignment) != Oxad::eOk ||
        view.stationElevationToPoint(station, planPoint.z, point) != Oxad::eOk)
      return false;
    drawn = OxGePoint3d(point.x, point.y, z) + offset;
    return true;
  };
  OxGePoint3d first;
  OxGePoint3d second;
  // Both ends are converted before either is stored, so the position never holds just one of them.
  if (!inView(flowStart.pointValue(), first) || !inView(flowEnd.pointValue(), second)) return;
  position.firstExtra = first;
  position.secondExtra = second;
  position.flags |= AnchorPosition::kExtraPointsSet;
}

void PnImpGraphProfileNetworkPart::getStructurePlacementInView(const PnFeatureAnchorDefinition& definition,
                                                               std::uint32_t whichEnd, AnchorPosition& position) const {
  std::uint32_t kind = 0;
  if (!definition.getKind(kind) || kind != kStructureAnchor) return;
  // End 0 is the bottom of the outline and 1 the top; larger values mean the ordinary anchor along
  // the stored direction.
  if (whichEnd > 1) return getAnchorPosition(definition, position);
  position.valid = false;
  OxDbObjectId viewId;
  definition.getObjectId(kViewId, viewId);
  const auto found = m_placements.find(viewId);
  if (found == m_placements.end()) return;
  const Placement& placement = found->second;
  // Without an outline, or with an empty one, both ends fall together at the placement point.
  double bound = placement.point.y;
  if (placement.outline != nullptr && !placement.outline->isEmpty()) {
    OxGeExtents2d extents;
    // The bounds span all rings. Only y is taken from them; x stays that of the placement point,
    // even if the outline is not centred on it.
    for (const EvPlanRing& ring : placement.outline->rings()) extents.addExt(ring.extents());
    bound = whichEnd == 0 ? extents.minPoint().y : extents.maxPoint().y;
  }
  position.point = OxGePoint3d(placement.point.x, bound, placement.point.z);
  position.direction = OxGeVector3d(1.0, 0.0, 0.0);
  const Opened<PnDbProfileView> view(viewId);
  position.valid = view && viewAccepts(*view, OxGePoint2d(position.point.x, bound));
}

void PnImpGraphProfileNetworkPart::setAnchorFromPoint(const OxGePoint3d& point,
                                                      PnFeatureAnchorDefinition& definition) const {
  std::uint32_t kind = 0;
  if (!definition.getKind(kind)) return;
  OxDbObjectId viewId;
  definition.getObjectId(kViewId, viewId);
  if (kind == kPipeAnchor) {
    OxGePoint3d closest;
    // The given point need not lie on the pipe, so it is first moved to the closest point there,
    // and the parameter is read from that. If either step fails the definition keeps its old
    // values.
    if (!getClosestPointOnPipeInView(viewId, point, closest)) return;
    double parameter = 0.0;
    if (!isPointOnPipeInView(viewId, closest, parameter)) return;
    definition.setReal(kParameterId, std::clamp(parameter, 0.0, 1.0));
    return;
  }
  if (kind != kStructureAnchor) return;
  LabelPosition label;
  if (getStructureLabelPosition(viewId, OxGePoint2d(point.x, point.y), label) != Oxad::eOk) return;
  // A point outside the outline is pinned to its edge with parameter 1. Inside, the parameter is
  // the share of the reach: distance 2 of reach 8 gives 0.25, which structureAnchorPoint turns
  // back into 2 units. A zero direction or reach gives 0, avoiding a division by zero.
  double parameter = 1.0;
  if (label.inside)
    parameter = !label.direction.isZeroLength() && label.reach != 0.0 ? label.distance / label.reach : 0.0;
  // Rebuilding the definition sets this part as its owner, so the previous owner is saved here and
  // put back afterwards.
  const OxDbObjectId owner = definition.owner();
  OxGeVector3d direction = label.direction;
  getStructureAnchorDefinition(parameter, direction, viewId, definition);
  definition.setOwner(owner);
}

// --- Crossings -------------------------------------------------------------------------

bool PnImpGraphProfileNetworkPart::crossingKey(const OxDbObjectId& viewId, CrossingKey& key) const {
  const Opened<PnDbPipe> pipe(m_networkPartId);
  const Opened<PnDbProfileView> view(viewId);
  if (!pipe || !view) return false;
  const Opened<PnDbAlignment> alignment(view->alignmentId());
  if (!alignment) return false;
  OxGePoint3d start;
  OxGePoint3d end;
  pipe->getStartPoint(start);
  pipe->getEndPoint(end);
  OxGeCircArc2d arc;
  const std::uint32_t type = pipe->getEntityType();
  // For other pipe types the arc keeps its default values, so the list below has the same layout
  // for each type.
  if (type == PnPipeBaseHelper::kCurvedPipe) pipe->getCircArc2d(arc);
  const PnLandStationElevationGraph& graph = view->graph();
  // Keys are compared value by value and exactly, so the slightest change forces a new list. Any
  // further pipe or view property that computeCrossingPoints comes to depend on must be added
  // here, or a stale list would be answered.
  key.values = {start.x, start.y, start.z, end.x, end.y, end.z, static_cast<double>(type), arc.center().x,
                arc.center().y, arc.radius(), graph.origin.x, graph.origin.y, graph.startStation,
                graph.datumElevation, graph.verticalExaggeration, graph.horizontalScale,
                graph.rightToLeft ? 1.0 : 0.0, view->endStation(), view->topElevation(),
                view->rejectsOutside() ? 1.0 : 0.0};
  key.alignmentId = view->alignmentId();
  key.alignmentRevision = alignment->geometryRevision();
  return true;
}

void PnImpGraphProfileNetworkPart::getCrossingPoints(const OxDbObjectId& viewId,
                                                     std::vector<OxGePoint3d>& crossings) const {
  crossings.clear();
  CrossingKey key;
  if (!crossingKey(viewId, key)) {
    // No key means the pipe, view or alignment did not open; the view's kept list is dropped and
    // the answer is empty.
    m_keptCrossings.erase(viewId);
    return;
  }
  const auto kept = m_keptCrossings.find(viewId);
  if (kept != m_keptCrossings.end() && kept->second.key == key) {
    crossings = kept->second.crossings;
    return;
  }
  computeCrossingPoints(viewId, crossings);
  // Empty results are kept too, so a view without crossings is not computed again on each call.
  m_keptCrossings[viewId] = KeptCrossings{std::move(key), crossings};
}

void PnImpGraphProfileNetworkPart::computeCrossingPoints(const OxDbObjectId& viewId,
                                                         std::vector<OxGePoint3d>& crossings) const {
  // Counted before the early returns, so attempts that find nothing count as well.
  ++m_crossingListsComputed;
  crossings.clear();
  const Opened<PnDbPipe> pipe(m_networkPartId);
  const Opened<PnDbProfileView> view(viewId);
  if (!pipe || !view) return;
  const Opened<PnDbAlignment> alignment(view->alignmentId());
  if (!alignment) return;
  std::vector<OxGePoint3d> points;
  if (pipe->getAlignmentCrossings(view->alignmentId(), 0, points) != Oxad::eOk || points.empty()) return;
  const bool rejectOutside = view->rejectsOutside();
  const double tolerance = OxGeContext::gTol.equalPoint();
  OxGePoint3d start;
  pipe->getStartPoint(start);
  double planLength = 0.0;
  pipe->getPlanLength(planLength);
  for (const OxGePoint3d& c : points) {
    double station = 0.0;
    double offset = 0.0;
    if (alignment->getStationOffset(c.x, c.y, station, offset, tolerance) != Oxad::eOk) continue;
    OxGePoint2d inView;
    bool inside = false;
    if (view->stationElevationToPoint(station, c.z, inView, &inside) != Oxad::eOk) continue;
    // A point outside the ranges is dropped only for a view that rejects such points. Each
    // crossing skipped in this loop shifts the indexes of those after it.
    if (rejectOutside && !inside) continue;
    OxGePoint3d onAlignment;
    OxGeVector3d tangent;
    double parameter = 0.0;
    OxGeVector2d derivative;
    // Direction is judged from the alignment's tangent at the station and the pipe's derivative at
    // the same point; if either is unknown, the crossing is left out.
    if (alignment->getPointAtStation(station, onAlignment, tangent) != Oxad::eOk ||
        pipe->getParamAtPoint(c, parameter) != Oxad::eOk || !planDerivative(*pipe, parameter, derivative))
      continue;
    if (runsAlong(tangent, derivative, tolerance)) continue;
    if (OxGePoint2d(c.x, c.y).distanceTo(OxGePoint2d(start.x, start.y)) <= tolerance) {
      // A pipe that starts on the alignment: judged a little way along it.
      const OxGePoint2d ahead(c.x + derivative.x * 0.001 * planLength, c.y + derivative.y * 0.001 * planLength);
      double aheadStation = 0.0;
      double aheadOffset = 0.0;
      // The tangent is taken anew at the station ahead and compared with the derivative at the
      // start. A failed query also drops the crossing.
      if (alignment->getStationOffset(ahead.x, ahead.y, aheadStation, aheadOffset, tolerance) != Oxad::eOk ||
          alignment->getPointAtStation(aheadStation, onAlignment, tangent) != Oxad::eOk ||
          runsAlong(tangent, derivative, tolerance))
        continue;
    }
    crossings.emplace_back(inView.x, inView.y, c.z);
  }
}

bool PnImpGraphProfileNetworkPart::getCrossingValue(std::uint32_t attributeId, std::int32_t index,
                                                    const OxDbObjectId& viewId, double& value) const {
  // The ids are tested as a range, so a new crossing attribute needs both a case in
  // sectionKindOfCrossingAttribute and, if it lies past the end, a new kCrossingLast.
  if (attributeId < kCrossingStation || attributeId > kCrossingLast) return false;
  const Opened<PnDbProfileView> view(viewId);
  const Opened<PnDbPipe> pipe(m_networkPartId);
  if (!view || !pipe) return false;
  std::vector<OxGePoint3d> crossings;
  getCrossingPoints(viewId, crossings);
  if (index < 0 || static_cast<std::size_t>(index) >= crossings.size()) return false;
  double station = 0.0;
  double elevation = 0.0;
  bool inside = false;
  if (view->pointToStationElevation(OxGePoint2d(crossings[index].x, crossings[index].y), station, elevation, inside) !=
      Oxad::eOk)
    return false;
  const int kind = sectionKindOfCrossingAttribute(attributeId);
  // The view point has been converted back to a true elevation, so the offset is added without
  // exaggeration: 100 with an offset of 0.5 gives 100.5.
  value = kind == 0 ? station : elevation + sectionOffset(*pipe, kind);
  return true;
}
