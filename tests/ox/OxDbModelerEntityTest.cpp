// Solid and body entities in drawings, and the reference flags of blocks: filing, extents, union.
#include <gtest/gtest.h>

#include "OxDbTestClasses.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbBlockTable.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbBody.h"
#include "ox/OxDbMemoryFiler.h"
#include "ox/OxGeExtents3d.h"

namespace {

// Takes an entity made with new, appends it and closes both it and the block. The block has to be
// closed here, since the next call opens it for write again. EXPECT is used because ASSERT does
// not compile in a function returning an id.
OxDbObjectId appendToModelSpace(OxDbDatabase& db, OxDbEntity* entity) {
  OxDbBlockTableRecord* space = nullptr;
  EXPECT_EQ(oxdbOpenObject(space, db.modelSpaceId(), OxDb::kForWrite), Oxad::eOk);
  OxDbObjectId id;
  EXPECT_EQ(space->appendOxDbEntity(id, entity), Oxad::eOk);
  entity->close();
  space->close();
  return id;
}

TEST(OxDbModelerEntity, SolidsAndBodiesSurviveSaveAndReopen) {
  TempFolder tmp;
  OxDbObjectId solidId;
  OxDbObjectId bodyId;
  {
    OxDbDatabase db;
    auto* solid = new OxDb3dSolid;
    solid->setBody(GkiBody::cylinder(0, 0, 0, 1.0, 3.0));
    solid->setLinetype(OxDb3dSolid::kByBlockLinetype);
    solid->setLineWeight(OxDb3dSolid::kLineWeightByBlock);
    solidId = appendToModelSpace(db, solid);
    auto* body = new OxDbBody;
    body->setBody(GkiBody::box(0, 0, 0, 1, 2, 3));
    bodyId = appendToModelSpace(db, body);
    appendToModelSpace(db, new OxDb3dSolid);  // an empty solid files as no body
    ASSERT_EQ(db.saveAs(tmp.file("solids.oxd")), Oxad::eOk);
  }
  OxDbDatabase db(false);
  ASSERT_EQ(db.readVexFile(tmp.file("solids.oxd")), Oxad::eOk);
  OxDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(oxdbOpenObject(space, db.modelSpaceId(), OxDb::kForRead), Oxad::eOk);
  const std::vector<OxDbObjectId> ids = space->entityIds();
  space->close();
  // The entities come back in the order they were appended: cylinder, box, empty solid. The
  // indexes below rely on that order and on there being three.
  ASSERT_EQ(ids.size(), 3u);

  OxDb3dSolid* solid = nullptr;
  ASSERT_EQ(oxdbOpenObject(solid, ids[0], OxDb::kForRead), Oxad::eOk);
  // A radius of 1 and a height of 3 give a volume of 3 pi; the box further down gives 1 * 2 * 3 =
  // 6.
  EXPECT_NEAR(solid->body().volume(), 3.0 * 3.141592653589793, 1e-6);
  OxGeExtents3d extents;
  ASSERT_EQ(solid->getGeomExtents(extents), Oxad::eOk);
  EXPECT_NEAR(extents.maxPoint().z, 3.0, 1e-6);
  EXPECT_EQ(solid->linetype(), OxDb3dSolid::kByBlockLinetype);
  EXPECT_EQ(solid->lineWeight(), OxDb3dSolid::kLineWeightByBlock);
  solid->close();

  OxDbBody* body = nullptr;
  ASSERT_EQ(oxdbOpenObject(body, ids[1], OxDb::kForRead), Oxad::eOk);
  EXPECT_NEAR(body->body().volume(), 6.0, 1e-9);
  body->close();

  OxDb3dSolid* empty = nullptr;
  ASSERT_EQ(oxdbOpenObject(empty, ids[2], OxDb::kForRead), Oxad::eOk);
  EXPECT_TRUE(empty->isNull());
  // Without a body there is nothing to measure, so the solid reports an error instead of extents
  // of zero size.
  EXPECT_EQ(empty->getGeomExtents(extents), Oxad::eInvalidExtents);
  empty->close();
}

TEST(OxDbModelerEntity, ASolidRecordEndingWithItsBodyReadsTheDefaultLinetypeAndLineweight) {
  OxDb3dSolid written;
  written.setBody(GkiBody::box(0, 0, 0, 1, 1, 1));
  // The record written below leaves this value out, so kByBlockLinetype must not turn up in the
  // solid that is read.
  written.setLinetype(OxDb3dSolid::kByBlockLinetype);
  OxDbMemoryFiler filer;
  // As older files hold it: the modeler entity's record alone.
  ASSERT_EQ(written.OxDbModelerEntity::dwgOutFields(&filer), Oxad::eOk);
  filer.reset();
  OxDb3dSolid read;
  // A value other than the default is set first, so the ByLayer expected below can only come from
  // reading.
  read.setLinetype(L"Dashed");
  ASSERT_EQ(read.dwgInFields(&filer), Oxad::eOk);
  // Reading has to stop at the end of the body, without reporting an error for the values that are
  // absent after it.
  EXPECT_TRUE(filer.atEnd());
  EXPECT_NEAR(read.body().volume(), 1.0, 1e-9);
  EXPECT_EQ(read.linetype(), L"ByLayer");
  EXPECT_EQ(read.lineWeight(), OxDb3dSolid::kLineWeightByLayer);
}

TEST(OxDbModelerEntity, UnionTakesTheOtherBodyAndCopiesShareIt) {
  OxDb3dSolid solid;
  OxDbBody body;
  body.setBody(GkiBody::box(0, 0, 0, 1, 1, 1));
  ASSERT_EQ(solid.copyFrom(body), Oxad::eOk);
  // The copy holds the same shape, not an equal one.
  EXPECT_EQ(solid.body().shape(), body.body().shape());
  OxDb3dSolid other;
  other.setBody(GkiBody::box(3, 0, 0, 1, 1, 1));
  ASSERT_EQ(solid.booleanUnion(other), Oxad::eOk);
  // The boxes are one unit wide and set 3 apart, so they do not touch and the union keeps two
  // solids.
  EXPECT_EQ(solid.body().solidCount(), 2);
  // The union must give the solid a new shape and leave the shared one alone; otherwise the body
  // copied from would now have two solids as well.
  EXPECT_EQ(body.body().solidCount(), 1);
}

TEST(OxDbBlockTableRecord, ReferenceFlagsNeedWriteAccessAndSurviveSaveAndReopen) {
  TempFolder tmp;
  {
    OxDbDatabase db;
    OxDbBlockTable* table = nullptr;
    ASSERT_EQ(oxdbOpenObject(table, db.blockTableId(), OxDb::kForWrite), Oxad::eOk);
    const wchar_t* names[] = {L"Plain", L"External", L"Overlay"};
    for (int i = 0; i < 3; ++i) {
      auto* block = new OxDbBlockTableRecord;
      block->setName(names[i]);
      OxDbObjectId id;
      ASSERT_EQ(table->add(id, block), Oxad::eOk);
      // The flags are set after the block has joined the table, while it is still open for write.
      if (i == 1) block->setExternalReference(true);
      if (i == 2) block->setOverlayReference(true);
      block->close();
      if (i == 1) {
        OxDbBlockTableRecord* reading = nullptr;
        ASSERT_EQ(oxdbOpenObject(reading, id, OxDb::kForRead), Oxad::eOk);
        // Opened for read, the block refuses the change. That the flag really stayed is seen after
        // reopening, where "External" is still expected to be external.
        EXPECT_EQ(reading->setExternalReference(false), Oxad::eNotOpenForWrite);
        reading->close();
      }
    }
    table->close();
    ASSERT_EQ(db.saveAs(tmp.file("blocks.oxd")), Oxad::eOk);
  }
  OxDbDatabase db(false);
  ASSERT_EQ(db.readVexFile(tmp.file("blocks.oxd")), Oxad::eOk);
  OxDbBlockTable* table = nullptr;
  ASSERT_EQ(oxdbOpenObject(table, db.blockTableId(), OxDb::kForRead), Oxad::eOk);
  const struct {
    const wchar_t* name;
    bool external;
    bool overlay;
  } expected[] = {{L"Plain", false, false}, {L"External", true, false}, {L"Overlay", true, true}};
  // "Overlay" was only given the overlay flag, yet it is expected to be external too: setting an
  // overlay reference also makes the block an external one, while the reverse does not hold.
  for (const auto& e : expected) {
    OxDbBlockTableRecord* block = nullptr;
    ASSERT_EQ(table->getAt(e.name, block, OxDb::kForRead), Oxad::eOk);
    EXPECT_EQ(block->isFromExternalReference(), e.external) << e.name;
    EXPECT_EQ(block->isFromOverlayReference(), e.overlay) << e.name;
    block->close();
  }
  table->close();
}

}  // namespace
