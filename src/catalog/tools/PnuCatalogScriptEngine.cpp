// PnuCatalogScriptEngine.cpp — evaluation through the process-wide script host, and its release.
#include "catalog/tools/PnuCatalogScriptEngine.h"

#include <memory>

#include "catalog/PnCatalogScriptSlot.h"
#include "com/ComScriptHost.h"
#include "com/ComScriptHostFactory.h"
#include "com/ComVariant.h"
#include "frame/PnResourceModule.h"
#include "ox/OxEdCommandLine.h"

namespace {

// The host cannot evaluate expressions.
constexpr int kScriptHostFailedTextId = 1227;
// The option value the host gets once its language is set.
constexpr std::int32_t kHostOptions = 0;

// Whether the host's last evaluate call succeeded; shared by all engines, like the host.
bool g_lastSuccess = false;

// Makes the host when there is none. A failure to create leaves the slot empty, so the
// next evaluation tries again; a host whose language cannot be set is kept without the
// options call, and its evaluations fail.
ComScriptHost* obtainScriptHost() {
  ComScriptHost*& slot = PnCatalogScriptSlot::scriptHost();
  if (slot != nullptr) return slot;
  std::unique_ptr<ComScriptHost> host;
  if (!comSucceeded(ComScriptHostFactory::create(host)) || !host) return nullptr;
  slot = host.release();
  if (comSucceeded(slot->setLanguage(std::wstring(ComScriptHost::kLanguage)))) slot->setOptions(kHostOptions);
  return slot;
}

// The expression holder keeps the text handed to the host until the next evaluation.
ComVariant& expressionHolder() {
  ComVariant*& slot = PnCatalogScriptSlot::value();
  if (slot == nullptr) slot = new ComVariant;
  return *slot;
}

}  // namespace

bool PnuCatalogScriptEngine::evaluate(const EvRmCString& text, ComVariant& result) const {
  ComScriptHost* host = obtainScriptHost();
  if (text.isEmpty()) return false;

  g_lastSuccess = false;
  ComVariant& holder = expressionHolder();
  holder.setText(text);
  result.clear();
  if (host != nullptr) g_lastSuccess = comSucceeded(host->evaluate(holder.text(), result));
  const bool produced = !result.isEmpty();

  if (!g_lastSuccess && text != kProbeText) {
    ComVariant probe;
    evaluate(kProbeText, probe);
    probe.clear();
  }
  if (!g_lastSuccess) OxEdCommandLine::print(loadModuleString(kScriptHostFailedTextId) + L"\n");
  return produced;
}

void releaseScriptHostObject() {
  delete PnCatalogScriptSlot::value();
  PnCatalogScriptSlot::value() = nullptr;
  delete PnCatalogScriptSlot::scriptHost();
  PnCatalogScriptSlot::scriptHost() = nullptr;
}
