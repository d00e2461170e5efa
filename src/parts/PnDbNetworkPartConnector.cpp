// PnDbNetworkPartConnector.cpp — registration of PnDbNetworkPartConnector.
#include "parts/PnDbNetworkPartConnector.h"

#include "parts/PnImpNetworkPartConnector.h"

PN_DEFINE_DB_CLASS(PnDbNetworkPartConnector, PnDbGeo, L"PN_NETWORK_PART_CONNECTOR", PnProxy::kObject, 25, 2148, -1)

PnImpObj* PnDbNetworkPartConnector::newImplementation() const { return new PnImpNetworkPartConnector; }
