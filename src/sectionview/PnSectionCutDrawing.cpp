// PnSectionCutDrawing.cpp — drawing a section pipe network's cut parts into the section views of its sample line.
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "ev/EvDisplayComponent.h"
#include "ev/EvHatchComponent.h"
#include "ev/EvLayerTest.h"
#include "ev/EvProfile.h"
#include "ev/EvStreamOxad.h"
#include "land/PnDbSampleLine.h"
#include "land/PnDbSectionView.h"
#include "land/PnLandOutlineRays.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbBlockReference.h"
#include "ox/OxGeExtents2d.h"
#include "ox/OxGeMatrix2d.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pnv/IPnAttributeBin.h"
#include "profileview/PnProfileDrawingSupport.h"
#include "profileview/PnViewPartGeometry.h"
#include "sectionview/PnDbTrueSectionPipeNetwork.h"
#include "sectionview/PnImpSectionPipeNetwork.h"
#include "structure/PnDbStructure.h"
#include "style/PnDbPipeStyle.h"
#include "style/PnDbStructureStyle.h"
#include "style/PnStyleOptionTable.h"

namespace {

// The view kind passed to every component and hatch lookup below, which makes the styles answer
// with their section view settings.
constexpr int kSectionViewKind = 3;

// Pipe style items of the section drawing.
constexpr std::uint32_t kSlicedSolidOption = 0x03045149;
// The option's value picks the area to hatch in crossingHatchOutline: 0 the inner outline, 1 the
// outer, anything else the wall between them.
constexpr std::uint32_t kCrossingHatchOption = 0x0D045116;
constexpr int kInnerWall = 6;
constexpr int kOuterWall = 7;
constexpr int kPipeHatch = 8;
constexpr int kSlicedHatch = 12;
constexpr int kSlicedOutline = 13;
// Hatch patterns are numbered apart from components: hatchOutline takes this index for the pattern
// and kPipeHatch for the component whose display settings apply.
constexpr int kPipeHatchPattern = 1;

// Structure style items.
constexpr std::uint32_t kMaskConnectedOption = 0x03046134;
// Selects how a structure is drawn: 0 the cut outline, 1 a symbol block, 2 a section solid, 3 the
// true section. Both drawCutStructure and pushStructureMasks branch on it and must agree.
constexpr std::uint32_t kViewOption = 0x0D04613B;
constexpr int kStructureBody = 0;
constexpr int kStructureHatch = 1;
constexpr int kConnectedPipes = 3;
constexpr int kStructureHatchPattern = 0;
// The two crown elevations are read from the pipe itself, not from its style.
constexpr std::uint32_t kStartCrownElevation = 0x0205A141;
constexpr std::uint32_t kEndCrownElevation = 0x0205A143;

// The stream's visibility test of a component: it exists, is visible and its layer shows.
bool shownBy(EvStreamOxad& draw, const EvDisplayComponent* component) {
  // The component is applied only to learn whether the stream accepts it and is restored at once.
  // Drawing under it therefore needs a ComponentScope of its own.
  if (!draw.applyComponent(component, 0)) return false;
  draw.restoreComponent();
  return true;
}

// False when the style has no attribute bin, and value is then untouched. Callers set it
// beforehand to the default they want.
bool readInt(const OxDbObject& style, std::uint32_t id, std::int32_t& value) {
  const IPnAttributeBin* bin = IPnAttributeBin::of(&style);
  return bin != nullptr && PnStyleOptionTable::readInt(*bin, id, value);
}

bool readBool(const OxDbObject& style, std::uint32_t id, bool& value) {
  const IPnAttributeBin* bin = IPnAttributeBin::of(&style);
  return bin != nullptr && pnprofile::boolOption(*bin, id, value);
}

// The middle of the box around all rings, not an average of vertices: rings spanning x 0 to 4 and
// 2 to 10 give x 5.
OxGePoint2d centreOf(const EvPlanOutline& outline) {
  OxGeExtents2d all;
  for (const EvPlanRing& ring : outline.rings()) all.addExt(ring.extents());
  return OxGePoint2d((all.minPoint().x + all.maxPoint().x) / 2.0, (all.minPoint().y + all.maxPoint().y) / 2.0);
}

// The hatch of the outline with the style's pattern entry, its pattern starting at the
// centre of the outline's extents, under the component.
void hatchOutline(EvStreamOxad& draw, const PnDbStyle& style, int patternIndex, const EvDisplayComponent* component,
                  int componentIndex, const EvPlanOutline& outline) {
  const EvHatchComponent* pattern = style.getHatchComponent(patternIndex, kSectionViewKind);
  if (pattern == nullptr) return;
  // The scope applies the component for the rest of the function; when it cannot be applied, no
  // hatch is drawn.
  const pnprofile::ComponentScope scope(draw, component, componentIndex);
  if (!scope) return;
  // Pattern type 3 is a solid fill, so the fixed name replaces whatever pattern name the entry
  // holds.
  const std::wstring name = pattern->patternType() == 3 ? std::wstring(L"SOLID") : pattern->patternName();
  draw.hatch(outline, centreOf(outline), name, pattern->angle());
}

void drawOutlineUnder(EvStreamOxad& draw, const EvDisplayComponent* component, int index, const EvPlanOutline& outline) {
  const pnprofile::ComponentScope scope(draw, component, index);
  if (scope) pnprofile::drawOutline(draw, outline);
}

}  // namespace

