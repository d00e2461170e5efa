// PnImpSectionProjectionNetworkPartGeometry.cpp — where a projected pipe or structure lies in a section view.
#include <algorithm>

#include "land/PnDbSampleLine.h"
#include "land/PnDbSectionView.h"
#include "land/PnLandOutlineRays.h"
#include "ox/OxGeLineSeg3d.h"
#include "ox/OxGePoint2d.h"
#include "ox/OxGeTol.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "sectionview/PnImpSectionProjectionNetworkPart.h"
#include "structure/PnDbStructure.h"

namespace {

// Places the shown pipe or structure in a section view by opening the part, the view and the
// view's sample line for read, taking offsets along the sample line with elevations, and
// converting each pair to view x and y. The pipe queries that need the projected segment all go
// through projectionSegment, which converts through the view itself or through one graph item. The
// structure points go through projectPartLocation and then viewPoint. The outline hit test opens
// nothing and reads the cached placement, so it answers only for views that have been given one.
template <class T>
using Opened = PnOpenedObject<T>;

// The pipe's elevation offset kind of a wall anchor; 0 for another kind.
int wallKindOf(std::uint32_t anchorKind) {
  // The results are the wall numbers getSectionElevationOffset takes. The centreline also maps to
  // 0, but getPipeAnchorPoint returns before asking for it.
  switch (anchorKind) {
    case PnImpSectionProjectionNetworkPart::kOuterTopAnchor: return 2;
    case PnImpSectionProjectionNetworkPart::kInnerTopAnchor: return 3;
    case PnImpSectionProjectionNetworkPart::kOuterBottomAnchor: return 4;
    case PnImpSectionProjectionNetworkPart::kInnerBottomAnchor: return 5;
    default: return 0;
  }
}

}  // namespace

double PnImpSectionProjectionNetworkPart::verticalFactor(const PnDbSectionView& view) {
  // Anchors take the style's factor only: a view without a style that opens, or whose
  // style does not answer the factor, counts 1.0 (never the view's own exaggeration).
  double factor = 1.0;
  if (!view.styleVerticalFactor(factor)) return 1.0;
  // Zero would flatten every wall shift and a negative factor would turn it over: a wall 0.5 above
  // the centreline at factor -2 would land 1.0 below it.
  return factor > 0.0 ? factor : 1.0;
}

// Writes x and y only, and nothing when the conversion fails, so callers set z themselves.
bool PnImpSectionProjectionNetworkPart::viewPoint(const PnDbSectionView& view, double offset, double elevation,
                                                  OxGePoint3d& point) {
  double x = 0.0;
  double y = 0.0;
  bool ok = true;
  // Failure can come as a status or through the flag, so both are tested; the flag starts true and
  // counts only if the view clears it. The leading 0.0 is the lead of the (lead, offset,
  // elevation) triple.
  if (view.convertToView(0.0, offset, elevation, x, y, ok) != Oxad::eOk || !ok) return false;
  point.x = x;
  point.y = y;
  return true;
}

Oxad::ErrorStatus PnImpSectionProjectionNetworkPart::projectPartLocation(const OxDbObjectId& viewId,
                                                                         OxGePoint3d& point, double& offset,
                                                                         OxGeVector3d& direction) const {
  // Opening the part as a structure is also the type test: a pipe id gives no object and ends
  // here, before any output is written.
  const Opened<PnDbStructure> structure(m_networkPartId, OxDb::kForRead);
  if (!structure) return Oxad::eInvalidInput;
  const OxGePoint3d location = structure->getLocation();
  const Opened<PnDbSectionView> view(viewId, OxDb::kForRead);
  if (!view) return Oxad::eInvalidInput;
  const Opened<PnDbSampleLine> line(view->sampleLineId(), OxDb::kForRead);
  if (!line) return Oxad::eInvalidInput;
  return line->projectPoint(location, point, offset, direction);
}

