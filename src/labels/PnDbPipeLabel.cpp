// PnDbPipeLabel.cpp — registration of PnDbPipeLabel and its managers.
#include "labels/PnDbPipeLabel.h"

#include "labels/PnBaseProtocolsPnDbPipeLabeling.h"
#include "labels/PnImpPipeLabel.h"
#include "pnv/PnAttrPropertySource.h"
#include "pnv/PnBaseProtocols.h"
#include "pnv/PnDynamicPropertiesManager.h"
#include "pnv/PnProtocolExtensionManager.h"

PN_DEFINE_DB_CLASS(PnDbPipeLabel, PnDbFeatureLabel, L"PN_PIPE_LABEL", PnProxy::kEntity, 25, 2157, 1209)

namespace {

// Kept by the base module under the module's group; run once the group is registered.
PnProtocolExtensionManagerT<PnBaseProtocols, PnBaseProtocolsPnDbPipeLabeling, PnDbPipeLabel> g_baseProtocols(kPnNetworkGroup);
PnDynamicPropertiesManagerT<PnDbPipeLabel, PnAttrPropertySource> g_dynamicProperties(kPnNetworkGroup, L"PnPipe");

}  // namespace

PnImpObj* PnDbPipeLabel::newImplementation() const { return new PnImpPipeLabel; }