bool PnImpSectionPipeNetwork::viewShowsNetwork(const OxDbObjectId& sectionViewId) const {
  const PnOpenedObject<PnDbSectionView> view(sectionViewId, OxDb::kForRead);
  // A view that does not open, or whose layer is hidden, shows nothing, whatever its entry for
  // this network says.
  if (!view || EvLayerTest::isLayerHidden(*view, true)) return false;
  std::vector<PnDbSectionView::SectionEntry> entries;
  if (view->getSectionEntries(entries) != Oxad::eOk) return false;
  const OxDbObject* self = ownerObject();
  const OxDbObjectId selfId = self != nullptr ? self->objectId() : OxDbObjectId();
  for (const PnDbSectionView::SectionEntry& entry : entries)
    if (entry.sectionId == selfId) return entry.shown;
  // A view without an entry for this network shows it; only an entry can switch it off.
  return true;
}

// True means that the views were walked, not that anything was drawn, since each view and part may
// still be skipped. False comes back only without a stream, an open sample line or a section view.
bool PnImpSectionPipeNetwork::drawInSectionViews(EvStreamOxad* draw) {
  if (draw == nullptr) return false;
  const PnOpenedObject<PnDbSampleLine> line(sampleLineId(), OxDb::kForRead);
  if (!line) return false;
  const std::vector<OxDbObjectId> views = line->sectionViewIds();
  if (views.empty()) return false;
  // The markers are dropped once for the whole pass, because the part drawing below adds new ones
  // for each view. Clearing them inside the view loop would lose those of the views already drawn.
  clearMarkers();
  // The parts in id order, read once for the pass; the views' own state per view.
  std::set<OxDbObjectId> partIds;
  for (const auto& [id, cut] : m_partCuts) partIds.insert(id);
  for (const OxDbObjectId& viewId : views) {
    if (!PnOpenedObject<PnDbSectionView>(viewId, OxDb::kForRead)) continue;
    if (!viewShowsNetwork(viewId)) continue;
    for (const OxDbObjectId& partId : partIds) {
      OxDbObjectId styleId;
      bool pipe = false;
      if (const PnOpenedObject<PnDbPipe> opened(partId, OxDb::kForRead); opened) {
        pipe = true;
        styleId = opened->getStyleId();
      } else if (const PnOpenedObject<PnDbStructure> structure(partId, OxDb::kForRead); structure) {
        styleId = structure->getStyleId();
      } else {
        // A recorded part that opens neither as a pipe nor as a structure is passed over; its
        // record stays.
        continue;
      }
      if (pipe) drawCutPipe(draw, viewId, partId, styleId);
      else drawCutStructure(draw, viewId, partId, styleId);
    }
  }
  return true;
}

