// PnStructureProfileDrawing.cpp — a structure in one profile view: outline, symbol or solid, hatch, sections of pipes not shown, placement.
#include <algorithm>
#include <cmath>
#include <vector>

#include "ev/EvHatchComponent.h"
#include "ev/EvProfile.h"
#include "land/PnDbAlignment.h"
#include "land/PnLandBlockOutline.h"
#include "land/PnLandOutlineRays.h"
#include "land/PnLandProfileViewServices.h"
#include "land/PnLandViewServices.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbBlockReference.h"
#include "ox/OxGeCurve3d.h"
#include "ox/OxGeMatrix2d.h"
#include "ox/OxGeMatrix3d.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnPipeAttributeIds.h"
#include "pnv/PnvStyleScale.h"
#include "profileview/PnImpGraphProfileNetworkPart.h"
#include "profileview/PnProfileDrawingSupport.h"
#include "profileview/PnProfilePartDrawing.h"
#include "profileview/PnStructureOutlineCache.h"
#include "structure/PnDbStructure.h"
#include "style/PnDbStructureStyle.h"
#include "style/PnStructureStyleOptionIds.h"

using namespace pnprofile;
namespace Opt = PnStructureStyleOption;

namespace {

// The direction a structure is seen along in a view: across the alignment, from its
// right-hand side, or from the other side when the view runs right to left.
OxGeVector3d sightAcross(const OxGeVector3d& alignmentDirection, bool rightToLeft) {
  // An alignment running along +X gives a sight along +Y, and right to left turns that into -Y.
  OxGeVector3d sight(-alignmentDirection.y, alignmentDirection.x, 0.0);
  // A direction with no plan part leaves a zero vector here, which has no normal to take.
  if (sight.isZeroLength()) sight = OxGeVector3d::kYAxis;
  sight = sight.normal();
  return rightToLeft ? -sight : sight;
}

// The alignment's direction at the station; +Y when it gives none.
OxGeVector3d alignmentDirectionAt(const PnDbAlignment& alignment, double station) {
  OxGePoint3d point;
  OxGeVector3d direction;
  if (alignment.getPointAtStation(station, point, direction) != Oxad::eOk || direction.isZeroLength())
    return OxGeVector3d::kYAxis;
  direction.z = 0.0;
  return direction;
}

// The value is seeded with the fallback before the read, so the fallback comes back when the read
// leaves it untouched.
double realOr(const IPnAttributeBin& bin, std::uint32_t id, double fallback) {
  double value = fallback;
  PnStyleOptionTable::readReal(bin, id, value);
  return value;
}

// The farthest y that a vertical ray from the point meets on the outline; the point's own
// y when it meets nothing.
double farthestAlong(const OxGePoint2d& origin, double dy, const EvPlanOutline& outline) {
  std::vector<OxGePoint2d> hits;
  double best = origin.y;
  if (!pnLandIntersectRayWithOutline(origin, OxGeVector2d(0.0, dy), outline, hits)) return best;
  // Starts below zero so that a hit at distance 0 still counts. From y = 10 with hits at 12 and
  // 15, the result is 15.
  double reach = -1.0;
  for (const OxGePoint2d& hit : hits)
    if (const double d = std::fabs(hit.y - origin.y); d > reach) reach = d, best = hit.y;
  return best;
}

}  // namespace

