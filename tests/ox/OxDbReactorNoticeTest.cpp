// Which persistent reactors hear of an object's opening, change, erasure and copying, on short lists and long ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OxDbTestClasses.h"
#include "ox/OxDbTransactionManager.h"
#include "ox/OxDbUtil.h"
#include "ox/OxRxClass.h"

namespace {

// Counts the opening notices it hears too, and related-object notices.
class CountingReactor : public TestPersistentReactor {
  OX_DECLARE_MEMBERS(CountingReactor)
public:
  static OxRxObject* create() { return new CountingReactor; }
  void openedForModify(const OxDbObject*) override { ++openedCount; }
  void handleRelatedObject(const OxDbObject*, int, std::uint32_t, const void*) override { ++relatedCount; }
  int openedCount = 0;
  int relatedCount = 0;
};

// Hears of what it depends on through related-object notices only.
class RelatedOnlyReactor : public CountingReactor {
  OX_DECLARE_MEMBERS(RelatedOnlyReactor)
public:
  static OxRxObject* create() { return new RelatedOnlyReactor; }
  bool takesObjectNotices() const override { return false; }
};

}  // namespace

OX_DEFINE_MEMBERS_EX(CountingReactor, TestPersistentReactor, 25, 0, 0x81, &CountingReactor::create,
                     L"TEST_COUNTING_REACTOR", L"OxTest")
OX_DEFINE_MEMBERS_EX(RelatedOnlyReactor, CountingReactor, 25, 0, 0x81, &RelatedOnlyReactor::create,
                     L"TEST_RELATED_ONLY_REACTOR", L"OxTest")

namespace {

class ReactorNoticeTest : public ::testing::Test {
protected:
  // A node with `count` persistent reactors, every third one hearing related notices only.
  void build(int count) {
    oxdbAddToNamedObjects(&db, L"node " + std::to_wstring(count), new TestNode, nodeId);
    for (int i = 0; i < count; ++i) {
      OxDbObjectId id;
      OxDbObject* reactor = i % 3 == 2 ? static_cast<OxDbObject*>(new RelatedOnlyReactor) : new CountingReactor;
      oxdbAddToNamedObjects(&db, L"reactor " + std::to_wstring(count) + L"-" + std::to_wstring(i), reactor, id);
      reactors.push_back(id);
      TestNode& n = node(OxDb::kForWrite);
      EXPECT_EQ(n.addPersistentReactor(id), Oxad::eOk);
      n.close();
    }
  }
  TestNode& node(OxDb::OpenMode mode = OxDb::kForRead) {
    TestNode* opened = nullptr;
    EXPECT_EQ(oxdbOpenObject(opened, nodeId, mode), Oxad::eOk);
    return *opened;
  }
  static CountingReactor& reactor(const OxDbObjectId& id) { return *CountingReactor::cast(id.stub()->object); }
  static bool takesNotices(const OxDbObjectId& id) { return reactor(id).takesObjectNotices(); }
  void change() {
    TestNode& n = node(OxDb::kForWrite);
    n.setValue(n.value + 1);
    n.close();
  }

