// PnDbNetworkPartRules.cpp — registration of PnDbNetworkPartRules.
#include "rules/PnDbNetworkPartRules.h"

PN_DEFINE_DB_CLASS(PnDbNetworkPartRules, PnDbStyle, L"PN_NETWORK_PART_RULES", PnProxy::kObject, 25, 2058, 1210)
