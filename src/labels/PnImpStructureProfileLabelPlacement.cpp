// PnImpStructureProfileLabelPlacement.cpp — where structure profile labels stand in their view, and what they depend on.
#include "labels/PnImpStructureProfileLabel.h"

#include "ev/EvOpenScope.h"
#include "ev/EvReferenceCollector.h"
#include "labels/PnPlanLabelValues.h"
#include "land/PnDbProfileView.h"
#include "land/PnLandLabelPlacement.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGeTol.h"
#include "parts/PnTypedObjectHolder.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvAnchorPosition.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"
#include "profileview/PnImpGraphProfileNetworkPart.h"
#include "structure/PnDbGravityPressureConstraintBase.h"
#include "structure/PnDbStructure.h"
#include "structure/PnImpStructure.h"

namespace {

using Part = PnDbGraphProfileNetworkPart;
using PartImp = PnImpGraphProfileNetworkPart;

// Works out where a structure profile label stands in its view, with the profile-view part behind
// featureId answering the geometric questions. Dragging and moving use findRayHit to locate a
// point on the structure's ray, rebuildAnchor to have the part make an anchor for it, and
// storeAnchor to put that in the component. The placement and limit queries go the other way, from
// the stored anchor to points in the view. The helpers open the part themselves, and
// blockTransform links the part's coordinates with the label's.
bool isIdentity(const OxGeMatrix3d& matrix) { return matrix.isEqualTo(OxGeMatrix3d::kIdentity); }

void copyPosition(const Part::AnchorPosition& found, PnvAnchorPosition& position) {
  position.valid = found.valid;
  position.point = found.point;
  position.direction = found.direction;
  // Cleared so that a position used before does not keep flags from its earlier result.
  position.flags = 0;
}

// Placement codes of the structure's placement in a view, by dimension option.
std::uint32_t placementCode(int option) { return option == 1 ? 0u : option == 2 ? 1u : 2u; }

}  // namespace

// The two results have different sources: placement comes from the component's own anchor,
// anchorPoint from the given definition when it has values. Placement is filled first, so after a
// false answer it may already be changed and must not be used.
bool PnImpStructureProfileLabel::getStructureLabelAnchor(int index, std::uint32_t code,
                                                         const PnFeatureAnchorDefinition& definition,
                                                         PnvAnchorPosition& anchorPoint, PnvAnchorPosition& placement,
                                                         int, bool) const {
  if (code != kStructureAnchorCode) return false;
  const PnFeatureLabelComponent* entry = component(index);
  if (entry == nullptr || !entry->hasAnchor) return false;
  const EvReadScope<Part> part(featureId());
  if (!part.isOpen()) return false;
  // A label without its own option is placed as option 1, code 0. An own option of 2 gives code 1,
  // and any other own option gives code 2.
  const int option = hasOwnDimensionOption() ? dimensionOption() : 1;
  Part::AnchorPosition found;
  part->getStructurePlacementInView(entry->anchor, placementCode(option), found);
  if (!found.valid) return false;
  copyPosition(found, placement);
  // Done before the land module completes the placement, which therefore receives it already in
  // the label's coordinates, along with the transform itself.
  if (!isIdentity(blockTransform())) {
    placement.point = blockTransform() * placement.point;
    placement.direction = blockTransform() * placement.direction;
  }
  // The label base's anchor point: the given definition, else the component's.
  const PnFeatureAnchorDefinition& asked = definition.values().empty() ? entry->anchor : definition;
  // A good status is not enough: the evaluated point must also be marked valid. It is not taken
  // through the block transform here.
  if (evaluateDefinition(asked, anchorPoint) != Oxad::eOk || !anchorPoint.valid) return false;
  // The land module completes an option 3 of the label's own by the style's default.
  const int completing = option == kStyleDimensionOption ? effectiveDimensionOption() : option;
  return PnLandLabelPlacement::completeDimensionAnchor(completing, dimensionValue(), viewReference().id(),
                                                       drawingScale(), placement, blockTransform()) == Oxad::eOk;
}

