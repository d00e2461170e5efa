// OxDbTransactionManager.cpp — nesting, commit, and abort with undo.
#include "ox/OxDbTransactionManager.h"

#include "ox/OxDbDatabase.h"
#include "ox/OxDbObjectAccess.h"
#include "ox/OxDbTransaction.h"
#include "ox/OxDbUndoFiler.h"
#include "ox/OxDbUndoSuspension.h"
#include "ox/OxRxClass.h"

// Runs a stack of transactions in which a commit passes work down and an abort undoes the top
// level. noteOpenedForWrite stores an object's state before it is changed, and noteCreated lists
// new objects. Ending a nested transaction merges its records into the parent, while ending the
// outermost closes the openings. Aborting drops the openings, reads the snapshots back and then
// removes the created objects, with m_undoing set so that the restoring itself is not recorded.
OX_DEFINE_MEMBERS(OxDbTransactionManager, OxRxObject)

OxDbTransactionManager::OxDbTransactionManager(OxDbDatabase* db) : m_db(db) {}

OxDbTransactionManager::~OxDbTransactionManager() = default;

OxDbTransaction* OxDbTransactionManager::startTransaction() {
  m_stack.push_back(std::unique_ptr<OxDbTransaction>(new OxDbTransaction(this)));
  return m_stack.back().get();
}

