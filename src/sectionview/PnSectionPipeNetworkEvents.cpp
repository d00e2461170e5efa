// PnSectionPipeNetworkEvents.cpp — the land hooks and the drawing-opened step of section pipe networks.
#include <set>

#include "frame/PnFrameCallbacks.h"
#include "land/PnLandHooks.h"
#include "parts/PnOpenedObject.h"
#include "sectionview/PnDbSectionPipeNetwork.h"

// Each recorded id that opens as a section pipe network, in ascending order, turns its
// old label data into labels; other ids are passed over.
void updateSectionPipeNetworksOnEvent(const std::set<OxDbObjectId>& ids) {
  for (const OxDbObjectId& id : ids) {
    if (id.isNull()) continue;
    const PnOpenedObject<PnDbSectionPipeNetwork> section(id, OxDb::kForRead,
                                                         PnOpenedObject<PnDbSectionPipeNetwork>::Typed{});
    if (section) section->upgradeLegacyData();
  }
}

namespace {

void emptyHook() {}

const bool g_slotsFilled = [] {
  PnFrameCallbacks& slots = pnFrameCallbacks();
  slots.createSectionNetworkForSection = pnLandCallback(
      static_cast<PnLandSectionNetworkForSectionHook>(&PnDbSectionPipeNetwork::createForSection));
  slots.createSectionNetworksForSampleLine = pnLandCallback(
      static_cast<PnLandSectionNetworksForSampleLineHook>(&PnDbSectionPipeNetwork::createForSampleLine));
  slots.sectionNetworkEmptyHook = pnLandCallback(static_cast<PnLandIdleHook>(&emptyHook));
  slots.updateSectionPipeNetworksOnEvent = &updateSectionPipeNetworksOnEvent;
  return true;
}();

}  // namespace
