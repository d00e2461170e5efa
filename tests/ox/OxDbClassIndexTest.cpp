// The database's index of objects by class: derived classes, erased objects, removals, hand-overs and file reads.
#include <gtest/gtest.h>

#include <vector>

#include "OxDbTestClasses.h"
#include "ox/OxDbArc.h"
#include "ox/OxDbLine.h"
#include "ox/OxDbTransactionManager.h"
#include "ox/OxDbUtil.h"
#include "win/ScratchFolder.h"

namespace {

// Hands the entity to the database, which owns it from then on. The helper returns a value, so it
// can only use EXPECT: a failed append is reported but does not stop the test.
OxDbObjectId addEntity(OxDbDatabase& db, OxDbEntity* entity) {
  OxDbObjectId id;
  EXPECT_EQ(oxdbAppendToModelSpace(&db, entity, id), Oxad::eOk);
  return id;
}

// Collects into a fresh vector, because appendObjectIdsOfClass adds to whatever its array already
// holds.
std::vector<OxDbObjectId> ofClass(const OxDbDatabase& db, const OxRxClass* cls, bool includeErased = false) {
  std::vector<OxDbObjectId> ids;
  db.appendObjectIdsOfClass(cls, ids, includeErased);
  return ids;
}

}  // namespace

TEST(OxDbClassIndex, ObjectsAreFoundByTheirClassAndItsBasesInTheOrderTheyCameIn) {
  OxDbDatabase db;
  const OxDbObjectId line = addEntity(db, new OxDbLine({0, 0, 0}, {1, 0, 0}));
  const OxDbObjectId arc = addEntity(db, new OxDbArc);
  const OxDbObjectId second = addEntity(db, new OxDbLine({0, 0, 0}, {2, 0, 0}));
  EXPECT_EQ(ofClass(db, OxDbLine::desc()), (std::vector<OxDbObjectId>{line, second}));
  EXPECT_EQ(ofClass(db, OxDbArc::desc()), (std::vector<OxDbObjectId>{arc}));
  // Asking for the base class finds both lines and the arc. A null class, checked below, matches
  // nothing rather than everything.
  const std::vector<OxDbObjectId> entities = ofClass(db, OxDbEntity::desc());
  EXPECT_EQ(entities.size(), 3u);
  EXPECT_TRUE(ofClass(db, nullptr).empty());
  // Appending keeps what the array held.
  std::vector<OxDbObjectId> ids{OxDbObjectId::kNull};
  db.appendObjectIdsOfClass(OxDbArc::desc(), ids);
  EXPECT_EQ(ids, (std::vector<OxDbObjectId>{OxDbObjectId::kNull, arc}));
}

TEST(OxDbClassIndex, ErasedObjectsComeOnlyOnRequestAndRemovedOnesNever) {
  OxDbDatabase db;
  const OxDbObjectId kept = addEntity(db, new OxDbLine);
  const OxDbObjectId erased = addEntity(db, new OxDbLine);
  {
    OxDbObject* object = nullptr;
    ASSERT_EQ(oxdbOpenObject(object, erased, OxDb::kForWrite), Oxad::eOk);
    ASSERT_EQ(object->erase(), Oxad::eOk);
    object->close();
  }
  // Erasing only hides the entry. With includeErased the object appears again, still in its old
  // place after the kept one.
  EXPECT_EQ(ofClass(db, OxDbLine::desc()), (std::vector<OxDbObjectId>{kept}));
  EXPECT_EQ(ofClass(db, OxDbLine::desc(), true), (std::vector<OxDbObjectId>{kept, erased}));
  // An object made in an aborted transaction leaves the database and the index.
  db.transactionManager()->startTransaction();
  addEntity(db, new OxDbLine);
  // Inside the transaction the new line is already indexed, so it counts together with the kept
  // one; the erased line stays out.
  EXPECT_EQ(ofClass(db, OxDbLine::desc()).size(), 2u);
  ASSERT_EQ(db.transactionManager()->abortTransaction(), Oxad::eOk);
  EXPECT_EQ(ofClass(db, OxDbLine::desc()), (std::vector<OxDbObjectId>{kept}));
}

TEST(OxDbClassIndex, AnObjectHandedOverToAnotherClassMovesInTheIndex) {
  OxDbDatabase db;
  const OxDbObjectId id = addEntity(db, new OxDbLine);
  OxDbObject* object = nullptr;
  ASSERT_EQ(oxdbOpenObject(object, id, OxDb::kForWrite), Oxad::eOk);
  auto* replacement = new OxDbArc;
  // eObjectToBeDeleted tells the caller that the old object has left the database and is now the
  // caller's to delete. The replacement takes over its id and its open state, so it is the
  // replacement that must be closed.
  ASSERT_EQ(object->handOverTo(replacement), Oxad::eObjectToBeDeleted);
  delete object;
  replacement->close();
  EXPECT_TRUE(ofClass(db, OxDbLine::desc()).empty());
  EXPECT_EQ(ofClass(db, OxDbArc::desc()), (std::vector<OxDbObjectId>{id}));
  // A hand-over within the class keeps one entry.
  ASSERT_EQ(oxdbOpenObject(object, id, OxDb::kForWrite), Oxad::eOk);
  auto* same = new OxDbArc;
  ASSERT_EQ(object->handOverTo(same), Oxad::eObjectToBeDeleted);
  delete object;
  same->close();
  // The object is still the same arc to the index: a second entry under the same id would make
  // this list two long.
  EXPECT_EQ(ofClass(db, OxDbArc::desc()), (std::vector<OxDbObjectId>{id}));
}

TEST(OxDbClassIndex, ADrawingReadFromAFileIsIndexed) {
  OxDbDatabase db;
  addEntity(db, new OxDbLine({0, 0, 0}, {3, 4, 0}));
  addEntity(db, new OxDbArc);
  ScratchFolder folder;
  ASSERT_EQ(db.saveAs(folder.path() / "index.oxd"), Oxad::eOk);
  // A second database proves that the index is built from the file and not left over from the one
  // that saved it.
  OxDbDatabase reopened(false);
  ASSERT_EQ(reopened.readVexFile(folder.path() / "index.oxd"), Oxad::eOk);
  const std::vector<OxDbObjectId> lines = ofClass(reopened, OxDbLine::desc());
  ASSERT_EQ(lines.size(), 1u);
  OxDbLine* line = nullptr;
  ASSERT_EQ(oxdbOpenObject(line, lines[0], OxDb::kForRead), Oxad::eOk);
  // The line is recognised by its end point, since ids belong to their own database and cannot be
  // compared across the two.
  EXPECT_EQ(line->endPoint(), OxGePoint3d(3, 4, 0));
  line->close();
  EXPECT_EQ(ofClass(reopened, OxDbArc::desc()).size(), 1u);
  // Reading again replaces the index with the file's.
  ASSERT_EQ(reopened.readVexFile(folder.path() / "index.oxd"), Oxad::eOk);
  EXPECT_EQ(ofClass(reopened, OxDbLine::desc()).size(), 1u);
}
