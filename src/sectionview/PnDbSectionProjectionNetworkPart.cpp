// PnDbSectionProjectionNetworkPart.cpp — registration of PnDbSectionProjectionNetworkPart and its managers.
#include "sectionview/PnDbSectionProjectionNetworkPart.h"

#include "ox/OxDbPropertyFilterCustomizationPE.h"
#include "pnv/OxDbPropertyFilterCustomizationPEPn.h"
#include "pnv/PnAttrPropertySource.h"
#include "pnv/PnAttributeInitializer.h"
#include "pnv/PnDynamicPropertiesManager.h"
#include "pnv/PnProtocolExtensionManager.h"
#include "pnv/PnvBaseModule.h"
#include "sectionview/PnImpSectionProjectionNetworkPart.h"

PN_DEFINE_DB_CLASS(PnDbSectionProjectionNetworkPart, PnDbEntity, L"PN_SECTION_PROJECTION_NETWORK_PART", PnProxy::kEntity, 25, 2066, 1211)

namespace {

// Kept by the base module under the module's group; run once the group is registered.
PnAttributeInitializerT<PnDbSectionProjectionNetworkPart> g_attributeInitializer(kPnNetworkGroup);
PnProtocolExtensionManagerT<OxDbPropertyFilterCustomizationPE, OxDbPropertyFilterCustomizationPEPn, PnDbSectionProjectionNetworkPart> g_propertyFilterCustomization(kPnNetworkGroup);
PnDynamicPropertiesManagerT<PnDbSectionProjectionNetworkPart, PnAttrPropertySource> g_dynamicProperties(kPnNetworkGroup, L"PnGraphRegionEntity");

}  // namespace

PnImpObj* PnDbSectionProjectionNetworkPart::newImplementation() const { return new PnImpSectionProjectionNetworkPart; }

// Only the base module's common attributes.
void PnDbSectionProjectionNetworkPart::registerAttributeSchema() { PnvBaseModule::instance().registerCommonAttributes(kClassName); }
