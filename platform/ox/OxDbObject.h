// OxDbObject.h — the database object: open state, erase, ownership, reactors, filing and clone hooks.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "ox/OxDb.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxDbObjectStorage.h"
#include "ox/OxRxObject.h"
#include "ox/OxadErrorStatus.h"

class OxDbAuditInfo;
class OxDbDatabase;
class OxDbDwgFiler;
class OxDbDxfFiler;
class OxDbIdMapping;
class OxDbObjectReactor;
class OxDbReactorIdIndex;
struct WinGuid;

// Every persistent object. A new object belongs to its creator and is always
// writable; once added to a database (addOxDbObject, a dictionary, a block) the
// database owns it and it is reached by id through the open functions.
//
// Open state: any number of read and notify openings, at most one write opening
// (a second one answers eWasOpenForWrite); readers may open an object that is open
// for write. close() ends one opening: a notify one first, then a read one, the
// write one last, so the write ends when its object is otherwise closed. Closing the
// write opening after assertWriteEnabled sends `modified` to the transient and
// persistent reactors and the database reactors, once.
//
// Filing: dwgOutFields writes this class's fields after its parent's; dwgInFields
// sets every field from the filer (it also restores undo snapshots, so it must
// replace, not add). filer->objectVersion() is the version being written or the
// version found in the record; objectVersion() is what this object writes at.
class OxDbObject : public OxRxObject, public OxDbObjectStorage::Stored {
  OX_DECLARE_MEMBERS(OxDbObject)
public:
  OxDbObject();
  ~OxDbObject() override;
  OxDbObject(const OxDbObject&) = delete;
  OxDbObject& operator=(const OxDbObject&) = delete;

  // Identity.
  OxDbObjectId objectId() const { return OxDbObjectId(m_stub); }
  OxDbHandle getDbHandle() const;
  OxDbDatabase* database() const;
  bool isDatabaseResident() const { return m_stub != nullptr; }
  OxDbObjectId ownerId() const { return m_ownerId; }
  // The owner records the child in its own data (dictionary entry, block entity list).
  Oxad::ErrorStatus setOwnerId(const OxDbObjectId& owner);

  // Open state.
  bool isReadEnabled() const;
  bool isWriteEnabled() const;
  bool isNotifyEnabled() const { return m_notifyCount > 0; }
  bool isModified() const { return m_modified; }
  // Counts the write openings that changed the object (not filed): caches of what is
  // derived from an object compare it.
  std::uint64_t revision() const { return m_revision; }
  bool isErased() const { return m_erased; }
  // True while the object's database restores undo state (reactors skip work then).
  bool isUndoing() const;
  Oxad::ErrorStatus assertReadEnabled() const;
  // Checks that the object may be changed and marks it modified: the first call in
  // a write opening sends `openedForModify`; the close then sends `modified`.
  Oxad::ErrorStatus assertWriteEnabled();
  Oxad::ErrorStatus assertNotifyEnabled() const;
  Oxad::ErrorStatus close();
  // Open for read → for write (eOk), or eWasOpenForWrite when a write opening exists.
  Oxad::ErrorStatus upgradeOpen();
  // Open for write → for read; the write opening ends as in close().
  Oxad::ErrorStatus downgradeOpen();

  // Erase and unerase (erase(false)). Needs a write opening; erasing tells the
  // reactors and erases what the object owns through subErase.
  Oxad::ErrorStatus erase(bool erasing = true);

  // Gives this object's identity (id, handle, owner, extension dictionary,
  // persistent and transient reactors) to `newObject`, which must be new (not in a
  // database); it takes this object's place, open for write. This object must be
  // open for write; afterwards it is outside the database and the answer is
  // eObjectToBeDeleted: the caller deletes it. Not undone by a transaction abort.
  Oxad::ErrorStatus handOverTo(OxDbObject* newObject);

  // Extension dictionary: a dictionary this object owns for other applications' data.
  OxDbObjectId extensionDictionary() const { return m_extDictId; }
  Oxad::ErrorStatus createExtensionDictionary();

  // Transient reactors (not filed; the caller keeps them alive while attached).
  void addReactor(OxDbObjectReactor* reactor) const;
  void removeReactor(OxDbObjectReactor* reactor) const;
  // The transient reactors attached now, in the order they were added.
  const std::vector<OxDbObjectReactor*>& reactors() const { return m_reactors; }
  // Persistent reactors: database objects, filed with this object. Adding, finding and
  // notifying cost the same however many there are; removing one walks the list.
  Oxad::ErrorStatus addPersistentReactor(const OxDbObjectId& reactorId);
  Oxad::ErrorStatus removePersistentReactor(const OxDbObjectId& reactorId);
  bool hasPersistentReactor(const OxDbObjectId& reactorId) const;
  const std::vector<OxDbObjectId>& getPersistentReactors() const { return m_persistentReactors; }