// Opens the structure, view, alignment and style, gathers them in one record, then makes a pass
// for each graph item of the view: outline, body, hatch, pipe sections, grade lines and finally
// the placement. Failing to open any of the four ends the draw silently.
void PnProfilePartDrawing::drawStructureInProfile(const OxDbObjectId& structureId, const OxDbObjectId& viewId,
                                                  bool fill) {
  const PnOpenedObject<PnDbStructure> structure(structureId, OxDb::kForRead);
  if (!structure) return;
  // A null structure whose pipes clean up their joints is drawn by the pipes.
  if (bool joint = false; structure->isNullStructure() && nullStructureHasJointCleanup(*structure, joint) == Oxad::eOk &&
                          joint)
    return;
  const PnOpenedObject<PnDbProfileView> view(viewId, OxDb::kForRead);
  if (!view) return;
  const PnOpenedObject<PnDbAlignment> alignment(view->alignmentId(), OxDb::kForRead);
  if (!alignment) return;
  OxDbObjectId styleId = structure->getStyleId();
  // An override that the view holds for this part, when switched on, wins over the structure's own
  // style.
  if (PnLandPartStyleOverride over; view->getStyleOverride(m_profilePartId, over) && over.use) styleId = over.styleId;
  const PnOpenedObject<PnDbStructureStyle> style(styleId, OxDb::kForRead);
  if (!style) return;
  // The record borrows raw pointers from the opened objects above, so it must not outlive them.
  PnPartDrawRecord record;
  initPartDrawRecord(record);
  record.drawContext = &m_stream;
  record.alignment = alignment.get();
  record.structure = structure.get();
  record.style = style.get();
  record.profileView = view.get();
  record.fill = fill;
  const std::int32_t viewOption = intOption(*style, Opt::kProfileViewOptions, -1);
  double offset = 0.0;
  // The station found here feeds the view direction and each later conversion to a drawing point.
  if (m_imp.getStructureStationOffset(viewId, record.station, offset) != Oxad::eOk) return;
  record.viewDirectionBase = alignmentDirectionAt(*alignment, record.station);
  readViewStyle(*view, record.verticalExaggeration, record.rightToLeft);
  const double locationZ = structure->getLocation().z;
  const std::vector<PnLandGraphItem> items = PnLandProfileViewServices::graphItems(*view);
  for (const PnLandGraphItem& item : items) {
    record.graphItem = &item;
    OxGePoint2d at;
    bool inside = false;
    // A structure whose station and elevation fall outside the view loses its stored placement
    // there. The test does not depend on the graph item, so it ends the draw instead of trying the
    // next item.
    if (view->stationElevationToPoint(record.station, locationZ, at, &inside) != Oxad::eOk || !inside) {
      m_imp.removePlacement(viewId);
      return;
    }
    PnLandProfileViewServices::itemCorners(item, record.itemCornerA, record.itemCornerB);
    const OxGePoint2d itemPoint = item.graph.toDrawingPoint(record.station, locationZ);
    // This is the point at the structure's own elevation; sizeStructureSymbol may replace it with
    // one at the sump.
    record.insertionPoint = OxGePoint3d(itemPoint.x, itemPoint.y, 0.0);
    // The record is reused for each item, so an outline from the previous pass must not leak into
    // this one.
    record.outline.reset();
    // The status is not needed: the outline is set only on success, and the steps below test it
    // for null.
    buildStructureProfileOutline(structureId, *style, *alignment, *view, item, record.verticalExaggeration,
                                 record.rightToLeft, viewOption, record.outline);
    const EvDisplayComponent* body = style->getDisplayComponent(kStructureBody, PnDbStyle::kProfileView);
    // Option 0 draws the outline, 1 the symbol block and 2 the turned solid. Any other value,
    // including the -1 used as the fallback, draws no body, yet the hatch, pipe sections and grade
    // lines still follow.
    switch (viewOption) {
      case 0:
        if (record.outline != nullptr && componentShown(body))
          if (const ComponentScope scope(m_stream, body, kStructureBody); scope) drawOutline(m_stream, *record.outline);
        break;
      case 1:
        // Sizing comes first because it fills in the symbol block, the scale and possibly the
        // insertion point that the drawing step reads.
        sizeStructureSymbol(record);
        drawStructureSymbol(record);
        break;
      case 2: {
        OxDb3dSolid solid;
        if (buildStructureSolid(record, solid, true) == Oxad::eOk && componentShown(body))
          if (const ComponentScope scope(m_stream, body, kStructureBody); scope) m_stream.drawEntity(solid);
        break;
      }
      default: break;
    }
    if (fill) drawStructureHatch(record);
    drawHiddenPipeSections(record);
    drawStructureGradeLines(record);
    // The placement is measured on the outline, so without one this item stores none.
    if (record.outline == nullptr) continue;
    OxGePoint3d location;
    if (m_imp.getStructureInsertionPointInView(viewId, location) != Oxad::eOk) {
      record.outline.reset();
      continue;
    }
    const OxGePoint2d origin(location.x, location.y);
    // Vertical rays up and down from the insertion point find the outline's farthest reach each
    // way. With top 15 and bottom 5 the placement is stored at y = 10; a ray that meets nothing
    // leaves the insertion point's own y as that limit.
    const double top = farthestAlong(origin, 1.0, *record.outline);
    const double bottom = farthestAlong(origin, -1.0, *record.outline);
    // The outline is moved out here, so this has to stay its last use in the pass.
    m_imp.setPlacement(viewId, OxGePoint3d(location.x, (top + bottom) / 2.0, location.z), std::move(record.outline));
  }
}