// Gathers the cut points of one part and hands them to the true section network in a single
// request. Both pipes and structures come here when their style asks for the sliced display.
void PnImpSectionPipeNetwork::drawSlicedPart(EvStreamOxad* draw, const OxDbObjectId& partId,
                                             const OxDbObjectId& sectionViewId, const OxDbObject* style) {
  PnTrueSectionDrawRequest request;
  request.sectionViewId = sectionViewId;
  request.partId = partId;
  request.style = style;
  const std::uint32_t count = getCutPointCount(partId);
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t kind = 0;
    OxGePoint3d position;
    double station = 0.0;
    OxGeVector3d direction;
    // A point that cannot be read adds neither a marker nor a position, so the two lists stay in
    // step. With three points and the second failing, both lists hold the first and the third.
    if (getCutPoint(i, partId, kind, position, station, direction) != Oxad::eOk) continue;
    request.markers.push_back(addMarker(partId, i, sectionViewId));
    request.positions.push_back(position);
  }
  const PnOpenedObject<PnDbTrueSectionPipeNetwork> trueSection(getTrueSectionId(), OxDb::kForRead);
  if (trueSection) trueSection->drawPartTrueSection(draw, request);
}

// Draws either the sliced body or the wall outlines, never both. For the outlines each cut point
// goes through the same steps: marker, masks, inner wall, outer wall, hatch, then the masks and
// the marker are undone.
bool PnImpSectionPipeNetwork::drawCutPipe(EvStreamOxad* draw, const OxDbObjectId& sectionViewId,
                                          const OxDbObjectId& pipeId, const OxDbObjectId& styleId) {
  if (draw == nullptr) return false;
  const PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
  const PnOpenedObject<PnDbPipeStyle> style(styleId, OxDb::kForRead);
  if (!pipe || !style) return false;
  const EvDisplayComponent* inner = style->getDisplayComponent(kInnerWall, kSectionViewKind);
  const EvDisplayComponent* outer = style->getDisplayComponent(kOuterWall, kSectionViewKind);
  const bool innerShown = shownBy(*draw, inner);
  const bool outerShown = shownBy(*draw, outer);
  const bool slicedHatch = shownBy(*draw, style->getDisplayComponent(kSlicedHatch, kSectionViewKind));
  const bool slicedOutline = shownBy(*draw, style->getDisplayComponent(kSlicedOutline, kSectionViewKind));
  if (bool sliced = false; readBool(*style, kSlicedSolidOption, sliced) && sliced) {
    // With the sliced option on, hidden sliced components mean that nothing is drawn; the code
    // does not fall back to the walls.
    if (!slicedHatch && !slicedOutline) return false;
    drawSlicedPart(draw, pipeId, sectionViewId, style.get());
    return true;
  }
  // The hatch does not count here: with both walls hidden it is not drawn either.
  if (!innerShown && !outerShown) return false;
  bool frameClip = false;
  if (const PnOpenedObject<PnDbSectionView> view(sectionViewId, OxDb::kForRead); view) {
    if (std::unique_ptr<EvClipMask> clip = makeExtentsClipBoundary(*view); clip != nullptr) {
      // The clip stays on the stream for all cut points of the pipe. The flag records that it was
      // pushed, so that the end of the method pops it only in that case.
      draw->pushViewClip(std::move(clip->profile));
      frameClip = true;
    }
  }
  const EvDisplayComponent* hatch = style->getDisplayComponent(kPipeHatch, kSectionViewKind);
  const std::uint32_t count = getCutPointCount(pipeId);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::int64_t marker = addMarker(pipeId, i, sectionViewId);
    // Marker 0 means that there is none. The set here and the end below test the same condition,
    // so the calls stay paired.
    if (marker != 0) draw->setSelectionMarker(static_cast<std::uint64_t>(marker));
    CutOutline cut;
    if (getCutOutline(i, pipeId, sectionViewId, cut) == Oxad::eOk && cut.placed && cut.kind == PnSectionPartCut::kPipe) {
      int masks = 0;
      const auto found = m_partCuts.find(pipeId);
      // The crossing kind is kept only in the records, so the point is looked up there. It is null
      // when the records no longer hold this pipe or index, and then no masks are pushed.
      const PnSectionCutPoint* point =
          found != m_partCuts.end() && i < found->second->cutPoints.size() ? found->second->cutPoints[i].get() : nullptr;
      // Only a pipe that the line runs along is masked by its structures; one that is merely
      // crossed is drawn whole.
      if (point != nullptr && point->crossingKind == PnSectionCutPoint::kAlongPipe)
        pushStructureMasks(draw, sectionViewId, pipe.get(), masks);
      if (innerShown && cut.innerValid) drawOutlineUnder(*draw, inner, kInnerWall, cut.inner);
      if (outerShown && cut.outerValid) drawOutlineUnder(*draw, outer, kOuterWall, cut.outer);
      if (std::int32_t fill = 0; shownBy(*draw, hatch) && readInt(*style, kCrossingHatchOption, fill)) {
        EvPlanOutline wall;
        if (const EvPlanOutline* chosen = crossingHatchOutline(fill, cut, wall); chosen != nullptr)
          hatchOutline(*draw, *style, kPipeHatchPattern, hatch, kPipeHatch, *chosen);
      }
      // The masks belong to this cut point alone. Leaving one on the stream would also hide parts
      // of what is drawn next.
      for (int m = 0; m < masks; ++m) draw->popClipMask();
    }
    if (marker != 0) draw->endSelectionMarker();
  }
  if (frameClip) draw->popViewClip();
  return true;
}

