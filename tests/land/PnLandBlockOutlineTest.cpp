// A block's outline seen along a direction: rings of its closed curves and solids, united, scaled about the base point.
#include <gtest/gtest.h>

#include "ev/EvPlanOutline.h"
#include "land/PnLandBlockOutline.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbBlockTable.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbCircle.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbLine.h"
#include "ox/OxDbPolyline.h"
#include "ox/OxGeExtents2d.h"

namespace {

OxGeExtents2d extentsOf(const EvPlanOutline& outline) {
  OxGeExtents2d all;
  for (const EvPlanRing& ring : outline.rings()) all.addExt(ring.extents());
  return all;
}

class BlockOutline : public ::testing::Test {
protected:
  // A new block holding the entities (the block owns them).
  OxDbObjectId addBlock(const std::wstring& name, std::vector<OxDbEntity*> entities) {
    OxDbBlockTable* table = nullptr;
    EXPECT_EQ(oxdbOpenObject(table, db.blockTableId(), OxDb::kForWrite), Oxad::eOk);
    auto* block = new OxDbBlockTableRecord;
    block->setName(name);
    OxDbObjectId id;
    EXPECT_EQ(table->add(id, block), Oxad::eOk);
    for (OxDbEntity* entity : entities) EXPECT_EQ(block->appendOxDbEntity(entity), Oxad::eOk);
    block->close();
    table->close();
    return id;
  }
  static OxDbPolyline* rectangle(double w, double h) {
    auto* p = new OxDbPolyline;
    p->addVertexAt(0, {0, 0});
    p->addVertexAt(1, {w, 0});
    p->addVertexAt(2, {w, h});
    p->addVertexAt(3, {0, h});
    p->setClosed(true);
    return p;
  }

  OxDbDatabase db;
};

TEST_F(BlockOutline, AlongZTheClosedCurvesAreUnitedAndScaledAboutTheBasePoint) {
  // A 2 x 0.5 rectangle and a circle overlapping its right end; an open line adds nothing.
  const OxDbObjectId block = addBlock(L"SYM", {rectangle(2.0, 0.5), new OxDbCircle({2, 0.25, 0}, {0, 0, 1}, 0.5),
                                               new OxDbLine({-5, 0, 0}, {-4, 0, 0})});
  EvPlanOutline outline;
  ASSERT_EQ(PnLandBlockOutline::getBlockOutline(block, OxGeVector3d::kZAxis, 2.0, 3.0, 1.0, outline), Oxad::eOk);
  ASSERT_EQ(outline.rings().size(), 1u);  // one region: the two overlap
  const OxGeExtents2d e = extentsOf(outline);
  EXPECT_NEAR(e.minPoint().x, 0.0, 1e-9);
  EXPECT_NEAR(e.maxPoint().x, 5.0, 1e-2);  // circle's right edge at 2.5, times 2
  EXPECT_NEAR(e.minPoint().y, -0.75, 1e-2);
  EXPECT_NEAR(e.maxPoint().y, 2.25, 1e-2);
}

TEST_F(BlockOutline, FromTheSideASolidCoversItsTurnedExtentsAndOpenCurvesOnlyCoverTheirBox) {
  auto* box = new OxDb3dSolid;
  ASSERT_EQ(box->createBox(1.0, 2.0, 4.0), Oxad::eOk);
  const OxDbObjectId solidBlock = addBlock(L"BOX", {box});
  EvPlanOutline side;
  ASSERT_EQ(PnLandBlockOutline::getBlockOutline(solidBlock, OxGeVector3d::kXAxis, 1.0, 1.0, 1.0, side), Oxad::eOk);
  const OxGeExtents2d e = extentsOf(side);
  // Seen along x the box shows its y span (2) and its height (4), whatever the plane axes.
  const double w = e.maxPoint().x - e.minPoint().x, h = e.maxPoint().y - e.minPoint().y;
  EXPECT_NEAR(std::min(w, h), 2.0, 1e-6);
  EXPECT_NEAR(std::max(w, h), 4.0, 1e-6);

  const OxDbObjectId lines = addBlock(L"LINES", {new OxDbLine({0, 0, 0}, {3, 1, 0}), new OxDbLine({0, 1, 0}, {3, 0, 0})});
  EvPlanOutline box2;
  ASSERT_EQ(PnLandBlockOutline::getBlockOutline(lines, OxGeVector3d::kZAxis, 1.0, 2.0, 1.0, box2), Oxad::eOk);
  const OxGeExtents2d b = extentsOf(box2);
  EXPECT_NEAR(b.maxPoint().x - b.minPoint().x, 3.0, 1e-9);
  EXPECT_NEAR(b.maxPoint().y - b.minPoint().y, 2.0, 1e-9);
}

TEST_F(BlockOutline, RefusalsLeaveTheOutlineAsItWas) {
  const OxDbObjectId block = addBlock(L"SYM", {rectangle(1.0, 1.0)});
  const OxDbObjectId empty = addBlock(L"EMPTY", {});
  EvPlanOutline outline;
  outline.appendRing(EvPlanRing::rectangle({10, 10}, {11, 11}));
  const EvPlanOutline before = outline;
  EXPECT_EQ(PnLandBlockOutline::getBlockOutline(block, OxGeVector3d(), 1, 1, 1, outline), Oxad::eInvalidInput);
  EXPECT_EQ(PnLandBlockOutline::getBlockOutline(block, OxGeVector3d::kZAxis, 0, 1, 1, outline), Oxad::eInvalidInput);
  EXPECT_EQ(PnLandBlockOutline::getBlockOutline(OxDbObjectId(), OxGeVector3d::kZAxis, 1, 1, 1, outline),
            Oxad::eNullObjectId);
  EXPECT_EQ(PnLandBlockOutline::getBlockOutline(empty, OxGeVector3d::kZAxis, 1, 1, 1, outline), Oxad::eNothingToCut);
  EXPECT_EQ(outline, before);
  // A good call appends to what was there.
  ASSERT_EQ(PnLandBlockOutline::getBlockOutline(block, OxGeVector3d::kZAxis, 1, 1, 1, outline), Oxad::eOk);
  EXPECT_EQ(outline.rings().size(), 2u);
}

}  // namespace
