// PnuCatalogValidate.h — the catalog validator: checks a catalog against its part and family rules.
#pragma once

class PnCatalogXmlReader;
class PnuCatalogScriptEngine;
class PnuCatalogXmlPart;

// Every part catalog owns one and gives it the catalog's XML reader and table handler;
// the checks themselves come with the catalog tools.
class PnuCatalogValidate {
public:
  void setCatalogParts(PnCatalogXmlReader* xmlReader, PnuCatalogXmlPart* tableHandler);
  // Stores the engine and hands it on to the XML reader's table handler and to the table
  // handler it was given.
  void setScriptEngine(PnuCatalogScriptEngine* engine);

  PnCatalogXmlReader* getXmlReader() const { return m_xmlReader; }
  PnuCatalogXmlPart* getTableHandler() const { return m_tableHandler; }
  PnuCatalogScriptEngine* getScriptEngine() const { return m_scriptEngine; }

private:
  PnCatalogXmlReader* m_xmlReader = nullptr;
  PnuCatalogXmlPart* m_tableHandler = nullptr;
  PnuCatalogScriptEngine* m_scriptEngine = nullptr;
};
