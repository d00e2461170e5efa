// PnDbNetworkPartDef.cpp — registration of PnDbNetworkPartDef.
#include "parts/PnDbNetworkPartDef.h"

#include "parts/PnImpNetworkPartDef.h"

PN_DEFINE_DB_CLASS(PnDbNetworkPartDef, PnDbDictRecord, L"PN_NETWORK_PART_DEF", PnProxy::kObject, 25, -1, -1)

PnImpObj* PnDbNetworkPartDef::newImplementation() const { return new PnImpNetworkPartDef; }
