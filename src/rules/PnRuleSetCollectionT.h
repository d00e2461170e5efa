// PnRuleSetCollectionT.h — a drawing's rule sets of one class: the style collection lookups and the upgrade.
#pragma once
#include <vector>

#include "ev/EvOpenScope.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "style/PnStyleCollectionT.h"

// Rule sets share the style collections' machinery; the upgrade of sets read from older
// drawings runs on every live set of the class in the drawing, whether the collection
// lists it or not (an older drawing may keep sets elsewhere).
template <class RuleSet, std::int32_t Key>
class PnRuleSetCollectionT : public PnStyleCollectionT<RuleSet, Key> {
public:
  static void upgradeAll(OxDbDatabase* db) {
    if (db == nullptr) db = oxdbHostApplicationServices()->workingDatabase();
    if (db == nullptr) return;
    std::vector<OxDbObjectId> ids;
    db->appendObjectIdsOfClass(RuleSet::desc(), ids);
    for (const OxDbObjectId& id : ids) {
      if (id.isNull() || id.isErased() || !id.isValid()) continue;
      EvWriteScope<RuleSet> set(id);
      if (set.isOpen()) set->upgradeLegacyRules();
    }
  }
};
