// PnSectionProjectionStructure.cpp — the projection of a structure into a section view: its outline, block or body, hatch, pipe sections and placement.
#include <algorithm>
#include <cmath>
#include <vector>

#include "ev/EvDisplayComponent.h"
#include "ev/EvHatchComponent.h"
#include "ev/EvProfile.h"
#include "ev/EvStreamOxad.h"
#include "land/PnDbSampleLine.h"
#include "land/PnDbSectionView.h"
#include "land/PnLandBlockOutline.h"
#include "land/PnLandOutlineRays.h"
#include "land/PnLandSectionGraphItem.h"
#include "land/PnLandViewServices.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbBlockReference.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxGeExtents2d.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGeMatrix2d.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnvStyleScale.h"
#include "profileview/PnProfileDrawingSupport.h"
#include "profileview/PnViewPartGeometry.h"
#include "sectionview/PnImpSectionProjectionNetworkPart.h"
#include "sectionview/PnPipeProjectionRecord.h"
#include "structure/PnDbStructure.h"
#include "style/PnDbPipeStyle.h"
#include "style/PnDbStructureStyle.h"
#include "style/PnStructureStyleOptionIds.h"
#include "style/PnStyleOptionTable.h"

using namespace pnprofile;
namespace Opt = PnStructureStyleOption;
using Imp = PnImpSectionProjectionNetworkPart;

namespace {

constexpr int kSectionViewKind = PnDbStyle::kSectionView;
// Must equal the constant of the same name in PnSectionProjectionPipe.cpp: drawnByItsPipes leaves
// a null structure out on the strength of this flag, trusting the pipes to draw the joined end
// lines there.
constexpr std::uint32_t kJunctionFlag = 0x03045148;
// drawConnectedPipeSections reads one of these two from the pipe, by the end that touches the
// structure.
constexpr std::uint32_t kStartCrownElevation = 0x0205A141;
constexpr std::uint32_t kEndCrownElevation = 0x0205A143;

double realOr(const IPnAttributeBin& bin, std::uint32_t id, double fallback) {
  double value = fallback;
  // The fallback is put back after a failed read, so the result does not depend on what readReal
  // does to its argument when it fails.
  if (!PnStyleOptionTable::readReal(bin, id, value)) value = fallback;
  return value;
}

// An outline without rings leaves the box without extents; placeTopCentre tests for that before it
// uses the corners.
OxGeExtents2d extentsOf(const EvPlanOutline& outline) {
  OxGeExtents2d all;
  for (const EvPlanRing& ring : outline.rings()) all.addExt(ring.extents());
  return all;
}

// Moves the outline so that the middle of its extents in x lies at x and their top at y.
void placeTopCentre(EvPlanOutline& outline, double x, double y) {
  const OxGeExtents2d box = extentsOf(outline);
  if (!box.isValid()) return;
  // With a box from x 2 to 6 and its top at 3, a target of (10, 20) gives a shift of (6, 17): the
  // box then runs from 8 to 12 with its top at 20.
  const double middle = (box.minPoint().x + box.maxPoint().x) / 2.0;
  outline.transformBy(OxGeMatrix2d::translation(OxGeVector2d(x - middle, y - box.maxPoint().y)));
}

bool viewPointOf(const PnDbSectionView& view, double offset, double elevation, OxGePoint2d& point) {
  double x = 0.0, y = 0.0;
  bool ok = false;
  // Both the status and the flag must report success. The point is written only then, so a
  // caller's earlier position survives a failed conversion.
  if (view.convertToView(0.0, offset, elevation, x, y, ok) != Oxad::eOk || !ok) return false;
  point = OxGePoint2d(x, y);
  return true;
}

// True when a pipe joined to the null structure has a style that joins end lines at
// junctions: such structures are drawn by their pipes.
bool drawnByItsPipes(const PnDbStructure& structure) {
  if (!structure.isNullStructure()) return false;
  // If the count cannot be read it stays 0, the loop does not run, and the structure is treated as
  // one that draws itself.
  int count = 0;
  structure.getConnectedPipeCount(0, count);
  for (int i = 1; i <= count; ++i) {
    const OxDbObjectId id = structure.getConnectedPartAt(i);
    if (!id.isValid()) continue;
    const PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
    if (!pipe) continue;
    const PnOpenedObject<PnDbPipeStyle> style(pipe->getStyleId(), OxDb::kForRead);
    if (!style) continue;
    // One pipe with the flag on is enough; the styles of the remaining pipes are not opened.
    if (bool on = false; boolOption(*style, kJunctionFlag, on) && on) return true;
  }
  return false;
}

}  // namespace