// Builds the outline in view coordinates: from the symbol block when the view option is 1,
// otherwise from the structure's body through the outline cache. The result is assigned only at
// the end of a successful path, so on failure the caller's pointer stays as it was.
Oxad::ErrorStatus PnProfilePartDrawing::buildStructureProfileOutline(
    const OxDbObjectId& structureId, const PnDbStructureStyle& style, const PnDbAlignment& alignment,
    const PnDbProfileView& view, const PnLandGraphItem& item, double verticalExaggeration, bool rightToLeft,
    std::int32_t viewOption, std::unique_ptr<EvPlanOutline>& outline) const {
  const PnOpenedObject<PnDbStructure> structure(structureId, OxDb::kForRead);
  if (!structure) return structure.status();
  const OxGePoint3d location = structure->getLocation();
  double station = 0.0, offset = 0.0;
  OxDbObjectId alignmentId = alignment.objectId();
  if (!structure->getStationOffset(station, offset, alignmentId)) return Oxad::eInvalidInput;
  const OxGeVector3d direction = alignmentDirectionAt(alignment, station);
  // Work goes into a local outline, which keeps a half-built one from reaching the caller.
  auto made = std::make_unique<EvPlanOutline>();
  const double h = item.graph.horizontalScale;
  if (viewOption == 1) {
    // This scratch record is given no profile view and no graph item, so sizeStructureSymbol
    // computes only the block and scale and leaves the insertion point alone; the elevation is
    // chosen below instead.
    PnPartDrawRecord work;
    initPartDrawRecord(work);
    work.drawContext = &m_stream;
    work.structure = structure.get();
    work.style = &style;
    work.verticalExaggeration = verticalExaggeration;
    work.rightToLeft = rightToLeft;
    work.viewDirectionBase = direction;
    work.station = station;
    sizeStructureSymbol(work);
    // The scale already holds the vertical exaggeration, so the block's outline is only moved
    // afterwards, not stretched again.
    const Oxad::ErrorStatus es = PnLandBlockOutline::getBlockOutline(work.symbolBlock, OxGeVector3d::kZAxis,
                                                                     work.scale[0], work.scale[1], work.scale[2], *made);
    if (es != Oxad::eOk) return es;
    // This choice between sump and location must match the one in sizeStructureSymbol, or the
    // outline and the drawn symbol would sit at different heights.
    const double elevation = intOption(style, Opt::kProfileBlockInsertLocation, 0) == 1 ? structure->getSumpElevation()
                                                                                        : location.z;
    const OxGePoint2d at = item.graph.toDrawingPoint(station, elevation);
    made->transformBy(OxGeMatrix2d::translation(OxGeVector2d(at.x, at.y)));
    outline = std::move(made);
    return Oxad::eOk;
  }
  const OxGeVector3d sight = sightAcross(direction, rightToLeft);
  // Structures of one definition turned alike against the view share their outline.
  const OxDbObjectId definitionId = structure->getPartDefId();
  // This is the same angle by which rotatePartSolidToVector turns the body to bring the sight onto
  // +Y. A sight along +Y adds 0; a sight along -X adds -pi/2, so a structure rotated by pi/2 and
  // seen that way shares the entry of an unrotated one seen along +Y.
  const double turn = structure->getRotation() + std::atan2(sight.x, sight.y);
  PnStructureOutlineCache& cache = PnStructureOutlineCache::instance();
  if (!cache.find(definitionId, turn, *made)) {
    const Oxad::ErrorStatus es = computeAlignedPartSolid(structureId, sight, *made);
    // An empty outline, whether the computation failed or enclosed nothing, is replaced by the
    // rectangle of the turned body's extents. If that fails as well, the earlier error is reported
    // in preference to the extents error.
    if (made->isEmpty()) {
      if (const Oxad::ErrorStatus extents = getStructureViewExtents(structureId, sight, *made); extents != Oxad::eOk)
        return es != Oxad::eOk ? es : extents;
    }
    // Stored before scaling and moving, because scale, exaggeration and station differ between
    // views and structures while the key covers only definition and turn.
    if (!definitionId.isNull()) cache.store(definitionId, turn, *made);
  }
  // Sizes in the view carry its scale, heights also its exaggeration.
  *made = stretchedOutline(*made, h, h * verticalExaggeration);
  // The move follows the stretch, so the distance to the drawing point is not itself scaled.
  const OxGePoint2d at = item.graph.toDrawingPoint(station, location.z);
  made->transformBy(OxGeMatrix2d::translation(OxGeVector2d(at.x, at.y)));
  outline = std::move(made);
  (void)view;
  return Oxad::eOk;
}

