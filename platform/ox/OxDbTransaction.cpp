// OxDbTransaction.cpp — the records of one transaction level.
#include "ox/OxDbTransaction.h"

#include "ox/OxDbTransactionManager.h"
#include "ox/OxDbUndoFiler.h"
#include "ox/OxRxClass.h"

// Holds what the manager has to close, restore or remove for one transaction, as lists in order of
// arrival, each with an index by stub for lookups.
OX_DEFINE_MEMBERS(OxDbTransaction, OxRxObject)

OxDbTransaction::OxDbTransaction(OxDbTransactionManager* manager) : m_manager(manager) {}

// Defined here because the snapshots' unique_ptr needs the complete OxDbUndoFiler, which the
// header only declares.
OxDbTransaction::~OxDbTransaction() = default;

Oxad::ErrorStatus OxDbTransaction::getObject(OxDbObject*& obj, const OxDbObjectId& id, OxDb::OpenMode mode,
                                             bool openErased) {
  return m_manager->getObject(obj, id, mode, openErased);
}

OxDbTransaction::Opening* OxDbTransaction::findOpening(OxDbStub* stub) {
  const auto it = m_openingIndex.find(stub);
  return it == m_openingIndex.end() ? nullptr : &m_openings[it->second];
}

void OxDbTransaction::addOpening(OxDbStub* stub, OxDb::OpenMode mode) {
  // The size before the push is the new entry's position in the list.
  m_openingIndex.emplace(stub, m_openings.size());
  m_openings.push_back(Opening{stub, mode});
}

void OxDbTransaction::addSnapshot(Snapshot snapshot) {
  m_snapshotIndex.insert(snapshot.stub);
  m_snapshots.push_back(std::move(snapshot));
}