// Fills the block id and the three scales of the record, and may move its view position. The
// caller therefore sets the offset, vertical factor and view position beforehand and reads the
// position again afterwards.
void Imp::computeSymbolBlockPlacement(PnStructureProjectionRecord& record) {
  if (record.style == nullptr || record.draw == nullptr || record.structure == nullptr) return;
  const PnDbStructureStyle& style = *record.style;
  record.blockId = OxDbObjectId();
  PnStyleOptionTable::readId(style, Opt::kSectionSymbolBlockId, record.blockId);
  const std::int32_t sizeOption = intOption(style, Opt::kSectionSizeOptions, 0);
  double w = 1.0, h = 1.0, depth = 1.0;
  // The block's extents are divisors below. If there is no valid block, or its extents cannot be
  // had, 1.0 stands in for both, so the style's sizes become the scales directly.
  if (!record.blockId.isValid() || PnDbStructureStyle::getBlockExtents(record.blockId, w, h, depth) != Oxad::eOk)
    w = 1.0, h = 1.0;
  w = std::fabs(w), h = std::fabs(h);
  // A block that is flat in one direction, such as a single line, has an extent near zero. Using
  // 1.0 there avoids dividing by it.
  if (w <= tolerance()) w = 1.0;
  if (h <= tolerance()) h = 1.0;
  const double sx = realOption(style, Opt::kSectionSizeX);
  const double sy = realOption(style, Opt::kSectionSizeY);
  const double bx = realOr(style, Opt::kSectionSymbolBlockXScale, 1.0);
  const double by = realOr(style, Opt::kSectionSymbolBlockYScale, 1.0);
  const double bz = realOr(style, Opt::kSectionSymbolBlockZScale, 1.0);
  double* scale = record.blockScale;
  const auto set = [scale](double x, double y, double z) { scale[0] = x, scale[1] = y, scale[2] = z; };
  switch (sizeOption) {
    case 0: {
      // The style's sizes are multiplied by the entity's drawing scale and divided by the block's
      // extents: size 2 at scale 50 for a block 4 wide gives an x scale of 25.
      const double k = PnvStyleScale::getEntityDrawingScale(record.structure, 0);
      set(k * sx / w, k * sy / h, 1.0);
      break;
    }
    case 2: set(sx / w, sy / h, 1.0); break;
    case 1: set(bx, by, bz); break;
    case 4: {
      // The block is fitted to the structure's own dimensions, with the style's factors on top: a
      // structure 1.2 wide and a block 0.6 wide give 2 times the x factor. Dimensions that are not
      // positive count as 1.0, so the block does not shrink to nothing or flip.
      double d = 0.0, length = 0.0, height = 0.0;
      record.structure->getDimensions(d, length, height);
      if (!(d > 0.0)) d = 1.0;
      if (!(height > 0.0)) height = 1.0;
      set(bx * d / w, by * height / h, bz);
      break;
    }
    case 3: {
      const double s = PnLandViewServices::getDrawingScale(record.draw);
      set(realOption(style, Opt::kSectionSizeXPercent) * s / w, realOption(style, Opt::kSectionSizeYPercent) * s / h,
          1.0);
      break;
    }
    // The block's own size; set again, as the record serves every graph item of the view.
    default: set(1.0, 1.0, 1.0); break;
  }
  // Applied after the switch, so the heights of each size option follow the view's vertical
  // factor. It relies on every case setting the scales afresh: at a factor of 5, a second graph
  // item would otherwise get 25.
  scale[1] *= record.verticalFactor;
  // Insert location 1 puts the block at the sump elevation. If the view cannot place that point,
  // the position the caller set stays.
  if (intOption(style, Opt::kSectionBlockInsertLocation, 0) == 1 && record.view != nullptr)
    if (OxGePoint2d at; viewPointOf(*record.view, record.offset, record.structure->getSumpElevation(), at))
      record.viewPosition = at;
}

