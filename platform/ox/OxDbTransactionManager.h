// OxDbTransactionManager.h — nested transactions of one database, with undo on abort.
#pragma once
#include <memory>
#include <vector>

#include "ox/OxDb.h"
#include "ox/OxDbObject.h"
#include "ox/OxRxObject.h"

class OxDbDatabase;
class OxDbTransaction;

// startTransaction/endTransaction/abortTransaction nest. Objects opened through
// getObject stay open until the outermost transaction ends, then close (sending
// their notifications). Whenever an object is first opened for write while a
// transaction is active (through getObject or oxdbOpenObject), the top transaction
// takes its undo snapshot through the undo filer unless undo recording is off.
// Aborting the top transaction restores each snapshot (dwgInFields from the
// snapshot, erased flag, owner; each restored object sends `modified` while
// database->isUndoing() is true, and `erased` when its erased flag changes back)
// and removes the objects created in it (they send `goodbye`).
class OxDbTransactionManager : public OxRxObject {
  OX_DECLARE_MEMBERS(OxDbTransactionManager)
public:
  explicit OxDbTransactionManager(OxDbDatabase* db);
  ~OxDbTransactionManager() override;

  OxDbTransaction* startTransaction();
  Oxad::ErrorStatus endTransaction();
  Oxad::ErrorStatus abortTransaction();
  int numActiveTransactions() const { return static_cast<int>(m_stack.size()); }
  OxDbTransaction* topTransaction() const { return m_stack.empty() ? nullptr : m_stack.back().get(); }

  // Opens in the top transaction. An object already opened through an active
  // transaction is handed out again (opened for read and asked for write, it is
  // upgraded). eNoActiveTransactions outside a transaction.
  Oxad::ErrorStatus getObject(OxDbObject*& obj, const OxDbObjectId& id, OxDb::OpenMode mode,
                              bool openErased = false);
  // Typed form: eNotThatKindOfClass / eWasProxy for an object of another class (not opened).
  template <class T>
  Oxad::ErrorStatus getObject(T*& obj, const OxDbObjectId& id, OxDb::OpenMode mode, bool openErased = false) {
    obj = nullptr;
    if (!id.isNull() && id.stub()->object != nullptr && T::cast(id.stub()->object) == nullptr)
      return id.stub()->object->isProxy() ? Oxad::eWasProxy : Oxad::eNotThatKindOfClass;
    OxDbObject* any = nullptr;
    const Oxad::ErrorStatus es = getObject(any, id, mode, openErased);
    obj = T::cast(any);
    return es;
  }
  // Hands a new object (open for write after addOxDbObject) to the top transaction,
  // which closes it at the end.
  Oxad::ErrorStatus addNewlyCreatedDBRObject(OxDbObject* obj);

private:
  friend class OxDbDatabase;
  void noteOpenedForWrite(OxDbObject* obj);
  void noteCreated(OxDbStub* stub);
  void takeSnapshot(OxDbObject* obj);
  bool createdInActiveTransaction(OxDbStub* stub) const;

  OxDbDatabase* m_db;
  std::vector<std::unique_ptr<OxDbTransaction>> m_stack;
};