// The result points into cut or to wall, so both must outlive its use. Null means that an outline
// needed for the option is not valid and nothing is to be hatched.
const EvPlanOutline* PnImpSectionPipeNetwork::crossingHatchOutline(std::int32_t option, const CutOutline& cut,
                                                                   EvPlanOutline& wall) {
  if (option == 0) return cut.innerValid ? &cut.inner : nullptr;
  if (option == 1) return cut.outerValid ? &cut.outer : nullptr;
  if (!cut.innerValid || !cut.outerValid) return nullptr;
  // Holding the inner and outer rings in one outline leaves the area between them as the wall.
  wall.assign(cut.inner);
  wall.appendRings(cut.outer);
  return &wall;
}

// Hides the pipe where its connected structures are drawn. The caller must pop exactly count masks
// afterwards, whatever is returned; two structures with one usable cut point each give a count of
// 2.
bool PnImpSectionPipeNetwork::pushStructureMasks(EvStreamOxad* draw, const OxDbObjectId& sectionViewId,
                                                 const PnDbPipe* pipe, int& count) {
  count = 0;
  if (pipe == nullptr) return false;
  std::vector<OxDbObjectId> connected;
  if (pipe->getConnectedPartIds(connected) != Oxad::eOk) return true;
  for (const OxDbObjectId& id : connected) {
    // Only connected parts that have a cut record can mask, as the others are not drawn in this
    // section.
    if (!m_partCuts.contains(id)) continue;
    const PnOpenedObject<PnDbStructure> structure(id, OxDb::kForRead);
    if (!structure) continue;
    const PnOpenedObject<PnDbStructureStyle> style(structure->getStyleId(), OxDb::kForRead);
    if (!style) continue;
    // A style whose option cannot be read still masks, because the flag starts as true.
    if (bool mask = true; readBool(*style, kMaskConnectedOption, mask) && !mask) continue;
    std::int32_t option = 0;
    const bool optionRead = readInt(*style, kViewOption, option);
    // Structures drawn as a section solid push no mask.
    if (optionRead && option == 2) continue;
    if (!viewShowsNetwork(sectionViewId)) continue;
    const std::uint32_t points = getCutPointCount(id);
    for (std::uint32_t j = 0; j < points; ++j) {
      CutOutline cut;
      if (getCutOutline(j, id, sectionViewId, cut) != Oxad::eOk || !cut.placed ||
          cut.kind != PnSectionPartCut::kStructure || !cut.outerValid)
        continue;
      EvPlanOutline mask = cut.outer;
      // For a symbol block the mask has to follow the block that is drawn. If the block or its
      // outline cannot be made, the cut outline stays in use.
      if (optionRead && option == 1) {
        const PnOpenedObject<PnDbSectionView> view(sectionViewId, OxDb::kForRead);
        Placement placement{draw, structure.get(), style.get(), view.get(), cut.viewPosition,
                            view ? view->verticalFactor() : 1.0, cut.station, cut.direction};
        OxDbObjectId blockId;
        OxGeVector3d scale;
        std::unique_ptr<OxDbBlockReference> reference;
        bool made = false;
        bool outlineMade = true;
        EvPlanOutline blockOutline;
        makeStructureSymbolBlock(placement, blockId, scale, reference, made, blockOutline, outlineMade);
        if (made && outlineMade) mask = blockOutline;
      }
      // The stream gets its own copy, since mask ends with this turn of the loop while the clip
      // stays in force until the caller pops it.
      draw->pushClipMask(mask.copy(), EvClipMask::kHideInside);
      ++count;
    }
  }
  return true;
}

