// PnDbNetworkCatalogDef.cpp — registration of PnDbNetworkCatalogDef.
#include "partslist/PnDbNetworkCatalogDef.h"

PN_DEFINE_DB_CLASS(PnDbNetworkCatalogDef, PnDbTreeNode, L"PN_NETWORK_PART_CATALOG_DEF_NODE", PnProxy::kObject, 25, -1, -1)
