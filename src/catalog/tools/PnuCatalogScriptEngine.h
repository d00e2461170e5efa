// PnuCatalogScriptEngine.h — the catalog's script engine for calculated table columns.
#pragma once

// Evaluates calculated columns through the process-wide script host, which it creates
// on first use (PnCatalogScriptSlot). Every part catalog owns one and hands it to its
// table handlers and validator; the evaluation itself comes with the table tools.
class PnuCatalogScriptEngine {
public:
  PnuCatalogScriptEngine() = default;
  PnuCatalogScriptEngine(const PnuCatalogScriptEngine&) = delete;
  PnuCatalogScriptEngine& operator=(const PnuCatalogScriptEngine&) = delete;
};

// Releases the process-wide script host and its value slot and clears them; the next
// evaluation creates a new host.
void releaseScriptHostObject();
