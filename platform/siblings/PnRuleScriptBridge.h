// PnRuleScriptBridge.h — the bridge that runs the family's rule scripts by name.
#pragma once
#include <functional>
#include <string>

#include "ox/OxDbObjectId.h"

// Rule scripts are registered by name; running one calls its entry point ("ApplyRule",
// "ValidateRule") for a part and answers the script's status. The scripts read and write
// the part's values through the network runtime state, as a script host would.
class PnRuleScriptBridge {
public:
  using Script = std::function<int(const std::wstring& entryPoint, const OxDbObjectId& partId)>;
  // The script's status for a script that is not registered.
  static constexpr int kUnknownScript = 15;

  static void registerScript(const std::wstring& name, Script script);
  static void unregisterScript(const std::wstring& name);
  static int run(const std::wstring& name, const std::wstring& entryPoint, const OxDbObjectId& partId);
};
