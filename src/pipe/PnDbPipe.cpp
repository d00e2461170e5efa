// PnDbPipe.cpp — registration of PnDbPipe and its managers.
#include "pipe/PnDbPipe.h"

#include "ox/OxDbPropertyFilterCustomizationPE.h"
#include "pipe/PnBaseProtocolsPnDbPipe.h"
#include "pipe/PnImpPipe.h"
#include "pnv/OxDbPropertyFilterCustomizationPEPn.h"
#include "pnv/PnAttrPropertySource.h"
#include "pnv/PnAttributeInitializer.h"
#include "pnv/PnBaseProtocols.h"
#include "pnv/PnDynamicPropertiesManager.h"
#include "pnv/PnProtocolExtensionManager.h"

PN_DEFINE_DB_CLASS(PnDbPipe, PnDbNetworkPart, L"PN_PIPE", PnProxy::kEntity, 25, 2053, 1205)

namespace {

// Kept by the base module under the module's group; run once the group is registered.
PnAttributeInitializerT<PnDbPipe> g_attributeInitializer(kPnNetworkGroup);
PnProtocolExtensionManagerT<PnBaseProtocols, PnBaseProtocolsPnDbPipe, PnDbPipe> g_baseProtocols(kPnNetworkGroup);
PnProtocolExtensionManagerT<OxDbPropertyFilterCustomizationPE, OxDbPropertyFilterCustomizationPEPn, PnDbPipe> g_propertyFilterCustomization(kPnNetworkGroup);
PnDynamicPropertiesManagerT<PnDbPipe, PnAttrPropertySource> g_dynamicProperties(kPnNetworkGroup, L"PnPipe");

}  // namespace

PnImpObj* PnDbPipe::newImplementation() const { return new PnImpPipe; }

// The schema belongs to the class's attribute code and is added with it; until then the
// class registers no attributes.
void PnDbPipe::registerAttributeSchema() {}
