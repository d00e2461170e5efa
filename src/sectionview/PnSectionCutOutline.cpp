// PnSectionCutOutline.cpp — a cut part's outlines placed in a section view: pipe walls stretched by the crossing angle, a pipe along the section, structure bodies.
#include "sectionview/PnSectionCutOutline.h"

#include <cmath>
#include <vector>

#include "ev/EvProfile.h"
#include "land/PnDbSampleLine.h"
#include "land/PnDbSectionView.h"
#include "land/PnLandOutlineRays.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGeLineSeg2d.h"
#include "ox/OxGeMatrix2d.h"
#include "ox/OxGeTol.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "profileview/PnProfileDrawingSupport.h"
#include "profileview/PnViewPartGeometry.h"
#include "sectionview/PnImpSectionPipeNetwork.h"
#include "sectionview/PnSectionCutComputation.h"
#include "structure/PnDbStructure.h"

namespace {

// The stretch of a pipe crossed at a slant is capped at 1 / sin 5 degrees.
constexpr double kSlantCap = 11.4737;

double tolerance() { return OxGeContext::gTol.equalPoint(); }

// Rings are added to what the outline already holds; nothing is cleared first.
void appendProfile(const EvProfile& profile, EvPlanOutline& outline) {
  for (int i = 0; i < profile.ringCount(); ++i) outline.appendRing(profile.ringAt(i));
}

// The parallelogram over the pipe's plan run in the view, `half` above and below its ends.
EvPlanOutline runOutline(const OxGePoint2d& p0, const OxGePoint2d& p1, double half) {
  // The offset is vertical, not square to the run, so the end sides stay upright on a sloping
  // pipe. From (0, 0) to (10, 1) with `half` 0.5, the corners are (0, 0.5), (10, 1.5), (10, 0.5)
  // and (0, -0.5).
  const OxGePoint2d a(p0.x, p0.y + half), b(p1.x, p1.y + half), c(p1.x, p1.y - half), d(p0.x, p0.y - half);
  const std::vector<EvPlanRing::Piece> pieces = {OxGeLineSeg2d(a, b), OxGeLineSeg2d(b, c), OxGeLineSeg2d(c, d),
                                                 OxGeLineSeg2d(d, a)};
  EvPlanOutline outline;
  outline.appendRing(EvPlanRing(pieces));
  return outline;
}

}  // namespace

void findOutlineVerticalExtremes(const EvPlanOutline& outline, const OxGePoint3d& p, OxGePoint3d& top,
                                 OxGePoint3d& middle, OxGePoint3d& bottom) {
  // Starting from `p` gives all three its z and covers a ray without a hit: that end then stays at
  // `p`.
  top = middle = bottom = p;
  const OxGePoint2d origin(p.x, p.y);
  OxGePoint2d hit;
  double distance = 0.0;
  if (pnLandFarthestRayHit(origin, OxGeVector2d(0.0, 1.0), outline, hit, distance)) top.x = hit.x, top.y = hit.y;
  if (pnLandFarthestRayHit(origin, OxGeVector2d(0.0, -1.0), outline, hit, distance)) bottom.x = hit.x, bottom.y = hit.y;
  // Halfway between the extremes, not at `p`: with the top at y 12 and the bottom at y 6 it is 9,
  // even when `p` lies at 8. Its x remains that of `p`.
  middle.y = (top.y + bottom.y) / 2.0;
}

void getStructureViewExtents(const OxDbObjectId& structureId, EvPlanOutline& outline) {
  // An outline that already has content is left untouched.
  if (!outline.isEmpty()) return;
  const PnOpenedObject<PnDbStructure> structure(structureId, OxDb::kForRead, PnOpenedObject<PnDbStructure>::Typed{});
  if (structure) {
    const double w = structure->getDiameterOrWidth();
    const double h = structure->getHeight();
    // Both sizes must exceed the tolerance; a flat or zero-width part would give a rectangle
    // enclosing nothing, so the next choice is tried.
    if (w > tolerance() && h > tolerance()) {
      // The centre lies half the height down, which puts the rim on the origin: a height of 3 is
      // centred at y -1.5 and spans 0 to -3.
      outline.addRectangle(w, h, 0.0, OxGePoint2d(0.0, -h / 2.0));
      return;
    }
    const PnOpenedObject<PnDbNetworkPartDef> definition(structure->getPartDefId(), OxDb::kForRead,
                                                        PnOpenedObject<PnDbNetworkPartDef>::Typed{});
    OxGeExtents3d body;
    if (definition && definition->getBodyExtents(body) == Oxad::eOk && body.isValid()) {
      const double dx = std::fabs(body.maxPoint().x - body.minPoint().x);
      const double dz = std::fabs(body.maxPoint().z - body.minPoint().z);
      if (dx > tolerance() && dz > tolerance()) {
        outline.addRectangle(dx, dz, 0.0, OxGePoint2d(0.0, -dz / 2.0));
        return;
      }
    }
  }
  // The last resort guarantees a non-empty outline, which lets getCutOutline mark a structure's
  // outer outline valid without another test.
  outline.addRectangle(1.0, 1.0, 0.0, OxGePoint2d(0.0, 0.0));
}

