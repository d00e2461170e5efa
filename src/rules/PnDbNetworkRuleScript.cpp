// PnDbNetworkRuleScript.cpp — running a rule's script: the kind, the entry points and the runners.
#include <cwctype>

#include "frame/PnResourceModule.h"
#include "frame/PnServiceLookup.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxDbTransactionManager.h"
#include "pnv/PnBaseServices.h"
#include "pnv/PnMessageService.h"
#include "rules/PnDbNetworkRule.h"
#include "siblings/PnDotNetUtils.h"
#include "win/WinPath.h"

namespace {

// Message kind of the script runners' reports.
constexpr int kWarningMessage = 4;
constexpr int kMacroErrorStringId = 2244;
constexpr int kScriptFailedStringId = 2245;
constexpr int kVbaRefusedStringId = 2275;

// Lets the extension test ignore case, so "Rule.DLL" counts as a managed script.
std::wstring lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

// The detail is appended directly to the loaded text, with no separator added here.
void report(const wchar_t* title, int stringId, const std::wstring& what) {
  PnMessageService::show(kWarningMessage, title, std::wstring(loadModuleString(stringId)) + what);
}

}  // namespace

// Decides by the extension of the stored path, without resolving it or checking that the file
// exists. Any other extension gives kNoScript.
int PnDbNetworkRule::getScriptType() const {
  const std::wstring extension = lower(winPathExtension(m_scriptPath));
  if (extension == L".dll") return kManagedScript;
  if (extension == L".dvb") return kVbaScript;
  return kNoScript;
}

// A macro name is the class and the method joined without a separator, so the VBA form brings its
// own underscore. The managed runner takes class and method apart and needs none.
int PnDbNetworkRule::applyRule() {
  return runScript(getScriptType() == kVbaScript ? L"_ApplyRule" : L"ApplyRule", true);
}

int PnDbNetworkRule::validateRule() {
  return runScript(getScriptType() == kVbaScript ? L"_ValidateRule" : L"ValidateRule", false);
}

int PnDbNetworkRule::getInputParameters() { return runScript(L"GetInputParameters", false); }

// The parameters are stored on the rule before the script is called. If storing them fails, the
// script is not started.
int PnDbNetworkRule::setInputParameters(const PnRuleParameterSet& parameters) {
  if (setParameters(parameters) != Oxad::eOk) return 0;
  return runScript(L"SetInputParameters", false);
}

int PnDbNetworkRule::getOutputParameters() { return runScript(L"GetOutputParameters", false); }

// The entry points above all come through here, and the script kind picks the runner. The
// transaction flag reaches the managed runner alone; the VBA runner opens no transaction. A rule
// without a known script kind is reported and gives 0.
int PnDbNetworkRule::runScript(const std::wstring& method, bool transaction) {
  switch (getScriptType()) {
    case kManagedScript: return runDotNetScript(method, transaction);
    case kVbaScript: return runVBAScript(method);
    default: report(L"PnDbNetworkRule::runScript", kScriptFailedStringId, method); return 0;
  }
}

// A failed script is made known by the message, not by the result, which is 0 either way.
int PnDbNetworkRule::runDotNetScript(const std::wstring& method, bool transaction) {
  std::wstring path;
  getScriptPath(path);
  OxDbDatabase* working = oxdbHostApplicationServices()->workingDatabase();
  // The transaction belongs to the working drawing. With none wanted or no working drawing the
  // pointer stays null, and the script runs without a transaction.
  OxDbTransactionManager* transactions =
      transaction && working != nullptr ? working->transactionManager() : nullptr;
  if (transactions != nullptr) transactions->startTransaction();
  if (!PnDotNetUtils::Execute(path, m_className, method))
    report(L"PnDbNetworkRule::runDotNetScript", kScriptFailedStringId, path + L":" + m_className + L"::" + method);
  // Ended, not aborted: what the script did before it failed stays.
  if (transactions != nullptr) transactions->endTransaction();
  return 0;
}

int PnDbNetworkRule::runVBAScript(const std::wstring& method) {
  std::wstring path;
  getScriptPath(path);
  // The macro is addressed as project, "!", class and method, for example
  // "rules.dvb!Cover_ApplyRule" for class "Cover" and method "_ApplyRule".
  const std::wstring macro = path + L"!" + m_className + method;
  // No VBA runs in this host: the base services refuse it, and without them it cannot run.
  const PnBaseServices* services = getBaseServices();
  if (services == nullptr || !services->canUseVba()) {
    report(L"PnDbNetworkRule::runVBAScript", kVbaRefusedStringId, macro);
    return kVbaRefused;
  }
  // Missing automation or a project that does not load ends the run without a word.
  OxDbDatabase* db = database() != nullptr ? database() : oxdbHostApplicationServices()->workingDatabase();
  std::shared_ptr<OxAxApplication> application;
  if (getVBAApplication(application, db) != OxAx::kOk || application == nullptr) return 0;
  // The project has to be loaded before a macro in it can be run.
  if (application->loadProject(path) != OxAx::kOk) return 0;
  const OxAx::Status status = application->runMacro(macro);
  // A macro that stopped with its own error gets a different message from one that could not be
  // run.
  if (status == kVbaMacroError)
    report(L"PnDbNetworkRule::runVBAScript", kMacroErrorStringId, macro);
  else if (status != OxAx::kOk)
    report(L"PnDbNetworkRule::runVBAScript", kScriptFailedStringId, macro);
  return 0;
}

// Goes from the link manager to the drawing's document, then to its automation interface and on to
// the application. The result is cleared first, so an early return leaves the caller with null
// instead of an older application.
OxAx::Status PnDbNetworkRule::getVBAApplication(std::shared_ptr<OxAxApplication>& application, OxDbDatabase* db) {
  application.reset();
  OxAxOleLinkManager* links = OxAxGetOleLinkManager();
  if (links == nullptr) return OxAx::kFail;
  const std::shared_ptr<OxAxDocument> document = links->getDocument(db);
  if (document == nullptr) return OxAx::kFail;
  std::shared_ptr<OxAxDocumentInterface> documentInterface;
  if (const OxAx::Status status = document->queryInterface(kVbaDocumentInterfaceId, documentInterface);
      status != OxAx::kOk)
    return status;
  // Guards the call below against a query that reports success but hands back no interface.
  if (documentInterface == nullptr) return OxAx::kNoInterface;
  return documentInterface->getApplication(application);
}