bool PnImpStructureProfileLabel::getDimensionPlacement(int index, PnvAnchorPosition& anchor,
                                                       PnvAnchorPosition& placement, bool flag) const {
  // The empty definition makes the component's own anchor the one evaluated, and this overload
  // supplies the structure anchor code, so the code test passes.
  return getStructureLabelAnchor(index, PnFeatureAnchorDefinition(), anchor, placement, 0, flag);
}

bool PnImpStructureProfileLabel::moveStructureLabel(int index, const OxGeVector3d& offset) {
  PnvAnchorPosition anchor;
  if (evaluateAnchor(index, anchor) != Oxad::eOk || !anchor.valid) return false;
  // The offset is added after the transform, so it is in the label's coordinates and is not turned
  // with the block. A transform that shifts by (100, 0, 0), an anchor at (5, 2, 0) and an offset
  // of (0, 3, 0) give (105, 5, 0).
  return setComponentLocation(index, blockTransform() * anchor.point + offset, OxGeVector3d::kZAxis) == Oxad::eOk;
}

bool PnImpStructureProfileLabel::resetStructureLabelComponent(int index) {
  const PnFeatureLabelComponent* entry = component(index);
  const EvReadScope<Part> part(featureId());
  // When the part does not open or there is no anchor, the anchor and drag values stay as they are
  // and only the placement below is tried.
  if (part.isOpen() && entry != nullptr && entry->hasAnchor) {
    // Held aside because the part rewrites the definition in place; it is set again before the
    // anchor is stored.
    const PnvObjectReference kept = entry->anchor.referencedObject();
    PnFeatureAnchorDefinition definition = entry->anchor;
    OxGeVector3d none(0.0, 0.0, 0.0);
    part->getStructureAnchorDefinition(0.0, none, viewReference().id(), definition);
    definition.setReferencedObject(kept);
    storeAnchor(index, definition);
    PnAttribute dragged(PnDbFeatureLabel::kDraggedAttr);
    dragged.setBoolValue(false);
    setEntryValue(index, dragged);
    // The stored drag point goes together with the dragged mark, so no old position is left behind
    // for a label that is no longer dragged.
    removeEntryValue(index, PnDbFeatureLabel::kDraggedPointAttr);
  }
  // Has to come after the anchor is stored, so that the label is placed by the new anchor and not
  // by the old one.
  return placeAtAnchor(index, OxGeVector3d(0.0, 0.0, 0.0)) == Oxad::eOk;
}

void PnImpStructureProfileLabel::collectReferences(EvReferenceCollector& collector) const {
  // Runs before the part is opened, so the early returns below lose only the constraint's parts.
  PnImpPartProfileLabel::collectReferences(collector);
  const EvReadScope<Part> part(featureId());
  if (!part.isOpen()) return;
  // The feature is the part drawn in the view; the structure itself is reached through its network
  // part id, and the constraint through the structure's implementation.
  const EvReadScope<PnDbStructure> structure(part->getNetworkPartId());
  if (!structure.isOpen()) return;
  const auto* imp = PnImpStructure::cast(structure->implementation());
  if (imp == nullptr) return;
  PnTypedObjectHolder<PnDbGravityPressureConstraintBase> constraint;
  PnDbStructure::openGravityPressureConstraint(constraint, imp->getGravityPressureConstraintId(), OxDb::kForRead,
                                               false, false);
  if (!constraint) return;
  // Records count from 0, and one with a null part id is passed over.
  for (int k = 0; k < constraint->getConnectionCount(); ++k) {
    const OxDbObjectId tied = constraint->getConnectionAt(k).partId;
    if (!tied.isNull()) collector.addId(tied);
  }
}