// Works in two stages: the outlines are first built about their own origin, then stretched and
// moved into the view. When the second stage cannot be done the result is still eOk with `placed`
// false, so callers must test both, as the label methods do.
Oxad::ErrorStatus PnImpSectionPipeNetwork::getCutOutline(std::uint32_t cutIndex, const OxDbObjectId& partId,
                                                         const OxDbObjectId& sectionViewId, CutOutline& result) const {
  result.placed = false;
  result.outerValid = false;
  result.innerValid = false;
  // Kept for the whole call because `point` is used to the end. Whether it is null also decides
  // below if the crossing kind is asked again.
  std::unique_ptr<PnSectionPartCut> temporary;
  const PnSectionPartCut* record = nullptr;
  std::uint32_t index = 0;
  if (const Oxad::ErrorStatus es = findCutRecord(partId, cutIndex, temporary, record, index); es != Oxad::eOk)
    return es;
  if (record == nullptr || index >= record->cutPoints.size()) return Oxad::eInvalidIndex;
  result.kind = record->partKind;
  PnSectionCutPoint* point = record->cutPoints[index].get();
  if (point == nullptr) return Oxad::eKeyNotFound;
  const PnOpenedObject<PnDbSampleLine> sampleLine(sampleLineId(), OxDb::kForRead);
  if (!sampleLine) return sampleLine.status();

  if (result.kind == PnSectionPartCut::kStructure) {
    // Seen across the line, from the same side whichever side of the centre it is cut on.
    OxGeVector3d sight = point->direction.perpVector();
    // The same test as in makeStructureSectionSolid; the two must change together, or the outline
    // and the drawn solid would be seen from opposite sides.
    if (point->station <= tolerance()) sight = -sight;
    EvPlanOutline body;
    if (getAlignedPartSolid(partId, sight, body) != Oxad::eOk || body.isEmpty())
      getStructureViewExtents(partId, body);
    result.outer.appendRings(body);
    result.outerValid = true;
  } else if (result.kind == PnSectionPartCut::kPipe) {
    if (const PnOpenedObject<PnDbPipe> pipe(partId, OxDb::kForRead, PnOpenedObject<PnDbPipe>::Typed{}); pipe) {
      const std::unique_ptr<EvProfile> inner = pipe->getCrossSectionProfile();
      const std::unique_ptr<EvProfile> outer = pipe->getOuterCrossSectionProfile();
      // A record read from a drawing does not keep its crossing kind: asked again.
      if (temporary == nullptr) {
        std::vector<OxGePoint3d> dropped;
        // Zero is kNone, which ends in the branch that drops the profiles.
        std::uint32_t kind = 0;
        pnSectionPipeCrossings(*sampleLine, *pipe, dropped, kind);
        // Written into the record itself although the method is const, so the kind outlives this
        // call.
        point->crossingKind = kind;
      }
      if (inner) {
        result.innerValid = true;
        appendProfile(*inner, result.inner);
      }
      if (outer) {
        result.outerValid = true;
        appendProfile(*outer, result.outer);
      }
    }
  }
  // Set before the view is opened, so these hold even when the cut cannot be placed.
  result.cutPosition = point->position;
  result.station = point->station;
  result.direction = point->direction;

  const PnOpenedObject<PnDbSectionView> view(sectionViewId, OxDb::kForRead, PnOpenedObject<PnDbSectionView>::Typed{});
  if (!view) return Oxad::eOk;
  double x = 0.0, y = 0.0;
  bool ok = true;
  if (view->convertToView(0.0, point->station, point->position.z, x, y, ok) != Oxad::eOk || !ok) return Oxad::eOk;
  result.viewPosition = OxGePoint3d(x, y, view->locationPoint().z);
  const double factor = view->verticalFactor();
  // Applied after the stretch, which needs the outline still in its own coordinates.
  const OxGeMatrix2d toView = OxGeMatrix2d::translation(OxGeVector2d(x, y));

  if (result.kind == PnSectionPartCut::kPipe) {
    const PnOpenedObject<PnDbPipe> pipe(partId, OxDb::kForRead, PnOpenedObject<PnDbPipe>::Typed{});
    if (!pipe) return Oxad::eOk;
    double param = 0.0;
    OxGeVector3d tangent;
    if (pipe->getParamAtPoint(point->position, param) == Oxad::eOk) pipe->getDirectionAt(param, tangent);
    // Flattened so that the angle is the one in plan; the pipe's slope does not widen the cut.
    tangent.z = 0.0;
    if (point->crossingKind == PnSectionCutPoint::kCrossesCentreline) {
      const double angle = point->direction.angleTo(tangent);
      // A tangent parallel to the section would divide by a sine of zero, so the cut stays
      // unplaced.
      if (angle >= -tolerance() && angle <= tolerance()) return Oxad::eOk;
      // A square crossing gives 1, 30 degrees gives 2, and 3 degrees would give about 19.1 and is
      // held at the cap.
      double stretch = 1.0 / std::sin(angle);
      if (stretch > kSlantCap + tolerance()) stretch = kSlantCap;
      for (auto [valid, outline] : {std::pair{result.innerValid, &result.inner}, {result.outerValid, &result.outer}}) {
        if (!valid) continue;
        *outline = pnprofile::stretchedOutline(*outline, stretch, factor);
        outline->transformBy(toView);
      }
      result.placed = true;
    } else if (point->crossingKind == PnSectionCutPoint::kAlongPipe) {
      // Along the section the pipe shows as its run between its ends, not as its profile.
      result.inner.clear();
      result.outer.clear();
      // Done before the checks below, so an early return leaves no cross profile marked valid.
      result.innerValid = result.outerValid = false;
      OxGePoint3d start, end;
      double o0 = 0.0, o1 = 0.0;
      if (pipe->getStartPoint(start) != Oxad::eOk || pipe->getEndPoint(end) != Oxad::eOk ||
          sampleLine->getOffset(start, o0) != Oxad::eOk || sampleLine->getOffset(end, o1) != Oxad::eOk)
        return Oxad::eOk;
      OxGePoint2d p0, p1;
      bool ok0 = true, ok1 = true;
      // Each end is converted with its own offset and elevation, so the run shows the pipe's
      // slope.
      if (view->convertToView(0.0, o0, start.z, p0.x, p0.y, ok0) != Oxad::eOk || !ok0 ||
          view->convertToView(0.0, o1, end.z, p1.x, p1.y, ok1) != Oxad::eOk || !ok1)
        return Oxad::eOk;
      // The view's vertical factor applies to the height too: an inner height of 0.6 at factor 10
      // reaches 3 above and below the run.
      result.inner = runOutline(p0, p1, pipe->getInnerHeight() / 2.0 * factor);
      result.outer = runOutline(p0, p1, pipe->getOuterHeight() / 2.0 * factor);
      result.innerValid = result.outerValid = true;
      result.placed = true;
    } else {
      result.inner.clear();
      result.outer.clear();
      result.innerValid = result.outerValid = false;
      return Oxad::eOk;
    }
  } else if (result.kind == PnSectionPartCut::kStructure && result.outerValid) {
    // No slant stretch across: the body was already outlined along the line of sight, so only the
    // vertical factor applies.
    result.outer = pnprofile::stretchedOutline(result.outer, 1.0, factor);
    result.outer.transformBy(toView);
    result.placed = true;
  }
  // Measured after the move, in view coordinates, and on the outer outline only; without one the
  // three points are left as they were.
  if (result.outerValid && result.placed)
    findOutlineVerticalExtremes(result.outer, result.viewPosition, result.top, result.middle, result.bottom);
  return Oxad::eOk;
}
