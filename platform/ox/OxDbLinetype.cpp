// OxDbLinetype.cpp — the linetypes of a drawing: lookup, name and filing.
#include "ox/OxDbLinetype.h"

#include "ox/OxDbDatabase.h"
#include "ox/OxDbDictionary.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbUtil.h"
#include "ox/OxRxClass.h"

// Finds or makes linetypes by name in a drawing's dictionary, and files the name after the base
// object's fields. The lookup goes in two steps, from the named objects dictionary to the linetype
// dictionary and from there to the entry, and either may be created on the way.
OX_DEFINE_MEMBERS_EX(OxDbLinetype, OxDbObject, 0, 0, OxProxyFlags::kEraseAllowed, &OxDbLinetype::create,
                     L"OX_LINETYPE", L"OxHost")

OxDbObjectId OxDbLinetype::getId(OxDbDatabase* db, const std::wstring& name) {
  if (db == nullptr) return OxDbObjectId::kNull;
  // While the drawing is loading nothing may be made, neither the dictionary nor the entry.
  const bool making = !db->isLoading();
  const OxDbObjectId linetypes =
      oxdbDictionaryEntry(db->namedObjectsDictionaryId(), kDictionaryKey, making, [] { return new OxDbDictionary; });
  const OxDbObjectId id = oxdbDictionaryEntry(linetypes, name, making, [&name] {
    auto* linetype = new OxDbLinetype;
    linetype->setName(name);
    return linetype;
  });
  // The id is handed out only if its object opens for read as a linetype; it is closed at once,
  // since only the id is wanted.
  OxDbLinetype* linetype = nullptr;
  if (oxdbOpenObject(linetype, id, OxDb::kForRead) != Oxad::eOk) return OxDbObjectId::kNull;
  linetype->close();
  return id;
}

std::wstring OxDbLinetype::name() const { return assertReadEnabled() == Oxad::eOk ? m_name : std::wstring(); }

Oxad::ErrorStatus OxDbLinetype::setName(const std::wstring& name) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_name = name;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbLinetype::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = OxDbObject::dwgInFields(filer); es != Oxad::eOk) return es;
  // Read into a local first, so a failed read leaves the old name in place.
  std::wstring name;
  if (const Oxad::ErrorStatus es = filer->readString(&name); es != Oxad::eOk) return es;
  m_name = std::move(name);
  return filer->filerStatus();
}

Oxad::ErrorStatus OxDbLinetype::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = OxDbObject::dwgOutFields(filer); es != Oxad::eOk) return es;
  return filer->writeString(m_name);
}
