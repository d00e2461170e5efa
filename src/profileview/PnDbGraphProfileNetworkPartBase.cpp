// PnDbGraphProfileNetworkPartBase.cpp — registration and network part id of PnDbGraphProfileNetworkPartBase.
#include "profileview/PnDbGraphProfileNetworkPartBase.h"

#include "frame/PnServiceLookup.h"
#include "ox/OxDbHostApplicationServices.h"
#include "parts/PnDbNetworkPartBase.h"
#include "parts/PnOpenedObject.h"
#include "pnv/PnBaseServices.h"
#include "profileview/PnImpGraphProfileNetworkPartBase.h"

// Answers for a network part in profile views by delegating: methods fetch the implementation
// object through impForRead or impForWrite, and that fetch is also the access check. The view list
// itself is kept by the network part, so queryNetworkPart and removeProfileView take its id from
// the implementation, open that second object and let it answer or change its own list. An access
// failure returns the status of the fetch, while a network part that does not open gives
// eInvalidInput.
PN_DEFINE_DB_CLASS(PnDbGraphProfileNetworkPartBase, PnDbEntity, L"PN_GRAPH_PROFILE_NETWORK_PART_BASE", PnProxy::kEntity, 25, -1, -1)

PnImpObj* PnDbGraphProfileNetworkPartBase::newImplementation() const { return new PnImpGraphProfileNetworkPartBase; }

OxDbObjectId PnDbGraphProfileNetworkPartBase::getNetworkPartId() const {
  const auto* imp = impForRead<PnImpGraphProfileNetworkPartBase>();
  return imp != nullptr ? imp->getNetworkPartId() : OxDbObjectId();
}

Oxad::ErrorStatus PnDbGraphProfileNetworkPartBase::setNetworkPartId(const OxDbObjectId& id) {
  Oxad::ErrorStatus es = Oxad::eOk;
  auto* imp = impForWrite<PnImpGraphProfileNetworkPartBase>(&es);
  if (imp == nullptr) return es;
  imp->setNetworkPartId(id);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbGraphProfileNetworkPartBase::queryNetworkPart(std::vector<OxDbObjectId>& viewIds) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const auto* imp = impForRead<PnImpGraphProfileNetworkPartBase>(&es);
  if (imp == nullptr) return es;
  const PnOpenedObject<PnDbNetworkPartBase> networkPart(imp->getNetworkPartId(), OxDb::kForRead);
  if (!networkPart) return Oxad::eInvalidInput;
  // Assigned only after both opens succeed, so on an error viewIds keeps what the caller passed
  // in.
  viewIds = networkPart->getProfileViewIds();
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbGraphProfileNetworkPartBase::removeProfileView(const OxDbObjectId& viewId) {
  Oxad::ErrorStatus es = Oxad::eOk;
  // The implementation is only read here, but write access is demanded because the call changes
  // what this part is linked to.
  const auto* imp = impForWrite<PnImpGraphProfileNetworkPartBase>(&es);
  if (imp == nullptr) return es;
  const PnOpenedObject<PnDbNetworkPartBase> networkPart(imp->getNetworkPartId(), OxDb::kForWrite);
  if (!networkPart) return Oxad::eInvalidInput;
  return networkPart->removeProfileView(viewId);
}

OxDbObjectId PnDbGraphProfileNetworkPartBase::getNetworkId() const {
  const auto* imp = impForRead<PnImpGraphProfileNetworkPartBase>();
  return imp != nullptr ? imp->getNetworkId() : OxDbObjectId();
}

void PnDbGraphProfileNetworkPartBase::collectReferences(EvReferenceCollector& collector) const {
  if (const auto* imp = impForRead<PnImpGraphProfileNetworkPartBase>()) imp->collectReferences(collector);
}

void PnDbGraphProfileNetworkPartBase::list() const {
  PnDbEntity::list();
  if (const auto* imp = impForRead<PnImpGraphProfileNetworkPartBase>()) imp->list();
}

Oxad::ErrorStatus PnDbGraphProfileNetworkPartBase::transformBy(const OxGeMatrix3d&) {
  PnBaseServices* services = getBaseServices();
  OxDbDatabase* db = database() != nullptr ? database() : oxdbHostApplicationServices()->workingDatabase();
  // In state 32 the call returns before the write check; in any other state, or without base
  // services, the check runs and the move is refused.
  if (services != nullptr && services->drawingState(db) == kBaseModuleMovesItsObjects) return Oxad::eNoResult;
  assertWriteEnabled();
  return Oxad::eInvalidInput;
}

Oxad::ErrorStatus PnDbGraphProfileNetworkPartBase::subErase(bool erasing) {
  // Goes to implementation() directly, without an access check, and also runs with erasing false
  // when an erase is taken back.
  if (auto* imp = PnImpGraphProfileNetworkPartBase::cast(implementation())) imp->erase(erasing);
  return PnDbEntity::subErase(erasing);
}
