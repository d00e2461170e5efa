// PnDbStructureReactor.cpp — what the structure's reactor does when its structure changes or goes.
#include "structure/PnDbStructureReactor.h"

#include "frame/PnServiceLookup.h"
#include "network/PnDbNetwork.h"
#include "ox/OxDbObject.h"
#include "ox/OxRxClass.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipeReactor.h"
#include "pnv/PnBaseServices.h"
#include "structure/PnDbStructure.h"
#include "structure/PnImpStructure.h"

OX_DEFINE_MEMBERS(PnDbStructureReactor, OxDbObjectReactor)

void PnDbStructureReactor::modified(const OxDbObject* obj) {
  // The host hands the structure it notifies about; the flags below are the structure's
  // own bookkeeping, kept whether the structure is open or not.
  auto* structure = PnDbStructure::cast(const_cast<OxDbObject*>(obj));
  if (structure == nullptr) return;
  if (!structure->isUndoing())
    if (PnBaseServices* services = getBaseServices())
      services->postObjectEvent(structure->objectId(), PnDbStructure::kModifiedEvent);
  // A requested update of the connected pipe ends runs once, then the request is dropped.
  if (auto* imp = PnImpStructure::cast(structure->implementation()); imp != nullptr && imp->isPipeEndUpdatePending()) {
    imp->updateConnectedPipeEnds();
    imp->setPipeEndUpdatePending(false);
  }
  if (!structure->isMoved()) return;
  if (const PnOpenedObject<PnDbNetwork> network(PnImpStructure::cast(structure->implementation())->getNetworkId(),
                                                OxDb::kForWrite);
      network)
    network->updateStructures();
  structure->setMoved(false);
}

void PnDbStructureReactor::goodbye(const OxDbObject* obj) { PnDbPipeReactor::detachAndDelete(this, obj); }
