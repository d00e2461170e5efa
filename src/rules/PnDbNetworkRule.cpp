// PnDbNetworkRule.cpp — a rule's script, parameters, running and private copies.
#include "rules/PnDbNetworkRule.h"

#include "ev/EvOpenScope.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDictionary.h"
#include "pnv/PnAttribute.h"
#include "rules/PnRuleSetCollection.h"
#include "siblings/PnRuleScriptBridge.h"
#include "win/WinGuid.h"

PN_DEFINE_DB_CLASS(PnDbNetworkRule, PnDbXTreeNode, L"PN_NETWORK_RULE", PnProxy::kObject, 25, 2059, -1)

namespace {

// The drawing's collection of private rule copies (of the family base module's kind 326).
constexpr wchar_t kRuleCopiesKey[] = L"PN_NETWORK_RULES";
constexpr wchar_t kApplyEntryPoint[] = L"ApplyRule";
constexpr wchar_t kValidateEntryPoint[] = L"ValidateRule";

}  // namespace

std::wstring PnDbNetworkRule::getScriptName() const {
  PnAttribute value(kScriptNameAttribute);
  if (!getAttribute(value, nullptr)) return {};
  return value.text();
}

Oxad::ErrorStatus PnDbNetworkRule::setScriptName(const std::wstring& name) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  PnAttribute value(kScriptNameAttribute);
  value.setText(name);
  return setAttribute(value, nullptr) ? Oxad::eOk : Oxad::eInvalidInput;
}

int PnDbNetworkRule::applyRule(const OxDbObjectId& partId) const {
  return PnRuleScriptBridge::run(getScriptName(), kApplyEntryPoint, partId);
}

int PnDbNetworkRule::validateRule(const OxDbObjectId& partId) const {
  return PnRuleScriptBridge::run(getScriptName(), kValidateEntryPoint, partId);
}

OxDbObjectId PnDbNetworkRule::createCopy(const OxDbObjectId& ruleId) {
  std::wstring script;
  PnRuleParameterSet parameters;
  {
    EvReadScope<PnDbNetworkRule> source(ruleId);
    if (!source.isOpen()) return OxDbObjectId::kNull;
    script = source->getScriptName();
    parameters = source->getParameters();
  }
  WinGuid guid;
  if (!winCreateGuid(guid)) return OxDbObjectId::kNull;
  const OxDbObjectId collection = PnRuleSetCollection::collectionId(ruleId.database(), kRuleCopiesKey, true);
  EvWriteScope<OxDbDictionary> copies(collection);
  if (!copies.isOpen()) return OxDbObjectId::kNull;
  auto* copy = new PnDbNetworkRule;
  const std::wstring name = guid.toString();
  copy->setName(name);
  copy->m_parameters = parameters;
  OxDbObjectId id;
  if (copies->setAt(name, copy, id) != Oxad::eOk) {
    delete copy;
    return OxDbObjectId::kNull;
  }
  copy->setScriptName(script);
  copy->close();
  return id;
}

std::wstring PnDbNetworkRule::makeParameterKey(const std::wstring& first, const std::wstring& second) {
  return first + L"\\" + second;
}

void PnDbNetworkRule::eraseCopy(const OxDbObjectId& ruleId) {
  {
    const OxDbObjectId collection = PnRuleSetCollection::collectionId(ruleId.database(), kRuleCopiesKey, true);
    EvWriteScope<OxDbDictionary> copies(collection);
    if (copies.isOpen() && copies->has(ruleId)) copies->remove(ruleId);
  }
  EvWriteScope<PnDbNetworkRule> rule(ruleId);
  if (rule.isOpen()) rule->erase(true);
}
