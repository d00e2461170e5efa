// PnDbGraphProfileNetworkPartBase.cpp — registration and network part id of PnDbGraphProfileNetworkPartBase.
#include "profileview/PnDbGraphProfileNetworkPartBase.h"

#include "profileview/PnImpGraphProfileNetworkPartBase.h"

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
