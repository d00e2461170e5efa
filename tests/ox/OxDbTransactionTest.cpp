// Transactions: abort restores, un-erases and removes; reactors and undo flags.
#include <gtest/gtest.h>

#include "OxDbTestClasses.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDictionary.h"
#include "ox/OxDbTransaction.h"
#include "ox/OxDbTransactionManager.h"
#include "ox/OxDbUtil.h"

namespace {

// A fresh database for each test, holding two closed nodes: `first` files the value 10, `second`
// keeps the default 0. The framework builds a new fixture for every test, so a change one test
// leaves behind can't reach another.
class OxDbTransactions : public ::testing::Test {
protected:
  OxDbTransactions() {
    auto* n = new TestNode;
    n->value = 10;
    first = addClosed(db, n);
    second = addClosed(db, new TestNode);
  }
  // Opens the node for reading, copies its value and closes it again, so the check leaves no
  // opening of its own behind. It answers -1 when the opening fails, so a test should not use -1
  // as a real value.
  std::int32_t valueOf(const OxDbObjectId& id) {
    TestNode* n = nullptr;
    if (oxdbOpenObject(n, id, OxDb::kForRead, true) != Oxad::eOk) return -1;
    const std::int32_t v = n->value;
    n->close();
    return v;
  }
  OxDbDatabase db;
  // Members are initialised in the order they are declared, so `db` has to stay above `tm`, which
  // is taken from it.
  OxDbTransactionManager* tm = db.transactionManager();
  OxDbObjectId first, second;
};

}  // namespace

// Runs one change of each kind inside a single transaction: `first` goes from 10 to 99, `second`
// is erased and a third node is created. The abort must then take back all three.
TEST_F(OxDbTransactions, AbortRestoresTheModifiedUnerasesTheErasedAndRemovesTheCreated) {
  TestRecorder firstLog, secondLog, thirdLog;
  OxDbObject* obj = nullptr;
  oxdbOpenObject(obj, first, OxDb::kForRead);
  obj->addReactor(&firstLog);
  obj->close();
  oxdbOpenObject(obj, second, OxDb::kForRead);
  obj->addReactor(&secondLog);
  obj->close();

  tm->startTransaction();
  TestNode* n = nullptr;
  // Nothing in this test closes what getObject hands out; that is left to the end of the
  // transaction.
  ASSERT_EQ(tm->getObject(n, first, OxDb::kForWrite), Oxad::eOk);
  n->setValue(99);
  ASSERT_EQ(tm->getObject(n, second, OxDb::kForWrite), Oxad::eOk);
  ASSERT_EQ(n->erase(), Oxad::eOk);
  auto* third = new TestNode;
  OxDbObjectId thirdId;
  ASSERT_EQ(oxdbAddToNamedObjects(&db, L"Third", third, thirdId), Oxad::eOk);
  third->addReactor(&thirdLog);
  // The new value can already be read inside the transaction, although `first` was opened for
  // write through the manager and not closed since.
  EXPECT_EQ(valueOf(first), 99);
  // Drops what the edits themselves logged, so the checks below see just the notifications sent by
  // the abort.
  firstLog.log.clear();
  secondLog.log.clear();
  ASSERT_EQ(tm->abortTransaction(), Oxad::eOk);

  EXPECT_EQ(valueOf(first), 10);
  EXPECT_TRUE(second.isValid());
  EXPECT_FALSE(second.isErased());
  EXPECT_TRUE(thirdId.isEffectivelyErased());
  EXPECT_EQ(db.numObjects(true), 8u);  // the six default objects, first and second
  // The whole log is compared, so a second notification would fail the test as well. For `second`
  // the entries are counted instead, which allows others between them.
  EXPECT_EQ(firstLog.log, std::vector<std::wstring>{L"modified(undoing)"});
  EXPECT_EQ(secondLog.count(L"unerased"), 1);
  EXPECT_EQ(secondLog.count(L"modified(undoing)"), 1);
  // This log was not cleared, so it shows everything sent since the recorder was attached: one
  // goodbye and no modified or erased.
  EXPECT_EQ(thirdLog.log, std::vector<std::wstring>{L"goodbye"});
  EXPECT_FALSE(db.isUndoing());
  // The named objects dictionary is back to no entry.
  OxDbDictionary* named = nullptr;
  ASSERT_EQ(oxdbOpenObject(named, db.namedObjectsDictionaryId(), OxDb::kForRead), Oxad::eOk);
  EXPECT_FALSE(named->has(L"Third"));
  named->close();
  obj = nullptr;
  ASSERT_EQ(oxdbOpenObject(obj, first, OxDb::kForRead), Oxad::eOk);
  // The recorders are locals and go before the fixture's database does, so those still attached to
  // living objects must be taken off here. The third one has already had its goodbye.
  obj->removeReactor(&firstLog);
  obj->close();
  ASSERT_EQ(oxdbOpenObject(obj, second, OxDb::kForRead), Oxad::eOk);
  obj->removeReactor(&secondLog);
  obj->close();
}

