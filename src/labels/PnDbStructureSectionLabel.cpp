// PnDbStructureSectionLabel.cpp — registration of PnDbStructureSectionLabel and its managers.
#include "labels/PnDbStructureSectionLabel.h"

#include "labels/PnBaseProtocolsPnDbStructureSectionLabeling.h"
#include "labels/PnImpStructureSectionLabel.h"
#include "pnv/PnAttrPropertySource.h"
#include "pnv/PnBaseProtocols.h"
#include "pnv/PnDynamicPropertiesManager.h"
#include "pnv/PnProtocolExtensionManager.h"

PN_DEFINE_DB_CLASS(PnDbStructureSectionLabel, PnDbPartSectionLabel, L"PN_STRUCTURE_SECTION_LABEL", PnProxy::kEntity, 25, 2171, 1209)

namespace {

// Kept by the base module under the module's group; run once the group is registered.
PnProtocolExtensionManagerT<PnBaseProtocols, PnBaseProtocolsPnDbStructureSectionLabeling, PnDbStructureSectionLabel> g_baseProtocols(kPnNetworkGroup);
PnDynamicPropertiesManagerT<PnDbStructureSectionLabel, PnAttrPropertySource> g_dynamicProperties(kPnNetworkGroup, L"PnPipeStructure");

}  // namespace

PnImpObj* PnDbStructureSectionLabel::newImplementation() const { return new PnImpStructureSectionLabel; }
