// OxDbRegenQueue.h — the host's queue of entities whose graphics are regenerated when the command ends.
#pragma once
#include <cstddef>
#include <unordered_set>
#include <vector>

#include "ox/OxDbObjectId.h"

// oxdbQueueForRegen hands entities to the host for regeneration; this stand-in keeps
// them in order (an id once per queue) until the command ends, when the host regenerates
// and empties the queue. Callers may queue ids of any drawing.
class OxDbRegenQueue {
public:
  static OxDbRegenQueue& instance();

  void queue(const OxDbObjectId& id);
  // The ids queued since the queue was last emptied, in queueing order.
  const std::vector<OxDbObjectId>& ids() const { return m_ids; }
  // How many ids were handed in (repeats included) since the queue was last emptied.
  std::size_t requestCount() const { return m_requests; }
  bool contains(const OxDbObjectId& id) const;
  void clear();

private:
  std::vector<OxDbObjectId> m_ids;
  std::unordered_set<OxDbObjectId> m_queued;
  std::size_t m_requests = 0;
};

// Queues the entities for regeneration; null ids are passed over.
void oxdbQueueForRegen(const std::vector<OxDbObjectId>& ids);
