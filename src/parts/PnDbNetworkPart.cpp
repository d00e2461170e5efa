// PnDbNetworkPart.cpp — registration of PnDbNetworkPart and its managers.
#include "parts/PnDbNetworkPart.h"

#include "parts/PnImpNetworkPart.h"
#include "pnv/PnAttributeInitializer.h"

PN_DEFINE_DB_CLASS(PnDbNetworkPart, PnDbNetworkPartBase, L"PN_NETWORK_PART", PnProxy::kEntity, 25, -1, -1)

namespace {

// Kept by the base module under the module's group; run once the group is registered.
PnAttributeInitializerT<PnDbNetworkPart> g_attributeInitializer(kPnNetworkGroup);

}  // namespace

PnImpObj* PnDbNetworkPart::newImplementation() const { return new PnImpNetworkPart; }

// The schema belongs to the class's attribute code and is added with it; until then the
// class registers no attributes.
void PnDbNetworkPart::registerAttributeSchema() {}
