// PnImpNetworkState.cpp — registration of PnImpNetworkState; the current part, its parameters and the audit.
#include "network/PnImpNetworkState.h"

#include <bit>

#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbObject.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnOpenedObject.h"
#include "pnv/PnRuleParameter.h"

// Keeps what a running design rule works on: the current part, the rule key and the rule
// parameters. Parameter sets stay in the state itself, while single values and rule strings go
// straight to the current part under the rule key, so part and key must be set first. The audit
// removes a state found in a drawing.
PN_DEFINE_IMP_CLASS(PnImpNetworkState, PnImpEnt)

PnImpNetworkState::PnImpNetworkState() : m_realValue(std::bit_cast<double>(kInitialRealBits)) {}

void PnImpNetworkState::setParameters(const PnRuleParameterSet& set) {
  // Clearing first keeps entries of the previous rule from surviving when the new set lacks them;
  // other categories stay untouched.
  m_parameters.clearCategory(kRuleParameterCategory);
  m_parameters.copyCategory(set, kRuleParameterCategory);
}

// Numbers count from 1, so flag 5 is m_flags[4]; 0 or 6 reads as false and setFlag ignores it.
bool PnImpNetworkState::flag(int number) const { return number >= 1 && number <= 5 && m_flags[number - 1]; }

void PnImpNetworkState::setFlag(int number, bool on) {
  if (number >= 1 && number <= 5) m_flags[number - 1] = on;
}

void PnImpNetworkState::setPartParameter(const std::wstring& name, int kind,
                                         const std::function<void(PnRuleParameter&)>& store) const {
  // The part stays open until the function returns, so the callback stores into it while it is
  // open for write.
  const PnOpenedObject<PnDbNetworkPart> part(m_currentPart, OxDb::kForWrite);
  if (!part) return;
  if (PnRuleParameter* parameter = part->findOrAddRuleCheckParam(m_ruleKey, name, kind)) store(*parameter);
}

void PnImpNetworkState::setPartRuleString(const std::wstring& name, const std::wstring& text) const {
  const PnOpenedObject<PnDbNetworkPart> part(m_currentPart, OxDb::kForWrite);
  if (part) part->setRuleString(m_ruleKey, name, text);
}

bool PnImpNetworkState::recordParameterChange() { return assertWriteEnabled() == Oxad::eOk; }

Oxad::ErrorStatus PnImpNetworkState::audit(OxDbAuditInfo* info) {
  const Oxad::ErrorStatus es = PnImpEnt::audit(info);
  // The checks below run once per audit, on the second pass; otherwise the base's status is the
  // answer.
  if (info == nullptr || info->auditPass() != OxDb::kAuditPass2) return es;
  OxDbObject* owner = ownerObject();
  // A detached state, or one whose owner is in no database, is in order.
  if (owner == nullptr || !owner->isDatabaseResident()) return es;
  // The state belongs in the base services' container; one a drawing holds is left over.
  info->errorsFound(1);
  info->printError(owner, L"network runtime state", L"not kept in drawings", L"erased");
  // The erase is tried only when fixing was asked for, and a failed erase also counts as unfixed,
  // so errorsFixed is reached only after success.
  if (!info->fixErrors() || owner->erase() != Oxad::eOk) return Oxad::eLeftErrorsUnfixed;
  info->errorsFixed(1);
  return Oxad::eFixedAllErrors;
}

Oxad::ErrorStatus PnImpNetworkState::zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const {
  return zexOutMarker(PnImpEnt::zexOutFields(filer, version), filer, L"PnImpNetworkState");
}

Oxad::ErrorStatus PnImpNetworkState::zexInFields(OxDbDxfFiler* filer, std::int16_t version) {
  return zexInMarker(PnImpEnt::zexInFields(filer, version), filer, L"PnImpNetworkState");
}
