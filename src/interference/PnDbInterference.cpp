// PnDbInterference.cpp — registration of PnDbInterference and its managers.
#include "interference/PnDbInterference.h"

#include "interference/PnImpInterference.h"
#include "ox/OxDbPropertyFilterCustomizationPE.h"
#include "pnv/OxDbPropertyFilterCustomizationPEPn.h"
#include "pnv/PnAttrPropertySource.h"
#include "pnv/PnAttributeInitializer.h"
#include "pnv/PnDynamicPropertiesManager.h"
#include "pnv/PnProtocolExtensionManager.h"

PN_DEFINE_DB_CLASS(PnDbInterference, PnDbGeo, L"PN_INTERFERENCE", PnProxy::kEntity, 25, 2047, 1202)

namespace {

// Kept by the base module under the module's group; run once the group is registered.
PnAttributeInitializerT<PnDbInterference> g_attributeInitializer(kPnNetworkGroup);
PnProtocolExtensionManagerT<OxDbPropertyFilterCustomizationPE, OxDbPropertyFilterCustomizationPEPn, PnDbInterference> g_propertyFilterCustomization(kPnNetworkGroup);
PnDynamicPropertiesManagerT<PnDbInterference, PnAttrPropertySource> g_dynamicProperties(kPnNetworkGroup, L"PnPipeInterferencePart");

}  // namespace

PnImpObj* PnDbInterference::newImplementation() const { return new PnImpInterference; }

// The schema belongs to the class's attribute code and is added with it; until then the
// class registers no attributes.
void PnDbInterference::registerAttributeSchema() {}
