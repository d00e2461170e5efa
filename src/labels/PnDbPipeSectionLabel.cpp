// PnDbPipeSectionLabel.cpp — registration of PnDbPipeSectionLabel and its managers.
#include "labels/PnDbPipeSectionLabel.h"

#include "labels/PnBaseProtocolsPnDbPipeSectionLabeling.h"
#include "labels/PnImpPipeSectionLabel.h"
#include "pnv/PnAttrPropertySource.h"
#include "pnv/PnBaseProtocols.h"
#include "pnv/PnDynamicPropertiesManager.h"
#include "pnv/PnProtocolExtensionManager.h"

PN_DEFINE_DB_CLASS(PnDbPipeSectionLabel, PnDbPartSectionLabel, L"PN_PIPE_SECTION_LABEL", PnProxy::kEntity, 25, 2161, 1209)

namespace {

// Kept by the base module under the module's group; run once the group is registered.
PnProtocolExtensionManagerT<PnBaseProtocols, PnBaseProtocolsPnDbPipeSectionLabeling, PnDbPipeSectionLabel> g_baseProtocols(kPnNetworkGroup);
PnDynamicPropertiesManagerT<PnDbPipeSectionLabel, PnAttrPropertySource> g_dynamicProperties(kPnNetworkGroup, L"PnPipe");

}  // namespace

PnImpObj* PnDbPipeSectionLabel::newImplementation() const { return new PnImpPipeSectionLabel; }
