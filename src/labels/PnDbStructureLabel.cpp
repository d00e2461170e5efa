// PnDbStructureLabel.cpp — registration of PnDbStructureLabel, its creators, collectors and handlers.
#include "labels/PnDbStructureLabel.h"

#include "frame/PnFrameCallbacks.h"
#include "labels/PnBaseProtocolsPnDbStructureLabeling.h"
#include "labels/PnImpStructureLabel.h"
#include "labels/PnLabelCreation.h"
#include "labels/PnLabelIds.h"
#include "labels/PnPlanLabelAlignment.h"
#include "labels/PnPlanLabelCollectors.h"
#include "ox/OxHostHeap.h"
#include "parts/PnComClassId.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "structure/PnDbStructure.h"

// Creates plan labels on structures and forwards their queries to shared helpers. Creation opens
// the structure just long enough to build an anchor, then passes a request to the shared creation
// code; the overload that returns an id wraps the one that returns a pointer. Collectors,
// reference alignment and network name go to the helpers shared by plan labels. A change in a pipe
// leads to a request for an update, and the label base then handles the notice as well.
PN_DEFINE_DB_CLASS(PnDbStructureLabel, PnDbFeatureLabel, L"PN_STRUCTURE_LABEL", PnProxy::kEntity, 25, 2167, 1209)
PN_DEFINE_LABEL_CLASS_PATTERN(PnDbStructureLabel, PnDbFeatureLabel)

namespace {

// The frame's protocol-extension manager makes the class's extension object through this slot.
const bool g_managerSlotsFilled = [] {
  // The assignment happens during static initialisation, as a side effect of setting the constant.
  pnFrameCallbacks().newStructureLabeling = &pnNewObject<PnBaseProtocolsPnDbStructureLabeling>;
  return true;
}();

}  // namespace

PnImpObj* PnDbStructureLabel::newImplementation() const { return new PnImpStructureLabel; }

// With closeAfter false the label comes back open and the caller must close it, as the overload
// returning an id does. Null means that nothing was created: a null id, a structure that does not
// open, an anchor that cannot be built or a failed allocation.
PnDbStructureLabel* PnDbStructureLabel::create(bool closeAfter, const OxDbObjectId& styleId,
                                               const OxDbObjectId& structureId, const std::vector<OxDbObjectId>& path,
                                               double position, const OxGeVector3d& direction, OxDbDatabase* db,
                                               bool applyDefaultLayer) {
  if (styleId.isNull() || structureId.isNull()) return nullptr;
  PnFeatureAnchorDefinition anchor;
  {
    PnDbStructure* structure = nullptr;
    if (PnDbStructure::open(structure, structureId, OxDb::kForRead) != Oxad::eOk) return nullptr;
    // The anchor builder takes a vector it may change, so it works on a copy of the constant
    // argument.
    OxGeVector3d copy = direction;
    // The status is kept rather than tested at once, so that the structure is closed on the
    // failing path too before the function returns.
    const Oxad::ErrorStatus built = structure->getFeatureAnchor(position, copy, anchor);
    structure->close();
    if (built != Oxad::eOk) return nullptr;
  }
  auto* label = OxHostHeap::make<PnDbStructureLabel>();
  if (label == nullptr) return nullptr;
  PnLabelCreationRequest request;
  request.closeAfter = closeAfter;
  request.styleId = styleId;
  request.styleAttributeId = PnLabelId::kStructureLabelStyle;
  request.firstSetting = true;
  // The request points at the local anchor, which lives until finish has returned.
  request.anchor = &anchor;
  request.featureId = structureId;
  request.featurePath = path;
  request.database = PnLabelCreation::targetDatabase(db);
  // Kept beside the resolved database because the argument may be null, and only this field still
  // shows that.
  request.callerDatabase = db;
  request.applyDefaultLayer = applyDefaultLayer;
  request.layerClass = PnDbStructure::desc();
  return static_cast<PnDbStructureLabel*>(PnLabelCreation::finish(label, request));
}

OxDbObjectId PnDbStructureLabel::create(const OxDbObjectId& styleId, const OxDbObjectId& structureId,
                                        const std::vector<OxDbObjectId>& path, double position,
                                        const OxGeVector3d& direction, OxDbDatabase* db, bool applyDefaultLayer) {
  // The label is asked for open, since closeForId needs the pointer to close it and give its id.
  return PnLabelCreation::closeForId(
      create(false, styleId, structureId, path, position, direction, db, applyDefaultLayer));
}

bool PnDbStructureLabel::getLabelsOfPart(std::set<OxDbObjectId>& ids, const OxDbObjectId& partId, OxDbDatabase* db,
                                         bool append) {
  return PnPlanLabelCollectors<PnDbStructureLabel>::getLabelsOfPart(ids, partId, db, append);
}

bool PnDbStructureLabel::getAllLabels(std::set<OxDbObjectId>& ids, OxDbDatabase* db, bool append) {
  return PnPlanLabelCollectors<PnDbStructureLabel>::getAllLabels(ids, db, append);
}

Oxad::ErrorStatus PnDbStructureLabel::setReferenceAlignment(const PnvObjectReference& alignment) {
  return PnPlanLabelAlignment::set(*this, alignment);
}

bool PnDbStructureLabel::getReferenceAlignment(PnvObjectReference& alignment) const {
  return PnPlanLabelAlignment::get(*this, alignment);
}

bool PnDbStructureLabel::getNetworkName(std::wstring& name) const {
  return PnPlanLabelAlignment::networkName<PnDbStructure>(*this, name);
}

Oxad::ErrorStatus PnDbStructureLabel::subGetClassID(WinGuid& classId) const {
  // One cache serves all labels of the class for the life of the process; it starts empty and is
  // passed by reference so the resolver can fill it.
  static std::optional<WinGuid> cached;
  return pnResolveComClassId(kClassIdResource, cached, classId);
}

Oxad::ErrorStatus PnDbStructureLabel::reanchorAtPart(int index) {
  Oxad::ErrorStatus es = Oxad::eOk;
  // When write access is refused the pointer is null and es holds the reason, which is what the
  // caller then gets.
  auto* imp = impForWrite<PnImpStructureLabel>(&es);
  return imp ? imp->reanchorAtPart(index) : es;
}

Oxad::ErrorStatus PnDbStructureLabel::onReferencedObjectChanged(const OxDbObject* object, int reason) {
  // The label is open for notify: it asks to be drawn again rather than changing itself.
  if (object != nullptr && !isErased() && PnDbPipe::cast(object) != nullptr) requestUpdate();
  // Runs for pipes too: the update request above adds to the base's handling and does not replace
  // it.
  return PnDbFeatureLabel::onReferencedObjectChanged(object, reason);
}
