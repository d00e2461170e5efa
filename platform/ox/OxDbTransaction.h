// OxDbTransaction.h — one level of a database's transaction stack.
#pragma once
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ox/OxDb.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxRxObject.h"
#include "ox/OxadErrorStatus.h"

class OxDbObject;
class OxDbTransactionManager;
class OxDbUndoFiler;

// What one transaction must undo or finish: the objects opened through it (closed
// when the outermost transaction ends), the undo snapshot of every object first
// opened for write while it was the top transaction, and the objects created in it.
class OxDbTransaction : public OxRxObject {
  OX_DECLARE_MEMBERS(OxDbTransaction)
public:
  ~OxDbTransaction() override;

  // Opens through the manager (see OxDbTransactionManager::getObject).
  Oxad::ErrorStatus getObject(OxDbObject*& obj, const OxDbObjectId& id, OxDb::OpenMode mode,
                              bool openErased = false);
  std::size_t numOpenedObjects() const { return m_openings.size(); }
  std::size_t numSnapshots() const { return m_snapshots.size(); }

private:
  friend class OxDbTransactionManager;
  struct Opening {
    OxDbStub* stub;
    OxDb::OpenMode mode;
  };
  struct Snapshot {
    OxDbStub* stub;
    std::unique_ptr<OxDbUndoFiler> filer;
    OxDbObjectId owner;
    bool erased;
  };
  explicit OxDbTransaction(OxDbTransactionManager* manager);

  Opening* findOpening(OxDbStub* stub);
  void addOpening(OxDbStub* stub, OxDb::OpenMode mode);
  bool hasSnapshot(OxDbStub* stub) const { return m_snapshotIndex.count(stub) != 0; }
  void addSnapshot(Snapshot snapshot);

  OxDbTransactionManager* m_manager;
  std::vector<Opening> m_openings;
  std::unordered_map<OxDbStub*, std::size_t> m_openingIndex;
  std::vector<Snapshot> m_snapshots;
  std::unordered_set<OxDbStub*> m_snapshotIndex;
  std::vector<OxDbStub*> m_created;
  std::unordered_set<OxDbStub*> m_createdIndex;
};
