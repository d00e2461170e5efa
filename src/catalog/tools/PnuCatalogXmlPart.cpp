// PnuCatalogXmlPart.cpp — settings of the part-family table handler.
#include "catalog/tools/PnuCatalogXmlPart.h"

namespace {
// Two setters store the handler's expand mode and script engine and pass each on to the expander,
// so both stay in step.
constexpr std::int32_t kExpandModeMinusOne = -1;
}

void PnuCatalogXmlPart::setTableExpandMode(std::int32_t mode) {
  m_tableExpandMode = mode;
  m_expander.setMinusOneMode(mode == kExpandModeMinusOne);
}

void PnuCatalogXmlPart::setScriptEngine(PnuCatalogScriptEngine* engine) {
  m_scriptEngine = engine;
  m_expander.setScriptEngine(engine);
}
