// PnRuleRunner.cpp — running a part's rules through the network runtime state, and the part model's rule slots.
#include <vector>

#include "ev/EvOpenScope.h"
#include "network/PnDbNetworkState.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnPartModelSlots.h"
#include "rules/PnDbNetworkPartRules.h"
#include "rules/PnDbNetworkRule.h"
#include "rules/PnDbPipeRules.h"
#include "rules/PnDbStructureRules.h"

namespace {

constexpr int kPipeDomain = 1;

bool ruleSetRuleIds(const OxDbObjectId& ruleSetId, std::vector<OxDbObjectId>& ruleIds) {
  EvReadScope<PnDbNetworkPartRules> rules(ruleSetId);
  if (!rules.isOpen()) return false;
  ruleIds = rules->getRuleIds();
  return true;
}

OxDbObjectId standardRuleSet(OxDbDatabase* db, bool pipe) {
  return pipe ? PnDbPipeRules::getDefaultRulesId(db, true) : PnDbStructureRules::getDefaultRulesId(db, true);
}

// The rules from the last to the first: each is announced to the runtime state with its
// parameters and name before its script runs; the last failing script's status is kept.
Oxad::ErrorStatus runRules(PnDbNetworkPart& part, const std::vector<OxDbObjectId>& ruleIds, bool validate) {
  PnDbNetworkState* state = PnDbNetworkState::getNetworkState(part.database());
  if (state == nullptr) return Oxad::eKeyNotFound;
  if (part.getPartDomain() == kPipeDomain)
    state->setCurrentPipe(part.objectId());
  else
    state->setCurrentStructure(part.objectId());
  Oxad::ErrorStatus status = Oxad::eOk;
  for (auto it = ruleIds.rbegin(); it != ruleIds.rend(); ++it) {
    EvReadScope<PnDbNetworkRule> rule(*it);
    if (!rule.isOpen()) continue;
    state->setParameters(rule->getParameters());
    state->setRuleKey(rule->getName());
    const int result = validate ? rule->validateRule(part.objectId()) : rule->applyRule(part.objectId());
    if (result != 0) status = static_cast<Oxad::ErrorStatus>(result);
  }
  return status;
}

const bool g_slotsFilled = [] {
  PnPartModelSlots& slots = pnPartModelSlots();
  slots.getRuleSetRuleIds = &ruleSetRuleIds;
  slots.getStandardRuleSetId = &standardRuleSet;
  slots.runRules = &runRules;
  slots.copyRule = &PnDbNetworkRule::createCopy;
  slots.eraseRule = &PnDbNetworkRule::eraseCopy;
  slots.makeRuleParameterKey = &PnDbNetworkRule::makeParameterKey;
  return true;
}();

}  // namespace