Oxad::ErrorStatus Imp::makeStructureProjectionSolid(const PnStructureProjectionRecord& record, OxDb3dSolid& solid,
                                                    bool scale) {
  if (record.structure == nullptr) return Oxad::eInvalidInput;
  // Seen from the side the section direction's quarter turn faces, as the outline is.
  OxGeVector3d sight = OxGeVector3d(record.direction.x, record.direction.y, 0.0).perpVector();
  // Reversing turns the sight line round, which shows the body from the opposite side, mirrored
  // left to right.
  if (record.reverse) sight = -sight;
  if (const Oxad::ErrorStatus es = makePartRotationTransform(record.structure->objectId(), sight, solid);
      es != Oxad::eOk)
    return es;
  // A structure without a body has nothing to draw.
  if (solid.isNull()) return Oxad::eInvalidInput;
  OxGeExtents3d box;
  if (solid.getGeomExtents(box) != Oxad::eOk || !box.isValid()) return Oxad::eOk;
  // The middle of the body's top edge in the view plane, at half its depth. Scaling about this
  // point leaves it where it is, so the move below can still use the position measured before
  // scaling.
  const OxGePoint3d top((box.minPoint().x + box.maxPoint().x) / 2.0, box.maxPoint().y,
                        (box.minPoint().z + box.maxPoint().z) / 2.0);
  // Only the heights grow with the vertical factor. A factor of 1.0 within tolerance skips the
  // step, and so does a caller that passes scale as false.
  if (scale && std::fabs(record.verticalFactor - 1.0) > tolerance())
    if (const Oxad::ErrorStatus es = solid.scaleAbout(top, 1.0, record.verticalFactor, 1.0); es != Oxad::eOk)
      return es;
  return solid.transformBy(
      OxGeMatrix3d::translation(OxGePoint3d(record.viewPosition.x, record.viewPosition.y, 0.0) - top));
}

