// Which persistent reactors hear of an object's opening, change, erasure and copying, on short lists and long ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OxDbTestClasses.h"
#include "ox/OxDbDatabaseReactor.h"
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
    // Adding a reactor is no change the listed reactors hear of.
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(reactor(reactors[i]).openedCount, 0) << i;
      EXPECT_EQ(reactor(reactors[i]).modifiedCount, 0) << i;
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

// Counts the database's modified notices of one object.
class ModifiedCounter : public OxDbDatabaseReactor {
public:
  void objectModified(const OxDbDatabase*, const OxDbObject* obj) override {
    if (obj->objectId() == watched) ++count;
  }
  OxDbObjectId watched;
  int count = 0;
};

TEST_F(ReactorNoticeTest, AddingAndRemovingDependentsTellsNoReactorWhileARealChangeTellsEachOnce) {
  build(3);
  TestRecorder transient;
  ModifiedCounter database;
  database.watched = nodeId;
  db.addReactor(&database);
  TestNode& opened = node();
  opened.addReactor(&transient);
  const std::uint64_t revision = opened.revision();
  opened.close();
  const std::uint64_t generation = db.changeGeneration();

  // Dependents come and go, one write opening each, on a list that grows past the indexed length.
  std::vector<OxDbObjectId> dependents;
  for (int i = 0; i < 40; ++i) {
    OxDbObjectId id;
    oxdbAddToNamedObjects(&db, L"dependent " + std::to_wstring(i), new CountingReactor, id);
    dependents.push_back(id);
    TestNode& n = node(OxDb::kForWrite);
    EXPECT_EQ(n.addPersistentReactor(id), Oxad::eOk);
    n.close();
  }
  for (int i = 0; i < 40; i += 2) {
    TestNode& n = node(OxDb::kForWrite);
    EXPECT_EQ(n.removePersistentReactor(dependents[i]), Oxad::eOk);
    n.close();
  }
  for (const OxDbObjectId& id : reactors) {
    EXPECT_EQ(reactor(id).openedCount, 0);
    EXPECT_EQ(reactor(id).modifiedCount, 0);
  }
  for (const OxDbObjectId& id : dependents) {
    EXPECT_EQ(reactor(id).openedCount, 0);
    EXPECT_EQ(reactor(id).modifiedCount, 0);
  }
  EXPECT_TRUE(transient.log.empty());
  EXPECT_EQ(database.count, 0);
  // The list is still a change of what the object files, for caches keyed on either count.
  TestNode& listed = node();
  EXPECT_GT(listed.revision(), revision);
  EXPECT_EQ(listed.getPersistentReactors().size(), 3u + 20u);
  listed.close();
  EXPECT_GT(db.changeGeneration(), generation);
  // A write opening refused, and an id not listed, change nothing.
  TestNode& reading = node();
  EXPECT_EQ(reading.addPersistentReactor(dependents[0]), Oxad::eNotOpenForWrite);
  EXPECT_FALSE(reading.hasPersistentReactor(dependents[0]));
  reading.close();
  TestNode& writing = node(OxDb::kForWrite);
  const std::uint64_t unlisted = writing.revision();
  EXPECT_EQ(writing.removePersistentReactor(dependents[0]), Oxad::eKeyNotFound);
  EXPECT_EQ(writing.revision(), unlisted);
  writing.close();

  // A real change, in an opening that also adds a dependent, tells each reactor once (the new one too).
  TestNode& n = node(OxDb::kForWrite);
  EXPECT_EQ(n.addPersistentReactor(dependents[0]), Oxad::eOk);
  n.setValue(n.value + 1);
  n.close();
  for (const OxDbObjectId& id : reactors) {
    const int heard = takesNotices(id) ? 1 : 0;
    EXPECT_EQ(reactor(id).openedCount, heard);
    EXPECT_EQ(reactor(id).modifiedCount, heard);
  }
  for (int i = 0; i < 40; ++i) {
    const int heard = i % 2 == 1 || i == 0 ? 1 : 0;
    EXPECT_EQ(reactor(dependents[i]).modifiedCount, heard) << i;
  }
  EXPECT_EQ(transient.count(L"modified"), 1);
  EXPECT_EQ(database.count, 1);
  db.removeReactor(&database);
  TestNode& last = node();
  last.removeReactor(&transient);
  last.close();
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
