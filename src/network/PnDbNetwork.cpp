// PnDbNetwork.cpp — registration of PnDbNetwork and its managers.
#include "network/PnDbNetwork.h"

#include "network/PnImpNetwork.h"
#include "pnv/PnAttributeInitializer.h"

PN_DEFINE_DB_CLASS(PnDbNetwork, PnDbNetworkBase, L"PN_NETWORK", PnProxy::kEntity, 25, 2051, 1203)

namespace {

// Kept by the base module under the module's group; run once the group is registered.
PnAttributeInitializerT<PnDbNetwork> g_attributeInitializer(kPnNetworkGroup);

}  // namespace

PnImpObj* PnDbNetwork::newImplementation() const { return new PnImpNetwork; }

// The schema belongs to the class's attribute code and is added with it; until then the
// class registers no attributes.
void PnDbNetwork::registerAttributeSchema() {}
