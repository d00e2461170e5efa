// OxDbSymbolTable.cpp — records by name without case, filing, clone merging.
#include "ox/OxDbSymbolTable.h"

#include "ox/OxDbDatabase.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbDxfFiler.h"
#include "ox/OxDbOwnedIdList.h"
#include "ox/OxDbSymbolTableRecord.h"
#include "ox/OxRxClass.h"
#include "win/WinText.h"

// Finds records by name through a hash index keyed by the case-folded name, while m_records keeps
// the ids in the order they were added and is what gets filed. The index is a cache: a name lookup
// first calls refreshIndex, which compares the generation stored with the index against the
// database's. Code that changes m_records or a record's name has to bump that generation, or
// lookups answer from old names.
OX_DEFINE_MEMBERS(OxDbSymbolTable, OxDbObject)

void OxDbSymbolTable::refreshIndex() const {
  const OxDbDatabase* db = database();
  // Without a database there is no generation to compare, so a value that differs from the stored
  // one is made up and the index is rebuilt at each lookup.
  const std::uint64_t generation = db ? db->symbolNameGeneration() : m_indexGeneration + 1;
  if (db != nullptr && generation == m_indexGeneration) return;
  m_index.clear();
  for (const OxDbObjectId& id : m_records) {
    if (!id.isValid()) continue;
    const auto* record = OxDbSymbolTableRecord::cast(id.stub()->object);
    // emplace keeps the first entry of a key, so if two records read in share a name, the one
    // earlier in the list is found.
    if (record != nullptr) m_index.emplace(winNoCaseKey(record->getName()), id);
  }
  m_indexGeneration = generation;
}

Oxad::ErrorStatus OxDbSymbolTable::add(OxDbSymbolTableRecord* record) {
  OxDbObjectId id;
  return add(id, record);
}

Oxad::ErrorStatus OxDbSymbolTable::add(OxDbObjectId& id, OxDbSymbolTableRecord* record) {
  id.setNull();
  // These checks run before the database takes the record, so a refusal by them leaves the table
  // and the database unchanged and id null.
  if (record == nullptr || record->getName().empty()) return Oxad::eInvalidInput;
  if (!record->isKindOf(recordClass())) return Oxad::eWrongObjectType;
  if (record->isDatabaseResident()) return Oxad::eAlreadyInDb;
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  if (has(record->getName())) return Oxad::eDuplicateRecordName;
  OxDbDatabase* db = database();
  if (db == nullptr) return Oxad::eNotInDatabase;
  if (const Oxad::ErrorStatus es = db->addOxDbObject(id, record, objectId()); es != Oxad::eOk) return es;
  m_records.push_back(id);
  // The name test above left the index current; adding the one new name keeps it so,
  // where a rebuild on every add would make filling a table quadratic.
  const bool indexWasCurrent = m_indexGeneration == db->symbolNameGeneration();
  // With index and database both at 7, the bump moves the database to 8, the name goes in and the
  // index is stamped 8. Had addOxDbObject already moved the database on, the stamp would stay at 7
  // and the next lookup would rebuild.
  db->bumpSymbolNameGeneration();
  if (indexWasCurrent) {
    m_index.emplace(winNoCaseKey(record->getName()), id);
    m_indexGeneration = db->symbolNameGeneration();
  }
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbSymbolTable::getAt(const std::wstring& name, OxDbObjectId& id, bool getErased) const {
  id.setNull();
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  refreshIndex();
  if (const auto it = m_index.find(winNoCaseKey(name)); it != m_index.end()) {
    id = it->second;
    return Oxad::eOk;
  }
  if (!getErased) return Oxad::eKeyNotFound;
  // The index holds no erased records, so they are searched one by one. A live record of the name
  // has already won by now, and among erased ones the earliest added is taken.
  for (const OxDbObjectId& rid : m_records) {
    const auto* record = rid.isErased() ? OxDbSymbolTableRecord::cast(rid.stub()->object) : nullptr;
    if (record != nullptr && winEqualNoCase(record->getName(), name)) {
      id = rid;
      return Oxad::eOk;
    }
  }
  return Oxad::eKeyNotFound;
}

bool OxDbSymbolTable::has(const std::wstring& name) const {
  OxDbObjectId id;
  return getAt(name, id) == Oxad::eOk;
}

bool OxDbSymbolTable::has(const OxDbObjectId& id) const {
  if (!id.isValid()) return false;
  for (const OxDbObjectId& rid : m_records)
    if (rid == id) return true;
  return false;
}

std::vector<OxDbObjectId> OxDbSymbolTable::recordIds(bool includeErased) const {
  std::vector<OxDbObjectId> out;
  for (const OxDbObjectId& id : m_records)
    if (id.isValid() || (includeErased && id.isErased())) out.push_back(id);
  return out;
}

Oxad::ErrorStatus OxDbSymbolTable::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = OxDbObject::dwgOutFields(filer); es != Oxad::eOk) return es;
  return oxdbWriteOwnedIds(filer, m_records);
}

Oxad::ErrorStatus OxDbSymbolTable::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = OxDbObject::dwgInFields(filer); es != Oxad::eOk) return es;
  oxdbReadOwnedIds(filer, m_records);
  // Aborting a transaction restores the table through this method too, so the bump also
  // invalidates index entries for names added since the snapshot.
  if (OxDbDatabase* db = database()) db->bumpSymbolNameGeneration();
  return filer->filerStatus();
}

Oxad::ErrorStatus OxDbSymbolTable::dxfOutFields(OxDbDxfFiler* filer) const {
  if (const Oxad::ErrorStatus es = OxDbObject::dxfOutFields(filer); es != Oxad::eOk) return es;
  filer->writeSubclassMarker(L"OxDbSymbolTable");
  filer->writeInt32(70, static_cast<std::int32_t>(recordIds().size()));
  return filer->filerStatus();
}

Oxad::ErrorStatus OxDbSymbolTable::addOwnedClone(OxDbObject* clone, const OxDbObject& source, OxDbIdMapping&) {
  auto* record = OxDbSymbolTableRecord::cast(clone);
  if (record == nullptr) return Oxad::eWrongObjectType;
  // The clone's data is read in only by the translation pass; the table files it under
  // its source's name now.
  if (const auto* from = OxDbSymbolTableRecord::cast(&source); from != nullptr && record->getName().empty())
    if (const Oxad::ErrorStatus es = record->setName(from->getName()); es != Oxad::eOk) return es;
  OxDbObjectId id;
  // add refuses a record without a name, hence the naming above; a name already taken comes back
  // to the caller as eDuplicateRecordName.
  return add(id, record);
}
