// OxDbRegenQueue.cpp — the regeneration queue.
#include "ox/OxDbRegenQueue.h"

OxDbRegenQueue& OxDbRegenQueue::instance() {
  static OxDbRegenQueue queue;
  return queue;
}

void OxDbRegenQueue::queue(const OxDbObjectId& id) {
  if (id.isNull()) return;
  ++m_requests;
  if (m_queued.insert(id).second) m_ids.push_back(id);
}

bool OxDbRegenQueue::contains(const OxDbObjectId& id) const {
  return m_queued.count(id) != 0;
}

void OxDbRegenQueue::clear() {
  m_ids.clear();
  m_queued.clear();
  m_requests = 0;
}

void oxdbQueueForRegen(const std::vector<OxDbObjectId>& ids) {
  OxDbRegenQueue& queue = OxDbRegenQueue::instance();
  for (const OxDbObjectId& id : ids) queue.queue(id);
}
