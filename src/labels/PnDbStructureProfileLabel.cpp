// PnDbStructureProfileLabel.cpp — registration of PnDbStructureProfileLabel and its managers.
#include "labels/PnDbStructureProfileLabel.h"

#include "labels/PnBaseProtocolsPnDbStructureProfileLabeling.h"
#include "labels/PnImpStructureProfileLabel.h"
#include "pnv/PnAttrPropertySource.h"
#include "pnv/PnBaseProtocols.h"
#include "pnv/PnDynamicPropertiesManager.h"
#include "pnv/PnProtocolExtensionManager.h"

PN_DEFINE_DB_CLASS(PnDbStructureProfileLabel, PnDbPartProfileLabel, L"PN_STRUCTURE_PROFILE_LABEL", PnProxy::kEntity, 25, 2169, 1209)

namespace {

// Kept by the base module under the module's group; run once the group is registered.
PnProtocolExtensionManagerT<PnBaseProtocols, PnBaseProtocolsPnDbStructureProfileLabeling, PnDbStructureProfileLabel> g_baseProtocols(kPnNetworkGroup);
PnDynamicPropertiesManagerT<PnDbStructureProfileLabel, PnAttrPropertySource> g_dynamicProperties(kPnNetworkGroup, L"PnPipeStructure");

}  // namespace

PnImpObj* PnDbStructureProfileLabel::newImplementation() const { return new PnImpStructureProfileLabel; }
