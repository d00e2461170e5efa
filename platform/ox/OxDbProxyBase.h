// OxDbProxyBase.h — what the two proxy classes share: the kept record and its limits.
#pragma once
#include "ox/OxDbProxyData.h"
#include "ox/OxRxClass.h"

class OxDbIdMapping;

// Stands in for an object of a class the process does not know, made by the
// drawing reader when a record's drawing-file class name is not registered. It
// keeps the record (OxDbProxyData) and writes it back unchanged; its own fields
// are not parsed. A typed open as the missing class answers eWasProxy. Clones
// copy the bytes as they are (references inside are not translated), so proxies
// clone only within their drawing; erasing needs the erase bit of the original
// class's proxy flags.
template <class Base>
class OxDbProxyBase : public Base {
public:
  bool isProxy() const override { return true; }
  const OxDbProxyData& proxyData() const { return m_data; }
  OxDbProxyData& proxyData() { return m_data; }
  // The original class's name and drawing-file class name.
  const std::wstring& originalClassName() const { return m_data.classEntry.className; }
  const std::wstring& originalDxfName() const { return m_data.classEntry.dxfName; }
  int proxyFlags() const { return m_data.classEntry.proxyFlags; }
  std::int16_t objectVersion() const override { return m_data.objectVersion; }

  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override { return m_data.read(filer); }
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override { return m_data.write(filer); }
  Oxad::ErrorStatus wblockClone(OxDbObject*, OxDbObject*& clone, OxDbIdMapping&, bool = true) const override {
    // The kept bytes hold handles of this drawing, which mean nothing in another one.
    clone = nullptr;
    return Oxad::eNotApplicable;
  }

protected:
  Oxad::ErrorStatus subErase(bool erasing) override {
    if (erasing && (m_data.classEntry.proxyFlags & OxProxyFlags::kEraseAllowed) == 0) return Oxad::eNotApplicable;
    return Base::subErase(erasing);
  }

private:
  OxDbProxyData m_data;
};
