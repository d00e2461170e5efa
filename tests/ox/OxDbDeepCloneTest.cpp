// Deep clone follows ownership; clones into another drawing follow hard pointers too.
#include <gtest/gtest.h>

#include "OxDbTestClasses.h"
#include "ox/OxDbBlockTable.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDictionary.h"
#include "ox/OxDbIdMapping.h"
#include "ox/OxDbUtil.h"

namespace {

// Copies small graphs of test objects in three ways and checks where every link of a copy lands: a
// deep clone inside one drawing, a clone into a second drawing, and the insert of a whole drawing.
// A clone call fills an OxDbIdMapping, and cloneOf asks that mapping for the copy of a source id;
// the insert test has no mapping and finds its copies by key and by place in model space. Objects
// are opened by id for each look and closed again before the next clone call.
TestNode* openNode(const OxDbObjectId& id) {
  TestNode* n = nullptr;
  oxdbOpenObject(n, id, OxDb::kForRead);
  return n;
}

// The pair goes in with its key alone and compute fills in the value. A key the mapping cannot
// answer gives a default id, so the tests read an invalid result as "this object was not copied".
OxDbObjectId cloneOf(const OxDbIdMapping& map, const OxDbObjectId& key) {
  OxDbIdPair pair(key);
  return map.compute(pair) ? pair.value() : OxDbObjectId();
}

// A owns B and hard-points at C; all three in the named objects dictionary of db
// (B owned by A, so only A and C are entries).
struct Trio {
  OxDbObjectId a, b, c;
  // The order matters: B needs A's id as its owner, and A's links need the ids of both B and C, so
  // A is filed before B and the links are set last.
  explicit Trio(OxDbDatabase& db) {
    auto* nodeC = new TestNode;
    nodeC->value = 3;
    oxdbAddToNamedObjects(&db, L"C", nodeC, c);
    auto* nodeA = new TestNode;
    nodeA->value = 1;
    oxdbAddToNamedObjects(&db, L"A", nodeA, a);
    auto* nodeB = new TestNode;
    nodeB->value = 2;
    b = addClosed(db, nodeB, a);
    TestNode* n = nullptr;
    oxdbOpenObject(n, a, OxDb::kForWrite);
    // B already names A as its owner; this adds the other direction, the list through which a
    // clone of A reaches B.
    n->owned = {b};
    n->hard = c;
    // The fields are assigned directly, with no setter in between, so the write is announced by
    // hand before the close.
    n->assertWriteEnabled();
    n->close();
  }
};

}  // namespace

// Clones A into the dictionary that already holds it. B is reached through ownership, so it is
// copied and the clone's link is turned to the new B. C is reached only through a hard pointer,
// which a clone within one drawing does not follow, so both A and its clone point at the one C.
TEST(OxDbDeepClone, CopiesAnObjectAndWhatItOwnsAndKeepsPointersOutsideTheSet) {
  OxDbDatabase db;
  Trio t(db);
  TestRecorder log;
  TestNode* source = openNode(t.a);
  source->addReactor(&log);
  source->close();
  // Taken after the three nodes are in, so the difference later counts copies alone.
  const std::size_t before = db.numObjects();

  OxDbIdMapping map;
  ASSERT_EQ(db.deepCloneObjects({t.a}, db.namedObjectsDictionaryId(), map), Oxad::eOk);
  EXPECT_EQ(db.numObjects(), before + 2);  // A and B copied, C not
  const OxDbObjectId a2 = cloneOf(map, t.a), b2 = cloneOf(map, t.b);
  ASSERT_TRUE(a2.isValid());
  ASSERT_TRUE(b2.isValid());
  EXPECT_FALSE(cloneOf(map, t.c).isValid());
  TestNode* clone = openNode(a2);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->value, 1);
  ASSERT_EQ(clone->owned.size(), 1u);
  EXPECT_EQ(clone->owned[0], b2);
  EXPECT_EQ(clone->hard, t.c);
  EXPECT_EQ(clone->ownerId(), db.namedObjectsDictionaryId());
  clone->close();
  TestNode* childClone = openNode(b2);
  EXPECT_EQ(childClone->value, 2);
  EXPECT_EQ(childClone->ownerId(), a2);
  childClone->close();
  // The clone goes into the given owner under the source's key, made unique.
  OxDbDictionary* named = nullptr;
  oxdbOpenObject(named, db.namedObjectsDictionaryId(), OxDb::kForRead);
  std::wstring key;
  EXPECT_EQ(named->nameAt(a2, key), Oxad::eOk);
  // The source still holds "A" in this same dictionary, so its copy cannot have that key and is
  // filed as "A_2".
  EXPECT_EQ(key, L"A_2");
  named->close();
  // The recorder sits on A alone, so copying B along with it adds nothing to the count.
  EXPECT_EQ(log.count(L"copied"), 1);
  EXPECT_EQ(log.copy, a2);
  source = openNode(t.a);
  // The recorder is declared after the drawing and is therefore destroyed before it. Without this
  // removal the source object would still refer to a recorder that is gone while the drawing is
  // torn down.
  source->removeReactor(&log);
  source->close();
}

