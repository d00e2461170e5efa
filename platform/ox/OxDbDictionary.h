// OxDbDictionary.h — a database dictionary: named entries of hard-owned objects.
#pragma once
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ox/OxDbObject.h"
#include "win/WinText.h"
#include "win/WinNoCase.h"

// Keys compare without case ("Abc" and "ABC" are one entry; the key keeps the case
// it was first set with). Iteration is in key order (without case), so it does not
// depend on how the dictionary was built. The dictionary owns its entries: erasing
// it erases them, and clones copy them. Entries whose object is erased are hidden
// from look-ups and iteration and are not saved.
class OxDbDictionary : public OxDbObject {
  OX_DECLARE_MEMBERS(OxDbDictionary)
public:
  static OxRxObject* create() { return new OxDbDictionary; }

  // Adds `obj` under `key` (to the database too when it is not in one yet); an
  // entry of that key is replaced and its old object erased. The new object is
  // left open for write when it was added to the database here; close it.
  Oxad::ErrorStatus setAt(const std::wstring& key, OxDbObject* obj, OxDbObjectId& id);
  Oxad::ErrorStatus getAt(const std::wstring& key, OxDbObjectId& id) const;
  template <class T>
  Oxad::ErrorStatus getAt(const std::wstring& key, T*& obj, OxDb::OpenMode mode) const {
    obj = nullptr;
    OxDbObjectId id;
    if (const Oxad::ErrorStatus es = getAt(key, id); es != Oxad::eOk) return es;
    return oxdbOpenObject(obj, id, mode);
  }
  bool has(const std::wstring& key) const;
  bool has(const OxDbObjectId& id) const;
  // The key of the entry holding `id`.
  Oxad::ErrorStatus nameAt(const OxDbObjectId& id, std::wstring& key) const;
  // Removes the entry; its object stays in the database, without owner.
  Oxad::ErrorStatus remove(const std::wstring& key);
  Oxad::ErrorStatus remove(const std::wstring& key, OxDbObjectId& id);
  Oxad::ErrorStatus remove(const OxDbObjectId& id);
  Oxad::ErrorStatus setName(const std::wstring& oldKey, const std::wstring& newKey);
  std::size_t numEntries() const;
  // The live entries in key order.
  std::vector<std::pair<std::wstring, OxDbObjectId>> entries() const;

  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;
  Oxad::ErrorStatus dxfInFields(OxDbDxfFiler* filer) override;
  Oxad::ErrorStatus dxfOutFields(OxDbDxfFiler* filer) const override;
  Oxad::ErrorStatus audit(OxDbAuditInfo* info) override;
  // A clone goes in under the key its source has in its own dictionary (or a key
  // made from its handle); a key in use gets "_2", "_3", ... appended.
  Oxad::ErrorStatus addOwnedClone(OxDbObject* clone, const OxDbObject& source, OxDbIdMapping& map) override;

protected:
  Oxad::ErrorStatus subErase(bool erasing) override;

private:
  void eraseEntryObject(const OxDbObjectId& id);
  std::map<std::wstring, OxDbObjectId, WinNoCase::Less> m_entries;
  std::unordered_map<OxDbObjectId, std::wstring> m_keys;
};
