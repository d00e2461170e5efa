// OxDbRegenQueue.cpp — the regeneration queue.
#include "ox/OxDbRegenQueue.h"

#include <algorithm>

#include "ox/OxDbDatabase.h"

// Collects ids for regeneration in one process-wide queue, pairing an ordered list with a set that
// filters repeats. The first id from a drawing also attaches the reactor, whose goodbye leads to
// drop.
OxDbRegenQueue& OxDbRegenQueue::instance() {
  // Never destroyed: drawings destroyed after static destruction still say goodbye to it.
  static auto* queue = new OxDbRegenQueue;
  return *queue;
}

void OxDbRegenQueue::queue(const OxDbObjectId& id) {
  if (id.isNull()) return;
  // Counted before the repeat test: queueing A, A, B gives three requests but two ids.
  ++m_requests;
  if (!m_queued.insert(id).second) return;
  m_ids.push_back(id);
  if (OxDbDatabase* db = id.database(); db != nullptr && m_watched.insert(db).second) db->addReactor(&m_reactor);
}

bool OxDbRegenQueue::contains(const OxDbObjectId& id) const {
  return m_queued.count(id) != 0;
}

void OxDbRegenQueue::clear() {
  for (OxDbDatabase* db : m_watched) db->removeReactor(&m_reactor);
  m_watched.clear();
  m_ids.clear();
  m_queued.clear();
  m_requests = 0;
}

void OxDbRegenQueue::drop(const OxDbDatabase* db) {
  m_watched.erase(const_cast<OxDbDatabase*>(db));
  std::erase_if(m_ids, [&](const OxDbObjectId& id) {
    if (id.database() != db) return false;
    // Both containers must lose the id together, or contains would still report it.
    m_queued.erase(id);
    return true;
  });
}

void oxdbQueueForRegen(const std::vector<OxDbObjectId>& ids) {
  OxDbRegenQueue& queue = OxDbRegenQueue::instance();
  for (const OxDbObjectId& id : ids) queue.queue(id);
}
