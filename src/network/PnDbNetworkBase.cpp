// PnDbNetworkBase.cpp — registration of PnDbNetworkBase.
#include "network/PnDbNetworkBase.h"

#include "network/PnImpNetworkBase.h"

PN_DEFINE_DB_CLASS(PnDbNetworkBase, PnDbGeo, L"PN_NETWORK_BASE", PnProxy::kEntity, 25, 2281, 1203)

PnImpObj* PnDbNetworkBase::newImplementation() const { return new PnImpNetworkBase; }
