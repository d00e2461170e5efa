// OxDbReactorIdIndex.cpp — members and notice takers of a long persistent reactor list.
#include "ox/OxDbReactorIdIndex.h"

#include <algorithm>
#include <atomic>

#include "ox/OxDbObject.h"

namespace {

// Counts the class changes at an id anywhere in the process.
std::atomic<std::uint64_t> g_classChanges{0};

}  // namespace

OxDbReactorIdIndex::OxDbReactorIdIndex(const std::vector<OxDbObjectId>& ids) {
  m_members.reserve(ids.size());
  for (const OxDbObjectId& id : ids) m_members.insert(id.stub());
  sortOut(ids);
}

void OxDbReactorIdIndex::add(const OxDbObjectId& id) {
  m_members.insert(id.stub());
  // Appending keeps m_noticed in list order, because a new id joins the end of the list.
  if (mayTakeNotices(id)) m_noticed.push_back(id);
}

void OxDbReactorIdIndex::remove(const OxDbObjectId& id) {
  m_members.erase(id.stub());
  const auto found = std::find(m_noticed.begin(), m_noticed.end(), id);
  if (found != m_noticed.end()) m_noticed.erase(found);
}

const std::vector<OxDbObjectId>& OxDbReactorIdIndex::noticed(const std::vector<OxDbObjectId>& ids) {
  // A differing count means some object changed class since the last sorting, so the kept
  // selection may be wrong. The members need no rebuild, as stubs stay the same.
  if (m_generation != g_classChanges.load(std::memory_order_relaxed)) sortOut(ids);
  return m_noticed;
}

void OxDbReactorIdIndex::noteClassChange() { g_classChanges.fetch_add(1, std::memory_order_relaxed); }

bool OxDbReactorIdIndex::mayTakeNotices(const OxDbObjectId& id) {
  const OxDbObject* object = id.isNull() ? nullptr : id.stub()->object;
  // An id without an object is kept, since leaving it out could lose notices once an object is
  // there.
  return object == nullptr || object->takesObjectNotices();
}

void OxDbReactorIdIndex::sortOut(const std::vector<OxDbObjectId>& ids) {
  // Taken before the walk, so a change counted during it triggers another sorting on the next
  // call.
  m_generation = g_classChanges.load(std::memory_order_relaxed);
  m_noticed.clear();
  for (const OxDbObjectId& id : ids)
    if (mayTakeNotices(id)) m_noticed.push_back(id);
}