  // Filing.
  virtual std::int16_t objectVersion() const { return 0; }
  virtual Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer);
  virtual Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const;
  virtual Oxad::ErrorStatus dxfInFields(OxDbDxfFiler* filer);
  virtual Oxad::ErrorStatus dxfOutFields(OxDbDxfFiler* filer) const;
  // Objects of unknown classes answer true (OxDbProxyObject, OxDbProxyEntity).
  virtual bool isProxy() const { return false; }
  // The COM class id under which the host offers the object to automation and quick
  // selection. The host's default, for classes that name none of their own: its class id
  // of a plain database object, eOk.
  virtual Oxad::ErrorStatus subGetClassID(WinGuid& classId) const;

  // Audit: report (and with fixErrors, repair) what is wrong with this object.
  virtual Oxad::ErrorStatus audit(OxDbAuditInfo* info);

  // Clone hooks. The default copies the record through the clone filer, adds the
  // copy to the target database (a primary clone into `owner` through
  // addOwnedClone, others owned by their owner's clone), records the pair, then
  // clones the objects this one owns (and for wblock its hard-pointer targets).
  virtual Oxad::ErrorStatus deepClone(OxDbObject* owner, OxDbObject*& clone, OxDbIdMapping& map,
                                      bool isPrimary = true) const;
  virtual Oxad::ErrorStatus wblockClone(OxDbObject* owner, OxDbObject*& clone, OxDbIdMapping& map,
                                        bool isPrimary = true) const;
  // Owners override this to take a primary clone into their own data; `source` is
  // the object it was copied from. The default refuses (eInvalidOwnerObject).
  virtual Oxad::ErrorStatus addOwnedClone(OxDbObject* clone, const OxDbObject& source, OxDbIdMapping& map);
  // An in-memory copy through the copy filer: same class, not in a database.
  OxRxObject* clone() const override;

  // Related-object notification. The objects that depend on this one are its persistent
  // reactors: notifyDependents tells each of them (opened for notify, erased ones left
  // out) through handleRelatedObjectEx what happened to this object: a change kind and a
  // description of the change, both in the terms of this object's class (a land surface
  // reports 1 changed and 2 erased, with bit 4 for a change of its name only). The
  // default handlers ignore what they are told; handleRelatedObjectEx hands it on to
  // handleRelatedObject with no further data.
  void notifyDependents(int changeKind, std::uint32_t description) const;
  virtual void handleRelatedObject(const OxDbObject* related, int changeKind, std::uint32_t description,
                                   const void* data);
  virtual void handleRelatedObjectEx(const OxDbObject* related, int changeKind, std::uint32_t description);

  // Notifications received as a persistent reactor of `obj`.
  //
  // takesObjectNotices: whether this object, as another object's persistent reactor, is
  // told of that object's opening for write, changes, erasure and copying (the five
  // handlers below but goodbye). True by default; a class whose objects hear of what they
  // depend on only through related-object notices (notifyDependents) answers false, so
  // that opening and closing an object with thousands of such dependents reaches none of
  // them. A class answers the same for all its objects, for their whole life.
  virtual bool takesObjectNotices() const { return true; }
  virtual void openedForModify(const OxDbObject* obj) {}
  virtual void modified(const OxDbObject* obj) {}
  virtual void erased(const OxDbObject* obj, bool erasing) {}
  virtual void copied(const OxDbObject* obj, const OxDbObject* newObj) {}
  virtual void goodbye(const OxDbObject* obj) {}

protected:
  // Runs before the erased flag changes; a non-zero status stops the erase.
  virtual Oxad::ErrorStatus subErase(bool erasing) { return Oxad::eOk; }

private:
  friend class OxDbDatabase;
  friend class OxDbDwgFile;
  friend class OxDbIdMapping;
  friend class OxDbTransactionManager;
  friend class OxDbObjectAccess;
  friend Oxad::ErrorStatus oxdbOpenObject(OxDbObject*& obj, const OxDbObjectId& id, OxDb::OpenMode mode,
                                          bool openErased);

  Oxad::ErrorStatus cloneInto(OxDbObject* owner, OxDbObject*& clone, OxDbIdMapping& map, bool isPrimary,
                              bool wblock) const;
  void endWriteOpening(bool notify);
  void notifyModified();
  void notifyErased(bool erasing);
  void notifyOpenedForModify();
  void notifyCopied(const OxDbObject* clone) const;
  void notifyGoodbye();
  // The index of a long persistent reactor list, made when first asked for; null for a
  // short list (walking it is cheaper).
  OxDbReactorIdIndex* reactorIndex() const;
  // Calls `fn` on each persistent reactor that takes object notices, opened for notify.
  template <class Fn>
  void forEachNoticedReactor(Fn fn) const;

  OxDbStub* m_stub = nullptr;
  OxDbObjectId m_ownerId;
  OxDbObjectId m_extDictId;
  std::vector<OxDbObjectId> m_persistentReactors;
  mutable std::vector<OxDbObjectReactor*> m_reactors;
  // Beside m_persistentReactors when it is long; dropped whenever the list is replaced.
  mutable std::unique_ptr<OxDbReactorIdIndex> m_reactorIndex;
  std::uint32_t m_readCount = 0;
  std::uint32_t m_notifyCount = 0;
  bool m_writeOpen = false;
  bool m_modified = false;
  bool m_erased = false;
  std::uint64_t m_revision = 0;
};

// Opens the object of `id`: eNullObjectId for the null id, ePermanentlyErased when
// the id has no object, eWasErased for an erased one unless openErased, and
// eWasOpenForWrite for a second write opening. Inside a transaction the first
// write opening takes the object's undo snapshot. Close with obj->close().
Oxad::ErrorStatus oxdbOpenObject(OxDbObject*& obj, const OxDbObjectId& id, OxDb::OpenMode mode,
                                 bool openErased = false);

// Typed open: an object of another class is not opened and answers
// eNotThatKindOfClass, or eWasProxy when it is kept as a proxy.
template <class T>
Oxad::ErrorStatus oxdbOpenObject(T*& obj, const OxDbObjectId& id, OxDb::OpenMode mode, bool openErased = false) {
  obj = nullptr;
  OxDbObject* any = nullptr;
  if (const Oxad::ErrorStatus es = oxdbOpenObject(any, id, mode, openErased); es != Oxad::eOk) return es;
  if (T* typed = T::cast(any)) {
    obj = typed;
    return Oxad::eOk;
  }
  const bool proxy = any->isProxy();
  any->close();
  return proxy ? Oxad::eWasProxy : Oxad::eNotThatKindOfClass;
}
