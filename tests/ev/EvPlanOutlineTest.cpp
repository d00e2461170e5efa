// Plan outlines: rectangles placed on a base point, the box around the rings.
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "ev/EvPlanOutline.h"

namespace {

// Checks that a rectangle becomes one ring of four points centred on its base and turned about it,
// and that the extents enclose the rings. Each case in the table gives size, turn and base with
// the corners of the expected box.
TEST(EvPlanOutline, RectanglesAreCentredOnTheirBaseAndTurnedAboutIt) {
  struct Case {
    const char* name;
    double w, h, rotation;
    OxGePoint2d base;
    OxGePoint2d low, high;
  };
  // In the last case, the 2 by 4 sides swap about (10, 5), giving x from 10 - 2 to 10 + 2 and y
  // from 5 - 1 to 5 + 1.
  const std::vector<Case> cases = {
      {"centred on the origin", 2, 4, 0, {0, 0}, {-1, -2}, {1, 2}},
      {"hangs below its top edge", 1.5, 4, 0, {0, -2}, {-0.75, -4}, {0.75, 0}},
      {"a quarter turn swaps the sides", 2, 4, std::numbers::pi / 2, {10, 5}, {8, 4}, {12, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EvPlanOutline outline;
    outline.addRectangle(c.w, c.h, c.rotation, c.base);
    ASSERT_EQ(outline.rings().size(), 1u);
    EXPECT_EQ(outline.rings()[0].size(), 4u);
    const OxGeExtents2d box = outline.extents();
    ASSERT_TRUE(box.isValid());
    EXPECT_NEAR(box.minPoint().x, c.low.x, 1e-12);
    EXPECT_NEAR(box.minPoint().y, c.low.y, 1e-12);
    EXPECT_NEAR(box.maxPoint().x, c.high.x, 1e-12);
    EXPECT_NEAR(box.maxPoint().y, c.high.y, 1e-12);
  }
}

TEST(EvPlanOutline, ExtentsCoverEveryRingAndAreInvalidWhenEmpty) {
  EvPlanOutline outline;
  EXPECT_FALSE(outline.extents().isValid());
  outline.addRectangle(1, 1, 0, {0, 0});
  outline.appendRing(EvPlanRing::circle({5, 5}, 1));
  const OxGeExtents2d box = outline.extents();
  // The square sets the low end, 0 - 0.5, and the circle the high end, 5 + 1.
  EXPECT_NEAR(box.minPoint().x, -0.5, 1e-12);
  EXPECT_NEAR(box.maxPoint().y, 6.0, 1e-12);
}

}  // namespace
