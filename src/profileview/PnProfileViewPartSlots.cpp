// PnProfileViewPartSlots.cpp — fills the part model's slot that makes profile-view parts.
#include "parts/PnPartModelSlots.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"

namespace {

// A new profile-view part (open for write, outside any drawing) showing the network part.
OxDbEntity* newProfileViewPart(const OxDbObjectId& networkPartId) {
  auto* part = new PnDbGraphProfileNetworkPart;
  part->setNetworkPartId(networkPartId);
  return part;
}

const bool g_slotsFilled = [] {
  pnPartModelSlots().newProfileViewPart = &newProfileViewPart;
  return true;
}();

}  // namespace
