// PnDbCrossingPipeProfileLabel.cpp — registration of PnDbCrossingPipeProfileLabel and its managers.
#include "labels/PnDbCrossingPipeProfileLabel.h"

#include "labels/PnBaseProtocolsPnDbCrossingPipeProfileLabeling.h"
#include "labels/PnImpCrossingPipeProfileLabel.h"
#include "pnv/PnAttrPropertySource.h"
#include "pnv/PnBaseProtocols.h"
#include "pnv/PnDynamicPropertiesManager.h"
#include "pnv/PnProtocolExtensionManager.h"

PN_DEFINE_DB_CLASS(PnDbCrossingPipeProfileLabel, PnDbPipeProfileLabelBase, L"PN_PIPE_CROSSING_PROFILE_LABEL", PnProxy::kEntity, 25, 2459, 1209)

namespace {

// Kept by the base module under the module's group; run once the group is registered.
PnProtocolExtensionManagerT<PnBaseProtocols, PnBaseProtocolsPnDbCrossingPipeProfileLabeling, PnDbCrossingPipeProfileLabel> g_baseProtocols(kPnNetworkGroup);
PnDynamicPropertiesManagerT<PnDbCrossingPipeProfileLabel, PnAttrPropertySource> g_dynamicProperties(kPnNetworkGroup, L"PnPipe");

}  // namespace

PnImpObj* PnDbCrossingPipeProfileLabel::newImplementation() const { return new PnImpCrossingPipeProfileLabel; }
