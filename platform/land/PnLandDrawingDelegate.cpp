// PnLandDrawingDelegate.cpp — per-drawing records of objects read, kept for a module.
#include "land/PnLandDrawingDelegate.h"

#include <algorithm>
#include <vector>

#include "ox/OxRxEvent.h"

namespace {

// The live delegates, so a record handed back finds the one that keeps it.
std::vector<PnLandDrawingDelegate*>& liveDelegates() {
  // Made on first use, so a delegate constructed during static initialization already finds the
  // list.
  static std::vector<PnLandDrawingDelegate*> delegates;
  return delegates;
}

}  // namespace

PnLandDrawingDelegate::PnLandDrawingDelegate() : m_watcher(*this) {
  // The reactor list and liveDelegates() both keep raw addresses into this object, so the
  // destructor has to take both out.
  if (OxRxEvent* events = oxrxEvent()) events->addReactor(&m_watcher);
  liveDelegates().push_back(this);
}

PnLandDrawingDelegate::~PnLandDrawingDelegate() {
  if (OxRxEvent* events = oxrxEvent()) events->removeReactor(&m_watcher);
  std::vector<PnLandDrawingDelegate*>& delegates = liveDelegates();
  delegates.erase(std::remove(delegates.begin(), delegates.end(), this), delegates.end());
}

EvDrawingRecord* PnLandDrawingDelegate::drawingRecord(OxDbDatabase* db) {
  if (db == nullptr) return nullptr;
  // Creates an empty record on first request. Map nodes do not move when other drawings are added,
  // so the returned pointer stays good until this record is erased, and releaseRecord can find the
  // record by its address.
  return &m_records[db];
}

// Pointers handed out by drawingRecord for this drawing dangle from here on.
void PnLandDrawingDelegate::notify(OxDbDatabase* db) { m_records.erase(db); }

EvDelegateClass PnLandDrawingDelegate::delegateClass() {
  return []() -> EvDelegate* { return new PnLandDrawingDelegate; };
}

std::set<OxDbObjectId> PnLandDrawingDelegate::recordIds(const EvDrawingRecord* record) {
  std::set<OxDbObjectId> ids;
  if (record != nullptr)
    for (const EvDrawingRecord::Entry& entry : record->entries()) ids.insert(entry.id);
  return ids;
}

void PnLandDrawingDelegate::releaseRecord(const EvDrawingRecord* record) {
  if (record == nullptr) return;
  for (PnLandDrawingDelegate* delegate : liveDelegates())
    for (auto it = delegate->m_records.begin(); it != delegate->m_records.end(); ++it)
      if (&it->second == record) {
        // Destroys the record the caller points at and invalidates the iterator, so the search
        // ends here.
        delegate->m_records.erase(it);
        return;
      }
}
