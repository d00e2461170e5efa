// PnImpStructureLabel.cpp — registration of PnImpStructureLabel: structure anchors, references, audit and filing.
#include "labels/PnImpStructureLabel.h"

#include "ev/EvClassReadScope.h"
#include "ev/EvOpenScope.h"
#include "ev/EvReferenceCollector.h"
#include "labels/PnLabelIds.h"
#include "labels/PnPlanLabelUpkeep.h"
#include "ox/OxDbDictionary.h"
#include "ox/OxDbDwgFiler.h"
#include "pnv/PnvAnchorPosition.h"
#include "structure/PnDbGravityPressureConstraintBase.h"
#include "structure/PnDbStructure.h"

// Ties a plan label to a structure by storing an anchor in the label's component and computing
// points from it again on demand. Points from anchorAtPoint and moveToPoint both pass through
// placeAtPoint, which asks the structure for the anchor and writes it to the component;
// evaluateAnchor later reads that anchor and asks the structure for the point. The structure is
// opened for read within each call and closed on leaving it, so no pointer to it outlives a call.
// Reference upkeep, audit and old records are handed to PnPlanLabelUpkeep alongside the label
// base.
PN_DEFINE_IMP_CLASS(PnImpStructureLabel, PnImpFeatureLabel)

namespace {

constexpr double kUnreadableReal = -1e20;

// The labelled structure open for read; the open's status when it is no structure.
class OpenStructure {
public:
  explicit OpenStructure(const OxDbObjectId& id) : m_status(PnDbStructure::open(m_structure, id, OxDb::kForRead)) {}
  ~OpenStructure() {
    if (m_structure != nullptr) m_structure->close();
  }
  // Not copyable because the destructor closes the structure: a second copy would close it twice.
  OpenStructure(const OpenStructure&) = delete;
  OpenStructure& operator=(const OpenStructure&) = delete;
  const PnDbStructure* operator->() const { return m_structure; }
  explicit operator bool() const { return m_structure != nullptr; }
  Oxad::ErrorStatus status() const { return m_status; }

private:
  // Must stay declared before m_status. Members are initialised in declaration order, so this
  // becomes null first and the open in m_status's initialiser then fills it; the other way round
  // the null would overwrite the opened pointer and the structure would not be closed.
  PnDbStructure* m_structure = nullptr;
  Oxad::ErrorStatus m_status;
};

// The parts tied to the structure through its gravity-pressure constraint (records of
// kind 1 or 2 with a valid id), from the structure's extension dictionary.
void collectConstraintConnections(const PnDbStructure& structure, EvReferenceCollector& collector) {
  const EvReadScope<OxDbDictionary> dictionary(structure.extensionDictionary());
  if (!dictionary.isOpen()) return;
  OxDbObjectId constraintId;
  if (dictionary->getAt(PnDbGravityPressureConstraintBase::kDictionaryKey, constraintId) != Oxad::eOk) return;
  PnDbGravityPressureConstraintBase* constraint = nullptr;
  if (PnDbGravityPressureConstraintBase::open(constraint, constraintId, OxDb::kForRead) != Oxad::eOk) return;
  // The constraint is closed by hand after this loop, so the loop must not return early. Its
  // records count from 0, unlike the structure's connection slots, which start at 1.
  for (int i = 0; i < constraint->getConnectionCount(); ++i) {
    const PnDbGravityPressureConstraintBase::ConnectionRecord record = constraint->getConnectionAt(i);
    if ((record.kind == 1 || record.kind == 2) && record.partId.isValid()) collector.addId(record.partId);
  }
  constraint->close();
}

bool isIdentity(const OxGeMatrix3d& xform) { return xform == OxGeMatrix3d::kIdentity; }

}  // namespace

// A component without an anchor is refused just like a missing one, before the structure is
// opened. The point is returned as the structure gives it, without the label's block transform.
Oxad::ErrorStatus PnImpStructureLabel::evaluateAnchor(int index, PnvAnchorPosition& position) const {
  const PnFeatureLabelComponent* entry = component(index);
  if (entry == nullptr || !entry->hasAnchor) return Oxad::eInvalidIndex;
  const OpenStructure structure(featureId());
  if (!structure) return structure.status();
  // Preset together with the zero direction so that both have a defined value if the anchor yields
  // none; the results of the two reads are not checked.
  double t = kUnreadableReal;
  OxGeVector3d direction(0, 0, 0);
  entry->anchor.getReal(PnLabelId::kAnchorPosition, t);
  entry->anchor.getVector(PnLabelId::kAnchorDirection, direction);
  position.point = structure->getPointOnOutline(direction, t);
  position.direction = direction;
  position.valid = true;
  position.flags = PnvAnchorPosition::kPointFound;
  return Oxad::eOk;
}

void PnImpStructureLabel::collectReferences(EvReferenceCollector& collector) const {
  PnImpFeatureLabel::collectReferences(collector);
  // A feature that does not open as a structure only skips this block; the base's references and
  // the reference alignment are still collected.
  if (const OpenStructure structure(featureId()); structure) {
    // Slots run from 1 up to and including the count: three connections give slots 1, 2 and 3.
    for (int slot = 1; slot <= structure->getConnectionCount(); ++slot) collector.addId(structure->getConnectedPartAt(slot));
    collectConstraintConnections(*structure.operator->(), collector);
  }
  PnPlanLabelUpkeep::collectReferenceAlignment(*this, collector);
}

void PnImpStructureLabel::referenceChanged(int reason, const OxDbObjectId& id) {
  constexpr int kIgnoredReason = 4;
  // Reason 4 stops here, so neither the alignment upkeep nor the label base hears of it.
  if (reason == kIgnoredReason) return;
  PnPlanLabelUpkeep::referenceChanged(*this, reason, id);
  PnImpFeatureLabel::referenceChanged(reason, id);
}

