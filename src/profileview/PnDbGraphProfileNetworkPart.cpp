// PnDbGraphProfileNetworkPart.cpp — registration of PnDbGraphProfileNetworkPart and what its managers need.
#include "profileview/PnDbGraphProfileNetworkPart.h"

#include "frame/PnFrameCallbacks.h"
#include "pnv/PnvBaseModule.h"
#include "profileview/PnImpGraphProfileNetworkPart.h"

PN_DEFINE_DB_CLASS(PnDbGraphProfileNetworkPart, PnDbGraphProfileNetworkPartBase, L"PN_GRAPH_PROFILE_NETWORK_PART", PnProxy::kEntity, 25, 2064, 1211)

namespace {

// The frame's attribute initializer registers the class's schema through this slot.
const bool g_managerSlotsFilled = [] {
  pnFrameCallbacks().profileNetworkPartSchema = &PnDbGraphProfileNetworkPart::registerAttributeSchema;
  return true;
}();

}  // namespace

PnImpObj* PnDbGraphProfileNetworkPart::newImplementation() const { return new PnImpGraphProfileNetworkPart; }

// Only the base module's common attributes.
void PnDbGraphProfileNetworkPart::registerAttributeSchema() { PnvBaseModule::instance().registerCommonAttributes(kClassName); }