TEST_F(OxDbTransactions, ObjectsOpenedThroughTheManagerCloseAtTheOutermostEnd) {
  tm->startTransaction();
  TestNode* n = nullptr;
  ASSERT_EQ(tm->getObject(n, first, OxDb::kForRead), Oxad::eOk);
  tm->startTransaction();
  TestNode* again = nullptr;
  ASSERT_EQ(tm->getObject(again, first, OxDb::kForWrite), Oxad::eOk);
  // The second request answers the same object and raises its read opening to write, instead of
  // failing because it is already open.
  EXPECT_EQ(again, n);
  EXPECT_TRUE(n->isWriteEnabled());
  again->setValue(5);
  ASSERT_EQ(tm->endTransaction(), Oxad::eOk);
  // Ending the inner transaction neither closes the object nor lowers it to read, since the outer
  // one is still running.
  EXPECT_TRUE(n->isWriteEnabled());
  ASSERT_EQ(tm->endTransaction(), Oxad::eOk);
  // The pointer is used after the object was closed. That works because closing leaves the object
  // in memory, held by the database.
  EXPECT_FALSE(n->isReadEnabled());
  EXPECT_EQ(valueOf(first), 5);
  EXPECT_EQ(tm->endTransaction(), Oxad::eNoActiveTransactions);
  EXPECT_EQ(tm->getObject(n, first, OxDb::kForRead), Oxad::eNoActiveTransactions);
}

// The value goes 10, 20, 30 over two levels. The first abort brings back 20, the state when the
// inner level began, and the second brings back 10.
TEST_F(OxDbTransactions, NestedAbortUndoesOnlyTheInnerLevel) {
  tm->startTransaction();
  TestNode* n = nullptr;
  tm->getObject(n, first, OxDb::kForWrite);
  n->setValue(20);
  tm->startTransaction();
  tm->getObject(n, first, OxDb::kForWrite);
  n->setValue(30);
  // Closing the new node doesn't make it permanent: the abort of the level it was created in still
  // removes it.
  const OxDbObjectId inner = addClosed(db, new TestNode);
  ASSERT_EQ(tm->abortTransaction(), Oxad::eOk);
  EXPECT_EQ(valueOf(first), 20);
  EXPECT_TRUE(inner.isEffectivelyErased());
  ASSERT_EQ(tm->abortTransaction(), Oxad::eOk);
  EXPECT_EQ(valueOf(first), 10);
}

TEST_F(OxDbTransactions, DirectWriteOpeningInsideATransactionIsUndoneToo) {
  tm->startTransaction();
  TestNode* n = nullptr;
  // This opening goes round the manager, so the test has to close the object itself. The abort
  // must still bring 77 back to 10.
  ASSERT_EQ(oxdbOpenObject(n, first, OxDb::kForWrite), Oxad::eOk);
  n->setValue(77);
  n->close();
  ASSERT_EQ(tm->abortTransaction(), Oxad::eOk);
  EXPECT_EQ(valueOf(first), 10);
}

TEST_F(OxDbTransactions, WithUndoRecordingOffAbortKeepsTheChanges) {
  EXPECT_TRUE(db.disableUndoRecording(true));
  tm->startTransaction();
  TestNode* n = nullptr;
  tm->getObject(n, first, OxDb::kForWrite);
  n->setValue(55);
  tm->abortTransaction();
  // Recording is switched on again only after the abort, so the whole transaction ran without it
  // and 55 stays.
  EXPECT_FALSE(db.disableUndoRecording(false));
  EXPECT_EQ(valueOf(first), 55);
}

TEST_F(OxDbTransactions, EntityAppendedInAnAbortedTransactionLeavesModelSpace) {
  tm->startTransaction();
  OxDbObjectId id;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, new TestEntity, id), Oxad::eOk);
  tm->abortTransaction();
  OxDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(oxdbOpenObject(space, db.modelSpaceId(), OxDb::kForRead), Oxad::eOk);
  // Checks the owner's side: the abort must also take the id out of the block's list, not just
  // remove the entity.
  EXPECT_TRUE(space->entityIds(true).empty());
  space->close();
}

