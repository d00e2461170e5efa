// Dictionaries and symbol tables: names without case, order, ownership, defaults.
#include <gtest/gtest.h>

#include "OxDbTestClasses.h"
#include "ox/OxDbBlockTable.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDictionary.h"
#include "ox/OxDbLayerTable.h"
#include "ox/OxDbLayerTableRecord.h"
#include "ox/OxDbUtil.h"

namespace {

// Checks how dictionaries and symbol tables find, replace, rename and drop their entries by name.
// The fixture holds the named objects dictionary of a new drawing open for write through a whole
// test, and put files nodes in it and returns their ids. The symbol table tests make a drawing of
// their own and open its tables directly. Changes are judged mostly by what a later lookup
// answers, so an index that lags behind the entries shows up as a wrong id or status.
class OxDbDictionaries : public ::testing::Test {
protected:
  // Members are initialised before this body runs, so the drawing exists and dict is null when the
  // open is tried.
  OxDbDictionaries() { oxdbOpenObject(dict, db.namedObjectsDictionaryId(), OxDb::kForWrite); }
  // The body runs before the members are destroyed, so the dictionary is closed while its drawing
  // still exists.
  ~OxDbDictionaries() override {
    if (dict) dict->close();
  }
  // A node that was taken comes back open and is closed here, so that a test can open it again by
  // id. If setAt refuses, the id is returned as setAt left it.
  OxDbObjectId put(const std::wstring& key) {
    OxDbObjectId id;
    auto* node = new TestNode;
    if (dict->setAt(key, node, id) == Oxad::eOk) node->close();
    return id;
  }
  OxDbDatabase db;
  OxDbDictionary* dict = nullptr;
};

}  // namespace

// The keys go in as beta, Alpha, gamma and come out as Alpha, beta, gamma, so the order is that of
// the keys and not of insertion.
TEST_F(OxDbDictionaries, KeysCompareWithoutCaseAndIterateInKeyOrder) {
  const OxDbObjectId b = put(L"beta");
  const OxDbObjectId a = put(L"Alpha");
  put(L"gamma");
  OxDbObjectId found;
  EXPECT_EQ(dict->getAt(L"ALPHA", found), Oxad::eOk);
  EXPECT_EQ(found, a);
  EXPECT_TRUE(dict->has(L"BeTa"));
  std::vector<std::wstring> keys;
  for (const auto& [key, id] : dict->entries()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::wstring>{L"Alpha", L"beta", L"gamma"}));
  // Setting an existing key in another case replaces the entry and erases the old object.
  const OxDbObjectId b2 = put(L"BETA");
  EXPECT_EQ(dict->getAt(L"beta", found), Oxad::eOk);
  EXPECT_EQ(found, b2);
  EXPECT_TRUE(b.isErased());
  // Replacing beta by BETA swaps one entry for another, so the count stays at three.
  EXPECT_EQ(dict->numEntries(), 3u);
  EXPECT_EQ(dict->getAt(L"delta", found), Oxad::eKeyNotFound);
}

// Contrasts two ways an entry goes away: remove drops the entry but leaves a live object without
// an owner, while erasing the object leaves it to the dictionary to hide the entry.
TEST_F(OxDbDictionaries, RemoveLeavesTheObjectWithoutOwnerAndEraseHidesEntries) {
  const OxDbObjectId a = put(L"a");
  const OxDbObjectId b = put(L"b");
  EXPECT_EQ(dict->remove(a), Oxad::eOk);
  EXPECT_FALSE(dict->has(L"a"));
  EXPECT_TRUE(a.isValid());
  // The object is reached through its stub, without opening it.
  EXPECT_TRUE(a.stub()->object->ownerId().isNull());
  EXPECT_EQ(dict->remove(L"a"), Oxad::eKeyNotFound);
  OxDbObject* obj = nullptr;
  oxdbOpenObject(obj, b, OxDb::kForWrite);
  obj->erase();
  obj->close();
  EXPECT_FALSE(dict->has(L"b"));
  // One entry was removed and the other belongs to an erased object, which is not counted.
  EXPECT_EQ(dict->numEntries(), 0u);
}

TEST_F(OxDbDictionaries, ErasingADictionaryErasesWhatItOwns) {
  auto* inner = new OxDbDictionary;
  OxDbObjectId innerId;
  ASSERT_EQ(dict->setAt(L"inner", inner, innerId), Oxad::eOk);
  auto* node = new TestNode;
  OxDbObjectId nodeId;
  ASSERT_EQ(inner->setAt(L"n", node, nodeId), Oxad::eOk);
  node->close();
  ASSERT_EQ(inner->erase(), Oxad::eOk);
  EXPECT_TRUE(nodeId.isErased());
  // Passing false takes the erase back, and the objects the dictionary owns return with it.
  ASSERT_EQ(inner->erase(false), Oxad::eOk);
  EXPECT_TRUE(nodeId.isValid());
  inner->close();
}

