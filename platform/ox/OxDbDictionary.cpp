// OxDbDictionary.cpp — entries by key without case, hard ownership, filing.
#include "ox/OxDbDictionary.h"

#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbDxfFiler.h"
#include "ox/OxDbObjectAccess.h"
#include "ox/OxRxClass.h"

// Keeps a two-way table of named objects: m_entries finds an id by key, m_keys finds the key by
// id, and an edit has to change both. An entry stays in the maps when its object is erased; getAt,
// has and entries() hide it through isLive, so it shows again once the object is unerased. Objects
// enter and get their owner in setAt, where addOwnedClone ends too. The dwg and dxf readers
// rebuild both maps from the stream.
OX_DEFINE_MEMBERS_EX(OxDbDictionary, OxDbObject, 0, 0, OxProxyFlags::kEraseAllowed, &OxDbDictionary::create,
                     L"OX_DICTIONARY", L"OxHost")

namespace {

bool isLive(const OxDbObjectId& id) { return id.isValid(); }

}  // namespace

// Adds a new object to the database with this dictionary as owner, or takes over the ownership of
// one that already lives in the same database. The error returns all come before the maps are
// touched, so a refused call leaves the entries as they were.
Oxad::ErrorStatus OxDbDictionary::setAt(const std::wstring& key, OxDbObject* obj, OxDbObjectId& id) {
  id.setNull();
  if (key.empty() || obj == nullptr) return Oxad::eInvalidInput;
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  OxDbDatabase* db = database();
  if (!obj->isDatabaseResident()) {
    if (db == nullptr) return Oxad::eNotInDatabase;
    if (const Oxad::ErrorStatus es = db->addOxDbObject(id, obj, objectId()); es != Oxad::eOk) return es;
  } else {
    if (obj->database() != db) return Oxad::eWrongDatabase;
    id = obj->objectId();
    OxDbObjectAccess::setOwner(obj, objectId());
  }
  if (auto it = m_entries.find(key); it != m_entries.end()) {
    const OxDbObjectId old = it->second;
    m_keys.erase(old);
    m_entries.erase(it);
    // An object set again under its own key must survive; only a different object pushed out of
    // the key is erased.
    if (old != id) eraseEntryObject(old);
  }
  // An id has one key. If object 5 is filed under "A" and is now set under "B", "A" is dropped
  // here and the maps end with B to 5 and 5 to B.
  if (auto it = m_keys.find(id); it != m_keys.end()) {
    m_entries.erase(it->second);
    m_keys.erase(it);
  }
  m_entries.emplace(key, id);
  m_keys.emplace(id, key);
  return Oxad::eOk;
}

void OxDbDictionary::eraseEntryObject(const OxDbObjectId& id) {
  OxDbObject* old = nullptr;
  if (oxdbOpenObject(old, id, OxDb::kForWrite) != Oxad::eOk) return;
  old->erase();
  old->close();
}

Oxad::ErrorStatus OxDbDictionary::getAt(const std::wstring& key, OxDbObjectId& id) const {
  id.setNull();
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  const auto it = m_entries.find(key);
  if (it == m_entries.end() || !isLive(it->second)) return Oxad::eKeyNotFound;
  id = it->second;
  return Oxad::eOk;
}

bool OxDbDictionary::has(const std::wstring& key) const {
  const auto it = m_entries.find(key);
  return it != m_entries.end() && isLive(it->second);
}

bool OxDbDictionary::has(const OxDbObjectId& id) const { return m_keys.count(id) != 0 && isLive(id); }

