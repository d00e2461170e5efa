// PnImpNetworkState.h — the data of the network runtime state: the part being processed and its rule parameters.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "ev/PnImpEnt.h"
#include "frame/PnRuntimeClass.h"
#include "ox/OxDbObjectId.h"
#include "pnv/PnRuleParameterSet.h"
#include "pnv/PnRuleParameterSetParams.h"

// Remembers the pipe, structure and part the design rules run for, the rule parameters
// the running rule reads and writes, the key of the rule being run (announced by the
// part's rule operations), and a real and five flags the command modules keep here. The
// state files only its base record: it lives in the base services' container, not in
// drawings.
class PnImpNetworkState : public PnImpEnt, public PnRuleParameterSetParams {
  PN_DECLARE_MEMBERS(PnImpNetworkState)
public:
  // The real the state starts with: the largest finite value but a little.
  static constexpr std::uint64_t kInitialRealBits = 0x7FEFDCF158ADBB99ull;
  // The category of rule parameters a new rule's set replaces.
  static constexpr int kRuleParameterCategory = 3;

  PnImpNetworkState();
  ~PnImpNetworkState() override = default;

  const PnRuleParameterSet& parameters() const { return m_parameters; }
  // The category-3 entries are replaced by those of the given set.
  void setParameters(const PnRuleParameterSet& set);
  OxDbObjectId currentPipe() const { return m_currentPipe; }
  OxDbObjectId currentStructure() const { return m_currentStructure; }
  // The last of the current pipe and structure set.
  OxDbObjectId currentPart() const { return m_currentPart; }
  void setCurrentPipe(const OxDbObjectId& id) { m_currentPart = m_currentPipe = id; }
  void setCurrentStructure(const OxDbObjectId& id) { m_currentPart = m_currentStructure = id; }
  const std::wstring& ruleKey() const { return m_ruleKey; }
  void setRuleKey(std::wstring key) { m_ruleKey = std::move(key); }
  double realValue() const { return m_realValue; }
  void setRealValue(double value) { m_realValue = value; }
  // Flag 1 is the flow flag of the pipe being added; flags 2 to 5 are kept for callers.
  bool flag(int number) const;
  void setFlag(int number, bool on);

  // Stores a value of the kind on the current part's rule-check parameter (key, name),
  // made when missing (see PnDbNetworkPart::findOrAddRuleCheckParam); nothing when the
  // current part does not open for write or gives no parameter.
  void setPartParameter(const std::wstring& name, int kind, const std::function<void(PnRuleParameter&)>& store) const;
  // The text on the current part's existing rule string (key, name); nothing otherwise.
  void setPartRuleString(const std::wstring& name, const std::wstring& text) const;

  // IPnRuntimeParams: the owner is the state's database object.
  OxDbObject* getOwner() const override { return ownerObject(); }

  // On the second pass a state that a drawing holds is an error: it is erased when
  // fixing (eFixedAllErrors), else eLeftErrorsUnfixed; on the first pass the base's.
  Oxad::ErrorStatus audit(OxDbAuditInfo* info) override;
  // The exchange form carries the subclass marker "PnImpNetworkState" only.
  Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version) override;

protected:
  const PnRuleParameterSet& ruleParameterSet() const override { return m_parameters; }
  PnRuleParameterSet& ruleParameterSetForWrite() override { return m_parameters; }
  bool recordParameterChange() override;

private:
  PnRuleParameterSet m_parameters;
  OxDbObjectId m_currentPipe;
  OxDbObjectId m_currentStructure;
  OxDbObjectId m_currentPart;
  std::wstring m_ruleKey;
  double m_realValue;
  bool m_flags[5] = {false, false, false, false, false};
};