TEST(OxDbDeepClone, EntityClonedIntoModelSpaceBecomesAnEntityOfIt) {
  OxDbDatabase db;
  auto* ent = new TestEntity;
  ent->value = 12;
  OxDbObjectId id;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, ent, id), Oxad::eOk);
  OxDbIdMapping map;
  ASSERT_EQ(db.deepCloneObjects({id}, db.modelSpaceId(), map), Oxad::eOk);
  OxDbBlockTableRecord* space = nullptr;
  oxdbOpenObject(space, db.modelSpaceId(), OxDb::kForRead);
  ASSERT_EQ(space->entityIds().size(), 2u);
  // The source was appended first and stays at index 0, so the copy is at index 1; the size check
  // above guards the access.
  const OxDbObjectId copy = space->entityIds()[1];
  space->close();
  TestEntity* c = nullptr;
  ASSERT_EQ(oxdbOpenObject(c, copy, OxDb::kForRead), Oxad::eOk);
  EXPECT_EQ(c->value, 12);
  EXPECT_EQ(c->layerId(), db.layerZeroId());
  c->close();
}

// Only A is named for the copy. B comes along by ownership and C by the hard pointer, while D is
// reached by a soft pointer alone and stays behind, so the clone's soft id must end up null
// instead of pointing into the source drawing.
TEST(OxDbWblockClone, FollowsHardPointersAndNullsSoftPointersToObjectsNotCloned) {
  OxDbDatabase source;
  Trio t(source);
  auto* d = new TestNode;
  OxDbObjectId dId;
  oxdbAddToNamedObjects(&source, L"D", d, dId);
  TestNode* a = nullptr;
  oxdbOpenObject(a, t.a, OxDb::kForWrite);
  a->soft = dId;
  a->assertWriteEnabled();
  a->close();

  OxDbDatabase target;
  OxDbIdMapping map;
  ASSERT_EQ(source.wblockCloneObjects({t.a}, target.namedObjectsDictionaryId(), map), Oxad::eOk);
  const OxDbObjectId a2 = cloneOf(map, t.a), b2 = cloneOf(map, t.b), c2 = cloneOf(map, t.c);
  ASSERT_TRUE(a2.isValid());
  // A valid id alone would not show where the copy was made, so its drawing is checked too.
  EXPECT_EQ(a2.database(), &target);
  ASSERT_TRUE(b2.isValid());
  ASSERT_TRUE(c2.isValid());  // the hard pointer's target came along
  EXPECT_EQ(c2.database(), &target);
  TestNode* clone = openNode(a2);
  EXPECT_EQ(clone->owned, std::vector<OxDbObjectId>{b2});
  EXPECT_EQ(clone->hard, c2);
  EXPECT_TRUE(clone->soft.isNull());
  clone->close();
  // The followed object went to the target's counterpart of its owner, under its key.
  OxDbDictionary* named = nullptr;
  oxdbOpenObject(named, target.namedObjectsDictionaryId(), OxDb::kForRead);
  OxDbObjectId foundC;
  EXPECT_EQ(named->getAt(L"C", foundC), Oxad::eOk);
  EXPECT_EQ(foundC, c2);
  EXPECT_FALSE(named->has(L"D"));
  named->close();
}

// Both drawings have a layer 0. The entity's layer is matched by name to the target's own, so the
// entity is the one object added and the count rises by exactly one.
TEST(OxDbWblockClone, EntityLayerMergesWithTheTargetLayerOfTheSameName) {
  OxDbDatabase source;
  OxDbObjectId id;
  auto* ent = new TestEntity;
  ASSERT_EQ(oxdbAppendToModelSpace(&source, ent, id), Oxad::eOk);
  OxDbDatabase target;
  const std::size_t targetBefore = target.numObjects();
  OxDbIdMapping map;
  ASSERT_EQ(source.wblockCloneObjects({id}, target.modelSpaceId(), map), Oxad::eOk);
  EXPECT_EQ(target.numObjects(), targetBefore + 1);
  const OxDbObjectId copy = cloneOf(map, id);
  TestEntity* c = nullptr;
  ASSERT_EQ(oxdbOpenObject(c, copy, OxDb::kForRead), Oxad::eOk);
  EXPECT_EQ(c->layerId(), target.layerZeroId());
  EXPECT_EQ(c->blockId(), target.modelSpaceId());
  c->close();
}

