// PnDbGraphProfileNetworkPart.cpp — registration of PnDbGraphProfileNetworkPart and its managers.
#include "profileview/PnDbGraphProfileNetworkPart.h"

#include "pnv/PnAttributeInitializer.h"
#include "pnv/PnvBaseModule.h"
#include "profileview/PnImpGraphProfileNetworkPart.h"

PN_DEFINE_DB_CLASS(PnDbGraphProfileNetworkPart, PnDbGraphProfileNetworkPartBase, L"PN_GRAPH_PROFILE_NETWORK_PART", PnProxy::kEntity, 25, 2064, 1211)

namespace {

// Kept by the base module under the module's group; run once the group is registered.
PnAttributeInitializerT<PnDbGraphProfileNetworkPart> g_attributeInitializer(kPnNetworkGroup);

}  // namespace

PnImpObj* PnDbGraphProfileNetworkPart::newImplementation() const { return new PnImpGraphProfileNetworkPart; }

// Only the base module's common attributes.
void PnDbGraphProfileNetworkPart::registerAttributeSchema() { PnvBaseModule::instance().registerCommonAttributes(kClassName); }
