// OxDbDatabase.cpp — objects by handle, default drawing, reactors, clones, insert and audit.
#include "ox/OxDbDatabase.h"

#include <algorithm>

#include "ox/OxDb3dPolyline.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbArc.h"
#include "ox/OxDbCircle.h"
#include "ox/OxDbEllipse.h"
#include "ox/OxDbLine.h"
#include "ox/OxDbSpline.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbBlockReference.h"
#include "ox/OxDbViewport.h"
#include "ox/OxDbBlockTable.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbBody.h"
#include "ox/OxDbDatabaseReactor.h"
#include "ox/OxDbDictionary.h"
#include "ox/OxDbDwgFile.h"
#include "ox/OxDbEntity.h"
#include "ox/OxDbHatch.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxDbIdMapping.h"
#include "ox/OxDbLayerTable.h"
#include "ox/OxDbLayerTableRecord.h"
#include "ox/OxDbLinetype.h"
#include "ox/OxDbMaterial.h"
#include "ox/OxDbObjectAccess.h"
#include "ox/OxDbPolyline.h"
#include "ox/OxDbProxyEntity.h"
#include "ox/OxDbProxyObject.h"
#include "ox/OxDbTransactionManager.h"
#include "ox/OxDbUtil.h"
#include "ox/OxHostHeap.h"
#include "ox/OxRxClass.h"
#include "ox/OxReactorList.h"
#include "ox/OxRxEvent.h"
#include "ox/OxRxEventReactor.h"

// Owns a drawing's objects through stubs, one per handle, which object ids point to. Adding an
// object gives it a stub, enters it in the class index, notes it for the transaction manager and
// then tells the reactors. Reading a file empties the drawing first, and destruction empties it
// last. Copying within a drawing, to another drawing or by insert follows one pattern: fill an id
// map, clone under an open owner, then translate the ids inside the clones.
OX_DEFINE_MEMBERS(OxDbDatabase, OxRxObject)

namespace {

// The host's own stored classes must be known before the first file is read.
void registerCoreClasses() {
  // The initialiser of a function-local static runs once, so later databases and file reads pass
  // straight through.
  static const bool done = [] {
    OxDbObject::desc();
    OxDbEntity::desc();
    OxDbDictionary::desc();
    OxDbBlockTable::desc();
    OxDbBlockTableRecord::desc();
    OxDbLayerTable::desc();
    OxDbLayerTableRecord::desc();
    OxDbMaterial::desc();
    OxDbLinetype::desc();
    OxDbBlockReference::desc();
    OxDbViewport::desc();
    OxDbProxyObject::desc();
    OxDbProxyEntity::desc();
    OxDb3dSolid::desc();
    OxDbBody::desc();
    OxDbLine::desc();
    OxDbArc::desc();
    OxDbCircle::desc();
    OxDbEllipse::desc();
    OxDbSpline::desc();
    OxDb3dPolyline::desc();
    OxDbPolyline::desc();
    OxDbHatch::desc();
    return true;
  }();
  (void)done;
}

template <class T>
T* objectAs(const OxDbObjectId& id) {
  // Goes through the stub without opening the object, so it works whatever the open state, and it
  // does not filter out erased objects.
  return id.isNull() ? nullptr : T::cast(id.stub()->object);
}

// Looks a record up in one of the root tables without the caller opening it.
OxDbObjectId recordIn(const OxDbObjectId& tableId, const wchar_t* name) {
  OxDbSymbolTable* table = nullptr;
  // A table that cannot be opened gives a null id, so callers cannot tell it from a missing
  // record.
  if (oxdbOpenObject(table, tableId, OxDb::kForRead) != Oxad::eOk) return OxDbObjectId();
  OxDbObjectId id;
  table->getAt(name, id);
  table->close();
  return id;
}

}  // namespace

