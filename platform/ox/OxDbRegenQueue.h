// OxDbRegenQueue.h — the host's queue of entities whose graphics are regenerated when the command ends.
#pragma once
#include <cstddef>
#include <unordered_set>
#include <vector>

#include "ox/OxDbDatabaseReactor.h"
#include "ox/OxDbObjectId.h"

class OxDbDatabase;

// oxdbQueueForRegen hands entities to the host for regeneration; this stand-in keeps
// them in order (an id once per queue) until the command ends, when the host regenerates
// and empties the queue. Callers may queue ids of any drawing; the ids of a drawing that
// is destroyed leave the queue with it.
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
  OxDbRegenQueue() : m_reactor(*this) {}
  // Told when a drawing with queued ids goes away.
  class Reactor : public OxDbDatabaseReactor {
  public:
    explicit Reactor(OxDbRegenQueue& owner) : m_owner(owner) {}
    void goodbye(const OxDbDatabase* db) override { m_owner.drop(db); }

  private:
    OxDbRegenQueue& m_owner;
  };
  void drop(const OxDbDatabase* db);

  std::vector<OxDbObjectId> m_ids;
  std::unordered_set<OxDbObjectId> m_queued;
  std::size_t m_requests = 0;
  // The drawings of the queued ids, each watched by the reactor.
  std::unordered_set<OxDbDatabase*> m_watched;
  Reactor m_reactor;
};

// Queues the entities for regeneration; null ids are passed over.
void oxdbQueueForRegen(const std::vector<OxDbObjectId>& ids);