TEST(OxDbReactors, PersistentReactorHearsModifiedOncePerCloseAfterAWriteAndErasedOnErase) {
  OxDbDatabase db;
  // The raw pointer is kept so the counters can be read later without opening the reactor.
  auto* reactor = new TestPersistentReactor;
  const OxDbObjectId reactorId = addClosed(db, reactor);
  const OxDbObjectId node = addClosed(db, new TestNode);
  TestNode* n = nullptr;
  ASSERT_EQ(oxdbOpenObject(n, node, OxDb::kForWrite), Oxad::eOk);
  ASSERT_EQ(n->addPersistentReactor(reactorId), Oxad::eOk);
  n->close();
  // Attaching the reactor needed a write opening too, so the count is set back to zero before the
  // measured part.
  reactor->modifiedCount = 0;

  ASSERT_EQ(oxdbOpenObject(n, node, OxDb::kForWrite), Oxad::eOk);
  n->setValue(1);
  n->setValue(2);
  // Two changes in one opening have sent nothing yet; the single modified comes with the close.
  EXPECT_EQ(reactor->modifiedCount, 0);
  n->close();
  EXPECT_EQ(reactor->modifiedCount, 1);
  // A write opening without a change, and read openings, send nothing.
  ASSERT_EQ(oxdbOpenObject(n, node, OxDb::kForWrite), Oxad::eOk);
  n->close();
  ASSERT_EQ(oxdbOpenObject(n, node, OxDb::kForRead), Oxad::eOk);
  n->close();
  EXPECT_EQ(reactor->modifiedCount, 1);

  ASSERT_EQ(oxdbOpenObject(n, node, OxDb::kForWrite), Oxad::eOk);
  ASSERT_EQ(n->erase(), Oxad::eOk);
  // Erased is heard at once, while the node is still open. The modified for the same opening
  // follows at the close and takes that count from 1 to 2.
  EXPECT_EQ(reactor->erasedCount, 1);
  n->close();
  EXPECT_EQ(reactor->modifiedCount, 2);
}

TEST(OxDbReactors, DatabaseReactorsHearAppendModifyAndErase) {
  struct Log : OxDbDatabaseReactor {
    int appended = 0, modified = 0, erased = 0;
    void objectAppended(const OxDbDatabase*, const OxDbObject*) override { ++appended; }
    void objectModified(const OxDbDatabase*, const OxDbObject*) override { ++modified; }
    // The flag is ignored, so an un-erase would be counted here as well.
    void objectErased(const OxDbDatabase*, const OxDbObject*, bool) override { ++erased; }
  } log;
  OxDbDatabase db;
  // Must come before the node is added, or the append would go unheard.
  db.addReactor(&log);
  const OxDbObjectId node = addClosed(db, new TestNode);
  TestNode* n = nullptr;
  oxdbOpenObject(n, node, OxDb::kForWrite);
  // The new value and the erase share one opening, which is why one modified and one erased are
  // expected.
  n->setValue(4);
  n->erase();
  n->close();
  db.removeReactor(&log);
  EXPECT_EQ(log.appended, 1);
  EXPECT_EQ(log.modified, 1);
  EXPECT_EQ(log.erased, 1);
}

TEST(OxDbReactors, PersistentReactorsAreFiledWithTheObject) {
  TempFolder tmp;
  // Handles are what carries over between the two databases; the ids are looked up from them again
  // after reading.
  OxDbHandle nodeHandle, reactorHandle;
  {
    // The inner scope destroys the first database before the file is read, so the checks can't be
    // met by objects left in memory.
    OxDbDatabase db;
    const OxDbObjectId reactorId = addClosed(db, new TestPersistentReactor);
    const OxDbObjectId node = addClosed(db, new TestNode);
    TestNode* n = nullptr;
    oxdbOpenObject(n, node, OxDb::kForWrite);
    n->addPersistentReactor(reactorId);
    n->close();
    nodeHandle = node.handle();
    reactorHandle = reactorId.handle();
    ASSERT_EQ(db.saveAs(tmp.file("r.oxd")), Oxad::eOk);
  }
  OxDbDatabase db(false);
  ASSERT_EQ(db.readVexFile(tmp.file("r.oxd")), Oxad::eOk);
  OxDbObjectId node, reactorId;
  db.getOxDbObjectId(node, false, nodeHandle);
  db.getOxDbObjectId(reactorId, false, reactorHandle);
  TestNode* n = nullptr;
  ASSERT_EQ(oxdbOpenObject(n, node, OxDb::kForWrite), Oxad::eOk);
  EXPECT_TRUE(n->hasPersistentReactor(reactorId));
  n->setValue(8);
  n->close();
  TestPersistentReactor* r = nullptr;
  ASSERT_EQ(oxdbOpenObject(r, reactorId, OxDb::kForRead), Oxad::eOk);
  // The counters aren't filed, so the loaded reactor starts at 0 and the 1 comes from the setValue
  // above. That shows the link works after loading, beyond merely being listed.
  EXPECT_EQ(r->modifiedCount, 1);
  r->close();
}
