// PnNetworkEventReactor.cpp — the event reactor attaches itself for its lifetime.
#include "frame/PnNetworkEventReactor.h"

#include "ev/EvDelegate.h"
#include "frame/PnFrameCallbacks.h"
#include "frame/PnNetworkServices.h"
#include "frame/PnServiceLookup.h"
#include "ox/OxRxEvent.h"

PN_DEFINE_PLAIN_CLASS(PnNetworkEventReactor, OxRxEventReactor)

PnNetworkEventReactor::PnNetworkEventReactor() {
  if (OxRxEvent* events = oxrxEvent()) events->addReactor(this);
}

PnNetworkEventReactor::~PnNetworkEventReactor() {
  if (OxRxEvent* events = oxrxEvent()) events->removeReactor(this);
}

void PnNetworkEventReactor::beginSave(OxDbDatabase* db, const std::wstring&) {
  if (const auto store = pnFrameCallbacks().storeNetworkFingerprints) store(db);
}

void PnNetworkEventReactor::dwgFileOpened(OxDbDatabase* db, const std::wstring&) {
  // The structure repair reads the drawing record, which the profile-view pass hands on
  // to the land module (and so gives up) as its last step.
  if (const auto repair = pnFrameCallbacks().repairOldStructureBodies) repair(db);
  // The ids are taken first, as the profile-view pass gives the record up.
  std::set<OxDbObjectId> recorded;
  if (PnNetworkServices* services = getNetworkServices())
    if (EvDrawingRecord* record = services->getDrawingRecord(db))
      for (const EvDrawingRecord::Entry& entry : record->entries()) recorded.insert(entry.id);
  if (const auto open = pnFrameCallbacks().openProfileNetworkParts) open(db);
  if (const auto update = pnFrameCallbacks().updateSectionPipeNetworksOnEvent) update(recorded);
}