// Serves both the structure's own drawing and the masks that pipes push for connected structures,
// so the hidden area matches the drawn shape. The view option picks the source: 0 the part
// definition, 1 the block, 2 the body; others give an error.
Oxad::ErrorStatus Imp::makeStructureProjectionOutline(const OxDbObjectId& structureId, const PnDbStructureStyle& style,
                                                      const PnDbSampleLine& sampleLine, const PnDbSectionView& view,
                                                      const PnLandSectionGraphItem& item, double verticalFactor,
                                                      bool reverse, std::unique_ptr<EvPlanOutline>& outline,
                                                      EvStreamOxad* draw) const {
  // Cleared first and set again only at the very end, so on each error return the caller holds a
  // null outline. drawStructureProjection relies on this and tests the pointer, not the status.
  outline.reset();
  const PnOpenedObject<PnDbStructure> structure(structureId, OxDb::kForRead);
  if (!structure) return Oxad::eInvalidInput;
  const OxGePoint3d location = structure->getLocation();
  OxGePoint3d foot;
  double offset = 0.0;
  OxGeVector3d direction;
  if (sampleLine.projectPoint(location, foot, offset, direction) != Oxad::eOk) return Oxad::eInvalidInput;
  // A location the view cannot place gives no outline (none is put where nothing placed it).
  OxGePoint2d at;
  if (!viewPointOf(view, offset, location.z, at)) return Oxad::eInvalidInput;
  (void)item;
  auto made = std::make_unique<EvPlanOutline>();
  switch (intOption(style, Opt::kSectionViewOptionsEx, 0)) {
    case 1: {
      PnStructureProjectionRecord record;
      record.draw = draw;
      record.structure = structure.get();
      record.style = &style;
      record.view = &view;
      record.offset = offset;
      record.verticalFactor = verticalFactor;
      record.viewPosition = at;
      // Sizing needs a draw; without one the block keeps its own size.
      EvStreamOxad none;
      if (record.draw == nullptr) record.draw = &none;
      computeSymbolBlockPlacement(record);
      if (PnLandBlockOutline::getBlockOutline(record.blockId, OxGeVector3d::kZAxis, record.blockScale[0],
                                              record.blockScale[1], record.blockScale[2], *made) != Oxad::eOk ||
          made->isEmpty())
        return Oxad::eInvalidInput;
      // The same choice of elevation as in computeSymbolBlockPlacement. A change to one needs the
      // same change to the other, or outline, hatch and mask would no longer lie on the drawn
      // block.
      const double z = intOption(style, Opt::kSectionBlockInsertLocation, 0) == 1 ? structure->getSumpElevation()
                                                                                   : location.z;
      OxGePoint2d insert;
      if (!viewPointOf(view, offset, z, insert)) return Oxad::eInvalidInput;
      // The scales, vertical factor included, went into getBlockOutline already, so the outline
      // needs only the move to its insertion point.
      made->transformBy(OxGeMatrix2d::translation(OxGeVector2d(insert.x, insert.y)));
      break;
    }
    case 2: {
      // The body seen across the section, from the side the section direction's quarter
      // turn faces; heights at the factor about its top centre, that centre on the view point.
      OxGeVector3d sight = OxGeVector3d(direction.x, direction.y, 0.0).perpVector();
      if (reverse) sight = -sight;
      // The key names what shapes the outline: structure, rotation, direction of sight and
      // vertical factor. Position is left out, as kept outlines are not yet placed. A further
      // input that changed the shape would have to join the key, or a stale outline would be
      // reused.
      const SolidOutlineKey key{structureId, structure->getRotation(), std::atan2(sight.y, sight.x), verticalFactor};
      if (const EvPlanOutline* kept = keptSolidOutline(key); kept != nullptr) {
        *made = *kept;
      } else {
        getAlignedPartSolid(structureId, sight, *made);
        // A body without hidden-line edges is taken by the box of its extents.
        if (made->isEmpty() && getStructureViewExtents(structureId, sight, *made) != Oxad::eOk)
          return Oxad::eInvalidInput;
        if (made->isEmpty()) return Oxad::eInvalidInput;
        *made = stretchedOutline(*made, 1.0, verticalFactor);
        // Kept after stretching and before placing, so a later call with the same key can copy it
        // and move its copy to another view point.
        m_solidOutlines.keep(key, *made);
      }
      placeTopCentre(*made, at.x, at.y);
      break;
    }
    case 0: {
      std::unique_ptr<EvPlanOutline> definition = getPartDefinitionOutline(*structure);
      if (definition == nullptr || definition->isEmpty()) return Oxad::eInvalidInput;
      *made = stretchedOutline(*definition, 1.0, verticalFactor);
      // The definition's outline is placed by its top centre, so whatever origin it was drawn
      // about does not matter. The stretch comes first, because it changes where the top lies.
      placeTopCentre(*made, at.x, at.y);
      break;
    }
    default: return Oxad::eInvalidInput;
  }
  outline = std::move(made);
  return Oxad::eOk;
}

const EvPlanOutline* Imp::keptSolidOutline(const SolidOutlineKey& key) const { return m_solidOutlines.find(key); }

