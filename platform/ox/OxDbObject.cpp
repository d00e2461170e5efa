// OxDbObject.cpp — open protocol, erase, reactors, base filing, audit and clone hooks.
#include "ox/OxDbObject.h"

#include "ox/OxDbHandOverSteps.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbCopyFiler.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDeepCloneFiler.h"
#include "ox/OxDbDictionary.h"
#include "ox/OxDbDxfFiler.h"
#include "ox/OxDbIdMapping.h"
#include "ox/OxDbObjectAccess.h"
#include "ox/OxDbObjectReactor.h"
#include "ox/OxDbReactorIdIndex.h"
#include "ox/OxDbWblockCloneFiler.h"
#include "ox/OxRxClass.h"
#include "ox/OxReactorList.h"
#include "win/WinGuid.h"

// Keeps a database object's open state, links and copies in step with the database that holds it.
// Access runs through the stub: oxdbOpenObject goes from id to stub to object and records an
// opening, assertWriteEnabled marks the first change, and closing the write opening tells the
// transient reactors, the persistent reactors and the database, in that order. Erasing and handing
// over need that write opening. Copies are made by filing: clone and cloneInto write the record to
// a filer, so dwgOutFields and dwgInFields must keep the same field order. An object without a
// stub is outside the open protocol and freely readable and writable.
OX_DEFINE_MEMBERS(OxDbObject, OxRxObject)

namespace {

// From this many persistent reactors on, an object keeps an index beside the list.
constexpr std::size_t kIndexedReactors = 16;

}  // namespace

OxDbObject::OxDbObject() = default;

OxDbObject::~OxDbObject() {
  // An object deleted by its database leaves the stub first; one deleted by
  // mistake while resident must not leave the stub pointing at freed memory.
  if (m_stub != nullptr && m_stub->object == this) m_stub->object = nullptr;
}

OxDbHandle OxDbObject::getDbHandle() const { return m_stub ? m_stub->handle : OxDbHandle(); }

OxDbDatabase* OxDbObject::database() const { return m_stub ? m_stub->database : nullptr; }

bool OxDbObject::isUndoing() const { return m_stub && m_stub->database->isUndoing(); }

// Checks write access but does not call assertWriteEnabled: a new owner alone neither moves the
// revision nor causes a `modified` notice.
Oxad::ErrorStatus OxDbObject::setOwnerId(const OxDbObjectId& owner) {
  if (!isWriteEnabled()) return Oxad::eNotOpenForWrite;
  m_ownerId = owner;
  return Oxad::eOk;
}

// A write or notify opening also gives read access, so a persistent reactor called with a notify
// opening on itself can read its own data.
bool OxDbObject::isReadEnabled() const {
  return m_stub == nullptr || m_readCount > 0 || m_writeOpen || m_notifyCount > 0;
}

bool OxDbObject::isWriteEnabled() const { return m_stub == nullptr || m_writeOpen; }

Oxad::ErrorStatus OxDbObject::assertReadEnabled() const {
  return isReadEnabled() ? Oxad::eOk : Oxad::eNotOpenForRead;
}