// For options 1 and 2 only the y values are set; the x values stay as the caller passed them. With
// option 1, a structure top at y 42 and a view top at y 60 give first.y 42 and second.y 60.
bool PnImpStructureProfileLabel::getDimensionLimits(int index, OxGePoint2d& first, OxGePoint2d& second) const {
  const int option = effectiveDimensionOption();
  if (option != 1 && option != 2) return PnImpPartProfileLabel::getDimensionLimits(index, first, second);
  const EvReadScope<PnDbProfileView> view(viewReference().id());
  if (!view.isOpen()) return false;
  OxGeExtents3d extents;
  if (view->getViewExtents(extents) != Oxad::eOk) return false;
  const EvReadScope<Part> part(featureId());
  const PnFeatureLabelComponent* entry = component(index);
  if (!part.isOpen() || entry == nullptr || !entry->hasAnchor) return false;
  Part::AnchorPosition found;
  part->getStructurePlacementInView(entry->anchor, option == 1 ? 0u : 1u, found);
  if (!found.valid) return false;
  OxGePoint3d point = found.point;
  // The extents and the point must be transformed together, since their y values are the two ends
  // of one span.
  if (!isIdentity(blockTransform())) {
    extents.transformBy(blockTransform());
    point = blockTransform() * point;
  }
  first.y = point.y;
  second.y = option == 1 ? extents.maxPoint().y : extents.minPoint().y;
  return true;
}

double PnImpStructureProfileLabel::RayHit::position() const {
  // Both tests guard the ratio: a ray of no length would divide by zero. Otherwise a distance of
  // 4.5 on a length of 6 gives 0.75.
  if (direction.isZeroLength() || length == 0.0) return 0.0;
  return distance / length;
}

Oxad::ErrorStatus PnImpStructureProfileLabel::findRayHit(const OxGePoint3d& point, RayHit& hit) const {
  const EvReadScope<Part> part(featureId());
  if (!part.isOpen()) return part.status();
  // The part works in feature coordinates, so the point goes back through the inverse transform
  // first; its z is then dropped because the query is made in the plane of the view.
  const OxGePoint3d local = isIdentity(blockTransform()) ? point : blockTransform().inverse() * point;
  return part->getStructureLabelPosition(viewReference().id(), OxGePoint2d(local.x, local.y), hit.onRay,
                                         hit.direction, hit.distance, hit.length, hit.base);
}

Oxad::ErrorStatus PnImpStructureProfileLabel::rebuildAnchor(double position, const OxGeVector3d& direction,
                                                            const PnvObjectReference& kept,
                                                            PnFeatureAnchorDefinition& anchor) const {
  const EvReadScope<Part> part(featureId());
  if (!part.isOpen()) return part.status();
  OxGeVector3d along = direction;
  const Oxad::ErrorStatus es = part->getStructureAnchorDefinition(position, along, viewReference().id(), anchor);
  // Set even when the part reports a failure, so the caller's anchor keeps its referenced object
  // either way.
  anchor.setReferencedObject(kept);
  return es;
}

bool PnImpStructureProfileLabel::storeAnchor(int index, const PnFeatureAnchorDefinition& anchor) {
  // Asks for the component for writing, and a null answer leaves the label unmarked and unchanged.
  // Callers rely on true meaning that the component exists.
  PnFeatureLabelComponent* entry = componentForWrite(index);
  if (entry == nullptr) return false;
  entry->anchor = anchor;
  entry->hasAnchor = true;
  markChanged();
  return true;
}

Oxad::ErrorStatus PnImpStructureProfileLabel::dragToPoint(int index, const OxGePoint3d& point,
                                                          PnFeatureAnchorDefinition& anchor) {
  {
    // Only tests that the feature opens, so its status is returned before anything else is tried.
    // The braces close it again because findRayHit and rebuildAnchor each open the part
    // themselves.
    const EvReadScope<Part> part(featureId());
    if (!part.isOpen()) return part.status();
  }
  const PnvObjectReference kept = anchor.referencedObject();
  RayHit hit;
  if (const Oxad::ErrorStatus es = findRayHit(point, hit); es != Oxad::eOk) return es;
  // Beside the ray the position is exactly 1.0, the ray's end, which getAnchorInView later
  // compares for equality. The status is kept and not returned yet, because an anchor the label
  // does not take is reported first.
  const Oxad::ErrorStatus rebuilt = rebuildAnchor(hit.onRay ? hit.position() : 1.0, hit.direction, kept, anchor);
  const bool taken = storeAnchor(index, anchor);
  if (hit.onRay) {
    // On the ray the anchor alone gives the place, so an offset from an earlier drag must not
    // stay.
    if (PnFeatureLabelComponent* entry = componentForWrite(index)) entry->offset = OxGeVector3d(0.0, 0.0, 0.0);
    return taken ? rebuilt : Oxad::eInvalidInput;
  }
  if (!taken) return Oxad::eInvalidInput;
  if (rebuilt != Oxad::eOk) return rebuilt;
  // Needs no null test: storeAnchor has just succeeded for this index, and it does so only when
  // the component is there.
  PnFeatureLabelComponent* entry = componentForWrite(index);
  entry->dragged = false;
  entry->offset = point - hit.end();
  return Oxad::eOk;
}

