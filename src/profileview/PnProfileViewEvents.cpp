// PnProfileViewEvents.cpp — what profile-view parts do when a drawing has been opened.
#include "profileview/PnProfileViewEvents.h"

#include <vector>

#include "ev/EvDelegate.h"
#include "frame/PnFrameCallbacks.h"
#include "frame/PnNetworkServices.h"
#include "frame/PnServiceLookup.h"
#include "parts/PnOpenedObject.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"

void updateProfileNetworkPartsOnEvent(const std::set<OxDbObjectId>& ids) {
  for (const OxDbObjectId& id : ids) {
    const PnOpenedObject<PnDbGraphProfileNetworkPart> part(id, OxDb::kForRead,
                                                           PnOpenedObject<PnDbGraphProfileNetworkPart>::Typed{});
    if (part) part->convertLegacyLabels();
  }
}

void openProfileNetworkParts(OxDbDatabase* db) {
  if (db == nullptr) return;
  std::vector<OxDbObjectId> partIds;
  PnDbGraphProfileNetworkPart::getAllIds(partIds, db);
  for (const OxDbObjectId& id : partIds) {
    const PnOpenedObject<PnDbGraphProfileNetworkPart> part(id, OxDb::kForRead);
    if (part) part->requestUpdate();
  }
  PnNetworkServices* services = getNetworkServices();
  if (services == nullptr) return;
  if (EvDrawingRecord* record = services->getDrawingRecord(db)) {
    std::set<OxDbObjectId> migrated;
    for (const EvDrawingRecord::Entry& entry : record->entries()) migrated.insert(entry.id);
    updateProfileNetworkPartsOnEvent(migrated);
  }
  services->notifyDelegate(db);
}

namespace {

const bool g_frameSlotFilled = [] {
  pnFrameCallbacks().openProfileNetworkParts = &openProfileNetworkParts;
  return true;
}();

}  // namespace
