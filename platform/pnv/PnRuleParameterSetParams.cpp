// PnRuleParameterSetParams.cpp — the interface's operations over the set.
#include "pnv/PnRuleParameterSetParams.h"

#include "pnv/PnRuleParameterSet.h"

namespace {

// The typed list queries share one body: the base module's answer for the kind's map.
bool copyParameters(const PnCorvelScriptParamMap& parameters, PnCorvelScriptParamMap& out) {
  // Whatever the caller's map held is replaced, and an empty source still answers true: the result
  // does not tell whether there are parameters.
  out = parameters;
  return true;
}

}  // namespace

// A plain read, so no change is recorded and the set is reached through its const accessor.
const PnRuleParameter* PnRuleParameterSetParams::findParameter(const std::wstring& key, int kind) const {
  return ruleParameterSet().findParameter(key, kind);
}

PnRuleParameter* PnRuleParameterSetParams::findParameterForWrite(const std::wstring& key, int kind) {
  // The change is recorded before the set is handed out for writing, because the caller may alter
  // the entry through the returned pointer at once. It is recorded even when the search then finds
  // nothing.
  if (!recordParameterChange()) return nullptr;
  return ruleParameterSetForWrite().findParameterForWrite(key, kind);
}

// Null has two causes here: the change was refused, or the kind lies outside 1 to 8.
PnRuleParameter* PnRuleParameterSetParams::addParameter(const std::wstring& key, int kind) {
  if (!recordParameterChange()) return nullptr;
  return ruleParameterSetForWrite().addParameter(key, kind);
}

// The kind is fixed by the accessor, so unlike a query by kind number this one has no failing
// case; the same holds for the seven below.
bool PnRuleParameterSetParams::getBooleanParameters(PnCorvelScriptParamMap& out) const {
  return copyParameters(ruleParameterSet().booleanParameters(), out);
}

bool PnRuleParameterSetParams::getIntegerParameters(PnCorvelScriptParamMap& out) const {
  return copyParameters(ruleParameterSet().integerParameters(), out);
}

bool PnRuleParameterSetParams::getRealParameters(PnCorvelScriptParamMap& out) const {
  return copyParameters(ruleParameterSet().realParameters(), out);
}

bool PnRuleParameterSetParams::getTextParameters(PnCorvelScriptParamMap& out) const {
  return copyParameters(ruleParameterSet().textParameters(), out);
}

bool PnRuleParameterSetParams::getPointParameters(PnCorvelScriptParamMap& out) const {
  return copyParameters(ruleParameterSet().pointParameters(), out);
}

bool PnRuleParameterSetParams::getKind6Parameters(PnCorvelScriptParamMap& out) const {
  return copyParameters(ruleParameterSet().kind6Parameters(), out);
}

bool PnRuleParameterSetParams::getKind7Parameters(PnCorvelScriptParamMap& out) const {
  return copyParameters(ruleParameterSet().kind7Parameters(), out);
}

bool PnRuleParameterSetParams::getKind8Parameters(PnCorvelScriptParamMap& out) const {
  return copyParameters(ruleParameterSet().kind8Parameters(), out);
}
