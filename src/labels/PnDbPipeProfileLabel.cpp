// PnDbPipeProfileLabel.cpp — registration of PnDbPipeProfileLabel and its managers.
#include "labels/PnDbPipeProfileLabel.h"

#include "labels/PnBaseProtocolsPnDbPipeProfileLabeling.h"
#include "labels/PnImpPipeProfileLabel.h"
#include "pnv/PnAttrPropertySource.h"
#include "pnv/PnBaseProtocols.h"
#include "pnv/PnDynamicPropertiesManager.h"
#include "pnv/PnProtocolExtensionManager.h"

PN_DEFINE_DB_CLASS(PnDbPipeProfileLabel, PnDbPipeProfileLabelBase, L"PN_PIPE_PROFILE_LABEL", PnProxy::kEntity, 25, 2159, 1209)

namespace {

// Kept by the base module under the module's group; run once the group is registered.
PnProtocolExtensionManagerT<PnBaseProtocols, PnBaseProtocolsPnDbPipeProfileLabeling, PnDbPipeProfileLabel> g_baseProtocols(kPnNetworkGroup);
PnDynamicPropertiesManagerT<PnDbPipeProfileLabel, PnAttrPropertySource> g_dynamicProperties(kPnNetworkGroup, L"PnPipe");

}  // namespace

PnImpObj* PnDbPipeProfileLabel::newImplementation() const { return new PnImpPipeProfileLabel; }
