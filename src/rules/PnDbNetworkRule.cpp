// PnDbNetworkRule.cpp — registration of PnDbNetworkRule.
#include "rules/PnDbNetworkRule.h"

PN_DEFINE_DB_CLASS(PnDbNetworkRule, PnDbXTreeNode, L"PN_NETWORK_RULE", PnProxy::kObject, 25, 2059, -1)
