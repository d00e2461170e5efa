// PnDbSpanningPipeProfileLabel.cpp — registration of PnDbSpanningPipeProfileLabel and its managers.
#include "labels/PnDbSpanningPipeProfileLabel.h"

#include "labels/PnBaseProtocolsPnDbSpanningPipeProfileLabeling.h"
#include "labels/PnImpSpanningPipeProfileLabel.h"
#include "pnv/PnAttrPropertySource.h"
#include "pnv/PnBaseProtocols.h"
#include "pnv/PnDynamicPropertiesManager.h"
#include "pnv/PnProtocolExtensionManager.h"

PN_DEFINE_DB_CLASS(PnDbSpanningPipeProfileLabel, PnDbFeatureLabel, L"PN_SPANNING_PIPE_PROFILE_LABEL", PnProxy::kEntity, 25, 2165, 1209)

namespace {

// Kept by the base module under the module's group; run once the group is registered.
PnProtocolExtensionManagerT<PnBaseProtocols, PnBaseProtocolsPnDbSpanningPipeProfileLabeling, PnDbSpanningPipeProfileLabel> g_baseProtocols(kPnNetworkGroup);
PnDynamicPropertiesManagerT<PnDbSpanningPipeProfileLabel, PnAttrPropertySource> g_dynamicProperties(kPnNetworkGroup, L"PnPipe");

}  // namespace

PnImpObj* PnDbSpanningPipeProfileLabel::newImplementation() const { return new PnImpSpanningPipeProfileLabel; }
