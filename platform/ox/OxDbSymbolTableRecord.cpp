// OxDbSymbolTableRecord.cpp — record names and merging by name across drawings.
#include "ox/OxDbSymbolTableRecord.h"

#include "ox/OxDbDatabase.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbDxfFiler.h"
#include "ox/OxDbIdMapping.h"
#include "ox/OxDbSymbolTable.h"
#include "ox/OxRxClass.h"

// Keeps a record's name in step with its table: a change to the name or to the erased state bumps
// the database's symbol-name generation, which makes the table rebuild its index at the next
// lookup. Filing handles the base fields first and the name after them, in both directions.
// Cloning into another database asks the map first, then the target table by name, and goes on to
// the base class's clone when neither knows the record.
OX_DEFINE_MEMBERS(OxDbSymbolTableRecord, OxDbObject)

Oxad::ErrorStatus OxDbSymbolTableRecord::setName(const std::wstring& name) {
  if (name.empty()) return Oxad::eInvalidInput;
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  OxDbSymbolTable* table = nullptr;
  // When the owner does not open as a table for read, the clash test is skipped; the table's add
  // tests the name when the record enters it.
  if (oxdbOpenObject(table, ownerId(), OxDb::kForRead) == Oxad::eOk) {
    OxDbObjectId other;
    // A record that finds itself is no clash, so "Walls" can be renamed to "WALLS".
    const bool clash = table->getAt(name, other) == Oxad::eOk && other != objectId();
    table->close();
    if (clash) return Oxad::eDuplicateRecordName;
  }
  m_name = name;
  if (OxDbDatabase* db = database()) db->bumpSymbolNameGeneration();
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbSymbolTableRecord::subErase(bool) {
  // Erasing takes the name out of the index and restoring brings it back, so the bump is made in
  // both directions.
  if (OxDbDatabase* db = database()) db->bumpSymbolNameGeneration();
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbSymbolTableRecord::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = OxDbObject::dwgOutFields(filer); es != Oxad::eOk) return es;
  filer->writeString(m_name);
  return filer->filerStatus();
}

Oxad::ErrorStatus OxDbSymbolTableRecord::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = OxDbObject::dwgInFields(filer); es != Oxad::eOk) return es;
  filer->readString(&m_name);
  // Bumped before the filer's status is looked at, since a read that fails later may have changed
  // the name already.
  if (OxDbDatabase* db = database()) db->bumpSymbolNameGeneration();
  return filer->filerStatus();
}

Oxad::ErrorStatus OxDbSymbolTableRecord::dxfOutFields(OxDbDxfFiler* filer) const {
  if (const Oxad::ErrorStatus es = OxDbObject::dxfOutFields(filer); es != Oxad::eOk) return es;
  filer->writeSubclassMarker(L"OxDbSymbolTableRecord");
  filer->writeString(2, m_name);
  return filer->filerStatus();
}

Oxad::ErrorStatus OxDbSymbolTableRecord::dxfInFields(OxDbDxfFiler* filer) {
  if (const Oxad::ErrorStatus es = OxDbObject::dxfInFields(filer); es != Oxad::eOk) return es;
  if (!filer->atSubclassData(L"OxDbSymbolTableRecord")) return Oxad::eBadDxfSequence;
  filer->readString(2, &m_name);
  if (OxDbDatabase* db = database()) db->bumpSymbolNameGeneration();
  return filer->filerStatus();
}

Oxad::ErrorStatus OxDbSymbolTableRecord::wblockClone(OxDbObject* owner, OxDbObject*& clone, OxDbIdMapping& map,
                                                     bool isPrimary) const {
  clone = nullptr;
  OxDbIdPair done(objectId());
  if (map.compute(done) && !done.value().isNull()) {
    clone = done.value().stub()->object;
    return Oxad::eOk;
  }
  OxDbDatabase* dest = map.destDb();
  if (dest == nullptr) return Oxad::eNoDatabase;
  const OxDbObjectId tableId = tableIdIn(dest);
  OxDbSymbolTable* table = nullptr;
  if (oxdbOpenObject(table, tableId, OxDb::kForRead) == Oxad::eOk) {
    OxDbObjectId same;
    const bool found = table->getAt(m_name, same) == Oxad::eOk;
    table->close();
    if (found) {
      // Stored in the map so that a further call for this record ends at the first test above with
      // the same result.
      map.assign(OxDbIdPair(objectId(), same, false, isPrimary, true));
      clone = same.stub()->object;
      return Oxad::eOk;
    }
  }
  // A record the target does not have goes into the target's table unless its
  // owner is being cloned along with it.
  OxDbObject* into = owner;
  // A null owner, or one that is not itself a clone in this map, does not take the copy; the
  // target's own table does.
  if (into == nullptr || !map.isCloneValue(into->objectId())) {
    OxDbObject* destTable = nullptr;
    if (oxdbOpenObject(destTable, tableId, OxDb::kForRead) != Oxad::eOk) return Oxad::eInvalidOwnerObject;
    into = destTable;
    destTable->close();
  }
  return OxDbObject::wblockClone(into, clone, map, isPrimary);
}
