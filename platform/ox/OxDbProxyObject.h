// OxDbProxyObject.h — stands in for an object (not an entity) whose class the process does not know.
#pragma once
#include "ox/OxDbObject.h"
#include "ox/OxDbProxyData.h"

// Made by the drawing reader when a record's drawing-file class name is not
// registered. It keeps the record (OxDbProxyData) and writes it back unchanged;
// its own fields are not parsed. A typed open as the missing class answers
// eWasProxy. Clones copy the bytes as they are (references inside are not
// translated), so proxies clone only within their drawing.
class OxDbProxyObject : public OxDbObject {
  OX_DECLARE_MEMBERS(OxDbProxyObject)
public:
  static OxRxObject* create() { return new OxDbProxyObject; }

  bool isProxy() const override { return true; }
  const OxDbProxyData& proxyData() const { return m_data; }
  OxDbProxyData& proxyData() { return m_data; }
  // The original class's name and drawing-file class name.
  const std::wstring& originalClassName() const { return m_data.className; }
  const std::wstring& originalDxfName() const { return m_data.dxfName; }
  int proxyFlags() const { return m_data.proxyFlags; }
  std::int16_t objectVersion() const override { return m_data.objectVersion; }

  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override { return m_data.read(filer); }
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override { return m_data.write(filer); }
  Oxad::ErrorStatus wblockClone(OxDbObject* owner, OxDbObject*& clone, OxDbIdMapping& map,
                                bool isPrimary = true) const override;

protected:
  // Erasing needs the erase bit of the original class's proxy flags.
  Oxad::ErrorStatus subErase(bool erasing) override;

private:
  OxDbProxyData m_data;
};