// Unlike has, this also gives the key of an erased object. The key is left empty when nothing is
// found, which addOwnedClone relies on.
Oxad::ErrorStatus OxDbDictionary::nameAt(const OxDbObjectId& id, std::wstring& key) const {
  key.clear();
  const auto it = m_keys.find(id);
  if (it == m_keys.end()) return Oxad::eKeyNotFound;
  key = it->second;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbDictionary::remove(const std::wstring& key) {
  OxDbObjectId id;
  return remove(key, id);
}

// Detaches the entry without erasing the object, which is left with a null owner. Entries of
// erased objects can be removed too, as isLive is not asked.
Oxad::ErrorStatus OxDbDictionary::remove(const std::wstring& key, OxDbObjectId& id) {
  id.setNull();
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  const auto it = m_entries.find(key);
  if (it == m_entries.end()) return Oxad::eKeyNotFound;
  id = it->second;
  m_keys.erase(id);
  m_entries.erase(it);
  // The stub may have no object: audit removes such dangling entries through here.
  if (OxDbObject* obj = id.stub()->object) OxDbObjectAccess::setOwner(obj, OxDbObjectId());
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbDictionary::remove(const OxDbObjectId& id) {
  const auto it = m_keys.find(id);
  if (it == m_keys.end()) return Oxad::eKeyNotFound;
  // Copied because the call below erases the m_keys node that holds this string.
  const std::wstring key = it->second;
  OxDbObjectId removed;
  return remove(key, removed);
}

Oxad::ErrorStatus OxDbDictionary::setName(const std::wstring& oldKey, const std::wstring& newKey) {
  if (newKey.empty()) return Oxad::eInvalidInput;
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  const auto it = m_entries.find(oldKey);
  if (it == m_entries.end()) return Oxad::eKeyNotFound;
  const auto clash = m_entries.find(newKey);
  // Finding the entry itself is no clash: keys ignore case, so "wall" may become "Wall".
  if (clash != m_entries.end() && clash != it) return Oxad::eDuplicateRecordName;
  const OxDbObjectId id = it->second;
  // The old entry has to go first, since emplace leaves an equal key in place and a change of case
  // alone would be lost.
  m_entries.erase(it);
  m_entries.emplace(newKey, id);
  m_keys[id] = newKey;
  return Oxad::eOk;
}

std::size_t OxDbDictionary::numEntries() const {
  std::size_t n = 0;
  for (const auto& [key, id] : m_entries)
    if (isLive(id)) ++n;
  return n;
}

std::vector<std::pair<std::wstring, OxDbObjectId>> OxDbDictionary::entries() const {
  std::vector<std::pair<std::wstring, OxDbObjectId>> out;
  out.reserve(m_entries.size());
  for (const auto& [key, id] : m_entries)
    if (isLive(id)) out.emplace_back(key, id);
  return out;
}

Oxad::ErrorStatus OxDbDictionary::subErase(bool erasing) {
  // Erasing a dictionary erases what it owns; unerasing brings it back.
  for (const auto& [key, id] : m_entries) {
    OxDbObject* obj = nullptr;
    // Erased objects are opened as well, otherwise unerasing could not reach them.
    if (oxdbOpenObject(obj, id, OxDb::kForWrite, true) != Oxad::eOk) continue;
    if (obj->isErased() != erasing) obj->erase(erasing);
    obj->close();
  }
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbDictionary::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = OxDbObject::dwgOutFields(filer); es != Oxad::eOk) return es;
  // Files keep only live entries; undo and clone streams keep all, so a restore
  // brings back entries whose objects it un-erases.
  const bool liveOnly = filer->filerType() == OxDb::kFileFiler;
  // The reader loops by this count, so it must use the same filter as the writing loop. With three
  // entries, one of them erased, a file gets 2 and an undo stream 3.
  std::uint32_t count = 0;
  for (const auto& [key, id] : m_entries)
    if (!liveOnly || isLive(id)) ++count;
  filer->writeUInt32(count);
  for (const auto& [key, id] : m_entries) {
    if (liveOnly && !isLive(id)) continue;
    filer->writeString(key);
    // Filed as hard ownership, so a deep clone collects the entry objects and copies them along
    // with the dictionary.
    filer->writeHardOwnershipId(id);
  }
  return filer->filerStatus();
}

Oxad::ErrorStatus OxDbDictionary::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = OxDbObject::dwgInFields(filer); es != Oxad::eOk) return es;
  m_entries.clear();
  m_keys.clear();
  std::uint32_t count = 0;
  filer->readUInt32(&count);
  // The status is tested on each round, so a count larger than the data ends at the first failed
  // read.
  for (std::uint32_t i = 0; i < count && filer->filerStatus() == Oxad::eOk; ++i) {
    std::wstring key;
    OxDbHardOwnershipId id;
    filer->readString(&key);
    filer->readHardOwnershipId(&id);
    if (filer->filerStatus() != Oxad::eOk || key.empty() || id.isNull()) continue;
    // Later pairs win over earlier ones, by key and by id: A-5 then A-6 leaves A-6, and A-5 then
    // B-5 leaves only B-5.
    if (auto old = m_entries.find(key); old != m_entries.end()) {
      m_keys.erase(old->second);
      m_entries.erase(old);
    }
    if (auto old = m_keys.find(id); old != m_keys.end()) {
      m_entries.erase(old->second);
      m_keys.erase(old);
    }
    m_entries.emplace(key, id);
    m_keys.emplace(id, key);
  }
  return filer->filerStatus();
}

