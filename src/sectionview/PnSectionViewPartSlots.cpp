// PnSectionViewPartSlots.cpp — fills the part model's slot that makes section projection parts.
#include "parts/PnPartModelSlots.h"
#include "sectionview/PnDbSectionProjectionNetworkPart.h"

namespace {

// A new section projection part (open for write, outside any drawing) showing the network part.
OxDbEntity* newSectionProjectionPart(const OxDbObjectId& networkPartId) {
  auto* part = new PnDbSectionProjectionNetworkPart;
  part->setNetworkPartId(networkPartId);
  return part;
}

const bool g_slotsFilled = [] {
  pnPartModelSlots().newSectionProjectionPart = &newSectionProjectionPart;
  return true;
}();

}  // namespace