  OxDbDatabase db;
  OxDbObjectId nodeId;
  std::vector<OxDbObjectId> reactors;
};

TEST_F(ReactorNoticeTest, ObjectNoticesReachOnlyTheReactorsThatTakeThemOnShortAndLongLists) {
  // Below and above the length from which an object keeps an index beside its list.
  for (const int count : {4, 40}) {
    SCOPED_TRACE(count);
    reactors.clear();
    build(count);
    // Each add opens the node and changes it: a reactor hears of the opening of every
    // later add, and of the close of its own add and every later one.
    for (int i = 0; i < count; ++i) {
      const bool takes = takesNotices(reactors[i]);
      EXPECT_EQ(reactor(reactors[i]).openedCount, takes ? count - 1 - i : 0) << i;
      EXPECT_EQ(reactor(reactors[i]).modifiedCount, takes ? count - i : 0) << i;
    }
    for (const OxDbObjectId& id : reactors) reactor(id).modifiedCount = reactor(id).openedCount = 0;
    change();
    TestNode& n = node(OxDb::kForWrite);
    n.notifyDependents(1, 0);
    n.erase();
    n.close();
    for (const OxDbObjectId& id : reactors) {
      const int heard = takesNotices(id) ? 1 : 0;
      // The erase's write opening is a change too.
      EXPECT_EQ(reactor(id).modifiedCount, 2 * heard);
      EXPECT_EQ(reactor(id).openedCount, 2 * heard);
      EXPECT_EQ(reactor(id).erasedCount, heard);
      // Related-object notices reach every reactor.
      EXPECT_EQ(reactor(id).relatedCount, 1);
    }
  }
}

TEST_F(ReactorNoticeTest, ALongListFindsAddsRemovesOnceAndIsRestoredByAnAbort) {
  build(40);
  TestNode& n = node(OxDb::kForWrite);
  for (const OxDbObjectId& id : reactors) EXPECT_TRUE(n.hasPersistentReactor(id));
  EXPECT_FALSE(n.hasPersistentReactor(nodeId));
  // An id listed already is not listed twice.
  EXPECT_EQ(n.addPersistentReactor(reactors[5]), Oxad::eOk);
  EXPECT_EQ(n.getPersistentReactors(), reactors);
  EXPECT_EQ(n.removePersistentReactor(reactors[4]), Oxad::eOk);
  EXPECT_EQ(n.removePersistentReactor(reactors[4]), Oxad::eKeyNotFound);
  EXPECT_FALSE(n.hasPersistentReactor(reactors[4]));
  n.close();
  for (const OxDbObjectId& id : reactors) reactor(id).modifiedCount = 0;
  change();
  EXPECT_EQ(reactor(reactors[4]).modifiedCount, 0);
  EXPECT_EQ(reactor(reactors[3]).modifiedCount, 1);

  // The undo state holds the list as it was; the abort brings it back whole.
  std::vector<OxDbObjectId> listed = reactors;
  listed.erase(listed.begin() + 4);
  TestNode& before = node();
  const std::uint64_t revision = before.revision();
  before.close();
  db.transactionManager()->startTransaction();
  OxDbObjectId extra;
  oxdbAddToNamedObjects(&db, L"extra", new CountingReactor, extra);
  TestNode& inside = node(OxDb::kForWrite);
  EXPECT_EQ(inside.addPersistentReactor(reactors[4]), Oxad::eOk);
  EXPECT_EQ(inside.removePersistentReactor(reactors[7]), Oxad::eOk);
  inside.close();
  db.transactionManager()->abortTransaction();
  TestNode& after = node();
  EXPECT_EQ(after.getPersistentReactors(), listed);
  EXPECT_FALSE(after.hasPersistentReactor(reactors[4]));
  EXPECT_TRUE(after.hasPersistentReactor(reactors[7]));
  // A restored object has changed: caches keyed on its revision take it again.
  EXPECT_GT(after.revision(), revision);
  after.close();
  for (const OxDbObjectId& id : reactors) reactor(id).modifiedCount = 0;
  change();
  EXPECT_EQ(reactor(reactors[7]).modifiedCount, 1);
  EXPECT_EQ(reactor(reactors[4]).modifiedCount, 0);
}

TEST_F(ReactorNoticeTest, ACopyReadsALongListBackInOrderWithoutRepeats) {
  build(40);
  TestNode& n = node();
  std::unique_ptr<OxRxObject> copy(n.clone());
  n.close();
  const auto* copied = TestNode::cast(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->getPersistentReactors(), reactors);
  for (const OxDbObjectId& id : reactors) EXPECT_TRUE(copied->hasPersistentReactor(id));
}

}  // namespace
