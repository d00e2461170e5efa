// PnRuleScriptBridge.cpp — registered rule scripts.
#include "siblings/PnRuleScriptBridge.h"

#include <map>

namespace {

std::map<std::wstring, PnRuleScriptBridge::Script>& scripts() {
  static auto* all = new std::map<std::wstring, PnRuleScriptBridge::Script>;  // used until the process ends
  return *all;
}

}  // namespace

void PnRuleScriptBridge::registerScript(const std::wstring& name, Script script) { scripts()[name] = std::move(script); }

void PnRuleScriptBridge::unregisterScript(const std::wstring& name) { scripts().erase(name); }

int PnRuleScriptBridge::run(const std::wstring& name, const std::wstring& entryPoint, const OxDbObjectId& partId) {
  const auto it = scripts().find(name);
  if (it == scripts().end() || !it->second) return kUnknownScript;
  // A copy: a script may register or drop scripts while it runs.
  const Script script = it->second;
  return script(entryPoint, partId);
}
