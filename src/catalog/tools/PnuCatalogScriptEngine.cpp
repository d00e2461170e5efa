// PnuCatalogScriptEngine.cpp — evaluation through the process-wide script host, and its release.
#include "catalog/tools/PnuCatalogScriptEngine.h"

#include <memory>

#include "catalog/PnCatalogScriptSlot.h"
#include "com/ComScriptExpression.h"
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

template <typename Run>
bool PnuCatalogScriptEngine::evaluateWith(bool isProbe, Run run, ComVariant& result) const {
  ComScriptHost* host = obtainScriptHost();
  g_lastSuccess = false;
  result.clear();
  if (host != nullptr) g_lastSuccess = comSucceeded(run(*host));
  const bool produced = !result.isEmpty();

  if (!g_lastSuccess && !isProbe) {
    ComVariant probe;
    evaluate(kProbeText, probe);
    probe.clear();
  }
  if (!g_lastSuccess) OxEdCommandLine::print(loadModuleString(kScriptHostFailedTextId) + L"\n");
  return produced;
}

bool PnuCatalogScriptEngine::evaluate(const EvRmCString& text, ComVariant& result) const {
  if (text.isEmpty()) {
    // The host is made even so, as the first evaluation of a catalog always makes it.
    obtainScriptHost();
    return false;
  }
  ComVariant& holder = expressionHolder();
  holder.setText(text);
  return evaluateWith(text == kProbeText, [&](ComScriptHost& host) { return host.evaluate(holder.text(), result); },
                      result);
}

bool PnuCatalogScriptEngine::evaluate(const ComScriptExpression& program, std::span<const ComVariant> slots,
                                      ComVariant& result) const {
  return evaluateWith(false, [&](ComScriptHost& host) { return host.evaluate(program, slots, result); }, result);
}

void releaseScriptHostObject() {
  delete PnCatalogScriptSlot::value();
  PnCatalogScriptSlot::value() = nullptr;
  delete PnCatalogScriptSlot::scriptHost();
  PnCatalogScriptSlot::scriptHost() = nullptr;
}