Oxad::ErrorStatus OxDbTransactionManager::endTransaction() {
  if (m_stack.empty()) return Oxad::eNoActiveTransactions;
  std::unique_ptr<OxDbTransaction> top = std::move(m_stack.back());
  // Popped before the openings close, so code notified by a close finds this transaction no longer
  // active.
  m_stack.pop_back();
  if (!m_stack.empty()) {
    // A nested commit hands everything to the parent: its openings stay open, its
    // creations are undone by an abort of the parent, and the parent's older
    // snapshot of an object wins over this one.
    OxDbTransaction& parent = *m_stack.back();
    for (const OxDbTransaction::Opening& o : top->m_openings) parent.addOpening(o.stub, o.mode);
    for (OxDbTransaction::Snapshot& s : top->m_snapshots)
      if (!parent.hasSnapshot(s.stub)) parent.addSnapshot(std::move(s));
    for (OxDbStub* stub : top->m_created) {
      parent.m_created.push_back(stub);
      parent.m_createdIndex.insert(stub);
    }
    return Oxad::eOk;
  }
  // An object removed meanwhile has left its stub with a null object, and there is nothing to
  // close.
  for (const OxDbTransaction::Opening& o : top->m_openings)
    if (OxDbObject* obj = o.stub->object) OxDbObjectAccess::closeOpening(obj, o.mode);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbTransactionManager::abortTransaction() {
  if (m_stack.empty()) return Oxad::eNoActiveTransactions;
  std::unique_ptr<OxDbTransaction> top = std::move(m_stack.back());
  m_stack.pop_back();
  const bool wasUndoing = m_db->m_undoing;
  m_db->m_undoing = true;

  for (const OxDbTransaction::Opening& o : top->m_openings)
    if (OxDbObject* obj = o.stub->object) OxDbObjectAccess::dropOpening(obj, o.mode);

  for (auto it = top->m_snapshots.rbegin(); it != top->m_snapshots.rend(); ++it) {
    OxDbObject* obj = it->stub->object;
    if (obj == nullptr || top->m_createdIndex.count(it->stub) != 0) continue;
    const bool erasedChanges = obj->isErased() != it->erased;
    const bool began = OxDbObjectAccess::beginWrite(obj);
    OxDbObjectAccess::setOwner(obj, it->owner);
    it->filer->reset();
    obj->dwgInFields(it->filer.get());
    // A restored object has changed: what caches derived from it (or from the drawing)
    // must not be taken for current.
    ++obj->m_revision;
    m_db->bumpChangeGeneration();
    OxDbObjectAccess::setErased(obj, it->erased);
    if (erasedChanges) OxDbObjectAccess::notifyErased(obj, it->erased);
    if (began) OxDbObjectAccess::endWrite(obj, began, false);
    OxDbObjectAccess::notifyModified(obj);
  }
  // Removal follows the restoring, so a symbol table with a snapshot has already read back its
  // list without the new records. It runs newest first, so an object goes before those created
  // earlier.
  for (auto it = top->m_created.rbegin(); it != top->m_created.rend(); ++it) m_db->removeObject(*it);

  // Erased flags set back and records removed change what a name finds, so an index built by
  // notified code during the loops must not pass as current.
  m_db->bumpSymbolNameGeneration();
  m_db->m_undoing = wasUndoing;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbTransactionManager::getObject(OxDbObject*& obj, const OxDbObjectId& id, OxDb::OpenMode mode,
                                                    bool openErased) {
  obj = nullptr;
  if (m_stack.empty()) return Oxad::eNoActiveTransactions;
  if (id.isNull()) return Oxad::eNullObjectId;
  if (id.database() != m_db) return Oxad::eWrongDatabase;
  OxDbStub* stub = id.stub();
  // Outer levels are searched too, so an object open there is not opened a second time; an upgrade
  // is noted in the level that holds the opening.
  for (const auto& t : m_stack) {
    OxDbTransaction::Opening* opening = t->findOpening(stub);
    if (opening == nullptr) continue;
    OxDbObject* found = stub->object;
    if (found == nullptr) return Oxad::ePermanentlyErased;
    if (found->isErased() && !openErased) return Oxad::eWasErased;
    if (mode == OxDb::kForWrite && opening->mode != OxDb::kForWrite) {
      if (opening->mode == OxDb::kForNotify) return Oxad::eNotOpenForWrite;
      if (const Oxad::ErrorStatus es = found->upgradeOpen(); es != Oxad::eOk) return es;
      // Changed after the upgrade succeeded, so that the close at the end matches how the object
      // is really open.
      opening->mode = OxDb::kForWrite;
    } else if (mode == OxDb::kForWrite) {
      // Written again under a newer transaction: that one needs its own snapshot.
      noteOpenedForWrite(found);
    }
    obj = found;
    return Oxad::eOk;
  }
  OxDbObject* opened = nullptr;
  if (const Oxad::ErrorStatus es = oxdbOpenObject(opened, id, mode, openErased); es != Oxad::eOk) return es;
  // Recorded after a successful open, so a failed one leaves nothing to close.
  m_stack.back()->addOpening(stub, mode);
  obj = opened;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbTransactionManager::addNewlyCreatedDBRObject(OxDbObject* obj) {
  if (m_stack.empty()) return Oxad::eNoActiveTransactions;
  if (obj == nullptr || !obj->isDatabaseResident()) return Oxad::eNotInDatabase;
  if (obj->database() != m_db) return Oxad::eWrongDatabase;
  if (!obj->isWriteEnabled()) return Oxad::eNotOpenForWrite;
  OxDbStub* stub = obj->objectId().stub();
  // A second opening for the same stub would close the object twice at the end.
  for (const auto& t : m_stack)
    if (t->findOpening(stub) != nullptr) return Oxad::eOk;
  m_stack.back()->addOpening(stub, OxDb::kForWrite);
  return Oxad::eOk;
}

bool OxDbTransactionManager::createdInActiveTransaction(OxDbStub* stub) const {
  for (const auto& t : m_stack)
    if (t->m_createdIndex.count(stub) != 0) return true;
  return false;
}

void OxDbTransactionManager::noteOpenedForWrite(OxDbObject* obj) {
  if (m_stack.empty() || !m_db->undoRecording() || m_db->isUndoing() || oxdbIsUndoRecordingSuspended(*obj)) return;
  OxDbStub* stub = obj->objectId().stub();
  // The first snapshot in a transaction has to stand. If an object holds 1 at its first write
  // opening and 2 at the next, a snapshot taken at the second would bring an abort back to 2
  // instead of 1.
  if (m_stack.back()->hasSnapshot(stub) || createdInActiveTransaction(stub)) return;
  takeSnapshot(obj);
}

void OxDbTransactionManager::takeSnapshot(OxDbObject* obj) {
  auto filer = std::make_unique<OxDbUndoFiler>();
  filer->setDatabase(m_db);
  filer->setObjectVersion(obj->objectVersion());
  // Aborting feeds this data to dwgInFields, so state that a class leaves out of its dwg fields is
  // not restored by it; owner and erased flag are kept beside the filer.
  obj->dwgOutFields(filer.get());
  m_stack.back()->addSnapshot(
      OxDbTransaction::Snapshot{obj->objectId().stub(), std::move(filer), obj->ownerId(), obj->isErased()});
}

void OxDbTransactionManager::noteCreated(OxDbStub* stub) {
  if (m_stack.empty()) return;
  // The list keeps the order that abort walks backwards and the set answers lookups, so both have
  // to be filled together.
  m_stack.back()->m_created.push_back(stub);
  m_stack.back()->m_createdIndex.insert(stub);
}