Oxad::ErrorStatus OxDbDictionary::dxfOutFields(OxDbDxfFiler* filer) const {
  if (const Oxad::ErrorStatus es = OxDbObject::dxfOutFields(filer); es != Oxad::eOk) return es;
  filer->writeSubclassMarker(L"OxDbDictionary");
  for (const auto& [key, id] : entries()) {
    filer->writeString(3, key);
    filer->writeObjectId(350, id);
  }
  return filer->filerStatus();
}

Oxad::ErrorStatus OxDbDictionary::dxfInFields(OxDbDxfFiler* filer) {
  if (const Oxad::ErrorStatus es = OxDbObject::dxfInFields(filer); es != Oxad::eOk) return es;
  if (!filer->atSubclassData(L"OxDbDictionary")) return Oxad::eBadDxfSequence;
  m_entries.clear();
  m_keys.clear();
  OxDbDxfItem item;
  while (!filer->atEOF() && filer->readItem(&item) == Oxad::eOk) {
    // The first item that is not a key belongs to whatever reads next, so it is put back.
    if (item.groupCode != 3) {
      filer->pushBackItem();
      break;
    }
    // A value that is not a string gives an empty key. Its id is still read before the pair is
    // skipped, which keeps the reading in step.
    std::wstring key = std::get_if<std::wstring>(&item.value) ? std::get<std::wstring>(item.value) : L"";
    OxDbObjectId id;
    if (filer->readObjectId(350, &id) != Oxad::eOk) return filer->filerStatus();
    if (key.empty() || id.isNull()) continue;
    m_entries.emplace(key, id);
    m_keys.emplace(id, key);
  }
  return filer->filerStatus();
}

Oxad::ErrorStatus OxDbDictionary::audit(OxDbAuditInfo* info) {
  if (const Oxad::ErrorStatus es = OxDbObject::audit(info); es != Oxad::eOk) return es;
  if (info->auditPass() != OxDb::kAuditPass1) return Oxad::eOk;
  // An entry whose object does not exist at all (not merely erased) is damage.
  std::vector<std::wstring> dangling;
  for (const auto& [key, id] : m_entries)
    if (id.stub()->object == nullptr) dangling.push_back(key);
  // Removal runs over the collected keys because remove erases from m_entries, which would
  // invalidate the iterator of a loop over the map.
  for (const std::wstring& key : dangling) {
    info->errorsFound(1);
    info->printError(this, L"entry \"" + key + L"\"", L"names no object", info->fixErrors() ? L"removed" : L"left");
    if (info->fixErrors() && remove(key) == Oxad::eOk) info->errorsFixed(1);
  }
  return Oxad::eOk;
}

// Files a clone under the key its source has in the source's own dictionary. When that owner
// cannot be opened as a dictionary or has no key for it, a key is made from the source's handle.
Oxad::ErrorStatus OxDbDictionary::addOwnedClone(OxDbObject* clone, const OxDbObject& source, OxDbIdMapping&) {
  std::wstring key;
  OxDbDictionary* sourceOwner = nullptr;
  if (oxdbOpenObject(sourceOwner, source.ownerId(), OxDb::kForRead) == Oxad::eOk) {
    sourceOwner->nameAt(source.objectId(), key);
    sourceOwner->close();
  }
  if (key.empty()) key = L"*U" + source.getDbHandle().toString();
  std::wstring unique = key;
  // Setting a taken key would erase the object there, so a free one is sought: with "A" and "A_2"
  // present the clone becomes "A_3". Entries of erased objects count as taken.
  for (int n = 2; m_entries.count(unique) != 0; ++n) unique = key + L"_" + std::to_wstring(n);
  OxDbObjectId id;
  return setAt(unique, clone, id);
}
