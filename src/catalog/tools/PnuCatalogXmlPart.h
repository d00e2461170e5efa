// PnuCatalogXmlPart.h — the part-family table handler: reader, expander and writer of family tables.
#pragma once
#include <cstdint>

#include "catalog/tools/PnuCatalogPartTableExpander.h"

class PnuCatalogScriptEngine;

// Every part catalog and every catalog XML reader owns one. It keeps what the catalog
// hands it from the catalog configuration (expansion mode, white-space format) and the
// catalog's script engine, which it passes on to its expander.
class PnuCatalogXmlPart {
public:
  // Modes 0, 1, 2 or -1; -1 also sets the expander's flag (and another mode clears it, so
  // a reloaded configuration leaves no stale flag).
  void setTableExpandMode(std::int32_t mode);
  std::int32_t getTableExpandMode() const { return m_tableExpandMode; }
  void setWhiteSpaceFormat(bool on) { m_whiteSpaceFormat = on; }
  bool getWhiteSpaceFormat() const { return m_whiteSpaceFormat; }
  // Also hands the engine to the expander.
  void setScriptEngine(PnuCatalogScriptEngine* engine);
  PnuCatalogScriptEngine* getScriptEngine() const { return m_scriptEngine; }
  PnuCatalogPartTableExpander& getExpander() { return m_expander; }
  const PnuCatalogPartTableExpander& getExpander() const { return m_expander; }

private:
  PnuCatalogScriptEngine* m_scriptEngine = nullptr;
  std::int32_t m_tableExpandMode = 1;
  bool m_whiteSpaceFormat = false;
  PnuCatalogPartTableExpander m_expander;
};
