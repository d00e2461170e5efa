// PnuCatalogScriptEngine.h — the catalog's script engine for calculated table columns.
#pragma once

#include "ev/EvRmCString.h"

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

  // The probe: an expression every working host evaluates (to 8).
  static constexpr const wchar_t* kProbeText = L"2.0 * 4.0";
};

// Releases the process-wide script host and its value slot and clears them; the next
// evaluation creates a new host.
void releaseScriptHostObject();
