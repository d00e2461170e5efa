// Projecting points onto a sample line, and what a section view keeps for the parts projected into it.
#include <gtest/gtest.h>

#include "land/PnDbSampleLine.h"
#include "land/PnDbSectionView.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbUtil.h"

namespace {

// A sample line bent at its centre (10, 0): left to (0, 0), right to (10, 5) and (20, 5).
class SectionProjection : public ::testing::Test {
protected:
  // The geometry is given as the vertices left of the centre, the centre, and the vertices to its
  // right. Legs of 10 on the left and of 5 and 10 on the right put the vertices at offsets -10, 0,
  // 5 and 15.
  void SetUp() override {
    auto* line = new PnDbSampleLine;
    ASSERT_EQ(line->setGeometry({{0, 0}}, {10, 0}, {{10, 5}, {20, 5}}), Oxad::eOk);
    ASSERT_EQ(oxdbAppendToModelSpace(&db, line, lineId), Oxad::eOk);
  }
  OxDbDatabase db;
  OxDbObjectId lineId;
};

// Each point goes to the closest leg, and its offset is the distance along the line from the
// centre, negative to the left. For (12, 2) the rising leg is 2 away and the last leg 3, so the
// foot is (10, 2) at offset 2. For (15, 9) the foot is (15, 5), and the offset is 5 for the rising
// leg plus 5 along the last one.
TEST_F(SectionProjection, APointProjectsToTheNearestPointOfTheLegs) {
  struct Case {
    const char* name;
    OxGePoint3d point;
    OxGePoint3d projected;
    double offset;
    OxGeVector3d direction;
    // True when the point lies past an end of the line. The projection then stops at the end
    // vertex, so (-3, 0) gives (0, 0) and offset -10.
    bool beyond;
  };
  const Case cases[] = {
      {"left leg, elevation dropped", {4, 3, 77}, {4, 0, 0}, -6.0, {1, 0, 0}, false},
      {"rising leg", {12, 2, 0}, {10, 2, 0}, 2.0, {0, 1, 0}, false},
      {"last leg", {15, 9, 0}, {15, 5, 0}, 10.0, {1, 0, 0}, false},
      {"before the left end", {-3, 0, 0}, {0, 0, 0}, -10.0, {1, 0, 0}, true},
      {"past the right end", {25, 5, 0}, {20, 5, 0}, 15.0, {1, 0, 0}, true},
  };
  PnDbSampleLine* line = nullptr;
  ASSERT_EQ(oxdbOpenObject(line, lineId, OxDb::kForRead), Oxad::eOk);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OxGePoint3d projected;
    double offset = 0.0;
    OxGeVector3d direction;
    // Starts as the opposite of the expected answer, so a call that left the flag unset would
    // fail.
    bool beyond = !c.beyond;
    ASSERT_EQ(line->projectPoint(c.point, projected, offset, direction, &beyond), Oxad::eOk);
    EXPECT_TRUE(projected.isEqualTo(c.projected));
    EXPECT_NEAR(offset, c.offset, 1e-12);
    EXPECT_TRUE(direction.isEqualTo(c.direction));
    EXPECT_EQ(beyond, c.beyond);
  }
  line->close();
  // A line without geometry refuses and leaves the outputs as they were, which is why they start
  // with recognisable values.
  PnDbSampleLine empty;
  OxGePoint3d projected(1, 2, 3);
  double offset = 9.0;
  OxGeVector3d direction;
  EXPECT_EQ(empty.projectPoint({0, 0, 0}, projected, offset, direction), Oxad::eInvalidInput);
  EXPECT_TRUE(projected.isEqualTo({1, 2, 3}));
  EXPECT_EQ(offset, 9.0);
}

TEST_F(SectionProjection, AViewKeepsStyleOverridesGraphItemsAndItsLayout) {
  OxDbObjectId viewId;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, new PnDbSectionView, viewId), Oxad::eOk);
  PnDbSectionView* view = nullptr;
  ASSERT_EQ(oxdbOpenObject(view, viewId, OxDb::kForWrite), Oxad::eOk);
  // The ids of the sample line and of the view itself stand in as part and style, since the view
  // is asked here just to store them and give them back.
  const OxDbObjectId part = lineId;
  PnLandPartStyleOverride record;
  EXPECT_FALSE(view->getStyleOverride(part, record));
  ASSERT_EQ(view->setStyleOverride(part, {true, viewId}), Oxad::eOk);
  ASSERT_TRUE(view->getStyleOverride(part, record));
  EXPECT_TRUE(record.use);
  EXPECT_EQ(record.styleId, viewId);
  EXPECT_FALSE(view->isLaidOutInGraphs());
  // Offsets -10 to 5 and elevations 90 to 110, drawn from (100, 200) with heights doubled. Offset
  // 0 at elevation 95 lands at x = 100 + (0 + 10) = 110 and y = 200 + (95 - 90) * 2 = 210. Both
  // ends of the offset range belong to the item, while 5.5 lies outside.
  const PnLandSectionGraphItem item{-10, 5, 90, 110, {100, 200}, 2.0};
  ASSERT_EQ(view->setGraphItems({item}, true), Oxad::eOk);
  EXPECT_TRUE(view->isLaidOutInGraphs());
  ASSERT_EQ(view->graphItems().size(), 1u);
  EXPECT_TRUE(item.holdsOffset(-10) && item.holdsOffset(5) && !item.holdsOffset(5.5));
  EXPECT_TRUE(item.toViewPoint(0, 95).isEqualTo({110, 210}));
  view->close();
  // Without read access the view answers nothing.
  EXPECT_TRUE(view->graphItems().empty());
  EXPECT_FALSE(view->getStyleOverride(part, record));
}

}  // namespace