Oxad::ErrorStatus OxDbObject::assertWriteEnabled() {
  if (!isWriteEnabled()) return Oxad::eNotOpenForWrite;
  // m_modified is set before the notice goes out, so a reactor that calls back into
  // assertWriteEnabled does not start a second round. It also limits the revision to one step per
  // write opening: three setters in one opening move it from 4 to 5, not to 7.
  if (m_stub != nullptr && !m_modified) {
    m_modified = true;
    ++m_revision;
    if (m_stub->database != nullptr) m_stub->database->bumpChangeGeneration();
    notifyOpenedForModify();
  }
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbObject::assertNotifyEnabled() const {
  return (m_stub == nullptr || m_notifyCount > 0) ? Oxad::eOk : Oxad::eNotOpenForRead;
}

// Openings are not told apart, so a caller cannot choose which one ends. With one read and one
// write opening, the first close ends the read, the second ends the write and sends `modified`,
// and a third answers eNotOpenForRead.
Oxad::ErrorStatus OxDbObject::close() {
  if (m_stub == nullptr) return Oxad::eOk;
  if (m_notifyCount > 0) {
    --m_notifyCount;
    return Oxad::eOk;
  }
  if (m_readCount > 0) {
    --m_readCount;
    return Oxad::eOk;
  }
  if (!m_writeOpen) return Oxad::eNotOpenForRead;
  endWriteOpening(true);
  return Oxad::eOk;
}

void OxDbObject::endWriteOpening(bool notify) {
  // Both flags are cleared before the notice is sent, so a reactor told of the change may open the
  // object for write again and start a fresh opening.
  m_writeOpen = false;
  if (!m_modified) return;
  m_modified = false;
  if (notify) notifyModified();
}

Oxad::ErrorStatus OxDbObject::upgradeOpen() {
  if (m_stub == nullptr) return Oxad::eOk;
  if (m_writeOpen) return Oxad::eWasOpenForWrite;
  // Turns one read opening into the write opening; the openings of other readers stay counted.
  // With two readers, one remains beside the writer.
  if (m_readCount == 0) return Oxad::eNotOpenForRead;
  --m_readCount;
  m_writeOpen = true;
  m_modified = false;
  // Called before the caller can change anything, because the undo snapshot of a transaction has
  // to hold the state before the change.
  m_stub->database->noteOpenedForWrite(this);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbObject::downgradeOpen() {
  if (m_stub == nullptr) return Oxad::eOk;
  if (!m_writeOpen) return Oxad::eNotOpenForWrite;
  // `modified` goes out before the new read opening is counted, so reactors hear of the change
  // while the write opening is already over.
  endWriteOpening(true);
  ++m_readCount;
  return Oxad::eOk;
}

// `obj` stays null on every failure, and a refused opening leaves the counts as they were, so a
// caller closes only after eOk. Existing readers do not stop a write opening; only another writer
// does.
Oxad::ErrorStatus oxdbOpenObject(OxDbObject*& obj, const OxDbObjectId& id, OxDb::OpenMode mode, bool openErased) {
  obj = nullptr;
  if (id.isNull()) return Oxad::eNullObjectId;
  OxDbObject* found = id.stub()->object;
  if (found == nullptr) return Oxad::ePermanentlyErased;
  if (found->m_erased && !openErased) return Oxad::eWasErased;
  switch (mode) {
    case OxDb::kForRead:
      ++found->m_readCount;
      break;
    case OxDb::kForWrite:
      if (found->m_writeOpen) return Oxad::eWasOpenForWrite;
      found->m_writeOpen = true;
      found->m_modified = false;
      found->m_stub->database->noteOpenedForWrite(found);
      break;
    case OxDb::kForNotify:
      ++found->m_notifyCount;
      break;
    default:
      return Oxad::eInvalidInput;
  }
  obj = found;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbObject::erase(bool erasing) {
  if (m_stub == nullptr) return Oxad::eNotInDatabase;
  if (!m_writeOpen) return Oxad::eNotOpenForWrite;
  // Repeating an erase is an error, while unerasing an object that is not erased is a harmless
  // eOk. Neither reaches the reactors.
  if (erasing == m_erased) return erasing ? Oxad::eWasErased : Oxad::eOk;
  if (const Oxad::ErrorStatus es = subErase(erasing); es != Oxad::eOk) return es;
  // Marks the change before the flag flips, so reactors told of openedForModify still see the old
  // erased state.
  assertWriteEnabled();
  m_erased = erasing;
  if (!m_extDictId.isNull()) {
    OxDbObject* dict = nullptr;
    // Opened with openErased set because unerasing has to reach a dictionary that was erased along
    // with this object. A dictionary that cannot be opened is passed over and does not stop the
    // erase.
    if (oxdbOpenObject(dict, m_extDictId, OxDb::kForWrite, true) == Oxad::eOk) {
      dict->erase(erasing);
      dict->close();
    }
  }
  // Sent at once, not at the close; the `modified` notice for the same change follows when the
  // write opening ends.
  notifyErased(erasing);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbObject::handOverTo(OxDbObject* newObject) {
  if (newObject == nullptr || newObject == this) return Oxad::eInvalidInput;
  if (m_stub == nullptr) return Oxad::eNotInDatabase;
  if (newObject->m_stub != nullptr) return Oxad::eAlreadyInDb;
  if (!m_writeOpen) return Oxad::eNotOpenForWrite;
  // Readers that still hold this object would lose it; only a sole writer may hand over.
  if (m_readCount > 0 || m_notifyCount > 0) return Oxad::eWasOpenForWrite;
  // All refusals come before this point, so a failed call changes neither object. From here on the
  // identity moves piece by piece and there is no way back.
  newObject->m_stub = m_stub;
  newObject->m_ownerId = m_ownerId;
  newObject->m_extDictId = m_extDictId;
  newObject->m_persistentReactors = std::move(m_persistentReactors);
  newObject->m_reactorIndex = std::move(m_reactorIndex);
  newObject->m_reactors = std::move(m_reactors);
  newObject->m_erased = m_erased;
  // The new object goes on from this one's revision, so that no cache takes it for its
  // predecessor at the same id.
  newObject->m_revision = m_revision + 1;
  m_stub->database->bumpChangeGeneration();
  newObject->m_writeOpen = true;
  // Marked as modified from the start, so closing the new object sends `modified` although
  // assertWriteEnabled was never called on it.
  newObject->m_modified = true;
  // Ids name the stub, not the object, so ids held elsewhere lead to the new object from this
  // assignment on.
  m_stub->object = newObject;
  // What is kept by class goes stale when the same id now names an object of another class: the
  // database indexes the stub again, and the reactor indexes are told.
  if (newObject->isA() != isA()) {
    m_stub->database->indexObject(m_stub);
    OxDbReactorIdIndex::noteClassChange();
  }
  // Without its stub the old object's destructor leaves the stub alone, and the caller can delete
  // it without disturbing the new object.
  m_stub = nullptr;
  m_ownerId.setNull();
  m_extDictId.setNull();
  m_persistentReactors.clear();
  m_reactorIndex.reset();
  m_reactors.clear();
  m_writeOpen = false;
  m_modified = false;
  // Runs last, when the old object is already outside the database and the new one is in place.
  oxdbRunHandOverSteps(*this, *newObject);
  return Oxad::eObjectToBeDeleted;
}

Oxad::ErrorStatus OxDbObject::createExtensionDictionary() {
  if (m_stub == nullptr) return Oxad::eNotInDatabase;
  if (!m_writeOpen) return Oxad::eNotOpenForWrite;
  // An id whose object is gone counts as no dictionary and may be replaced. An erased dictionary
  // still has its object, so it answers eAlreadyInDb.
  if (!m_extDictId.isNull() && m_extDictId.stub()->object != nullptr) return Oxad::eAlreadyInDb;
  auto dict = std::make_unique<OxDbDictionary>();
  OxDbObjectId dictId;
  if (const Oxad::ErrorStatus es = m_stub->database->addOxDbObject(dictId, dict.get(), objectId()); es != Oxad::eOk)
    return es;
  // The database owns the dictionary only once it was added; until then the unique_ptr deletes it
  // on the early return. This object is marked as modified after that, so a failed add leaves it
  // untouched.
  OxDbDictionary* added = dict.release();
  assertWriteEnabled();
  m_extDictId = dictId;
  added->close();
  return Oxad::eOk;
}

namespace {

// Adding or removing a persistent reactor needs the object open for write (that opening
// keeps the undo state) and moves its revision and the drawing's change generation for
// the caches keyed on them, but is no change the object's reactors hear of: an object
// shared by many dependents would otherwise tell all of them of each one that comes or goes.
void noteReactorListChange(OxDbStub* stub, std::uint64_t& revision) {
  // An object outside a database keeps its revision.
  if (stub == nullptr) return;
  ++revision;
  if (stub->database != nullptr) stub->database->bumpChangeGeneration();
}

}  // namespace

// Const, with the list mutable, so that watching an object needs no write opening.
void OxDbObject::addReactor(OxDbObjectReactor* reactor) const { oxAttachOnce(m_reactors, reactor); }

void OxDbObject::removeReactor(OxDbObjectReactor* reactor) const { oxDetach(m_reactors, reactor); }

Oxad::ErrorStatus OxDbObject::addPersistentReactor(const OxDbObjectId& reactorId) {
  if (reactorId.isNull()) return Oxad::eNullObjectId;
  if (!isWriteEnabled()) return Oxad::eNotOpenForWrite;
  // A reactor already listed is a success without a change, which keeps the list free of repeats.
  // removePersistentReactor relies on this when it erases a single entry.
  if (hasPersistentReactor(reactorId)) return Oxad::eOk;
  noteReactorListChange(m_stub, m_revision);
  m_persistentReactors.push_back(reactorId);
  // The index is kept in step only if it exists. Adding the 16th reactor finds none, since the
  // lookup above saw 15 entries; the next lookup builds it from the full list.
  if (m_reactorIndex) m_reactorIndex->add(reactorId);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbObject::removePersistentReactor(const OxDbObjectId& reactorId) {
  if (!isWriteEnabled()) return Oxad::eNotOpenForWrite;
  if (!hasPersistentReactor(reactorId)) return Oxad::eKeyNotFound;
  noteReactorListChange(m_stub, m_revision);
  // The find cannot miss, since hasPersistentReactor has just answered true. Erasing keeps the
  // order of the others, which is also the order in which they are filed.
  m_persistentReactors.erase(std::find(m_persistentReactors.begin(), m_persistentReactors.end(), reactorId));
  if (m_reactorIndex) m_reactorIndex->remove(reactorId);
  return Oxad::eOk;
}

bool OxDbObject::hasPersistentReactor(const OxDbObjectId& reactorId) const {
  if (const OxDbReactorIdIndex* index = reactorIndex()) return index->contains(reactorId);
  return std::find(m_persistentReactors.begin(), m_persistentReactors.end(), reactorId) !=
         m_persistentReactors.end();
}

OxDbReactorIdIndex* OxDbObject::reactorIndex() const {
  // Falling below the limit drops the index: with 16 entries a lookup uses it, and after one
  // removal the next lookup resets it and walks the 15 left. A pointer returned earlier is
  // therefore invalid after such a call.
  if (m_persistentReactors.size() < kIndexedReactors) {
    m_reactorIndex.reset();
    return nullptr;
  }
  if (!m_reactorIndex) m_reactorIndex = std::make_unique<OxDbReactorIdIndex>(m_persistentReactors);
  return m_reactorIndex.get();
}

namespace {

// Calls `fn` on each persistent reactor object of `ids` that exists, is not erased and
// passes `takes`, opened for notify while it is told.
template <class Takes, class Fn>
void forEachPersistentReactor(const std::vector<OxDbObjectId>& ids, Takes takes, Fn fn) {
  if (ids.empty()) return;
  // Iterates over a copy because a reactor may add or remove persistent reactors while it is told,
  // which would invalidate iterators into the list. One removed during the round is still told if
  // it can be opened.
  const std::vector<OxDbObjectId> snapshot = ids;
  for (const OxDbObjectId& id : snapshot) {
    OxDbObject* reactor = nullptr;
    // Null ids, ids without an object and erased reactors fail to open here and are skipped, so a
    // dangling reactor does not stop the round.
    if (oxdbOpenObject(reactor, id, OxDb::kForNotify) != Oxad::eOk) continue;
    if (takes(*reactor)) fn(reactor);
    reactor->close();
  }
}

template <class Fn>
void forEachPersistentReactor(const std::vector<OxDbObjectId>& ids, Fn fn) {
  forEachPersistentReactor(ids, [](const OxDbObject&) { return true; }, fn);
}

}  // namespace

template <class Fn>
void OxDbObject::forEachNoticedReactor(Fn fn) const {
  OxDbReactorIdIndex* index = reactorIndex();
  // A long list is first narrowed by the index, so reactors that take no notices need not be
  // opened one by one. A short list is walked whole and filtered by the test below.
  const std::vector<OxDbObjectId>& ids = index ? index->noticed(m_persistentReactors) : m_persistentReactors;
  forEachPersistentReactor(ids, [](const OxDbObject& r) { return r.takesObjectNotices(); }, fn);
}

void OxDbObject::notifyOpenedForModify() {
  oxForEachAttached(m_reactors, [&](OxDbObjectReactor* r) { r->openedForModify(this); });
  forEachNoticedReactor([&](OxDbObject* r) { r->openedForModify(this); });
}

void OxDbObject::notifyModified() {
  oxForEachAttached(m_reactors, [&](OxDbObjectReactor* r) { r->modified(this); });
  forEachNoticedReactor([&](OxDbObject* r) { r->modified(this); });
  if (m_stub != nullptr) m_stub->database->fireObjectModified(this);
}

void OxDbObject::notifyErased(bool erasing) {
  oxForEachAttached(m_reactors, [&](OxDbObjectReactor* r) { r->erased(this, erasing); });
  forEachNoticedReactor([&](OxDbObject* r) { r->erased(this, erasing); });
  if (m_stub != nullptr) m_stub->database->fireObjectErased(this, erasing);
}

void OxDbObject::notifyCopied(const OxDbObject* clone) const {
  oxForEachAttached(m_reactors, [&](OxDbObjectReactor* r) { r->copied(this, clone); });
  forEachNoticedReactor([&](OxDbObject* r) { r->copied(this, clone); });
}

// Goes to the whole persistent list without asking takesObjectNotices: classes that answer false
// there depend on this path for their news.
void OxDbObject::notifyDependents(int changeKind, std::uint32_t description) const {
  forEachPersistentReactor(m_persistentReactors,
                           [&](OxDbObject* r) { r->handleRelatedObjectEx(this, changeKind, description); });
}

void OxDbObject::handleRelatedObject(const OxDbObject*, int, std::uint32_t, const void*) {}

void OxDbObject::handleRelatedObjectEx(const OxDbObject* related, int changeKind, std::uint32_t description) {
  handleRelatedObject(related, changeKind, description, nullptr);
}

// Tells transient reactors only, then forgets them, so none is called through this object again.
void OxDbObject::notifyGoodbye() {
  oxForEachAttached(m_reactors, [&](OxDbObjectReactor* r) { r->goodbye(this); });
  m_reactors.clear();
}

// The record is a reactor count, that many soft pointer ids, then the extension dictionary as a
// hard ownership id. Derived classes write after this, so a change here shifts what they read. The
// owner is not part of these fields.
Oxad::ErrorStatus OxDbObject::dwgOutFields(OxDbDwgFiler* filer) const {
  filer->writeUInt32(static_cast<std::uint32_t>(m_persistentReactors.size()));
  for (const OxDbObjectId& id : m_persistentReactors) filer->writeSoftPointerId(id);
  filer->writeHardOwnershipId(m_extDictId);
  return filer->filerStatus();
}

Oxad::ErrorStatus OxDbObject::dwgInFields(OxDbDwgFiler* filer) {
  m_persistentReactors.clear();
  // The index is made when first needed, once the reactors' objects are read too.
  m_reactorIndex.reset();
  std::uint32_t count = 0;
  filer->readUInt32(&count);
  // A long list is kept free of repeats through a set of the ids listed.
  std::unordered_set<const OxDbStub*> listed;
  // The count is not trusted for a reservation: each id read is checked by the filer.
  for (std::uint32_t i = 0; i < count && filer->filerStatus() == Oxad::eOk; ++i) {
    OxDbSoftPointerId id;
    filer->readSoftPointerId(&id);
    // Skipped ids, null or repeated, still use up the count; the list may end up shorter than the
    // number filed.
    if (id.isNull()) continue;
    if (m_persistentReactors.size() < kIndexedReactors) {
      if (std::find(m_persistentReactors.begin(), m_persistentReactors.end(), id) != m_persistentReactors.end())
        continue;
    } else {
      // The set is filled once, when the list has reached 16 entries: the 17th distinct id finds
      // it empty, loads the 16 held stubs and adds its own. Later ids cost one look-up each, not a
      // walk of the list.
      if (listed.empty())
        for (const OxDbObjectId& held : m_persistentReactors) listed.insert(held.stub());
      if (!listed.insert(id.stub()).second) continue;
    }
    m_persistentReactors.push_back(id);
  }
  m_reactorIndex.reset();
  OxDbHardOwnershipId dict;
  filer->readHardOwnershipId(&dict);
  m_extDictId = dict;
  return filer->filerStatus();
}

Oxad::ErrorStatus OxDbObject::dxfOutFields(OxDbDxfFiler* filer) const {
  filer->writeHandle(5, getDbHandle());
  filer->writeObjectId(330, m_ownerId);
  return filer->filerStatus();
}

Oxad::ErrorStatus OxDbObject::dxfInFields(OxDbDxfFiler* filer) {
  OxDbDxfItem item;
  // Handle and owner are optional: they name this object, they do not set it.
  for (int code : {5, 330}) {
    if (filer->atEOF()) break;
    if (filer->readItem(&item) != Oxad::eOk) break;
    // An item with another code goes back for the next reader. If the data starts with 330, the
    // pass for 5 reads it and pushes it back, and the pass for 330 then takes it.
    if (item.groupCode != code) filer->pushBackItem();
  }
  return filer->filerStatus();
}

Oxad::ErrorStatus OxDbObject::subGetClassID(WinGuid& classId) const {
  // The host's own id of a plain database object.
  static constexpr WinGuid kHostObjectClassId{0x6D3E4B1A, 0x52C8, 0x4F07, {0x9B, 0x21, 0x0E, 0x7A, 0x4C, 0x35, 0xD8, 0x16}};
  classId = kHostObjectClassId;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbObject::audit(OxDbAuditInfo* info) {
  if (info == nullptr) return Oxad::eInvalidInput;
  if (info->auditPass() != OxDb::kAuditPass1) return Oxad::eOk;
  // Collected before anything is changed, so an object with sound reactors is not marked as
  // modified by an audit.
  std::vector<OxDbObjectId> dangling;
  for (const OxDbObjectId& id : m_persistentReactors)
    if (!id.isValid()) dangling.push_back(id);
  if (dangling.empty()) return Oxad::eOk;
  info->errorsFound(static_cast<int>(dangling.size()));
  info->printError(this, L"persistent reactor", L"names no object",
                   info->fixErrors() ? L"removed" : L"left");
  // Repair needs write access; without it the errors stay counted as found and are not counted as
  // fixed.
  if (!info->fixErrors() || assertWriteEnabled() != Oxad::eOk) return Oxad::eOk;
  for (const OxDbObjectId& id : dangling)
    m_persistentReactors.erase(std::find(m_persistentReactors.begin(), m_persistentReactors.end(), id));
  // The list was edited directly, so an index made earlier no longer matches it; the next lookup
  // builds a new one if the list is still long.
  m_reactorIndex.reset();
  info->errorsFixed(static_cast<int>(dangling.size()));
  return Oxad::eOk;
}

OxRxObject* OxDbObject::clone() const {
  // Created through the runtime class, so a derived object gives a copy of its own class even when
  // cloned through a base pointer.
  OxRxObject* made = isA()->create();
  OxDbObject* copy = OxDbObject::cast(made);
  if (copy == nullptr) {
    delete made;
    return nullptr;
  }
  // Ids pass through unchanged: the copy names the same persistent reactors and extension
  // dictionary as this object, and those are not copied with it.
  OxDbCopyFiler filer;
  filer.setDatabase(database());
  filer.setObjectVersion(objectVersion());
  if (dwgOutFields(&filer) != Oxad::eOk) {
    delete copy;
    return nullptr;
  }
  // Goes back to the start of the buffer, so that the copy reads what was just written.
  filer.reset();
  if (copy->dwgInFields(&filer) != Oxad::eOk) {
    delete copy;
    return nullptr;
  }
  return copy;
}

Oxad::ErrorStatus OxDbObject::deepClone(OxDbObject* owner, OxDbObject*& clone, OxDbIdMapping& map,
                                        bool isPrimary) const {
  return cloneInto(owner, clone, map, isPrimary, false);
}

Oxad::ErrorStatus OxDbObject::wblockClone(OxDbObject* owner, OxDbObject*& clone, OxDbIdMapping& map,
                                          bool isPrimary) const {
  return cloneInto(owner, clone, map, isPrimary, true);
}

Oxad::ErrorStatus OxDbObject::addOwnedClone(OxDbObject*, const OxDbObject&, OxDbIdMapping&) {
  return Oxad::eInvalidOwnerObject;
}

namespace {

// Opens `obj` for write unless it is writable already; undone by the destructor.
class WriteScope {
public:
  // An object outside a database is already writable and is left as it is. A failed opening is not
  // reported here; the destructor then has nothing to close.
  explicit WriteScope(OxDbObject* obj) {
    if (obj == nullptr || obj->isWriteEnabled()) return;
    OxDbObject* opened = nullptr;
    if (oxdbOpenObject(opened, obj->objectId(), OxDb::kForWrite) == Oxad::eOk) m_opened = opened;
  }
  ~WriteScope() {
    if (m_opened) m_opened->close();
  }
  WriteScope(const WriteScope&) = delete;
  WriteScope& operator=(const WriteScope&) = delete;

private:
  OxDbObject* m_opened = nullptr;
};

// Looks the object up without opening it, so it also returns erased objects.
OxDbObject* objectOf(const OxDbObjectId& id) { return id.isNull() ? nullptr : id.stub()->object; }

}  // namespace

// First of two passes. This one creates the clones, places them in the target database and hands
// their written records to the map; their data is read in later, once ids can be translated.
Oxad::ErrorStatus OxDbObject::cloneInto(OxDbObject* owner, OxDbObject*& clone, OxDbIdMapping& map, bool isPrimary,
                                        bool wblock) const {
  clone = nullptr;
  if (m_stub == nullptr) return Oxad::eNotInDatabase;
  OxDbIdPair existing(objectId());
  // An object reached a second time gives the clone made the first time. With the pair recorded
  // before the descent below, this also ends cycles of references.
  if (map.compute(existing) && !existing.value().isNull()) {
    clone = objectOf(existing.value());
    return Oxad::eOk;
  }
  OxDbDatabase* dest = map.destDb();
  if (dest == nullptr) return Oxad::eNoDatabase;
  if (owner != nullptr && owner->database() != dest) return Oxad::eWrongDatabase;

  OxRxObject* made = isA()->create();
  OxDbObject* copy = OxDbObject::cast(made);
  if (copy == nullptr) {
    delete made;
    return Oxad::eNotApplicable;
  }
  std::unique_ptr<OxDbDeepCloneFiler> filer;
  if (wblock)
    filer = std::make_unique<OxDbWblockCloneFiler>();
  else
    filer = std::make_unique<OxDbDeepCloneFiler>();
  filer->setDatabase(database());
  filer->setObjectVersion(objectVersion());
  // Written before the copy enters the target database, so a filing failure only has to delete the
  // copy.
  if (const Oxad::ErrorStatus es = dwgOutFields(filer.get()); es != Oxad::eOk) {
    delete copy;
    return es;
  }

  // A clone whose owner is itself a clone is listed in that owner's copied data;
  // any other owner (the one asked for, or an object the target drawing already
  // has) takes the clone into its own data.
  const bool attach = owner != nullptr && !map.isCloneValue(owner->objectId());
  // Example: A, which owns B, is cloned into a space S. S is no clone, so it takes A's clone
  // through addOwnedClone. B is then cloned with A's clone as owner, which is a clone value, so it
  // is only added to the database under that owner's id.
  if (attach) {
    WriteScope ownerWrite(owner);
    if (const Oxad::ErrorStatus es = owner->addOwnedClone(copy, *this, map); es != Oxad::eOk) {
      // The owner may have added the copy before it failed; the database owns it then, and
      // deleting it here would destroy an object still in use.
      if (!copy->isDatabaseResident()) delete copy;
      return es;
    }
    // An owner that answers eOk without adding the copy is treated as a refusal, since the steps
    // below need the copy's id.
    if (!copy->isDatabaseResident()) {
      delete copy;
      return Oxad::eInvalidOwnerObject;
    }
  } else {
    OxDbObjectId added;
    const OxDbObjectId ownerId = owner ? owner->objectId() : OxDbObjectId();
    if (const Oxad::ErrorStatus es = dest->addOxDbObject(added, copy, ownerId); es != Oxad::eOk) {
      delete copy;
      return es;
    }
  }
  // Recorded before the children and pointer targets are visited, so that whatever leads back to
  // this object finds its clone.
  map.assign(OxDbIdPair(objectId(), copy->objectId(), true, isPrimary, true));
  // The id lists are copied out first because the filer moves into the map just below and is null
  // afterwards.
  const std::vector<OxDbObjectId> owned = filer->ownedIds();
  const std::vector<OxDbObjectId> hard = wblock ? filer->hardPointerIds() : std::vector<OxDbObjectId>();
  map.addPendingClone(objectId(), copy, std::move(filer));
  // The clone stays closed until the translation pass reads its data in.
  while (copy->m_writeOpen || copy->m_readCount > 0) copy->close();
  // The clone is in the target database by now, so a failure further down returns its status with
  // `clone` set.
  clone = copy;

  for (const OxDbObjectId& childId : owned) {
    OxDbObject* child = nullptr;
    // Owned objects that are erased or gone are left out without an error.
    if (oxdbOpenObject(child, childId, OxDb::kForRead) != Oxad::eOk) continue;
    OxDbObject* childClone = nullptr;
    const Oxad::ErrorStatus es = wblock ? child->wblockClone(copy, childClone, map, false)
                                        : child->deepClone(copy, childClone, map, false);
    // Closed before the status is checked, so a failed child clone leaves no read opening behind.
    child->close();
    if (es != Oxad::eOk) return es;
  }
  // Into another drawing the targets of hard pointers come along; each goes to
  // the clone of its owner, or to the target's counterpart of that owner.
  for (const OxDbObjectId& targetId : hard) {
    OxDbIdPair done(targetId);
    if (map.compute(done)) continue;
    OxDbObject* target = nullptr;
    if (oxdbOpenObject(target, targetId, OxDb::kForRead) != Oxad::eOk) continue;
    OxDbIdPair ownerPair(target->ownerId());
    OxDbObject* destOwner = nullptr;
    // A target whose owner has no counterpart in the map is skipped and the clone still succeeds.
    // Otherwise the recursive call brings the target's own children and hard pointers along as
    // well.
    if (map.compute(ownerPair)) destOwner = objectOf(ownerPair.value());
    Oxad::ErrorStatus es = Oxad::eOk;
    if (destOwner != nullptr) {
      OxDbObject* targetClone = nullptr;
      es = target->wblockClone(destOwner, targetClone, map, false);
    }
    target->close();
    if (es != Oxad::eOk) return es;
  }
  return Oxad::eOk;
}
