// PnuCatalogPartTableExpander.h — the expander of part-family tables into all their sizes.
#pragma once

class PnuCatalogScriptEngine;

// Turns a family table into its size rows; it keeps the script engine its calculated
// columns run through and the flag that expansion mode -1 sets. The expansion itself
// comes with the table tools.
class PnuCatalogPartTableExpander {
public:
  void setScriptEngine(PnuCatalogScriptEngine* engine) { m_scriptEngine = engine; }
  PnuCatalogScriptEngine* getScriptEngine() const { return m_scriptEngine; }
  void setMinusOneMode(bool on) { m_minusOneMode = on; }
  bool getMinusOneMode() const { return m_minusOneMode; }

private:
  PnuCatalogScriptEngine* m_scriptEngine = nullptr;
  bool m_minusOneMode = false;
};