TEST(OxDbSymbolTables, DefaultDrawingHasBothSpacesAndLayerZeroFoundWithoutCase) {
  OxDbDatabase db;
  OxDbBlockTable* blocks = nullptr;
  ASSERT_EQ(oxdbOpenObject(blocks, db.blockTableId(), OxDb::kForRead), Oxad::eOk);
  OxDbObjectId ms, ms2, ps;
  EXPECT_EQ(blocks->getAt(L"*Model_Space", ms), Oxad::eOk);
  EXPECT_EQ(blocks->getAt(L"*MODEL_SPACE", ms2), Oxad::eOk);
  EXPECT_EQ(ms, ms2);
  EXPECT_EQ(ms, db.modelSpaceId());
  EXPECT_EQ(blocks->getAt(L"*paper_space", ps), Oxad::eOk);
  EXPECT_NE(ms, ps);
  blocks->close();
  OxDbLayerTable* layers = nullptr;
  ASSERT_EQ(oxdbOpenObject(layers, db.layerTableId(), OxDb::kForWrite), Oxad::eOk);
  EXPECT_TRUE(layers->has(L"0"));
  auto* dup = new OxDbLayerTableRecord;
  dup->setName(L"0");
  EXPECT_EQ(layers->add(dup), Oxad::eDuplicateRecordName);
  // The table refused the record and did not take it over, so it still belongs to the test.
  delete dup;
  auto* pipes = new OxDbLayerTableRecord;
  pipes->setName(L"Pipes");
  OxDbObjectId pipesId;
  ASSERT_EQ(layers->add(pipesId, pipes), Oxad::eOk);
  // Renaming to a name in use (in another case) is refused; a rename is found at once.
  EXPECT_EQ(pipes->setName(L"PIPES"), Oxad::eOk);
  EXPECT_EQ(pipes->setName(L"0"), Oxad::eDuplicateRecordName);
  EXPECT_EQ(pipes->setName(L"Sewer"), Oxad::eOk);
  pipes->close();
  OxDbObjectId found;
  EXPECT_EQ(layers->getAt(L"sewer", found), Oxad::eOk);
  EXPECT_EQ(found, pipesId);
  // A rename must also drop the old name, or a lookup would still find the record under it.
  EXPECT_EQ(layers->getAt(L"pipes", found), Oxad::eKeyNotFound);
  layers->close();
}

TEST(OxDbSymbolTables, RecordsAddedInTurnToTwoTablesAreEachFoundAtOnce) {
  // Adds keep a table's name index current; another table's add or a rename must still
  // be seen by the next lookup.
  OxDbDatabase db;
  OxDbLayerTable* layers = nullptr;
  OxDbBlockTable* blocks = nullptr;
  ASSERT_EQ(oxdbOpenObject(layers, db.layerTableId(), OxDb::kForWrite), Oxad::eOk);
  ASSERT_EQ(oxdbOpenObject(blocks, db.blockTableId(), OxDb::kForWrite), Oxad::eOk);
  std::vector<OxDbObjectId> layerIds, blockIds;
  for (int i = 0; i < 20; ++i) {
    auto* layer = new OxDbLayerTableRecord;
    layer->setName(L"Layer" + std::to_wstring(i));
    OxDbObjectId id;
    ASSERT_EQ(layers->add(id, layer), Oxad::eOk);
    layer->close();
    // Stored now because the block's add below writes its own id into the same variable.
    layerIds.push_back(id);
    if (i % 3 == 0) continue;  // some layers follow each other without a block between
    auto* block = new OxDbBlockTableRecord;
    // Blocks are made for each i that 3 does not divide, 13 of the 20 rounds. The last is Block19,
    // which is why the lookup further down compares it with the back of blockIds.
    block->setName(L"Block" + std::to_wstring(i));
    ASSERT_EQ(blocks->add(id, block), Oxad::eOk);
    block->close();
    blockIds.push_back(id);
  }
  auto* again = new OxDbLayerTableRecord;
  again->setName(L"LAYER7");
  EXPECT_EQ(layers->add(again), Oxad::eDuplicateRecordName);
  delete again;
  for (int i = 0; i < 20; ++i) {
    OxDbObjectId found;
    EXPECT_EQ(layers->getAt(L"layer" + std::to_wstring(i), found), Oxad::eOk);
    EXPECT_EQ(found, layerIds[i]);
  }
  OxDbObjectId found;
  EXPECT_EQ(blocks->getAt(L"BLOCK19", found), Oxad::eOk);
  EXPECT_EQ(found, blockIds.back());
  OxDbLayerTableRecord* renamed = nullptr;
  // The layer table stays open while one of its records is renamed through a separate open, so its
  // next lookups must notice a change that did not go through the table.
  ASSERT_EQ(oxdbOpenObject(renamed, layerIds[4], OxDb::kForWrite), Oxad::eOk);
  EXPECT_EQ(renamed->setName(L"Sewer"), Oxad::eOk);
  renamed->close();
  EXPECT_EQ(layers->getAt(L"Layer4", found), Oxad::eKeyNotFound);
  EXPECT_EQ(layers->getAt(L"SEWER", found), Oxad::eOk);
  EXPECT_EQ(found, layerIds[4]);
  blocks->close();
  layers->close();
}

TEST(OxDbSymbolTables, AppendToModelSpaceGivesLayerZeroAndOwnership) {
  OxDbDatabase db;
  OxDbObjectId id;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, new TestEntity, id), Oxad::eOk);
  TestEntity* e = nullptr;
  ASSERT_EQ(oxdbOpenObject(e, id, OxDb::kForWrite), Oxad::eOk);
  EXPECT_EQ(e->blockId(), db.modelSpaceId());
  EXPECT_EQ(e->layer(), L"0");
  // A layer name that does not exist is refused; setLayer does not create the layer.
  EXPECT_EQ(e->setLayer(L"missing"), Oxad::eKeyNotFound);
  e->close();
  OxDbBlockTableRecord* space = nullptr;
  oxdbOpenObject(space, db.modelSpaceId(), OxDb::kForRead);
  EXPECT_EQ(space->entityIds(), std::vector<OxDbObjectId>{id});
  space->close();
}