// Finds the style's symbol block and works out the scale that brings it to the wanted size,
// dividing the target size by the block's own extents. It writes only to the record, and does
// nothing unless the draw context, structure and style are set.
void PnProfilePartDrawing::sizeStructureSymbol(PnPartDrawRecord& record) const {
  if (record.drawContext == nullptr || record.structure == nullptr || record.style == nullptr) return;
  const PnDbStructureStyle& style = *record.style;
  // Clears the block left by an earlier pass, so a style without one ends with a null id and no
  // symbol is drawn.
  record.symbolBlock = OxDbObjectId();
  PnStyleOptionTable::readId(style, Opt::kProfileSymbolBlockId, record.symbolBlock);
  double w = 1.0, h = 1.0, depth = 1.0;
  if (record.symbolBlock.isNull() ||
      PnDbStructureStyle::getBlockExtents(record.symbolBlock, w, h, depth) != Oxad::eOk) {
    // Both extents go back to 1, as a failed call may have written just one of them.
    w = 1.0, h = 1.0;
  }
  // The extents are divisors below; a block that is flat in one direction counts as 1 there.
  if (std::fabs(w) <= tolerance()) w = 1.0;
  if (std::fabs(h) <= tolerance()) h = 1.0;
  const double x = realOption(style, Opt::kProfileSizeX);
  const double y = realOption(style, Opt::kProfileSizeY);
  switch (intOption(style, Opt::kProfileSizeOptions, -1)) {
    // The size is multiplied by the drawing scale. A size of 0.5 at scale 50 with a block 2 wide
    // gives 0.5 * 50 / 2 = 12.5, so the symbol comes out 25 wide.
    case 0: {
      const double s = PnvStyleScale::getEntityDrawingScale(record.structure, 0);
      record.scale[0] = x * s / w, record.scale[1] = y * s / h, record.scale[2] = 1.0;
      break;
    }
    // The size is taken directly in drawing units: 4 across with a block 2 wide gives a factor of
    // 2.
    case 2: record.scale[0] = x / w, record.scale[1] = y / h, record.scale[2] = 1.0; break;
    case 1:
    // Both options start from the style's stored factors, each 1 by default. Option 4 then fits
    // the block to the structure: a stored 1.5 with a structure 6 wide and a block 2 wide gives
    // 1.5 * 6 / 2 = 4.5, so it is drawn 9 wide.
    case 4: {
      record.scale[0] = realOr(style, Opt::kProfileSymbolBlockXScale, 1.0);
      record.scale[1] = realOr(style, Opt::kProfileSymbolBlockYScale, 1.0);
      record.scale[2] = realOr(style, Opt::kProfileSymbolBlockZScale, 1.0);
      if (intOption(style, Opt::kProfileSizeOptions, -1) == 4) {
        double width = 0.0, length = 0.0, height = 0.0;
        record.structure->getDimensions(width, length, height);
        record.scale[0] *= width / w;
        record.scale[1] *= height / h;
      }
      break;
    }
    // The size follows the current view size: a stored 0.05 with a view size of 200 and a block 2
    // wide gives 0.05 * 200 / 2 = 5.
    case 3: {
      const double v = PnLandViewServices::getViewSize(record.drawContext);
      record.scale[0] = realOption(style, Opt::kProfileSizeXPercent) * v / w;
      record.scale[1] = realOption(style, Opt::kProfileSizeYPercent) * v / h;
      record.scale[2] = 1.0;
      break;
    }
    default: break;
  }
  // Applied after the switch and to the height alone, so the sizing options need not handle it: a
  // factor of 12.5 at exaggeration 10 becomes 125.
  record.scale[1] *= record.verticalExaggeration;
  // Moving the insertion point to the sump needs the graph to convert the elevation, so a record
  // without view or item keeps its point.
  if (intOption(style, Opt::kProfileBlockInsertLocation, 0) == 1 && record.profileView != nullptr &&
      record.graphItem != nullptr) {
    const OxGePoint2d at = record.graphItem->graph.toDrawingPoint(record.station, record.structure->getSumpElevation());
    record.insertionPoint = OxGePoint3d(at.x, at.y, 0.0);
  }
}

