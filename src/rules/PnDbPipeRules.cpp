// PnDbPipeRules.cpp — registration of PnDbPipeRules.
#include "rules/PnDbPipeRules.h"

PN_DEFINE_DB_CLASS(PnDbPipeRules, PnDbNetworkPartRules, L"PN_PIPE_RULES", PnProxy::kObject, 25, 2061, 1210)