// Draws the structure in the form its style selects, then connected pipes that do not draw
// themselves, then the hatch, and finally stores the outline for labels. The order matters because
// the hatch and the stored outline use the shape settled in the first step.
void PnImpSectionPipeNetwork::drawCutStructure(EvStreamOxad* draw, const OxDbObjectId& sectionViewId,
                                               const OxDbObjectId& structureId, const OxDbObjectId& styleId) {
  if (draw == nullptr) return;
  const PnOpenedObject<PnDbStructure> structure(structureId, OxDb::kForRead);
  const PnOpenedObject<PnDbStructureStyle> style(styleId, OxDb::kForRead);
  const PnOpenedObject<PnDbSectionView> view(sectionViewId, OxDb::kForRead);
  if (!structure || !style || !view) return;
  const double factor = view->verticalFactor();
  if (std::int32_t option = 0; readInt(*style, kViewOption, option) && option == 3) {
    drawSlicedPart(draw, structureId, sectionViewId, style.get());
    return;
  }
  const EvDisplayComponent* body = style->getDisplayComponent(kStructureBody, kSectionViewKind);
  const EvDisplayComponent* pipes = style->getDisplayComponent(kConnectedPipes, kSectionViewKind);
  const EvDisplayComponent* hatch = style->getDisplayComponent(kStructureHatch, kSectionViewKind);
  const std::uint32_t count = getCutPointCount(structureId);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::int64_t marker = addMarker(structureId, i, sectionViewId);
    if (marker != 0) draw->setSelectionMarker(static_cast<std::uint64_t>(marker));
    CutOutline cut;
    if (getCutOutline(i, structureId, sectionViewId, cut) == Oxad::eOk && cut.placed &&
        cut.kind == PnSectionPartCut::kStructure && cut.outerValid) {
      // Starts as the plain cut outline and is replaced by that of the block or solid when one is
      // made, so hatch and label point fit what is drawn.
      EvPlanOutline outline = cut.outer;
      const bool bodyShown = pnprofile::componentShown(body);
      std::int32_t option = 0;
      // If the option cannot be read it stays 0 and the plain outline is drawn.
      readInt(*style, kViewOption, option);
      if (bodyShown && option == 0) drawOutlineUnder(*draw, body, kStructureBody, outline);
      Placement placement{draw, structure.get(), style.get(), view.get(), cut.viewPosition, factor, cut.station,
                          cut.direction};
      if (option == 1) {
        OxDbObjectId blockId;
        OxGeVector3d scale;
        std::unique_ptr<OxDbBlockReference> reference;
        bool made = false;
        bool outlineMade = true;
        EvPlanOutline blockOutline;
        makeStructureSymbolBlock(placement, blockId, scale, reference, made, blockOutline, outlineMade);
        if (made && reference != nullptr) {
          if (bodyShown) {
            const pnprofile::ComponentScope scope(*draw, body, kStructureBody);
            // The temporary reference is given the body component's layer and colour before it is
            // drawn as an entity.
            reference->setLayer(body->layerId());
            reference->setColorIndex(body->color().colorIndex());
            draw->drawEntity(*reference);
          }
          // This does not depend on the body being shown: with the body hidden, the hatch still
          // follows the symbol's shape.
          if (outlineMade) outline = blockOutline;
        }
      } else if (option == 2) {
        OxDb3dSolid solid;
        bool made = false;
        bool outlineMade = true;
        EvPlanOutline solidOutline;
        makeStructureSectionSolid(placement, solid, made, solidOutline, outlineMade);
        if (made && bodyShown) {
          const pnprofile::ComponentScope scope(*draw, body, kStructureBody);
          draw->drawEntity(solid, true);
        }
        // As with the block, the solid's outline is taken over even when the solid itself is not
        // drawn.
        if (made && outlineMade) outline = solidOutline;
      }
      // Connected pipes the pipes' own drawing does not show: their inner profile at the
      // structure's station, its top at the crown.
      std::vector<OxDbObjectId> connected;
      if (pnprofile::componentShown(pipes) && structure->getConnectedPartIds(connected) == Oxad::eOk &&
          shownBy(*draw, pipes)) {
        const pnprofile::ComponentScope scope(*draw, pipes, kConnectedPipes);
        for (const OxDbObjectId& pipeId : connected) {
          const PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
          if (!pipe) continue;
          const PnOpenedObject<PnDbPipeStyle> pipeStyle(pipe->getStyleId(), OxDb::kForRead);
          if (!pipeStyle) continue;
          // A pipe with a cut record and a visible inner wall is left to drawCutPipe; drawing it
          // here as well would show it twice.
          if (m_partCuts.contains(pipeId) &&
              pnprofile::componentShown(pipeStyle->getDisplayComponent(kInnerWall, kSectionViewKind)))
            continue;
          const std::unique_ptr<EvProfile> profile = pipe->getCrossSectionProfile();
          if (profile == nullptr || profile->isEmpty()) continue;
          // A pipe whose part at end 1 is this structure meets it with its start, so the start
          // crown applies; otherwise the end crown does.
          const std::uint32_t crownId =
              pipe->getConnectedPartAt(1) == structureId ? kStartCrownElevation : kEndCrownElevation;
          const IPnAttributeBin* bin = IPnAttributeBin::of(pipe.get());
          double crown = 0.0;
          if (bin == nullptr || !PnStyleOptionTable::readReal(*bin, crownId, crown)) continue;
          double x = 0.0;
          double y = 0.0;
          bool ok = false;
          // A crown the view cannot place is not drawn (rather than at the view's origin).
          if (view->convertToView(0.0, cut.station, crown, x, y, ok) != Oxad::eOk || !ok) continue;
          EvPlanOutline shape;
          for (int r = 0; r < profile->ringCount(); ++r) shape.appendRing(profile->ringAt(r));
          // Only the height is scaled, to match the view's vertical factor. A profile 2 wide and 2
          // high becomes 2 wide and 10 high at a factor of 5.
          shape = pnprofile::stretchedOutline(shape, 1.0, factor);
          OxGeExtents2d box;
          for (const EvPlanRing& ring : shape.rings()) box.addExt(ring.extents());
          // Moves the box's top centre onto the crown point. For a crown at (50, 100) and a box
          // from (-1, -5) to (1, 5) the shift is (50, 95), which leaves the shape between y 90 and
          // 100. The box must be taken after the stretch.
          shape.transformBy(OxGeMatrix2d::translation(
              OxGeVector2d(x - (box.minPoint().x + box.maxPoint().x) / 2.0, y - box.maxPoint().y)));
          pnprofile::drawOutline(*draw, shape);
        }
      }
      if (shownBy(*draw, hatch)) hatchOutline(*draw, *style, kStructureHatchPattern, hatch, kStructureHatch, outline);
      // The label point: halfway between the outline's top and bottom above the view
      // position.
      const OxGePoint3d& at = placement.viewPosition;
      // Returns the y of the outline hit farthest along the ray, so inner rings do not stop it
      // short. Without a hit it returns the view position's own y. The distance starts at -1 so
      // that a hit right at the position still counts.
      const auto farthest = [&](const OxGeVector2d& direction) {
        std::vector<OxGePoint2d> hits;
        if (!pnLandIntersectRayWithOutline(at.convert2d(), direction, outline, hits) || hits.empty()) return at.y;
        double best = at.y;
        double bestDistance = -1.0;
        for (const OxGePoint2d& hit : hits)
          if (const double d = hit.distanceTo(at.convert2d()); d > bestDistance) {
            bestDistance = d;
            best = hit.y;
          }
        return best;
      };
      auto entry = std::make_unique<PnSectionStructureOutline>();
      // With the position at y 10, the top at 18 and the bottom at 4, the label sits at 11. If the
      // downward ray finds nothing, 10 stands in for the bottom and the label sits at 14.
      entry->labelPoint = OxGePoint3d(at.x, (farthest({0, 1}) + farthest({0, -1})) / 2.0, at.z);
      entry->outline = outline;
      // There is one entry per view and structure, so a later cut point, or a later drawing pass,
      // replaces the earlier entry.
      m_structureOutlineCache[{sectionViewId, structureId}] = std::move(entry);
    }
    if (marker != 0) draw->endSelectionMarker();
  }
}
