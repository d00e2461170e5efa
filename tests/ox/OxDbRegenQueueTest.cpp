// The host's regeneration queue: ids once each, in order, and never ids of a drawing that is gone.
#include <gtest/gtest.h>

#include <memory>

#include "OxDbTestClasses.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbRegenQueue.h"
#include "ox/OxDbUtil.h"

namespace {

OxDbObjectId addEntity(OxDbDatabase& db) {
  auto* entity = new TestEntity;
  OxDbObjectId id;
  EXPECT_EQ(oxdbAppendToModelSpace(&db, entity, id), Oxad::eOk);
  entity->close();
  return id;
}

}  // namespace

// A drawing that is destroyed takes its queued ids with it: the queue keeps the others in
// their order and may be emptied and used again.
TEST(OxDbRegenQueue, TheIdsOfADrawingLeaveTheQueueWhenTheDrawingGoes) {
  OxDbRegenQueue& queue = OxDbRegenQueue::instance();
  queue.clear();
  OxDbDatabase kept;
  const OxDbObjectId first = addEntity(kept);
  const OxDbObjectId last = addEntity(kept);
  {
    auto gone = std::make_unique<OxDbDatabase>();
    const OxDbObjectId a = addEntity(*gone);
    const OxDbObjectId b = addEntity(*gone);
    oxdbQueueForRegen({first, a, b, a, last});
    EXPECT_EQ(queue.ids().size(), 4U);
    EXPECT_TRUE(queue.contains(a));
    gone.reset();
  }
  ASSERT_EQ(queue.ids().size(), 2U);
  EXPECT_EQ(queue.ids()[0], first);
  EXPECT_EQ(queue.ids()[1], last);
  EXPECT_EQ(queue.requestCount(), 5U);
  // Emptied, the queue no longer watches the kept drawing, and starts afresh.
  queue.clear();
  {
    auto other = std::make_unique<OxDbDatabase>();
    oxdbQueueForRegen({addEntity(*other), first});
    other.reset();
  }
  ASSERT_EQ(queue.ids().size(), 1U);
  EXPECT_EQ(queue.ids()[0], first);
  queue.clear();
}