// Relies on sizeStructureSymbol having run on the same record, as the block, scale and insertion
// point all come from there.
void PnProfilePartDrawing::drawStructureSymbol(const PnPartDrawRecord& record) const {
  if (record.drawContext == nullptr || record.style == nullptr || record.symbolBlock.isNull()) return;
  // A reference made for this draw only, never added to the drawing.
  OxDbBlockReference reference(record.insertionPoint, record.symbolBlock);
  reference.setScaleFactors(OxGeVector3d(record.scale[0], record.scale[1], record.scale[2]));
  const EvDisplayComponent* body = record.style->getDisplayComponent(kStructureBody, PnDbStyle::kProfileView);
  // This test has to stay ahead of the lines that dereference the component.
  if (!componentShown(body)) return;
  if (!body->layerId().isNull()) reference.setLayer(body->layerId());
  reference.setColorIndex(body->color().colorIndex());
  const ComponentScope scope(*record.drawContext, body, kStructureBody);
  if (scope) record.drawContext->drawEntity(reference);
}

// Fills the caller's solid with the body turned to face the view, stretched by the exaggeration on
// request and moved to the insertion point. On an error the solid may already be turned but not
// yet placed.
Oxad::ErrorStatus PnProfilePartDrawing::buildStructureSolid(const PnPartDrawRecord& record, OxDb3dSolid& solid,
                                                           bool scale) const {
  if (record.structure == nullptr) return Oxad::eInvalidInput;
  // Uses the same sight as the outline builder, so the solid and the outline show the same side.
  const OxGeVector3d sight = sightAcross(record.viewDirectionBase, record.rightToLeft);
  if (const Oxad::ErrorStatus es = makePartRotationTransform(record.structure->objectId(), sight, solid);
      es != Oxad::eOk)
    return es;
  const double e = record.verticalExaggeration;
  // After the turn the body's height runs along y, so only y is stretched. It happens about the
  // origin and before the move, otherwise the insertion point would be stretched too. A factor of
  // 1, zero or below is skipped.
  if (scale && std::fabs(e - 1.0) > tolerance() && e > 0.0)
    if (const Oxad::ErrorStatus es = solid.scaleAbout(OxGePoint3d::kOrigin, 1.0, e, 1.0); es != Oxad::eOk) return es;
  return solid.transformBy(OxGeMatrix3d::translation(record.insertionPoint.asVector()));
}

// Fills the record's outline with the style's hatch, and so depends on the outline still being in
// the record; the caller runs it before handing the outline to the placement.
void PnProfilePartDrawing::drawStructureHatch(const PnPartDrawRecord& record) const {
  if (record.style == nullptr || record.drawContext == nullptr || record.outline == nullptr) return;
  const EvDisplayComponent* hatch = record.style->getDisplayComponent(kStructureHatch, PnDbStyle::kProfileView);
  if (!componentShown(hatch)) return;
  const EvHatchComponent* properties = record.style->getHatchComponent(0, PnDbStyle::kProfileView);
  if (properties == nullptr) return;
  const ComponentScope scope(*record.drawContext, hatch, kStructureHatch);
  if (!scope) return;
  // The pattern is laid from the centre of the outline.
  OxGeExtents2d box;
  // The box covers all rings together: from (10, 0) to (14, 6) the centre is (12, 3).
  for (const EvPlanRing& ring : record.outline->rings()) box.addExt(ring.extents());
  const OxGePoint2d centre((box.minPoint().x + box.maxPoint().x) / 2.0, (box.minPoint().y + box.maxPoint().y) / 2.0);
  record.drawContext->fillWithHatch(*record.outline, OxGeMatrix3d::kIdentity, *propertiesHatch(*properties, *hatch, centre));
}

