// EvDrawingTracker.cpp — the framework's per-drawing records and their manager.
#include "ev/EvDrawingTracker.h"

#include "ox/OxDbDatabase.h"
#include "ox/OxRxClass.h"
#include "ox/OxRxEvent.h"

namespace {

// Keeps one record per drawing in a map that fills on request; a reactor registered for the
// manager's lifetime drops the entry when the drawing is about to be destroyed. Switching the
// manager off only hides it: records and reactor stay, and are found again when it is switched on.
bool g_managerAvailable = true;

}  // namespace

void EvDrawingTracker::idsOfClass(const OxRxClass* cls, std::vector<OxDbObjectId>& ids) const {
  if (m_db != nullptr) m_db->appendObjectIdsOfClass(cls, ids);
}

void EvDrawingTracker::idsOfExactClass(const OxRxClass* cls, std::vector<OxDbObjectId>& ids) const {
  if (m_db == nullptr || cls == nullptr) return;
  std::vector<OxDbObjectId> kin;
  m_db->appendObjectIdsOfClass(cls, kin);
  // The database's list includes derived classes, so comparing class pointers drops objects of a
  // subclass.
  for (const OxDbObjectId& id : kin)
    if (id.objectClass() == cls) ids.push_back(id);
}

EvDrawingTrackers::EvDrawingTrackers() : m_watcher(*this) {
  if (OxRxEvent* events = oxrxEvent()) events->addReactor(&m_watcher);
}

EvDrawingTrackers::~EvDrawingTrackers() {
  if (OxRxEvent* events = oxrxEvent()) events->removeReactor(&m_watcher);
}

EvDrawingTrackers* EvDrawingTrackers::manager() {
  // Never destroyed: drawings may still be destroyed while the process exits.
  static EvDrawingTrackers* const trackers = new EvDrawingTrackers;
  return g_managerAvailable ? trackers : nullptr;
}

void EvDrawingTrackers::setManagerAvailable(bool available) { g_managerAvailable = available; }

EvDrawingTracker* EvDrawingTrackers::trackerFor(OxDbDatabase* db) {
  if (db == nullptr) return nullptr;
  // Indexing adds an empty slot for a new drawing, which the next line fills.
  std::unique_ptr<EvDrawingTracker>& tracker = m_trackers[db];
  if (!tracker) tracker = std::make_unique<EvDrawingTracker>(db);
  return tracker.get();
}
