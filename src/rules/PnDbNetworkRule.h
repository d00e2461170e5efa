// PnDbNetworkRule.h — a rule of a rule set.
#pragma once
#include <string>

#include "frame/PnRuntimeClass.h"
#include "ox/OxDbObjectId.h"
#include "pnv/PnDbXTreeNode.h"
#include "pnv/PnRuleParameterSet.h"

// Runs one rule script on a part: its name (the tree node's), the name of its script (a
// stored value, filed with the object) and its parameter map, which the script reads
// while it runs. Stored in drawings as "PN_NETWORK_RULE".
class PnDbNetworkRule : public PnDbXTreeNode {
  PN_DECLARE_MEMBERS(PnDbNetworkRule)
  PN_DECLARE_OBJECT_VERSION()
public:
  // The stored value holding the script's name.
  static constexpr std::uint32_t kScriptNameAttribute = 0x04047001;

  ~PnDbNetworkRule() override = default;

  std::wstring getScriptName() const;                           // R
  Oxad::ErrorStatus setScriptName(const std::wstring& name);    // W
  // The parameter map (kept while the drawing is open; a copy is handed out).
  PnRuleParameterSet getParameters() const { return m_parameters; }
  PnRuleParameterSet& parametersForWrite() { return m_parameters; }
  // The script's "ApplyRule" / "ValidateRule" entry point for the part: its status.
  int applyRule(const OxDbObjectId& partId) const;
  int validateRule(const OxDbObjectId& partId) const;
  // A new rule with a fresh GUID for its name, the source's script and parameters, in the
  // drawing's collection of private rule copies; null when the source does not open.
  static OxDbObjectId createCopy(const OxDbObjectId& ruleId);
  // The key under which the rule parameter of the two key parts (the rule, the
  // parameter's name) is stored in a part's maps.
  static std::wstring makeParameterKey(const std::wstring& first, const std::wstring& second);
  // Takes a private copy out of that collection and erases it.
  static void eraseCopy(const OxDbObjectId& ruleId);

private:
  PnRuleParameterSet m_parameters;
};