void Imp::drawStructureProjection(EvStreamOxad& draw, const OxDbObjectId& structureId, const OxDbObjectId& viewId,
                                  bool fill) const {
  const PnOpenedObject<PnDbStructure> structure(structureId, OxDb::kForRead);
  // A null structure whose pipes join their end lines is skipped here, before the view and the
  // style are opened.
  if (!structure || drawnByItsPipes(*structure)) return;
  const PnOpenedObject<PnDbSectionView> view(viewId, OxDb::kForRead);
  if (!view) return;
  const PnOpenedObject<PnDbSampleLine> line(view->sampleLineId(), OxDb::kForRead);
  if (!line) return;
  const PnOpenedObject<PnDbStructureStyle> style(effectiveStyleId(*view, structure->getStyleId()), OxDb::kForRead);
  if (!style) return;
  PnStructureProjectionRecord record;
  record.draw = &draw;
  record.sampleLine = line.get();
  record.structure = structure.get();
  record.style = style.get();
  record.view = view.get();
  record.fill = fill;
  const std::int32_t option = intOption(*style, Opt::kSectionViewOptionsEx, 0);
  const OxGePoint3d location = structure->getLocation();
  OxGePoint3d foot;
  OxGeVector3d direction;
  // The offset and direction are found once, as they do not depend on the graph item. The
  // direction decides from which side makeStructureProjectionSolid sees the body.
  if (projectPartLocation(viewId, foot, record.offset, direction) != Oxad::eOk) return;
  record.direction = direction;
  record.verticalFactor = projectionVerticalFactor(*view);
  const std::vector<PnLandSectionGraphItem> graph = view->drawingGraph();
  const EvDisplayComponent* body = style->getDisplayComponent(kStructureBody, kSectionViewKind);
  for (const PnLandSectionGraphItem& item : graph) {
    OxGePoint2d at;
    if (!viewPointOf(*view, record.offset, location.z, at)) {
      // The entry of an earlier drawing is removed, so that no old placement stays for a structure
      // the view cannot place now. Leaving the loop is right because the conversion does not use
      // the graph item and would fail for the others as well.
      m_placements.erase(viewId);
      return;
    }
    record.graphItem = &item;
    // Set again for each graph item, since computeSymbolBlockPlacement may have moved the position
    // to the sump elevation in the pass before.
    record.viewPosition = at;
    std::unique_ptr<EvPlanOutline> outline;
    makeStructureProjectionOutline(structureId, *style, *line, *view, item, record.verticalFactor, false, outline,
                                   &draw);
    switch (option) {
      case 0:
        // The section outline the part definition keeps.
        if (outline != nullptr)
          if (const ComponentScope scope(draw, body, kStructureBody); scope) drawOutline(draw, *outline);
        break;
      case 2: {
        // The body itself, placed for this draw only; its outline serves hatch and labels.
        if (const ComponentScope scope(draw, body, kStructureBody); scope)
          if (OxDb3dSolid solid; makeStructureProjectionSolid(record, solid, true) == Oxad::eOk)
            draw.drawEntity(solid, true);
        break;
      }
      case 1: {
        computeSymbolBlockPlacement(record);
        // Without a valid block there is nothing to insert, but the break leaves only the switch:
        // connected pipes are still handled below.
        if (!record.blockId.isValid()) break;
        OxDbBlockReference reference(OxGePoint3d(record.viewPosition.x, record.viewPosition.y, 0.0), record.blockId);
        reference.setScaleFactors(OxGeVector3d(record.blockScale[0], record.blockScale[1], record.blockScale[2]));
        if (const ComponentScope scope(draw, body, kStructureBody); scope) draw.drawEntity(reference);
        break;
      }
      default: break;
    }
    if (fill && outline != nullptr) drawStructureProjectionHatch(record, *outline);
    // Runs even when no outline could be made, because the pipe sections depend on the structure's
    // view point and not on its outline.
    drawConnectedPipeSections(record);
    if (outline == nullptr) continue;
    OxGePoint3d point;
    if (getStructureViewPoint(viewId, point) != Oxad::eOk) continue;
    const OxGePoint2d origin(point.x, point.y);
    // Both heights start at the view point, so a ray that misses the outline adds nothing. For a
    // point at 10 with hits at 14 above and 4 below, the stored y is 9, the middle of the outline
    // along that vertical.
    double ys[2] = {point.y, point.y};
    for (int i = 0; i < 2; ++i) {
      OxGePoint2d farthest;
      double distance = 0.0;
      if (pnLandFarthestRayHit(origin, OxGeVector2d(0.0, i == 0 ? 1.0 : -1.0), *outline, farthest, distance))
        ys[i] = farthest.y;
    }
    // The outline is moved into the map, so it must not be used after this line. With several
    // graph items, the last one to get this far provides the view's placement.
    m_placements[viewId] = Placement{OxGePoint3d(point.x, (ys[0] + ys[1]) / 2.0, point.z), std::move(outline)};
  }
}

