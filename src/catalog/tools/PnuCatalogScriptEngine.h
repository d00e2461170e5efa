// PnuCatalogScriptEngine.h — the catalog's script engine for calculated table columns.
#pragma once

#include <span>

#include "ev/EvRmCString.h"

class ComScriptExpression;
class ComVariant;

// Evaluates prepared calculated-column texts through the process-wide script host
// (PnCatalogScriptSlot), which the first evaluation creates and every catalog shares.
// Every part catalog owns one and hands it to its table handlers and validator; a null
// engine pointer there means expressions are not evaluated. A host that cannot evaluate
// is reported on the command line (resource string 1227).
class PnuCatalogScriptEngine {
public:
  PnuCatalogScriptEngine() = default;
  virtual ~PnuCatalogScriptEngine() = default;
  PnuCatalogScriptEngine(const PnuCatalogScriptEngine&) = delete;
  PnuCatalogScriptEngine& operator=(const PnuCatalogScriptEngine&) = delete;

  // Evaluates `text` into `result`; true when `result` holds a value afterwards. An empty
  // text answers false without reaching the host. When the evaluation fails, the fixed
  // probe text is evaluated once to tell a bad expression (the probe works: silent) from a
  // host that cannot evaluate (the message is written).
  bool evaluate(const EvRmCString& text, ComVariant& result) const;
  // The same for a text parsed once with slots (ComScriptParser) and the values that stand
  // in its slots this time: the same host, probe and message as for the text with those
  // values written in. The expression holder keeps the last text it was given.
  bool evaluate(const ComScriptExpression& program, std::span<const ComVariant> slots, ComVariant& result) const;

  // The probe: an expression every working host evaluates (to 8).
  static constexpr const wchar_t* kProbeText = L"2.0 * 4.0";

private:
  // The flow of an evaluation; `run` asks the host (when there is one) and answers whether
  // the call succeeded. `isProbe`: the evaluation is the probe's own.
  template <typename Run>
  bool evaluateWith(bool isProbe, Run run, ComVariant& result) const;
};

// Releases the process-wide script host and its value slot and clears them; the next
// evaluation creates a new host.
void releaseScriptHostObject();