// eOk means only that the part was open and asked; whether a place was found is in info.valid,
// which the caller must test.
Oxad::ErrorStatus PnImpStructureProfileLabel::getAnchorInView(const PnFeatureAnchorDefinition& definition,
                                                              PnvAnchorPosition& info) const {
  const EvReadScope<Part> part(featureId());
  if (!part.isOpen()) {
    if (part.status() == Oxad::eNullObjectId && !featurePath().empty()) return Oxad::eNothingToChooseFrom;
    return part.status();
  }
  // These defaults serve an empty definition: direction (1, 0, 0) and position 0.0 match neither
  // test below, so it is placed with side 2.
  OxGeVector3d direction(1.0, 0.0, 0.0);
  double position = 0.0;
  if (!definition.values().empty()) {
    definition.getVector(PartImp::kDirectionId, direction);
    const PnAttribute* stored = definition.findValue(PartImp::kParameterId);
    position = stored != nullptr ? PnPlanLabelValues::realOf(*stored) : PnPlanLabelValues::kUnreadableReal;
  }
  std::uint32_t side = 2;
  // The position is compared exactly, so 0.999 pointing up is still side 2. The direction must
  // also be straight up or down; a slanted ray at 1.0 keeps side 2 as well.
  if (position == 1.0 && direction.isEqualTo(OxGeVector3d(0.0, 1.0, 0.0))) side = 0;
  if (position == 1.0 && direction.isEqualTo(OxGeVector3d(0.0, -1.0, 0.0))) side = 1;
  Part::AnchorPosition found;
  part->getStructurePlacementInView(definition, side, found);
  copyPosition(found, info);
  if (!isIdentity(blockTransform())) {
    info.point = blockTransform() * info.point;
    info.direction = blockTransform() * info.direction;
  }
  return Oxad::eOk;
}

bool PnImpStructureProfileLabel::moveLabelToPoint(int index, const OxGePoint3d& point) {
  RayHit hit;
  // A failed query also answers false, so false alone does not tell the caller that the label was
  // re-anchored.
  if (findRayHit(point, hit) != Oxad::eOk) return false;
  const PnFeatureLabelComponent* entry = component(index);
  // Read once here, before any write to the component, and used again below to decide whether the
  // entry's dragged value is written.
  const bool hasAnchor = entry != nullptr && entry->hasAnchor;
  if (!hit.onRay) {
    if (hasAnchor) {
      PnFeatureAnchorDefinition anchor = entry->anchor;
      // The anchor is replaced only when the rebuild succeeds; otherwise the old one stays and the
      // base still moves the label to the point.
      if (rebuildAnchor(1.0, hit.direction, anchor.referencedObject(), anchor) == Oxad::eOk) storeAnchor(index, anchor);
    }
    return PnImpFeatureLabel::moveToPoint(index, point) == Oxad::eOk;
  }
  if (hasAnchor) {
    PnFeatureAnchorDefinition anchor = entry->anchor;
    if (rebuildAnchor(hit.position(), hit.direction, anchor.referencedObject(), anchor) == Oxad::eOk)
      storeAnchor(index, anchor);
  }
  // Done even for a component without an anchor, or after a failed rebuild: a point on the ray
  // always ends the drag of an existing component.
  if (PnFeatureLabelComponent* moved = componentForWrite(index)) {
    moved->offset = OxGeVector3d(0.0, 0.0, 0.0);
    moved->dragged = false;
  }
  if (hasAnchor) {
    // The dragged state is held both in the component's field and as an entry value, so the two
    // are cleared together to keep them in agreement.
    PnAttribute dragged(PnDbFeatureLabel::kDraggedAttr);
    dragged.setBoolValue(false);
    setEntryValue(index, dragged);
  }
  return false;
}
