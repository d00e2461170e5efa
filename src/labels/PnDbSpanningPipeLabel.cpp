// PnDbSpanningPipeLabel.cpp — registration of PnDbSpanningPipeLabel and its managers.
#include "labels/PnDbSpanningPipeLabel.h"

#include "labels/PnBaseProtocolsPnDbSpanningPipeLabeling.h"
#include "labels/PnImpSpanningPipeLabel.h"
#include "pnv/PnAttrPropertySource.h"
#include "pnv/PnBaseProtocols.h"
#include "pnv/PnDynamicPropertiesManager.h"
#include "pnv/PnProtocolExtensionManager.h"

PN_DEFINE_DB_CLASS(PnDbSpanningPipeLabel, PnDbFeatureLabel, L"PN_SPANNING_PIPE_LABEL", PnProxy::kEntity, 25, 2163, 1209)

namespace {

// Kept by the base module under the module's group; run once the group is registered.
PnProtocolExtensionManagerT<PnBaseProtocols, PnBaseProtocolsPnDbSpanningPipeLabeling, PnDbSpanningPipeLabel> g_baseProtocols(kPnNetworkGroup);
PnDynamicPropertiesManagerT<PnDbSpanningPipeLabel, PnAttrPropertySource> g_dynamicProperties(kPnNetworkGroup, L"PnPipe");

}  // namespace

PnImpObj* PnDbSpanningPipeLabel::newImplementation() const { return new PnImpSpanningPipeLabel; }