// Draws the cross-section of each connected pipe that is not shown in this view, centred on the
// structure's insertion point and set at the height of the pipe's end. A pipe that cannot supply a
// value it needs is usually skipped without stopping the others.
void PnProfilePartDrawing::drawHiddenPipeSections(const PnPartDrawRecord& record) const {
  if (record.structure == nullptr || record.style == nullptr || record.profileView == nullptr ||
      record.drawContext == nullptr)
    return;
  std::vector<OxDbObjectId> connected;
  if (record.structure->getConnectedPartIds(connected) != Oxad::eOk) return;
  const EvDisplayComponent* component = record.style->getDisplayComponent(kHiddenPipes, PnDbStyle::kProfileView);
  if (!componentShown(component)) return;
  const ComponentScope scope(*record.drawContext, component, kHiddenPipes);
  if (!scope) return;
  const OxDbObjectId viewId = record.profileView->objectId();
  OxGePoint3d location;
  if (m_imp.getStructureInsertionPointInView(viewId, location) != Oxad::eOk) return;
  // Prefers the graph of the item being drawn and falls back on the view's own when the record has
  // none.
  const PnLandStationElevationGraph& graph =
      record.graphItem != nullptr ? record.graphItem->graph : record.profileView->graph();
  for (const OxDbObjectId& id : connected) {
    const PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
    if (!pipe) continue;
    const std::vector<OxDbObjectId> views = pipe->getProfileViewIds();
    // A pipe that lists this view among its own is left out, so its section is not added here.
    if (std::find(views.begin(), views.end(), viewId) != views.end()) continue;
    const std::unique_ptr<EvProfile> section = pipe->getCrossSectionProfile();
    if (section == nullptr || section->isEmpty()) continue;
    // Tells which end meets the structure; the end point and the crown attribute must both be read
    // from that same end.
    const bool atStart = pipe->getConnectedPartAt(1) == record.structure->objectId();
    OxGePoint3d end;
    if ((atStart ? pipe->getStartPoint(end) : pipe->getEndPoint(end)) != Oxad::eOk) continue;
    double crown = 0.0;
    {
      PnAttribute value(atStart ? PnPipeAttributeId::kStartCrownElevation : PnPipeAttributeId::kEndCrownElevation);
      if (pipe->getAttribute(value, nullptr) != 0) crown = value.realValue();
    }
    double station = 0.0, offset = 0.0;
    if (pipe->getStationOffsetOnAlignment(record.alignment != nullptr ? record.alignment->objectId() : OxDbObjectId(),
                                          end, station, offset) != Oxad::eOk)
      continue;
    const OxGePoint2d at = graph.toDrawingPoint(station, crown);
    EvPlanOutline outline;
    for (int i = 0; i < section->ringCount(); ++i) outline.appendRing(section->ringAt(i));
    // Stretched like the structure's outline, so a round section becomes an ellipse when the view
    // is exaggerated.
    outline = stretchedOutline(outline, graph.horizontalScale, graph.horizontalScale * record.verticalExaggeration);
    // Measured after the stretch, since the move below needs the final width and top.
    OxGeExtents2d extents;
    for (const EvPlanRing& ring : outline.rings()) extents.addExt(ring.extents());
    // The section's top at the crown: the pipe is drawn where it is, not one height above.
    const double centreX = (extents.minPoint().x + extents.maxPoint().x) / 2.0;
    // With the insertion point at x = 100, the crown at y = 50 and a section spanning -2 to 2 with
    // its top at 3, the move is (100, 47). The x comes from the structure, not from the pipe's
    // station.
    outline.transformBy(OxGeMatrix2d::translation(OxGeVector2d(location.x - centreX, at.y - extents.maxPoint().y)));
    drawOutline(*record.drawContext, outline);
  }
}
