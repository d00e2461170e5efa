// PnDbGraphProfileNetworkPartBase.cpp — registration of PnDbGraphProfileNetworkPartBase.
#include "profileview/PnDbGraphProfileNetworkPartBase.h"

#include "profileview/PnImpGraphProfileNetworkPartBase.h"

PN_DEFINE_DB_CLASS(PnDbGraphProfileNetworkPartBase, PnDbEntity, L"PN_GRAPH_PROFILE_NETWORK_PART_BASE", PnProxy::kEntity, 25, -1, -1)

PnImpObj* PnDbGraphProfileNetworkPartBase::newImplementation() const { return new PnImpGraphProfileNetworkPartBase; }
