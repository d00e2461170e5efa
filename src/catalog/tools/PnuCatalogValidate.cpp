// PnuCatalogValidate.cpp — what the validator is given.
#include "catalog/tools/PnuCatalogValidate.h"

#include "catalog/PnCatalogXmlReader.h"
#include "catalog/tools/PnuCatalogXmlPart.h"

void PnuCatalogValidate::setCatalogParts(PnCatalogXmlReader* xmlReader, PnuCatalogXmlPart* tableHandler) {
  m_xmlReader = xmlReader;
  m_tableHandler = tableHandler;
}

void PnuCatalogValidate::setScriptEngine(PnuCatalogScriptEngine* engine) {
  m_scriptEngine = engine;
  if (m_xmlReader != nullptr) m_xmlReader->setScriptEngine(engine);
  if (m_tableHandler != nullptr) m_tableHandler->setScriptEngine(engine);
}
