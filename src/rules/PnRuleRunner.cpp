// PnRuleRunner.cpp — running a part's rules through the network runtime state, and the part model's rule slots.
#include <vector>

#include "ev/EvOpenScope.h"
#include "network/PnDbNetworkState.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnPartModelSlots.h"
#include "pipe/PnDbPipe.h"
#include "rules/PnDbNetworkPartRules.h"
#include "rules/PnDbNetworkRule.h"
#include "rules/PnDbPipeRules.h"
#include "rules/PnDbStructureRules.h"
#include "rules/PnRuleContext.h"

namespace {

constexpr int kPipeDomain = 1;

bool ruleSetRuleIds(const OxDbObjectId& ruleSetId, std::vector<OxDbObjectId>& ruleIds) {
  EvReadScope<PnDbNetworkPartRules> rules(ruleSetId);
  if (!rules.isOpen()) return false;
  rules->getRuleIds(ruleIds);
  return true;
}

OxDbObjectId copyRule(const OxDbObjectId& ruleId) { return PnDbNetworkRule::createCopy(ruleId); }

// A part's own copy leaves the rules root and is erased.
void eraseRule(const OxDbObjectId& ruleId) {
  std::wstring key;
  {
    EvReadScope<PnDbNetworkRule> rule(ruleId);
    if (!rule.isOpen()) return;
    key = rule->getKeyText();
  }
  const OxDbObjectId root = PnDbNetworkRule::getRulesRootId(ruleId.database(), false);
  if (!PnDbNetworkRule::removeFromRoot(root, key)) {
    EvWriteScope<PnDbNetworkRule> rule(ruleId);
    if (rule.isOpen()) rule->erase(true);
  }
}

OxDbObjectId standardRuleSet(OxDbDatabase* db, bool pipe) {
  return pipe ? PnDbPipeRules::getDefaultRulesId(db, true) : PnDbStructureRules::getDefaultRulesId(db, true);
}

// The rules from the last to the first: each hands the runtime state its parameters and
// class name before its script runs; the last non-zero result is the pass's.
Oxad::ErrorStatus runRules(PnDbNetworkPart& part, const std::vector<OxDbObjectId>& ruleIds, bool validate) {
  PnDbNetworkState* state = PnDbNetworkState::getNetworkState(part.database());
  if (state == nullptr) return Oxad::eKeyNotFound;
  if (part.getPartDomain() == kPipeDomain || PnDbPipe::cast(&part) != nullptr)
    state->setCurrentPipe(part.objectId());
  else
    state->setCurrentStructure(part.objectId());
  const PnRuleContext::Scope context(part);
  int result = 0;
  for (auto it = ruleIds.rbegin(); it != ruleIds.rend(); ++it) {
    EvReadScope<PnDbNetworkRule> rule(*it);
    if (!rule.isOpen()) continue;
    state->setParameters(rule->getParameters());
    state->setRuleKey(rule->className());
    if (const int answer = validate ? rule->validateRule() : rule->applyRule(); answer != 0) result = answer;
  }
  return static_cast<Oxad::ErrorStatus>(result);
}

const bool g_slotsFilled = [] {
  PnPartModelSlots& slots = pnPartModelSlots();
  slots.getRuleSetRuleIds = &ruleSetRuleIds;
  slots.getStandardRuleSetId = &standardRuleSet;
  slots.runRules = &runRules;
  slots.copyRule = &copyRule;
  slots.eraseRule = &eraseRule;
  slots.makeRuleParameterKey = &PnDbNetworkRule::makeParameterKey;
  return true;
}();

}  // namespace