// The flag pointers are handed on as they come and may be null, since the public queries default
// them to null.
Oxad::ErrorStatus PnImpSectionProjectionNetworkPart::pipeEnds(const PnDbSectionView& view, PipeEnds& ends,
                                                              bool* startBeyond, bool* endBeyond) const {
  const Opened<PnDbPipe> pipe(m_networkPartId, OxDb::kForRead);
  if (!pipe) return Oxad::eInvalidInput;
  OxGePoint3d start;
  OxGePoint3d end;
  double startDistance = 0.0;
  double endDistance = 0.0;
  const Oxad::ErrorStatus es = pipe->getSampleLineEndPositions(view.sampleLineId(), start, end, ends.startOffset,
                                                               ends.endOffset, startDistance, endDistance,
                                                               startBeyond, endBeyond);
  // The elevations are copied whatever the query returned, so the ends may be used only after the
  // status has been checked.
  ends.startElevation = start.z;
  ends.endElevation = end.z;
  return es;
}

// Both points are collected in locals and assigned at the very end, so an early return leaves
// start and end alone. The beyond flags are passed to the sample line query first and may be set
// even when a later step fails.
Oxad::ErrorStatus PnImpSectionProjectionNetworkPart::projectionSegment(const OxDbObjectId& viewId,
                                                                       const double* parameter, OxGePoint3d& start,
                                                                       OxGePoint3d& end, bool* startBeyond,
                                                                       bool* endBeyond) const {
  const Opened<PnDbSectionView> view(viewId, OxDb::kForRead);
  if (!view) return Oxad::eInvalidInput;
  PipeEnds ends;
  if (const Oxad::ErrorStatus es = pipeEnds(*view, ends, startBeyond, endBeyond); es != Oxad::eOk) return es;
  OxGePoint3d first;
  OxGePoint3d second;
  if (parameter == nullptr) {
    // A conversion that fails leaves the caller's points as they were.
    if (!viewPoint(*view, ends.startOffset, ends.startElevation, first) ||
        !viewPoint(*view, ends.endOffset, ends.endElevation, second))
      return Oxad::eInvalidInput;
  } else {
    // Linear between the end offsets and not clamped: offsets 10 and 30 with parameter 0.25 look
    // for the item holding 15, with 1.5 the one holding 40.
    const double offset = ends.startOffset + (ends.endOffset - ends.startOffset) * *parameter;
    const auto& items = view->graphItems();
    // Graph order decides: on a boundary two items share, the first holds the offset.
    const auto item = std::find_if(items.begin(), items.end(), [&](const PnLandSectionGraphItem& candidate) {
      return candidate.holdsOffset(offset);
    });
    // The status is eOk here too, so it does not tell a caller whether the points were written.
    if (item == items.end()) return Oxad::eOk;
    // Both ends use the item chosen for the parameter, even when an end's own offset belongs to
    // another item. The segment is therefore one straight line in a single item's coordinates and
    // may run past that item.
    const OxGePoint2d a = item->toViewPoint(ends.startOffset, ends.startElevation);
    const OxGePoint2d b = item->toViewPoint(ends.endOffset, ends.endElevation);
    first = OxGePoint3d(a.x, a.y, 0.0);
    second = OxGePoint3d(b.x, b.y, 0.0);
  }
  // Neither conversion yields a usable z, so both ends take the view's elevation and the segment
  // lies flat in the view's plane.
  const double z = view->locationPoint().z;
  start = OxGePoint3d(first.x, first.y, z);
  end = OxGePoint3d(second.x, second.y, z);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpSectionProjectionNetworkPart::getPipeProjectionSegment(const OxDbObjectId& viewId,
                                                                              OxGePoint3d& start, OxGePoint3d& end,
                                                                              bool* startBeyond,
                                                                              bool* endBeyond) const {
  return projectionSegment(viewId, nullptr, start, end, startBeyond, endBeyond);
}

Oxad::ErrorStatus PnImpSectionProjectionNetworkPart::getPipeProjectionSegmentInGraph(double parameter,
                                                                                     const OxDbObjectId& viewId,
                                                                                     OxGePoint3d& start,
                                                                                     OxGePoint3d& end,
                                                                                     bool* startBeyond,
                                                                                     bool* endBeyond) const {
  // A non-null pointer is what selects the graph item, so a parameter of 0.0 still goes that way.
  // The pointer refers to this call's own argument and must not be kept.
  return projectionSegment(viewId, &parameter, start, end, startBeyond, endBeyond);
}

bool PnImpSectionProjectionNetworkPart::isPointOnPipeProjection(const OxDbObjectId& viewId, const OxGePoint3d& point,
                                                                double& parameter) const {
  OxGePoint3d start;
  OxGePoint3d end;
  if (getPipeProjectionSegment(viewId, start, end) != Oxad::eOk) return false;
  const OxGeLineSeg3d segment(start, end);
  // The test is made in space, so a point off the view's elevation is not on the segment even when
  // its x and y match. The parameter is written only on success.
  if (!segment.isOn(point)) return false;
  parameter = segment.paramOf(point);
  return true;
}

void PnImpSectionProjectionNetworkPart::getClosestPointOnPipeProjection(const OxDbObjectId& viewId,
                                                                        const OxGePoint3d& point,
                                                                        OxGePoint3d& closest) const {
  OxGePoint3d start;
  OxGePoint3d end;
  // There is no status to return: closest keeps the caller's value when the segment cannot be
  // computed.
  if (getPipeProjectionSegment(viewId, start, end) != Oxad::eOk) return;
  closest = OxGeLineSeg3d(start, end).closestPointTo(point);
}

Oxad::ErrorStatus PnImpSectionProjectionNetworkPart::getPipeAnchorPoint(const OxDbObjectId& viewId, double parameter,
                                                                        std::uint32_t kind, OxGePoint3d& point,
                                                                        OxGeVector3d& direction,
                                                                        OxGeVector3d& offset) const {
  offset = OxGeVector3d(0.0, 0.0, 0.0);
  double factor = 1.0;
  bool inGraph = false;
  {
    const Opened<PnDbSectionView> view(viewId, OxDb::kForRead);
    // Returns the open status itself, unlike the other queries here, which answer eInvalidInput.
    if (!view) return view.status();
    inGraph = view->isLaidOutInGraphs();
    factor = verticalFactor(*view);
  }
  OxGePoint3d start;
  OxGePoint3d end;
  const Oxad::ErrorStatus es = inGraph ? getPipeProjectionSegmentInGraph(parameter, viewId, start, end)
                                       : getPipeProjectionSegment(viewId, start, end);
  if (es != Oxad::eOk) return es;
  direction = end - start;
  if (!direction.isZeroLength()) direction.normalize();
  // A parameter of 0 gives the start and 1 the end: from (0, 10) to (20, 14), 0.25 gives (5, 11).
  // Both ends share one z, so the start's serves.
  point = OxGePoint3d(start.x + (end.x - start.x) * parameter, start.y + (end.y - start.y) * parameter, start.z);
  if (kind == kCentrelineAnchor) return Oxad::eOk;
  const int wall = wallKindOf(kind);
  double height = 0.0;
  {
    const Opened<PnDbPipe> pipe(m_networkPartId, OxDb::kForRead);
    // Point and direction are already valid, so a missing pipe, part definition or wall offset is
    // no error: the anchor stays on the centreline with a zero shift.
    if (!pipe || pipe->getPartDefId().isNull()) return Oxad::eOk;
    if (pipe->getSectionElevationOffset(wall, OxGeVector3d(1.0, 0.0, 0.0), height) != Oxad::eOk) return Oxad::eOk;
  }
  // Without a length there is no normal to shift along; this happens when both ends share offset
  // and elevation, as for a level pipe square to the sample line.
  if (direction.isZeroLength()) return Oxad::eOk;
  // Of the segment's two normals the upward one, whichever way the pipe was projected, so
  // that a wall top lies above the centreline and a wall bottom below it.
  OxGeVector3d normal = direction.perpVector();
  if (normal.y < 0.0) normal = -normal;
  // Example: direction (0.8, 0.6) has the upward normal (-0.6, 0.8), so a height of 0.5 at factor
  // 10 shifts the point by (-3, 4).
  offset = normal * (height * factor);
  point += offset;
  return Oxad::eOk;
}

// Location and sump differ only in elevation; the offset along the sample line comes from the
// structure's location in both cases.
Oxad::ErrorStatus PnImpSectionProjectionNetworkPart::structurePointInView(const OxDbObjectId& viewId, bool sump,
                                                                          OxGePoint3d& point) const {
  double elevation = 0.0;
  {
    const Opened<PnDbStructure> structure(m_networkPartId, OxDb::kForRead);
    if (!structure) return Oxad::eInvalidInput;
    elevation = sump ? structure->getSumpElevation() : structure->getLocation().z;
  }
  OxGePoint3d onLine;
  double offset = 0.0;
  OxGeVector3d along;
  if (const Oxad::ErrorStatus es = projectPartLocation(viewId, onLine, offset, along); es != Oxad::eOk) return es;
  const Opened<PnDbSectionView> view(viewId, OxDb::kForRead);
  if (!view) return Oxad::eInvalidInput;
  // Converted into a local point so that the caller's z survives and a failed conversion changes
  // nothing.
  OxGePoint3d inView;
  if (!viewPoint(*view, offset, elevation, inView)) return Oxad::eInvalidInput;
  point.x = inView.x;
  point.y = inView.y;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpSectionProjectionNetworkPart::getStructureViewPoint(const OxDbObjectId& viewId,
                                                                           OxGePoint3d& point) const {
  return structurePointInView(viewId, false, point);
}

Oxad::ErrorStatus PnImpSectionProjectionNetworkPart::getStructureSumpViewPoint(const OxDbObjectId& viewId,
                                                                               OxGePoint3d& point) const {
  return structurePointInView(viewId, true, point);
}

Oxad::ErrorStatus PnImpSectionProjectionNetworkPart::hitTestStructureOutline(const OxDbObjectId& viewId,
                                                                             const OxGePoint3d& point, bool& inside,
                                                                             OxGeVector3d& direction,
                                                                             double& distance, double& reach,
                                                                             OxGePoint3d& cachedPoint) const {
  std::unique_ptr<EvPlanOutline> outline;
  if (!getCachedPlacement(viewId, cachedPoint, outline)) return Oxad::eInvalidInput;
  inside = false;
  // A placement without an outline still returns eOk, with inside false and neither distance nor
  // reach written.
  if (outline != nullptr) {
    const OxGePoint2d origin(cachedPoint.x, cachedPoint.y);
    const OxGePoint2d given(point.x, point.y);
    distance = origin.distanceTo(given);
    // The cached point itself counts as inside. No ray can be cast without a direction, so
    // direction and reach keep the caller's values.
    if (distance == 0.0) {
      inside = true;
      return Oxad::eOk;
    }
    direction = OxGeVector3d(point.x - cachedPoint.x, point.y - cachedPoint.y, 0.0);
    std::vector<OxGePoint2d> crossings;
    if (pnLandIntersectRayWithOutline(origin, OxGeVector2d(direction.x, direction.y), *outline, crossings) &&
        !crossings.empty()) {
      // The farthest crossing decides, so notches are ignored: with crossings at 2, 3 and 5 the
      // reach is 5 and a point at 2.5 is inside. A point exactly at the reach is outside. Without
      // a crossing, inside stays false and reach is not written.
      double farthest = 0.0;
      for (const OxGePoint2d& crossing : crossings) farthest = std::max(farthest, origin.distanceTo(crossing));
      reach = farthest;
      inside = distance < reach;
    }
  }
  if (!direction.isZeroLength()) direction.normalize();
  return Oxad::eOk;
}