Oxad::ErrorStatus PnImpStructureLabel::anchorAtPoint(const OxGePoint3d& point, int index,
                                                     PnFeatureAnchorDefinition& anchor) {
  return placeAtPoint(point, index, anchor, Placement::kAnchor);
}

// Starts from a copy of the component's anchor so that its owner survives the rebuild. With a bad
// index the anchor stays blank, and placeAtPoint reports the error when it asks for the component.
Oxad::ErrorStatus PnImpStructureLabel::moveToPoint(int index, const OxGePoint3d& point) {
  PnFeatureAnchorDefinition anchor;
  if (const PnFeatureLabelComponent* entry = component(index); entry != nullptr && entry->hasAnchor) anchor = entry->anchor;
  return placeAtPoint(point, index, anchor, Placement::kMove);
}

// Fills the caller's anchor and stores the same anchor in the component. The structure is asked
// first, so the caller's anchor may already be changed when eInvalidIndex comes back.
Oxad::ErrorStatus PnImpStructureLabel::placeAtPoint(const OxGePoint3d& point, int index,
                                                    PnFeatureAnchorDefinition& anchor, Placement placement) {
  const OpenStructure structure(featureId());
  if (!structure) return structure.status();
  // Taken before getFeatureAnchor works on the anchor and set again afterwards, so the rebuild
  // cannot lose the owner.
  const OxDbObjectId remembered = anchor.owner();
  const OxGeMatrix3d& xform = blockTransform();
  const OxGePoint3d local = isIdentity(xform) ? point : xform.inverse() * point;
  OxGeVector3d direction(0, 0, 0);
  double distance = 0.0;
  double outline = 0.0;
  const bool inside = structure->getOutlineIntersection(local, direction, distance, outline);
  // Outside gives 1.0. Inside, a distance of 3 with the outline at 12 gives 0.25; the two zero
  // tests come first because they keep the division from running on a zero outline.
  const double t = !inside ? 1.0 : direction.isZeroLength() || outline == 0.0 ? 0.0 : distance / outline;
  OxGeVector3d along = direction;
  if (const Oxad::ErrorStatus es = structure->getFeatureAnchor(t, along, anchor); es != Oxad::eOk) return es;
  anchor.setOwner(remembered);
  PnFeatureLabelComponent* entry = componentForWrite(index);
  if (entry == nullptr) return Oxad::eInvalidIndex;
  entry->anchor = anchor;
  entry->hasAnchor = true;
  // The anchor alone describes a point inside the outline, so an old offset must go or it would be
  // added on top. The dragged mark is cleared for a move only; anchoring leaves it as it was.
  if (inside) {
    entry->offset = OxGeVector3d(0, 0, 0);
    if (placement == Placement::kMove) entry->dragged = false;
    return Oxad::eOk;
  }
  // The base call must stay qualified: a plain moveToPoint would come back to this class and
  // recurse. It gets the original point, not the one taken through the inverse transform.
  if (placement == Placement::kMove) return PnImpFeatureLabel::moveToPoint(index, point);
  // With no block transform, a centre at (10, 10, 0), along (1, 0, 0) and outline 2, the outline
  // point is (12, 10, 0); a label point of (15, 10, 0) then leaves an offset of (3, 0, 0).
  OxGePoint3d onOutline = structure->getLocation() + along * outline;
  // Brings the outline point into the label's coordinates, where point already is; subtracting
  // before this would mix two coordinate systems.
  if (!isIdentity(xform)) onOutline.transformBy(xform);
  entry->offset = point - onOutline;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpStructureLabel::reanchorAtPart(int index) {
  const OpenStructure structure(featureId());
  PnFeatureLabelComponent* entry = componentForWrite(index);
  if (entry == nullptr) return Oxad::eInvalidIndex;
  // A structure that does not open, or a component without an anchor, is no error here: the offset
  // is still cleared and eOk returned.
  if (structure && entry->hasAnchor) {
    // Works on a copy, so a failed getFeatureAnchor leaves the stored anchor and the drag state
    // untouched.
    PnFeatureAnchorDefinition anchor = entry->anchor;
    const OxDbObjectId remembered = anchor.owner();
    OxGeVector3d direction(0, 0, 0);
    anchor.getVector(PnLabelId::kAnchorDirection, direction);
    if (structure->getFeatureAnchor(0.0, direction, anchor) == Oxad::eOk) {
      anchor.setOwner(remembered);
      entry->anchor = anchor;
      entry->dragged = false;
      removeEntryValue(index, PnLabelId::kDraggedPoint);
    }
  }
  entry->offset = OxGeVector3d(0, 0, 0);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpStructureLabel::audit(OxDbAuditInfo* info) {
  // The base audit is an argument, so it runs first and its status is passed on to the alignment
  // audit, which gives the final answer.
  return PnPlanLabelUpkeep::auditReferenceAlignment(*this, info, PnImpFeatureLabel::audit(info));
}

Oxad::ErrorStatus PnImpStructureLabel::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  {
    // The inner braces end this scope once the base's fields are read, before any conversion of
    // the alignment starts.
    const EvClassReadScope scope(filer, kClassName);
    if (const Oxad::ErrorStatus es = PnImpFeatureLabel::vexInFields(filer, version); es != Oxad::eOk) return es;
  }
  if (version < PnPlanLabelUpkeep::kReferenceXrefVersion) PnPlanLabelUpkeep::convertOldReferenceAlignment(*this);
  return filer->filerStatus();
}
