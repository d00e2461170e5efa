// PnDbNetworkPartRules.cpp — registration of PnDbNetworkPartRules.
#include "rules/PnDbNetworkPartRules.h"

PN_DEFINE_DB_CLASS(PnDbNetworkPartRules, PnDbStyle, L"PN_NETWORK_PART_RULES", PnProxy::kObject, 25, 2058, 1210)

std::vector<OxDbObjectId> PnDbNetworkPartRules::getRuleIds() const {
  std::vector<OxDbObjectId> ids = getChildIds();
  std::erase_if(ids, [](const OxDbObjectId& id) {
    OxDbObject* rule = nullptr;
    if (oxdbOpenObject(rule, id, OxDb::kForRead) != Oxad::eOk) return true;
    rule->close();
    return false;
  });
  return ids;
}