// The destination given is model space, yet a block record belongs in a block table. The copy must
// be found there under its own name, with the entity it holds copied too.
TEST(OxDbWblockClone, ABlockClonedIntoAnotherDrawingIsFiledInItsBlockTableUnderItsName) {
  OxDbDatabase source;
  OxDbObjectId blockId;
  {
    OxDbBlockTable* table = nullptr;
    ASSERT_EQ(oxdbOpenObject(table, source.blockTableId(), OxDb::kForWrite), Oxad::eOk);
    auto* block = new OxDbBlockTableRecord;
    block->setName(L"BODY-1");
    ASSERT_EQ(table->add(blockId, block), Oxad::eOk);
    ASSERT_EQ(block->appendOxDbEntity(new TestEntity), Oxad::eOk);
    block->close();
    table->close();
  }
  OxDbDatabase target;
  OxDbIdMapping map;
  ASSERT_EQ(source.wblockCloneObjects({blockId}, target.modelSpaceId(), map), Oxad::eOk);
  const OxDbObjectId copy = cloneOf(map, blockId);
  ASSERT_TRUE(copy.isValid());
  EXPECT_EQ(copy.database(), &target);
  OxDbBlockTable* table = nullptr;
  ASSERT_EQ(oxdbOpenObject(table, target.blockTableId(), OxDb::kForRead), Oxad::eOk);
  OxDbObjectId found;
  EXPECT_EQ(table->getAt(L"BODY-1", found), Oxad::eOk);
  table->close();
  EXPECT_EQ(found, copy);
  OxDbBlockTableRecord* block = nullptr;
  ASSERT_EQ(oxdbOpenObject(block, copy, OxDb::kForRead), Oxad::eOk);
  EXPECT_EQ(block->entityIds().size(), 1u) << "the block's entities come along";
  block->close();
}

// The source brings Fresh and Shared, and the target already has SHARED with value 100. Keys
// compare without case, so Shared meets an existing entry and the target keeps its own object,
// while Fresh is added.
TEST(OxDbInsert, BringsModelSpaceAndNewNamedObjectsAndKeepsExistingKeys) {
  OxDbDatabase source;
  auto* ent = new TestEntity;
  ent->value = 5;
  OxDbObjectId entId;
  oxdbAppendToModelSpace(&source, ent, entId);
  OxDbObjectId n1, n2;
  auto* fresh = new TestNode;
  fresh->value = 1;
  oxdbAddToNamedObjects(&source, L"Fresh", fresh, n1);
  auto* shared = new TestNode;
  shared->value = 2;
  oxdbAddToNamedObjects(&source, L"Shared", shared, n2);
  ent = nullptr;
  TestEntity* e = nullptr;
  oxdbOpenObject(e, entId, OxDb::kForWrite);
  // The pointer leads to the entry that will lose against the target's own, so the insert has to
  // turn it to an object that was never a copy.
  e->soft = n2;
  e->assertWriteEnabled();
  e->close();

  OxDbDatabase target;
  auto* mine = new TestNode;
  mine->value = 100;
  OxDbObjectId mineId;
  oxdbAddToNamedObjects(&target, L"SHARED", mine, mineId);
  ASSERT_EQ(target.insert(&source), Oxad::eOk);

  OxDbDictionary* named = nullptr;
  oxdbOpenObject(named, target.namedObjectsDictionaryId(), OxDb::kForRead);
  OxDbObjectId freshCopy, sharedHere;
  EXPECT_EQ(named->getAt(L"Fresh", freshCopy), Oxad::eOk);
  EXPECT_EQ(named->getAt(L"Shared", sharedHere), Oxad::eOk);
  named->close();
  EXPECT_EQ(sharedHere, mineId);
  TestNode* f = openNode(freshCopy);
  EXPECT_EQ(f->value, 1);
  f->close();
  OxDbBlockTableRecord* space = nullptr;
  oxdbOpenObject(space, target.modelSpaceId(), OxDb::kForRead);
  // The target's model space started empty, so its single entity is the copy.
  ASSERT_EQ(space->entityIds().size(), 1u);
  const OxDbObjectId copy = space->entityIds()[0];
  space->close();
  TestEntity* c = nullptr;
  oxdbOpenObject(c, copy, OxDb::kForRead);
  EXPECT_EQ(c->value, 5);
  EXPECT_EQ(c->soft, mineId);  // references to a kept entry land on this drawing's object
  c->close();
}
