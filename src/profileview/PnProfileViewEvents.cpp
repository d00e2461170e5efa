// PnProfileViewEvents.cpp — what profile-view parts do when a drawing has been opened or a part copied.
#include "profileview/PnProfileViewEvents.h"

#include <vector>

#include "frame/PnFrameCallbacks.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnProfileViewPartLinks.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"

void updateProfileNetworkPartsOnEvent(const std::set<OxDbObjectId>& ids) {
  for (const OxDbObjectId& id : ids) {
    // The typed open is what passes over ids of other classes, so the caller may hand in a mixed
    // set.
    const PnOpenedObject<PnDbGraphProfileNetworkPart> part(id, OxDb::kForRead,
                                                           PnOpenedObject<PnDbGraphProfileNetworkPart>::Typed{});
    if (part) part->convertLegacyLabels();
  }
}

void notifyProfileNetworkParts(OxDbDatabase* db) {
  if (db == nullptr) return;
  std::vector<OxDbObjectId> partIds;
  // The ids are gathered first, so just one part at a time is open while the updates are
  // requested.
  PnDbGraphProfileNetworkPart::getAllIds(partIds, db);
  for (const OxDbObjectId& id : partIds) {
    const PnOpenedObject<PnDbGraphProfileNetworkPart> part(id, OxDb::kForRead);
    if (part) part->requestUpdate();
  }
}

bool clearProfileViewPartIdsOfCopy(const OxDbObjectId& partId) {
  OxDbObjectId viewPartId;
  {
    // Opened for read in a block of its own, so that the part is closed before it is opened again
    // for write below.
    const PnOpenedObject<PnDbNetworkPart> part(partId, OxDb::kForRead, PnOpenedObject<PnDbNetworkPart>::Typed{});
    if (!part) return false;
    viewPartId = part->getProfileViewPartId();
  }
  {
    const PnOpenedObject<PnDbGraphProfileNetworkPart> viewPart(viewPartId, OxDb::kForRead,
                                                               PnOpenedObject<PnDbGraphProfileNetworkPart>::Typed{});
    // The view part names the network part it belongs to. If B is a copy of A and still refers to
    // A's view part, that names A, so B goes on to drop its references; for A itself the ids match
    // and nothing changes.
    if (!viewPart || viewPart->getNetworkPartId() == partId) return false;
  }
  const PnOpenedObject<PnDbNetworkPart> part(partId, OxDb::kForWrite, PnOpenedObject<PnDbNetworkPart>::Typed{});
  return part && ::clearProfileViewPartIds(*part) == Oxad::eOk;
}

namespace {

// The constant exists for its initialiser, which fills the frame's callback slots during static
// initialisation. Code that runs before that cannot count on them being set.
const bool g_frameSlotsFilled = [] {
  PnFrameCallbacks& slots = pnFrameCallbacks();
  slots.notifyProfileNetworkParts = &notifyProfileNetworkParts;
  slots.updateProfileNetworkPartsOnEvent = &updateProfileNetworkPartsOnEvent;
  // This slot gets the checking version above, so a part that owns its view part keeps its
  // references.
  slots.clearProfileViewPartIds = &clearProfileViewPartIdsOfCopy;
  return true;
}();

}  // namespace