OxDbDatabase::OxDbDatabase(bool buildDefault) : m_transactions(std::make_unique<OxDbTransactionManager>(this)) {
  registerCoreClasses();
  // Built before the event below, so listeners that ask for model space or layer "0" find them.
  if (buildDefault) buildDefaultDrawing();
  if (OxRxEvent* events = oxrxEvent()) events->fire([&](OxRxEventReactor* r) { r->databaseConstructed(this); });
}

OxDbDatabase::~OxDbDatabase() {
  // Listeners and reactors are told while the objects still exist; the reactor list is then
  // emptied before the objects go.
  if (OxRxEvent* events = oxrxEvent()) events->fire([&](OxRxEventReactor* r) { r->databaseToBeDestroyed(this); });
  oxForEachAttached(m_reactors, [&](OxDbDatabaseReactor* r) { r->goodbye(this); });
  m_reactors.clear();
  clear();
  // The host would otherwise keep a pointer to a destroyed database as its working one.
  if (oxdbHostApplicationServices()->workingDatabase() == this)
    oxdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

OxDbStub* OxDbDatabase::newStub() {
  // The bound is checked before the stub is made, and addOxDbObject turns the null into
  // eOutOfRange.
  if (m_nextHandle >= OxDbHandle::kLimit) return nullptr;
  OxDbStub* stub = m_stubs.add(m_nextHandle, this);
  ++m_nextHandle;
  return stub;
}

// Finds the stub of a handle, or makes an empty one when asked, so that a reference can be read
// before the object it names. A handle at or beyond the bound gets no new stub.
OxDbStub* OxDbDatabase::stubFor(OxDbHandle handle, bool create) {
  if (handle.isNull()) return nullptr;
  if (OxDbStub* found = m_stubs.find(handle.value())) return found;
  if (!create || handle.value() >= OxDbHandle::kLimit) return nullptr;
  OxDbStub* stub = m_stubs.add(handle.value(), this);
  // Handles are never given out twice, so the seed passes every handle a stub has (below
  // the bound, so it never wraps).
  if (handle.value() >= m_nextHandle) m_nextHandle = handle.value() + 1;
  return stub;
}

void OxDbDatabase::buildDefaultDrawing() {
  auto* blocks = new OxDbBlockTable;
  // A newly added object stays open for write, which is why each one here is closed by hand. The
  // table is closed after its records are in.
  addOxDbObject(m_blockTableId, blocks);
  for (const wchar_t* name : {OXDB_MODEL_SPACE, OXDB_PAPER_SPACE}) {
    auto* space = new OxDbBlockTableRecord;
    space->setName(name);
    blocks->add(space);
    space->close();
  }
  blocks->close();

  auto* layers = new OxDbLayerTable;
  addOxDbObject(m_layerTableId, layers);
  auto* zero = new OxDbLayerTableRecord;
  zero->setName(OXDB_LAYER_ZERO);
  layers->add(zero);
  zero->close();
  layers->close();

  auto* named = new OxDbDictionary;
  addOxDbObject(m_namedObjectsId, named);
  named->close();
}

OxDbObjectId OxDbDatabase::globalMaterialId(bool create) {
  // Nothing is made while a file is being read, since a new object could take a handle that the
  // file has yet to name.
  const bool making = create && !m_loading;
  const OxDbObjectId materials =
      oxdbDictionaryEntry(m_namedObjectsId, OxDbMaterial::kDictionaryKey, making, [] { return new OxDbDictionary; });
  const OxDbObjectId id = oxdbDictionaryEntry(materials, OxDbMaterial::kGlobalName, making, [] {
    auto* global = new OxDbMaterial;
    global->setName(OxDbMaterial::kGlobalName);
    return global;
  });
  // An entry of that name may hold an object of another class, and that counts as no material.
  return objectAs<OxDbMaterial>(id) != nullptr ? id : OxDbObjectId();
}

OxDbObjectId OxDbDatabase::currentMaterialId() {
  // The current material may have been erased since it was set, in which case the global one
  // stands in.
  if (m_currentMaterialId.isValid() && objectAs<OxDbMaterial>(m_currentMaterialId) != nullptr)
    return m_currentMaterialId;
  return globalMaterialId();
}

Oxad::ErrorStatus OxDbDatabase::setCurrentMaterialId(const OxDbObjectId& materialId) {
  if (materialId.isNull()) return Oxad::eNullObjectId;
  // The material must live in this drawing, be neither erased nor gone, and be of the material
  // class; a failure leaves the current one unchanged.
  if (materialId.database() != this || !materialId.isValid() || objectAs<OxDbMaterial>(materialId) == nullptr)
    return Oxad::eWrongObjectType;
  m_currentMaterialId = materialId;
  return Oxad::eOk;
}

void OxDbDatabase::clear() {
  // A separate first pass, so that each object says goodbye while the others still exist. Deletion
  // begins after the last has done so.
  m_stubs.forEach([](OxDbStub& stub) {
    if (stub.object != nullptr) stub.object->notifyGoodbye();
  });
  m_stubs.forEach([](OxDbStub& stub) {
    OxDbObject* obj = stub.object;
    if (obj == nullptr) return;
    // Both links are cut before the delete, so neither the stub nor the dying object can lead to
    // the other.
    stub.object = nullptr;
    obj->m_stub = nullptr;
    delete obj;
  });
  m_stubs.clear();
  m_classIndex.clear();
  m_lastIndexedClass = nullptr;
  // This points into the class index emptied above, so it has to be reset with it.
  m_lastIndexedStubs = nullptr;
  m_nextHandle = 1;
  m_blockTableId.setNull();
  m_layerTableId.setNull();
  m_namedObjectsId.setNull();
  m_currentMaterialId.setNull();
  // The old manager may have noted stubs that no longer exist, so it is replaced as a whole.
  m_transactions = std::make_unique<OxDbTransactionManager>(this);
  bumpSymbolNameGeneration();
  ++m_contentGeneration;
}

void OxDbDatabase::removeObject(OxDbStub* stub) {
  OxDbObject* obj = stub ? stub->object : nullptr;
  if (obj == nullptr) return;
  obj->notifyGoodbye();
  // The stub itself stays, so ids that point to it remain usable and find no object, and its
  // handle is not given out again. The class index drops its entry at the next query for that
  // class.
  stub->object = nullptr;
  obj->m_stub = nullptr;
  delete obj;
}

Oxad::ErrorStatus OxDbDatabase::addOxDbObject(OxDbObject* obj) {
  OxDbObjectId id;
  return addOxDbObject(id, obj);
}

// Until the stub is in hand the object is not touched, so after any failure it still belongs to
// the caller. Afterwards the database owns it and it is open for write, to be closed by the
// caller. A null owner is accepted, as the root tables need.
Oxad::ErrorStatus OxDbDatabase::addOxDbObject(OxDbObjectId& id, OxDbObject* obj, const OxDbObjectId& ownerId) {
  id.setNull();
  if (obj == nullptr) return Oxad::eInvalidInput;
  if (obj->m_stub != nullptr) return Oxad::eAlreadyInDb;
  if (!ownerId.isNull() && ownerId.database() != this) return Oxad::eWrongDatabase;
  // The object's entry comes from the host's heap; a refused entry leaves it the caller's.
  if (OxHostHeap::allocationRefused()) return Oxad::eOutOfMemory;
  OxDbStub* stub = newStub();
  if (stub == nullptr) return Oxad::eOutOfRange;  // no handle left below the bound
  stub->object = obj;
  obj->m_stub = stub;
  indexObject(stub);
  obj->m_ownerId = ownerId;
  obj->m_writeOpen = true;
  obj->m_modified = false;
  id = OxDbObjectId(stub);
  // The transaction manager learns of the object before the reactors do, so it is already on
  // record if one of them acts on it.
  m_transactions->noteCreated(stub);
  fireObjectAppended(obj);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbDatabase::getOxDbObjectId(OxDbObjectId& id, bool createIfNotFound, const OxDbHandle& handle) {
  id.setNull();
  if (handle.isNull()) return Oxad::eInvalidInput;
  // With createIfNotFound the id may lead to a stub that has no object yet, so success does not
  // mean that the object can be opened.
  OxDbStub* stub = stubFor(handle, createIfNotFound);
  if (stub == nullptr && createIfNotFound) return Oxad::eInvalidInput;  // a handle beyond the bound
  if (stub == nullptr) return Oxad::eKeyNotFound;
  id = OxDbObjectId(stub);
  return Oxad::eOk;
}

// These ids are looked up by name on each call, not stored, so they follow the tables as they
// stand.
OxDbObjectId OxDbDatabase::modelSpaceId() const { return recordIn(m_blockTableId, OXDB_MODEL_SPACE); }

OxDbObjectId OxDbDatabase::paperSpaceId() const { return recordIn(m_blockTableId, OXDB_PAPER_SPACE); }

OxDbObjectId OxDbDatabase::layerZeroId() const { return recordIn(m_layerTableId, OXDB_LAYER_ZERO); }

std::vector<OxDbObjectId> OxDbDatabase::objectIds(bool includeErased) const {
  std::vector<OxDbObjectId> out;
  out.reserve(m_stubs.size());
  // Stubs are made in the order of their handles but for references read before their
  // objects, so the list is nearly always in order already and is sorted only when not.
  m_stubs.forEach([&](OxDbStub& stub) {
    if (stub.object != nullptr && (includeErased || !stub.object->isErased())) out.emplace_back(&stub);
  });
  const auto byHandle = [](const OxDbObjectId& a, const OxDbObjectId& b) { return a.handle() < b.handle(); };
  if (!std::is_sorted(out.begin(), out.end(), byHandle)) std::sort(out.begin(), out.end(), byHandle);
  return out;
}

void OxDbDatabase::indexObject(OxDbStub* stub) {
  if (stub == nullptr || stub->object == nullptr) return;
  // Objects come in runs of one class (a file read, a network laid out): the last entry
  // is kept at hand. Entries of the index are never removed but with the whole index.
  const OxRxClass* cls = stub->object->isA();
  if (cls != m_lastIndexedClass || m_lastIndexedStubs == nullptr) {
    m_lastIndexedClass = cls;
    // The remembered pointer relies on the index keeping an entry's address when other classes are
    // added.
    m_lastIndexedStubs = &m_classIndex[cls];
  }
  m_lastIndexedStubs->push_back(stub);
}

void OxDbDatabase::appendObjectIdsOfClass(const OxRxClass* cls, std::vector<OxDbObjectId>& ids,
                                          bool includeErased) const {
  if (cls == nullptr) return;
  // The index is kept by exact class, so a query for OxDbCurve gathers the lists of lines, circles
  // and the other derived classes. The ids come out grouped by class and not sorted by handle as
  // in objectIds.
  for (auto& [entryClass, stubs] : m_classIndex) {
    if (entryClass == nullptr || !entryClass->isDerivedFrom(cls)) continue;
    // Entries of objects that are gone (or now of another class) are dropped here.
    const auto stale = [entry = entryClass](const OxDbStub* stub) {
      return stub->object == nullptr || stub->object->isA() != entry;
    };
    // Erased objects are not stale: they keep their entries so that they are found again once
    // un-erased.
    stubs.erase(std::remove_if(stubs.begin(), stubs.end(), stale), stubs.end());
    for (OxDbStub* stub : stubs)
      if (includeErased || !stub->object->isErased()) ids.emplace_back(stub);
  }
}

std::size_t OxDbDatabase::numObjects(bool includeErased) const {
  std::size_t n = 0;
  m_stubs.forEach([&](const OxDbStub& stub) {
    if (stub.object != nullptr && (includeErased || !stub.object->isErased())) ++n;
  });
  return n;
}

Oxad::ErrorStatus OxDbDatabase::saveAs(const std::filesystem::path& path) {
  const std::wstring wpath = path.wstring();
  OxRxEvent* events = oxrxEvent();
  if (events) events->fire([&](OxRxEventReactor* r) { r->beginSave(this, wpath); });
  // After a failed save the filename stays as it was and saveComplete is not sent, so a listener
  // must not count on it following beginSave.
  const Oxad::ErrorStatus es = OxDbDwgFile::save(*this, path);
  if (es != Oxad::eOk) return es;
  m_filename = path;
  if (events) events->fire([&](OxRxEventReactor* r) { r->saveComplete(this, wpath); });
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbDatabase::readVexFile(const std::filesystem::path& path) {
  registerCoreClasses();
  // The old content goes first because the handles in the file could clash with those in use.
  clear();
  m_loading = true;
  const Oxad::ErrorStatus es = OxDbDwgFile::read(*this, path);
  m_loading = false;
  if (es != Oxad::eOk) {
    // Whatever was read before the failure is dropped, which leaves an empty drawing without its
    // root tables.
    clear();
    return es;
  }
  m_filename = path;
  if (OxRxEvent* events = oxrxEvent())
    events->fire([&](OxRxEventReactor* r) { r->dwgFileOpened(this, path.wstring()); });
  return Oxad::eOk;
}

bool OxDbDatabase::disableUndoRecording(bool disable) {
  // The answer tells whether recording was on, the opposite sense of the argument, so a caller
  // restores the state by passing the negated answer.
  const bool was = m_undoRecording;
  m_undoRecording = !disable;
  return was;
}

void OxDbDatabase::addReactor(OxDbDatabaseReactor* reactor) { oxAttachOnce(m_reactors, reactor); }

void OxDbDatabase::removeReactor(OxDbDatabaseReactor* reactor) { oxDetach(m_reactors, reactor); }

void OxDbDatabase::fireObjectAppended(OxDbObject* obj) {
  oxForEachAttached(m_reactors, [&](OxDbDatabaseReactor* r) { r->objectAppended(this, obj); });
}

void OxDbDatabase::fireObjectModified(OxDbObject* obj) {
  oxForEachAttached(m_reactors, [&](OxDbDatabaseReactor* r) { r->objectModified(this, obj); });
}

void OxDbDatabase::fireObjectErased(OxDbObject* obj, bool erasing) {
  oxForEachAttached(m_reactors, [&](OxDbDatabaseReactor* r) { r->objectErased(this, obj, erasing); });
}

void OxDbDatabase::noteOpenedForWrite(OxDbObject* obj) { m_transactions->noteOpenedForWrite(obj); }

Oxad::ErrorStatus OxDbDatabase::deepCloneObjects(const std::vector<OxDbObjectId>& ids, const OxDbObjectId& ownerId,
                                                 OxDbIdMapping& map, bool deferXlation) {
  if (ownerId.database() != this) return ownerId.isNull() ? Oxad::eNullObjectId : Oxad::eWrongDatabase;
  map.setOrigDb(this);
  map.setDestDb(this);
  // The host's copy of objects within their drawing.
  map.setDeepCloneContext(OxDb::kDcCopy);
  return cloneObjects(ids, ownerId, map, false, deferXlation);
}

namespace {

// In another drawing the roots of the source stand for the target's roots, so
// references to them (and owners found through them) land on the target's.
void mapRoots(OxDbDatabase* from, OxDbDatabase* to, OxDbIdMapping& map) {
  const OxDbObjectId pairs[][2] = {
      {from->blockTableId(), to->blockTableId()},
      {from->layerTableId(), to->layerTableId()},
      {from->namedObjectsDictionaryId(), to->namedObjectsDictionaryId()},
      {from->modelSpaceId(), to->modelSpaceId()},
      {from->paperSpaceId(), to->paperSpaceId()},
  };
  // A root missing on either side gets no pair, so the map never leads from a root to a null id
  // here.
  for (const auto& p : pairs)
    if (!p[0].isNull() && !p[1].isNull()) map.assign(OxDbIdPair(p[0], p[1], false, false, true));
}

}  // namespace

Oxad::ErrorStatus OxDbDatabase::wblockCloneObjects(const std::vector<OxDbObjectId>& ids, const OxDbObjectId& ownerId,
                                                   OxDbIdMapping& map, OxDb::DuplicateRecordCloning drc,
                                                   bool deferXlation) {
  OxDbDatabase* dest = ownerId.database();
  if (dest == nullptr) return Oxad::eNullObjectId;
  map.setOrigDb(this);
  map.setDestDb(dest);
  map.setDeepCloneContext(OxDb::kDcWblock);
  map.setDuplicateRecordCloning(drc);
  // Within one drawing the roots already stand for themselves, so they need no pairs.
  if (dest != this) mapRoots(this, dest, map);
  return cloneObjects(ids, ownerId, map, true, deferXlation);
}

// The common path of both clone calls, which must have set the map's databases and context
// beforehand. With deferXlation the clones keep their source ids until the caller runs
// translatePendingClones on the map.
Oxad::ErrorStatus OxDbDatabase::cloneObjects(const std::vector<OxDbObjectId>& ids, const OxDbObjectId& ownerId,
                                             OxDbIdMapping& map, bool wblock, bool deferXlation) {
  OxDbObject* owner = nullptr;
  bool openedOwner = false;
  if (const Oxad::ErrorStatus es = oxdbOpenObject(owner, ownerId, OxDb::kForWrite); es == Oxad::eOk) {
    openedOwner = true;
  } else if (es == Oxad::eWasOpenForWrite) {
    // The caller already has the owner open for write, so it is reached through its stub and must
    // not be closed here; openedOwner stays false for that.
    owner = ownerId.stub()->object;
  } else {
    return es;
  }
  OxRxEvent* events = oxrxEvent();
  OxDbDatabase* dest = map.destDb();
  if (events) events->fire([&](OxRxEventReactor* r) { r->beginDeepClone(dest, map); });

  Oxad::ErrorStatus result = Oxad::eOk;
  for (const OxDbObjectId& id : ids) {
    // The first id that fails ends the loop, but the clones made before it stay in the target.
    if (id.database() != this) {
      result = Oxad::eWrongDatabase;
      break;
    }
    OxDbObject* source = nullptr;
    if (const Oxad::ErrorStatus es = oxdbOpenObject(source, id, OxDb::kForRead); es != Oxad::eOk) {
      result = es;
      break;
    }
    OxDbObject* clone = nullptr;
    const Oxad::ErrorStatus es =
        wblock ? source->wblockClone(owner, clone, map, true) : source->deepClone(owner, clone, map, true);
    // Closed before the result is looked at, so the source is not left open when cloning fails.
    source->close();
    if (es != Oxad::eOk) {
      result = es;
      break;
    }
  }
  // The owner is closed before translation, so it can be opened again while ids are being
  // replaced.
  if (openedOwner) owner->close();
  // The clones made so far are completed even after a failure, so none is left
  // holding ids of the source that were meant to be translated.
  if (!deferXlation) {
    Oxad::ErrorStatus xlate = Oxad::eOk;
    if (events) events->fire([&](OxRxEventReactor* r) { r->beginDeepCloneXlation(map, &xlate); });
    const Oxad::ErrorStatus es = map.translatePendingClones();
    // The earliest failure is the one reported: first that of the clone loop, then that of
    // translation, and last the status a reactor put in xlate.
    if (result == Oxad::eOk) result = es != Oxad::eOk ? es : xlate;
  }
  if (events) events->fire([&](OxRxEventReactor* r) { r->endDeepClone(map); });
  return result;
}

// Merges the source's named objects and model space entities into this drawing. Both go through
// one map that is translated once at the end, so an entity's reference to a named object is
// resolved whether that object was cloned or already here.
Oxad::ErrorStatus OxDbDatabase::insert(OxDbDatabase* source) {
  if (source == nullptr || source == this) return Oxad::eInvalidInput;
  OxDbIdMapping map;
  map.setOrigDb(source);
  map.setDestDb(this);
  map.setDeepCloneContext(OxDb::kDcInsert);
  mapRoots(source, this, map);
  OxRxEvent* events = oxrxEvent();
  if (events) events->fire([&](OxRxEventReactor* r) { r->beginInsert(this, source); });

  Oxad::ErrorStatus result = Oxad::eOk;
  auto cloneInto = [&](const OxDbObjectId& id, OxDbObject* owner) {
    OxDbObject* obj = nullptr;
    if (oxdbOpenObject(obj, id, OxDb::kForRead) != Oxad::eOk) return;
    OxDbObject* clone = nullptr;
    const Oxad::ErrorStatus es = obj->wblockClone(owner, clone, map, true);
    obj->close();
    // Unlike cloneObjects, a failure does not stop the insert: the first one is remembered and the
    // rest is still cloned. An object that answers eNotApplicable is passed over without counting
    // as a failure.
    if (es != Oxad::eOk && es != Oxad::eNotApplicable && result == Oxad::eOk) result = es;
  };

  std::vector<std::pair<std::wstring, OxDbObjectId>> named;
  if (auto* sourceNamed = objectAs<OxDbDictionary>(source->namedObjectsDictionaryId())) named = sourceNamed->entries();
  OxDbDictionary* here = nullptr;
  if (oxdbOpenObject(here, m_namedObjectsId, OxDb::kForWrite) == Oxad::eOk) {
    for (const auto& [key, id] : named) {
      OxDbObjectId existing;
      // A name already in use here wins: the source's object is not cloned, and its id is mapped
      // to the existing one so that inserted references land there.
      if (here->getAt(key, existing) == Oxad::eOk)
        map.assign(OxDbIdPair(id, existing, false, true, true));
      else
        cloneInto(id, here);
    }
    here->close();
  }

  std::vector<OxDbObjectId> entities;
  // Entities erased in the source are left out, as entityIds skips them by default. The list is a
  // copy, so cloning does not disturb the loop over it.
  if (auto* sourceSpace = objectAs<OxDbBlockTableRecord>(source->modelSpaceId())) entities = sourceSpace->entityIds();
  OxDbBlockTableRecord* space = nullptr;
  if (oxdbOpenObject(space, modelSpaceId(), OxDb::kForWrite) == Oxad::eOk) {
    for (const OxDbObjectId& id : entities) cloneInto(id, space);
    space->close();
  }

  if (events) events->fire([&](OxRxEventReactor* r) { r->otherInsert(this, map, source); });
  const Oxad::ErrorStatus es = map.translatePendingClones();
  if (result == Oxad::eOk) result = es;
  if (events) events->fire([&](OxRxEventReactor* r) { r->endInsert(this); });
  return result;
}

Oxad::ErrorStatus OxDbDatabase::audit(OxDbAuditInfo* info) {
  if (info == nullptr) return Oxad::eInvalidInput;
  for (OxDb::AuditPass pass : {OxDb::kAuditPass1, OxDb::kAuditPass2}) {
    info->setAuditPass(pass);
    // The list is taken anew for each pass, so objects that a repair adds during the first are
    // checked in the second, and adding them does not upset the running loop.
    for (const OxDbObjectId& id : objectIds()) {
      OxDbObject* obj = nullptr;
      // When fixing, an object that will not open for write is still audited read-only; one that
      // opens neither way is skipped.
      const bool forWrite = info->fixErrors() && oxdbOpenObject(obj, id, OxDb::kForWrite) == Oxad::eOk;
      if (!forWrite && oxdbOpenObject(obj, id, OxDb::kForRead) != Oxad::eOk) continue;
      obj->audit(info);
      obj->close();
    }
  }
  if (info->numErrors() == 0) return Oxad::eOk;
  // With 3 errors, 3 fixes answer eFixedAllErrors and 2 answer eLeftErrorsUnfixed.
  return info->numFixes() >= info->numErrors() ? Oxad::eFixedAllErrors : Oxad::eLeftErrorsUnfixed;
}
