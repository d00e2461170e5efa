// PnDbNetworkPartBase.cpp — registration of PnDbNetworkPartBase.
#include "parts/PnDbNetworkPartBase.h"

#include "parts/PnImpNetworkPartBase.h"

PN_DEFINE_DB_CLASS(PnDbNetworkPartBase, PnDbGeo, L"PN_NETWORKPART_BASE", PnProxy::kEntity, 25, 2282, 1203)

PnImpObj* PnDbNetworkPartBase::newImplementation() const { return new PnImpNetworkPartBase; }
