// PnTrueSectionGeneration.cpp — true sections: cutting parts' solids by the section's bands, styling and drawing the entities.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <utility>

#include "ev/EvDisplayComponent.h"
#include "ev/EvHatchComponent.h"
#include "ev/EvStreamOxad.h"
#include "ev/EvTrueSectionBlock.h"
#include "land/PnDbSectionView.h"
#include "land/PnDbStyle.h"
#include "land/PnLandBandCut.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbHatch.h"
#include "ox/OxDbLayerTableRecord.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGeTol.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnNetworkPartBodySolid.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnGeUtils.h"
#include "sectionview/PnDbSectionPipeNetwork.h"
#include "sectionview/PnDbTrueSectionPipeNetwork.h"
#include "sectionview/PnTrueSectionLand.h"
#include "style/PnDbPipeStyle.h"
#include "style/PnDbStructureStyle.h"

namespace {

// The section view kind of display components and hatch definitions.
constexpr int kSectionViewKind = 3;
// Share of the solid's height added below and above the cut: a solid from 10 to 20 is cut between
// 8.5 and 21.5.
constexpr double kBandMarginFactor = 0.15;

// Which display components and hatch definition of a style the true sections use.
struct StyleItems {
  int hatchComponent = 0;
  int outlineComponent = 0;
  int hatchDefinition = 0;
};

// The items of a pipe or structure style; false for a style of any other class.
bool styleItemsOf(const OxDbObject* style, StyleItems& items) {
  // The three numbers follow the field order of `StyleItems`: hatch component, outline component,
  // hatch definition. Both styling and drawing take them from here, so the two stay in step.
  if (PnDbPipeStyle::cast(style) != nullptr) {
    items = {13, 12, 2};
    return true;
  }
  if (PnDbStructureStyle::cast(style) != nullptr) {
    items = {1, 0, 0};
    return true;
  }
  return false;
}

// A missing component counts as hidden, so drawing needs no separate null check.
bool visible(const EvDisplayComponent* component) { return component != nullptr && component->isVisible(); }

// The five properties a component gives an entity. A component coloured by layer gives
// the colour of its own layer when it names one that opens; one without a layer gives
// its colour as it stands.
void styleEntity(OxDbEntity& entity, const EvDisplayComponent& component) {
  const OxCmColor& color = component.color();
  if (color.isByLayer() && component.layerId().isValid()) {
    // If the layer does not open, no colour is set and the entity keeps the one it had.
    if (const PnOpenedObject<OxDbLayerTableRecord> layer(component.layerId(), OxDb::kForRead); layer)
      entity.setColorIndex(layer->colorIndex());
  } else {
    entity.setColorIndex(color.colorIndex());
  }
  entity.setLinetypeId(component.linetypeId());
  entity.setLinetypeScale(component.linetypeScale());
  entity.setLineweight(component.lineweight());
  if (component.layerId().isValid()) entity.setLayer(component.layerId());
}

// Ids that no longer open for write are passed over, so one lost entity does not stop the rest
// from being styled.
void styleOutlines(const PnTrueSectionSegmentRecord& segment, const EvDisplayComponent& component) {
  for (const OxDbObjectId& id : segment.outlineIds) {
    const PnOpenedObject<OxDbEntity> entity(id, OxDb::kForWrite);
    if (entity) styleEntity(*entity, component);
  }
}

// Gives each hatch the component's properties first, then the definition's pattern settings, and
// evaluates it last so that the evaluation sees all of them.
void styleHatches(const PnTrueSectionSegmentRecord& segment, const EvDisplayComponent& component,
                  const EvHatchComponent& definition) {
  for (const OxDbObjectId& id : segment.hatchIds) {
    const PnOpenedObject<OxDbHatch> hatch(id, OxDb::kForWrite);
    if (!hatch) continue;
    styleEntity(*hatch, component);
    hatch->setPatternAngle(definition.angle());
    hatch->setPatternScale(definition.scale());
    // Type 3 is a solid fill, 1 a predefined pattern by name and 0 a user-defined one built from
    // spacing and the double flag; other values are taken as custom patterns by name. Drawing
    // tests for the same 3 to choose its order.
    switch (definition.patternType()) {
      case 3:
        hatch->setPattern(OxDbHatch::kPreDefined, L"SOLID");
        break;
      case 1:
        hatch->setPattern(OxDbHatch::kPreDefined, definition.patternName());
        break;
      case 0:
        hatch->setPatternSpacing(definition.spacing());
        hatch->setPatternDouble(definition.isDouble());
        hatch->setPattern(OxDbHatch::kUserDefined, std::wstring());
        break;
      default:
        hatch->setPattern(OxDbHatch::kCustomDefined, definition.patternName());
        break;
    }
    hatch->evaluateHatch();
  }
}

// Writes the style's properties into the entities of one part record, reaching them by the ids
// stored in its segments. It therefore has to run after the entities are in the block. An object
// that is not a pipe or structure style changes nothing.
void applyStyle(const PnTrueSectionPartRecord& part, const OxDbObject* object) {
  StyleItems items;
  const auto* style = PnDbStyle::cast(object);
  if (style == nullptr || !styleItemsOf(object, items)) return;
  const EvDisplayComponent* hatch = style->getDisplayComponent(items.hatchComponent, kSectionViewKind);
  const EvDisplayComponent* outline = style->getDisplayComponent(items.outlineComponent, kSectionViewKind);
  if (hatch == nullptr || outline == nullptr) return;
  // Entities of a hidden component are not touched; they keep their old properties until the style
  // is applied again with that component visible.
  if (!hatch->isVisible() && !outline->isVisible()) return;
  const EvHatchComponent* definition = style->getHatchComponent(items.hatchDefinition, kSectionViewKind);
  for (const auto& [index, segment] : part.segments) {
    if (hatch->isVisible() && definition != nullptr) styleHatches(*segment, *hatch, *definition);
    if (outline->isVisible()) styleOutlines(*segment, *outline);
  }
}

// Erases the segment's entities and empties both lists, so the record never keeps the id of an
// entity erased here. Ids that do not open are dropped as well.
void eraseSegmentEntities(PnTrueSectionSegmentRecord& segment) {
  for (std::vector<OxDbObjectId>* ids : {&segment.outlineIds, &segment.hatchIds}) {
    for (const OxDbObjectId& id : *ids) {
      const PnOpenedObject<OxDbEntity> entity(id, OxDb::kForWrite);
      if (entity) entity->erase();
    }
    ids->clear();
  }
}

// Whether the plan box of some segment meets the solid's plan box (grown by the
// tolerance): the bands of the others cannot cut it.
bool anySegmentNear(const PnSectionGeometry& geometry, const OxDb3dSolid& solid) {
  OxGeExtents3d extents;
  // A solid without extents counts as not near, so `buildPart` leaves it solid.
  if (solid.getGeomExtents(extents) != Oxad::eOk) return false;
  const double tol = OxGeContext::gTol.equalPoint();
  // Written as `i + 1 < size` because `size - 1` would wrap round for an empty list; n vertices
  // make n - 1 segments.
  for (std::size_t i = 0; i + 1 < geometry.vertices.size(); ++i) {
    const OxGePoint3d& a = geometry.vertices[i];
    const OxGePoint3d& b = geometry.vertices[i + 1];
    // A box test only, so it may say yes for a miss but not the reverse: a segment from (0,0) to
    // (10,10) counts as near a solid at x 8 to 9, y 1 to 2, though the line itself passes it by.
    if (std::max(a.x, b.x) + tol >= extents.minPoint().x && std::min(a.x, b.x) - tol <= extents.maxPoint().x &&
        std::max(a.y, b.y) + tol >= extents.minPoint().y && std::min(a.y, b.y) - tol <= extents.maxPoint().y)
      return true;
  }
  return false;
}

// Cuts the solid by the band over every segment, between elevations a little below and
// above it; the indices that produced entities (their lists kept in the geometry).
std::vector<std::uint32_t> cutBySegments(PnSectionGeometry& geometry, const OxDb3dSolid& solid) {
  std::vector<std::uint32_t> produced;
  if (solid.isNull() || geometry.vertices.size() < 2) return produced;
  // The geometry is shared by all parts of one refresh, so the cuts of the part before are dropped
  // here. The early return above may leave them, but its empty result means they are not read.
  geometry.segmentCuts.clear();
  OxGeExtents3d extents;
  if (solid.getGeomExtents(extents) != Oxad::eOk) return produced;
  const double margin = std::fabs(extents.maxPoint().z - extents.minPoint().z) * kBandMarginFactor;
  const double low = extents.minPoint().z - margin;
  const double high = extents.maxPoint().z + margin;
  for (std::uint32_t i = 0; i + 1 < geometry.vertices.size(); ++i) {
    PnSectionGeometry::SegmentCut cut;
    // A failed cut skips only its segment. The indices returned can have gaps, and each stays the
    // index of the segment's first vertex, which `segmentViewTransform` relies on.
    if (PnLandBandCut::cutSolid(geometry.vertices[i], geometry.vertices[i + 1], low, high, solid, cut.outlines,
                                cut.hatches) != Oxad::eOk)
      continue;
    geometry.segmentCuts[i] = std::move(cut);
    produced.push_back(i);
  }
  return produced;
}

// Appends the entities to the block: refused ones are deleted; the ids of the others go
// to `ids`. The list is empty afterwards.
void appendEntities(OxDbBlockTableRecord& block, std::vector<std::unique_ptr<OxDbEntity>>& entities,
                    std::vector<OxDbObjectId>& ids) {
  // Ownership changes entity by entity: the list owns each one until the block accepts it.
  for (std::unique_ptr<OxDbEntity>& entity : entities) {
    OxDbObjectId id;
    if (block.appendOxDbEntity(id, entity.get()) != Oxad::eOk) continue;  // deleted with the list
    // `release()` gives up the pointer, so clearing the list cannot delete an entity that the
    // block now holds.
    entity.release()->close();
    ids.push_back(id);
  }
  entities.clear();
}

// Moves one segment's cut entities into the part's block and records their ids. A null block id or
// an index already recorded leaves both the record and the cut unchanged.
void storeSegment(PnTrueSectionPartRecord& part, std::uint32_t index, PnSectionGeometry::SegmentCut& cut) {
  if (!part.blockId.isValid() || part.segments.contains(index)) return;
  auto segment = std::make_unique<PnTrueSectionSegmentRecord>();
  segment->blockId = part.blockId;
  const PnOpenedObject<OxDbBlockTableRecord> block(part.blockId, OxDb::kForWrite, PnOpenedObject<OxDbBlockTableRecord>::Typed{});
  // With no block to hold them, the new entities are deleted and no segment is recorded.
  if (!block) {
    cut.outlines.clear();
    cut.hatches.clear();
    return;
  }
  appendEntities(*block, cut.outlines, segment->outlineIds);
  appendEntities(*block, cut.hatches, segment->hatchIds);
  part.segments[index] = std::move(segment);
}

// The marker of the cut position nearest (in plan) to the entity's centre; the first of
// equally near ones.
std::int64_t nearestMarker(const PnTrueSectionDrawRequest& request, const OxDbEntity& entity) {
  // 0 stands for no marker; the drawing code sets no selection marker for it.
  if (request.markers.empty()) return 0;
  // With one marker, or fewer than two positions, there is nothing to compare, so the entity is
  // not measured.
  if (request.markers.size() == 1 || request.positions.size() < 2) return request.markers.front();
  OxGeExtents3d extents;
  if (entity.getGeomExtents(extents) != Oxad::eOk) return request.markers.front();
  const OxGePoint3d centre = extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2.0;
  std::size_t best = 0;
  double bestDistance = 0.0;
  // Bounded by the shorter list, in case positions and markers differ in number.
  const std::size_t count = std::min(request.positions.size(), request.markers.size());
  for (std::size_t i = 0; i < count; ++i) {
    const double distance = centre.convert2d().distanceTo(request.positions[i].convert2d());
    // The first position seeds the search and the strict comparison keeps the earlier of equals:
    // distances 5, 2, 2 choose index 1.
    if (i == 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return request.markers[best];
}

}  // namespace

// --- Section geometry. -------------------------------------------------------------------

std::unique_ptr<PnSectionGeometry> PnDbTrueSectionPipeNetwork::makeSectionGeometry() const {
  // The owner must open as a section pipe network and yield a polyline. Otherwise the result is
  // null, which the refresh methods report as `eNoResult` and `segmentViewTransform` as false.
  const OxDbObjectId sectionId = ownerId();
  if (!PnOpenedObject<PnDbSectionPipeNetwork>(sectionId, OxDb::kForRead)) return nullptr;
  auto geometry = std::make_unique<PnSectionGeometry>();
  if (PnTrueSectionLand::sectionPolyline(sectionId, geometry->vertices) != Oxad::eOk) return nullptr;
  return geometry;
}

// Obtains the block once and keeps its id for later refreshes. It may change a member, so both
// callers assert write access first.
void PnDbTrueSectionPipeNetwork::ensureBlock() {
  if (!m_blockId.isValid()) m_blockId = EvTrueSectionBlock::obtain(database());
}

// --- Generation. -------------------------------------------------------------------------

Oxad::ErrorStatus PnDbTrueSectionPipeNetwork::refreshTrueSections(const std::vector<OxDbObjectId>& partIds) {
  // An empty list is refused here, and the geometry and write checks also come before
  // `empty(true)`, so a call that fails returns without reaching it.
  if (partIds.empty()) return Oxad::eInvalidInput;
  std::unique_ptr<PnSectionGeometry> geometry = makeSectionGeometry();
  if (geometry == nullptr) return Oxad::eNoResult;
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  ensureBlock();
  empty(true);
  // The result for each part is not looked at: a part without a solid does not stop the ones after
  // it, and the refresh still returns `eOk`.
  for (const OxDbObjectId& id : partIds) buildPart(id, *geometry);
  return Oxad::eOk;
}

// Rebuilds a single part with fresh geometry; the records of other parts stay as they are.
Oxad::ErrorStatus PnDbTrueSectionPipeNetwork::refreshPartTrueSection(const OxDbObjectId& partId) {
  std::unique_ptr<PnSectionGeometry> geometry = makeSectionGeometry();
  if (geometry == nullptr) return Oxad::eNoResult;
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  ensureBlock();
  return buildPart(partId, *geometry);
}

// Fetches the part's solid, hollows it if it is a pipe, discards the old record, cuts, stores the
// pieces and styles them. `m_blockId` must be set beforehand, since `storeSegment` keeps nothing
// without a block.
Oxad::ErrorStatus PnDbTrueSectionPipeNetwork::buildPart(const OxDbObjectId& partId, PnSectionGeometry& geometry) {
  OxDb3dSolid solid;
  // This return comes before the old record is touched, so a part whose solid cannot be had keeps
  // its earlier entities.
  if (getNetworkPartBodySolid(partId, solid) != Oxad::eOk) return Oxad::eNoResult;
  // A pipe is cut as its wall: the solid made hollow by the wall thickness. Hollowing
  // leaves the box as it is, so a solid no segment's plan line comes near is not hollowed.
  if (const PnOpenedObject<PnDbPipe> pipe(partId, OxDb::kForRead, PnOpenedObject<PnDbPipe>::Typed{}); pipe) {
    if (const double thickness = pipe->getWallThickness(); thickness > 0.0 && anySegmentNear(geometry, solid))
      solid.shell(-thickness);
  }
  // The entities are erased before the record goes, because the record holds their only ids here.
  if (const auto found = m_parts.find(partId); found != m_parts.end()) {
    for (auto& [index, segment] : found->second->segments) eraseSegmentEntities(*segment);
    m_parts.erase(found);
  }
  const std::vector<std::uint32_t> produced = cutBySegments(geometry, solid);
  // No segment cut the solid: that is a success, and the part is left without a record.
  if (produced.empty()) return Oxad::eOk;
  auto part = std::make_unique<PnTrueSectionPartRecord>();
  part->blockId = m_blockId;
  for (const std::uint32_t index : produced) {
    PnSectionGeometry::SegmentCut& cut = geometry.segmentCuts[index];
    // A cut can succeed and still yield nothing; such a segment gets no record.
    if (!cut.outlines.empty() || !cut.hatches.empty()) storeSegment(*part, index, cut);
  }
  // Styling follows storing because `applyStyle` opens the entities by the ids that `storeSegment`
  // has just recorded. A part whose style does not open is still kept, unstyled.
  if (const PnOpenedObject<PnDbNetworkPart> networkPart(partId, OxDb::kForRead); networkPart) {
    if (const PnOpenedObject<PnDbStyle> style(networkPart->getStyleId(), OxDb::kForRead); style)
      applyStyle(*part, style.get());
  }
  m_parts[partId] = std::move(part);
  return Oxad::eOk;
}

// Restyles the existing entities of each part that uses this style, without cutting again. Parts
// that do not open, or use another style, are skipped.
void PnDbTrueSectionPipeNetwork::refreshStyle(const OxDbObject* style) {
  if (style == nullptr || assertReadEnabled() != Oxad::eOk) return;
  for (const auto& [partId, part] : m_parts) {
    const PnOpenedObject<PnDbNetworkPart> networkPart(partId, OxDb::kForRead);
    if (networkPart && networkPart->getStyleId() == style->objectId()) applyStyle(*part, style);
  }
}

// --- Drawing. ----------------------------------------------------------------------------

bool PnDbTrueSectionPipeNetwork::segmentViewTransform(std::uint32_t segment, const OxDbObjectId& sectionViewId,
                                                      OxGeMatrix3d& xform) const {
  // The polyline is read anew on each call, so a stored segment index is checked against the
  // section as it is now, not as it was when cut.
  const std::unique_ptr<PnSectionGeometry> geometry = makeSectionGeometry();
  // Counted wide: a segment index read from a record may be the largest the field holds.
  if (geometry == nullptr || std::size_t{segment} + 1 >= geometry->vertices.size()) return false;
  const OxGePoint3d& start = geometry->vertices[segment];
  const OxGeVector3d d = geometry->vertices[segment + 1] - start;
  const OxGeVector3d plan(d.x, d.y, 0.0);
  // A segment with no length in plan has no direction to lay along the view's x axis.
  if (plan.isZeroLength(OxGeContext::gTol)) return false;
  // Middle of the segment in plan, at elevation 0: (0,0) to (10,0) gives (5,0,0). This point is
  // the zero of the frame, the anchor in the view and the centre of the stretch, so the three must
  // stay the same.
  const OxGePoint3d origin(start.x + d.x / 2.0, start.y + d.y / 2.0, 0.0);
  const OxGeVector3d xAxis = plan.normal();
  const OxGeVector3d yAxis = OxGeVector3d::kZAxis;
  // x runs along the segment and y is world up, so the inverse frame lays the upright cut flat in
  // the view's plane. Taking z as x cross y keeps the frame right-handed: (1,0,0) and (0,0,1) give
  // (0,-1,0).
  const OxGeMatrix3d frame = OxGeMatrix3d().setCoordSystem(origin, xAxis, yAxis, xAxis.crossProduct(yAxis));
  double position = 0.0;
  // The origin is turned into a position along the section, then into the view point at elevation
  // 0 that the cut is moved to.
  if (PnTrueSectionLand::sectionPosition(ownerId(), origin, position) != Oxad::eOk) return false;
  double x = 0.0;
  double y = 0.0;
  if (!PnTrueSectionLand::viewPoint(sectionViewId, position, origin.z, x, y)) return false;
  const OxGeMatrix3d place = OxGeMatrix3d::translation(OxGeVector3d(x, y, 0.0));
  OxGeMatrix3d stretch = OxGeMatrix3d::kIdentity;
  // A factor that cannot be read draws unstretched, as a missing one does.
  const double k = PnTrueSectionLand::verticalFactor(sectionViewId);
  const double tol = OxGeContext::gTol.equalPoint();
  // An unreadable factor, one near 0, which would flatten the cut, and one near 1 all leave the
  // identity.
  if (k != PnDbSectionView::kUnreadableFactor && std::fabs(k) > tol && !PnGeUtils::fuzzyEqual(k, 1.0, tol))
    stretch = OxGeMatrix3d::scaling(1.0, 1.0, k, origin);
  // Works from right to left: stretch elevations in the world, turn into the segment's frame, move
  // into the view. With a segment from (0,0) to (10,0) and k = 2, the point (7,0,3) becomes
  // (7,0,6), then (2,6,0), then is shifted by (x, y). The stretch has to come first, as it acts on
  // world z.
  xform = place * frame.inverse() * stretch;
  return true;
}

// Draws a part's stored entities in one section view, grouped by selection marker so that a pick
// leads to the nearest cut point. Nothing is cut or styled here; a part without a record draws
// nothing.
void PnDbTrueSectionPipeNetwork::drawPartTrueSection(EvStreamOxad* draw, const PnTrueSectionDrawRequest& request) const {
  StyleItems items;
  const auto* style = PnDbStyle::cast(request.style);
  if (draw == nullptr || !request.partId.isValid() || !request.sectionViewId.isValid() || style == nullptr ||
      !styleItemsOf(request.style, items))
    return;
  // Visibility is read from the requested style at each draw, so hiding a component takes effect
  // without a rebuild.
  const bool drawHatches = visible(style->getDisplayComponent(items.hatchComponent, kSectionViewKind));
  const bool drawOutlines = visible(style->getDisplayComponent(items.outlineComponent, kSectionViewKind));
  if (!drawHatches && !drawOutlines) return;
  const EvHatchComponent* definition = style->getHatchComponent(items.hatchDefinition, kSectionViewKind);
  const bool solidFill = definition != nullptr && definition->patternType() == 3;
  if (assertReadEnabled() != Oxad::eOk) return;
  if (!PnOpenedObject<PnDbSectionView>(request.sectionViewId, OxDb::kForRead)) return;
  const auto found = m_parts.find(request.partId);
  if (found == m_parts.end()) return;
  // Marker → segment → the segment's entities nearest to that marker's position, all
  // ascending.
  struct Filed {
    std::vector<OxDbObjectId> outlineIds;
    std::vector<OxDbObjectId> hatchIds;
  };
  // A segment can appear under several markers, when its entities lie nearest to different cut
  // points. Grouping by marker first lets each marker be set and ended just once.
  std::map<std::int64_t, std::map<std::uint32_t, Filed>> byMarker;
  for (const auto& [index, segment] : found->second->segments) {
    for (const OxDbObjectId& id : segment->outlineIds)
      if (const PnOpenedObject<OxDbEntity> entity(id, OxDb::kForRead); entity)
        byMarker[nearestMarker(request, *entity)][index].outlineIds.push_back(id);
    for (const OxDbObjectId& id : segment->hatchIds)
      if (const PnOpenedObject<OxDbEntity> entity(id, OxDb::kForRead); entity)
        byMarker[nearestMarker(request, *entity)][index].hatchIds.push_back(id);
  }
  const auto drawIds = [draw](const std::vector<OxDbObjectId>& ids) {
    for (const OxDbObjectId& id : ids) {
      const PnOpenedObject<OxDbEntity> entity(id, OxDb::kForRead);
      if (entity) draw->drawEntity(*entity);
    }
  };
  for (const auto& [marker, segments] : byMarker) {
    if (marker != 0) draw->setSelectionMarker(static_cast<std::uint64_t>(marker));
    for (const auto& [index, filed] : segments) {
      OxGeMatrix3d xform;
      // A segment that can no longer be placed, for example because the polyline now has fewer
      // vertices, is skipped and the others are still drawn.
      if (!segmentViewTransform(index, request.sectionViewId, xform)) continue;
      // Pushed only after the transform succeeded, so each push is matched by the pop below.
      draw->pushTransform(xform);
      // A solid fill goes first so that it does not cover the outlines; other patterns are drawn
      // after them.
      if (solidFill) {
        if (drawHatches) drawIds(filed.hatchIds);
        if (drawOutlines) drawIds(filed.outlineIds);
      } else {
        if (drawOutlines) drawIds(filed.outlineIds);
        if (drawHatches) drawIds(filed.hatchIds);
      }
      draw->popTransform();
    }
    // Ended under the same condition that set it, so marker 0 neither begins nor ends one.
    if (marker != 0) draw->endSelectionMarker();
  }
}
