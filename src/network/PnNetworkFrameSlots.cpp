// PnNetworkFrameSlots.cpp — what the frame's drawing-level passes ask of networks.
#include "frame/PnFrameCallbacks.h"
#include "network/PnDbNetwork.h"
#include "parts/PnDbNetworkPartBase.h"
#include "parts/PnOpenedObject.h"

namespace {

bool getNetworkIdsOfDrawing(OxDbDatabase* db, std::vector<OxDbObjectId>& ids) {
  return PnDbNetwork::getNetworkIds(ids, db);
}

// Networks and network parts are the named objects the frame renames.
Oxad::ErrorStatus setName(const OxDbObjectId& id, const std::wstring& name) {
  if (const PnOpenedObject<PnDbNetwork> network(id, OxDb::kForWrite, PnOpenedObject<PnDbNetwork>::Typed{}); network)
    return network->setName(EvRmCString(name));
  const PnOpenedObject<PnDbNetworkPartBase> part(id, OxDb::kForWrite, PnOpenedObject<PnDbNetworkPartBase>::Typed{});
  return part ? part->setName(EvRmCString(name)) : part.status();
}

const bool g_slotsFilled = [] {
  PnFrameCallbacks& slots = pnFrameCallbacks();
  slots.lastReadVersion = &PnDbNetwork::lastReadVersion;
  slots.getNetworkIdsOfDrawing = &getNetworkIdsOfDrawing;
  slots.setName = &setName;
  return true;
}();

}  // namespace
