// PnRuleParameterSetParams.h — the runtime-parameter interface over an object's rule parameter set.
#pragma once
#include "pnv/IPnRuntimeParams.h"

class PnRuleParameterSet;

// How the family's objects that hold one PnRuleParameterSet (network parts, the network
// runtime state) answer IPnRuntimeParams: reads go to the set, writes first record the
// change (the object's write check; nothing is found or made when it fails), and each
// typed list query copies the set's map of its kind.
class PnRuleParameterSetParams : public IPnRuntimeParams {
public:
  const PnRuleParameter* findParameter(const std::wstring& key, int kind) const override;
  PnRuleParameter* findParameterForWrite(const std::wstring& key, int kind) override;
  PnRuleParameter* addParameter(const std::wstring& key, int kind) override;
  bool getBooleanParameters(PnCorvelScriptParamMap& out) const override;
  bool getIntegerParameters(PnCorvelScriptParamMap& out) const override;
  bool getRealParameters(PnCorvelScriptParamMap& out) const override;
  bool getTextParameters(PnCorvelScriptParamMap& out) const override;
  bool getPointParameters(PnCorvelScriptParamMap& out) const override;
  bool getKind6Parameters(PnCorvelScriptParamMap& out) const override;
  bool getKind7Parameters(PnCorvelScriptParamMap& out) const override;
  bool getKind8Parameters(PnCorvelScriptParamMap& out) const override;

protected:
  virtual const PnRuleParameterSet& ruleParameterSet() const = 0;
  virtual PnRuleParameterSet& ruleParameterSetForWrite() = 0;
  // Records the coming change with the framework; false when the object may not change.
  virtual bool recordParameterChange() = 0;
};
