// PnDbStructureLabel.cpp — registration of PnDbStructureLabel and its managers.
#include "labels/PnDbStructureLabel.h"

#include "labels/PnBaseProtocolsPnDbStructureLabeling.h"
#include "labels/PnImpStructureLabel.h"
#include "pnv/PnAttrPropertySource.h"
#include "pnv/PnBaseProtocols.h"
#include "pnv/PnDynamicPropertiesManager.h"
#include "pnv/PnProtocolExtensionManager.h"

PN_DEFINE_DB_CLASS(PnDbStructureLabel, PnDbFeatureLabel, L"PN_STRUCTURE_LABEL", PnProxy::kEntity, 25, 2167, 1209)

namespace {

// Kept by the base module under the module's group; run once the group is registered.
PnProtocolExtensionManagerT<PnBaseProtocols, PnBaseProtocolsPnDbStructureLabeling, PnDbStructureLabel> g_baseProtocols(kPnNetworkGroup);
PnDynamicPropertiesManagerT<PnDbStructureLabel, PnAttrPropertySource> g_dynamicProperties(kPnNetworkGroup, L"PnPipeStructure");

}  // namespace

PnImpObj* PnDbStructureLabel::newImplementation() const { return new PnImpStructureLabel; }