void Imp::drawStructureProjectionHatch(const PnStructureProjectionRecord& record, const EvPlanOutline& outline) {
  if (record.style == nullptr || record.draw == nullptr) return;
  EvStreamOxad& draw = *record.draw;
  const EvHatchComponent* pattern = record.style->getHatchComponent(0, kSectionViewKind);
  if (pattern == nullptr) return;
  const ComponentScope scope(draw, record.style->getDisplayComponent(kStructureHatch, kSectionViewKind),
                             kStructureHatch);
  if (!scope) return;
  const OxGeExtents2d box = extentsOf(outline);
  // The middle of the outline's extents serves as the hatch origin, so the pattern moves together
  // with the structure.
  const OxGePoint2d centre((box.minPoint().x + box.maxPoint().x) / 2.0, (box.minPoint().y + box.maxPoint().y) / 2.0);
  draw.hatch(outline, centre, pattern->patternType() == 3 ? std::wstring(L"SOLID") : pattern->patternName(),
             pattern->angle());
}

void Imp::drawConnectedPipeSections(const PnStructureProjectionRecord& record) const {
  if (record.structure == nullptr || record.style == nullptr || record.view == nullptr || record.draw == nullptr)
    return;
  EvStreamOxad& draw = *record.draw;
  std::vector<OxDbObjectId> connected;
  if (record.structure->getConnectedPartIds(connected) != Oxad::eOk) return;
  // One scope covers the whole loop, so every pipe section is drawn with the structure style's
  // component for connected pipes and not with the pipes' own styles.
  const ComponentScope scope(draw, record.style->getDisplayComponent(kConnectedPipes, kSectionViewKind),
                             kConnectedPipes);
  if (!scope) return;
  OxGePoint3d point;
  if (getStructureViewPoint(record.view->objectId(), point) != Oxad::eOk) return;
  const OxDbObjectId viewId = record.view->objectId();
  for (const OxDbObjectId& id : connected) {
    const PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
    if (!pipe) continue;
    const std::vector<OxDbObjectId> views = pipe->getSectionViewIds();
    // A pipe that lists this view is projected into it by its own part. Drawing its section here
    // as well would show it twice.
    if (std::find(views.begin(), views.end(), viewId) != views.end()) continue;
    std::unique_ptr<EvProfile> profile = pipe->getCrossSectionProfile();
    if (!profile || profile->isEmpty()) continue;
    // Tells which end of the pipe meets the structure; the end point and the crown elevation are
    // both taken from that end.
    const bool atStart = pipe->getConnectedPartAt(1) == record.structure->objectId();
    OxGePoint3d end;
    if ((atStart ? pipe->getStartPoint(end) : pipe->getEndPoint(end)) != Oxad::eOk) continue;
    double crown = 0.0;
    if (const IPnAttributeBin* bin = IPnAttributeBin::of(pipe.get()); bin != nullptr)
      PnStyleOptionTable::readReal(*bin, atStart ? kStartCrownElevation : kEndCrownElevation, crown);
    // Starts from the structure's offset and goes back to it when the pipe's end cannot be
    // projected, as a failed call may have changed the variable.
    double offset = record.offset;
    OxGePoint3d foot;
    OxGeVector3d direction;
    if (record.sampleLine == nullptr || record.sampleLine->projectPoint(end, foot, offset, direction) != Oxad::eOk)
      offset = record.offset;
    OxGePoint2d at;
    if (!viewPointOf(*record.view, offset, crown, at)) continue;
    EvPlanOutline section;
    for (int i = 0; i < profile->ringCount(); ++i) section.appendRing(profile->ringAt(i));
    // Only the height is stretched, by the vertical factor. Unlike in drawPipeCrossings, the
    // section is not widened for the angle between pipe and sample line.
    section = stretchedOutline(section, 1.0, record.verticalFactor);
    // The crown is the top of the pipe, so the section hangs from that elevation by its top. Its x
    // comes from the structure's view point, which centres the section on the structure; the pipe
    // end's offset matters only for the conversion to the view.
    placeTopCentre(section, point.x, at.y);
    drawOutline(draw, section);
  }
}
