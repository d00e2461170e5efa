// OxDbUtil.cpp — appending to model space and to the named objects dictionary.
#include "ox/OxDbUtil.h"

#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDictionary.h"
#include "ox/OxDbEntity.h"
#include "ox/OxDbTransactionManager.h"

// Puts objects into a drawing's containers and hands back ids instead of open objects. Each
// function opens its container, adds or looks up the entry and closes the container again, unless
// an active transaction holds it. The two adding functions null the id first, so an early return
// leaves no stale id behind.
Oxad::ErrorStatus oxdbAppendToModelSpace(OxDbDatabase* db, OxDbEntity* entity, OxDbObjectId& id) {
  id.setNull();
  if (db == nullptr) return Oxad::eNoDatabase;
  OxDbBlockTableRecord* space = nullptr;
  Oxad::ErrorStatus opened = oxdbOpenObject(space, db->modelSpaceId(), OxDb::kForWrite);
  // Model space held open for write by an active transaction is reached through it (and
  // stays with the transaction).
  bool held = false;
  OxDbTransactionManager* transactions = db->transactionManager();
  if (opened == Oxad::eWasOpenForWrite && transactions != nullptr && transactions->numActiveTransactions() > 0) {
    OxDbObject* object = nullptr;
    opened = transactions->getObject(object, db->modelSpaceId(), OxDb::kForWrite);
    space = OxDbBlockTableRecord::cast(object);
    // A successful fetch of some other type casts to null, so it must become an error before space
    // is used.
    if (opened == Oxad::eOk && space == nullptr) opened = Oxad::eWrongObjectType;
    held = true;
  }
  if (opened != Oxad::eOk) return opened;
  const Oxad::ErrorStatus es = space->appendOxDbEntity(id, entity);
  if (!held) space->close();
  // On failure the entity is left open, still in the caller's hands.
  if (es == Oxad::eOk) entity->close();
  return es;
}

Oxad::ErrorStatus oxdbAddToNamedObjects(OxDbDatabase* db, const std::wstring& key, OxDbObject* obj, OxDbObjectId& id) {
  id.setNull();
  if (db == nullptr) return Oxad::eNoDatabase;
  OxDbDictionary* named = nullptr;
  if (const Oxad::ErrorStatus es = oxdbOpenObject(named, db->namedObjectsDictionaryId(), OxDb::kForWrite);
      es != Oxad::eOk)
    return es;
  // Asked before setAt, because adding the object can change the answer.
  const bool wasResident = obj != nullptr && obj->isDatabaseResident();
  const Oxad::ErrorStatus es = named->setAt(key, obj, id);
  named->close();
  if (es == Oxad::eOk && !wasResident) obj->close();
  return es;
}

OxDbObjectId oxdbDictionaryEntry(const OxDbObjectId& dictionaryId, const std::wstring& key, bool making,
                                 const std::function<OxDbObject*()>& make) {
  OxDbDictionary* dictionary = nullptr;
  OxDbObjectId id;
  if (oxdbOpenObject(dictionary, dictionaryId, OxDb::kForRead) != Oxad::eOk) return id;
  // The order matters: write access is requested only when the entry is missing and may be made,
  // so finding an existing entry needs read access alone.
  if (dictionary->getAt(key, id) != Oxad::eOk && making && dictionary->upgradeOpen() == Oxad::eOk) {
    OxDbObject* made = make();
    if (dictionary->setAt(key, made, id) == Oxad::eOk)
      made->close();
    else
      delete made;
  }
  dictionary->close();
  return id;
}
