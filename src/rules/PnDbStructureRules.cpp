// PnDbStructureRules.cpp — registration of PnDbStructureRules.
#include "rules/PnDbStructureRules.h"

PN_DEFINE_DB_CLASS(PnDbStructureRules, PnDbNetworkPartRules, L"PN_STRUCTURE_RULES", PnProxy::kObject, 25, 2067, 1212)
