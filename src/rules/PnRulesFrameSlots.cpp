// PnRulesFrameSlots.cpp — the rule-set upgrade the frame runs once a drawing is open.
#include "frame/PnFrameCallbacks.h"
#include "rules/PnDbPipeRules.h"
#include "rules/PnDbStructureRules.h"

namespace {

// Both kinds of rule set read from old records are brought up to date.
void upgradeAllRuleSets(OxDbDatabase* db) {
  PnDbPipeRules::upgradeAllRuleSets(db);
  PnDbStructureRules::upgradeAllRuleSets(db);
}

const bool g_slotsFilled = [] {
  pnFrameCallbacks().upgradeAllRuleSets = &upgradeAllRuleSets;
  return true;
}();

}  // namespace
