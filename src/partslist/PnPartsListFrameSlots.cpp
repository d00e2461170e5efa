// PnPartsListFrameSlots.cpp — what the frame's drawing-level passes ask of the parts-list content.
#include "frame/PnFrameCallbacks.h"
#include "parts/PnOpenedObject.h"
#include "partslist/PnDbNetworkCatalogDef.h"
#include "partslist/PnDbPartPropertyMappings.h"

namespace {

// Answers false both when the definition does not open for write and when its own synchronization
// fails; the open is tested first, so a failed one is not dereferenced.
bool syncWithCatalog(const OxDbObjectId& id) {
  const PnOpenedObject<PnDbNetworkCatalogDef> definition(id, OxDb::kForWrite,
                                                         PnOpenedObject<PnDbNetworkCatalogDef>::Typed{});
  return definition && definition->syncWithCatalog();
}

// Static initialization fills these slots, which lets the frame call through function pointers.
const bool g_slotsFilled = [] {
  PnFrameCallbacks& slots = pnFrameCallbacks();
  slots.getCatalogDefId = &PnDbNetworkCatalogDef::getCatalogDefId;
  slots.syncWithCatalog = &syncWithCatalog;
  slots.findMappingsId = &PnDbPartPropertyMappings::getContainerNodeId;
  return true;
}();

}  // namespace
