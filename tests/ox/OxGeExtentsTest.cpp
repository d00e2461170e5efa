// Boxes: growing, tolerant containment and overlap, transformation.
#include <gtest/gtest.h>

#include <numbers>

#include "ox/OxGeExpect.h"
#include "ox/OxGeExtents2d.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGeMatrix2d.h"
#include "ox/OxGeMatrix3d.h"

using oxge_test::near;

// Starts from a default box, which is empty, and checks that only adding real content makes it
// valid.
TEST(OxGeExtents3d, EmptyBoxHoldsNothingUntilAPointIsAdded) {
  OxGeExtents3d box;
  EXPECT_FALSE(box.isValid());
  EXPECT_FALSE(box.contains(OxGePoint3d(0, 0, 0)));
  // Even a box reaching 1e9 each way does not overlap an empty one.
  EXPECT_FALSE(box.intersects(OxGeExtents3d({-1e9, -1e9, -1e9}, {1e9, 1e9, 1e9})));
  // Growing by 5 or scaling must not turn the empty state into a real box, and both calls act on
  // the same object.
  box.expandBy(5.0).transformBy(OxGeMatrix3d::scaling(2.0));
  EXPECT_FALSE(box.isValid());
  box.addExt(OxGeExtents3d());
  EXPECT_FALSE(box.isValid());

  box.addPoint({1, 2, 3});
  EXPECT_TRUE(box.isValid());
  EXPECT_TRUE(near(box.minPoint(), OxGePoint3d(1, 2, 3)));
  EXPECT_TRUE(near(box.maxPoint(), OxGePoint3d(1, 2, 3)));
  // The added box has its z corners in reverse, 10 then 9. It must still count: its y of 0 lowers
  // the minimum from 2 and its z of 10 raises the maximum from 3.
  box.addPoint({-1, 5, 0}).addExt(OxGeExtents3d({0, 0, 10}, {0, 0, 9}));
  EXPECT_TRUE(near(box.minPoint(), OxGePoint3d(-1, 0, 0)));
  EXPECT_TRUE(near(box.maxPoint(), OxGePoint3d(1, 5, 10)));
  EXPECT_TRUE(near(box.center(), OxGePoint3d(0, 2.5, 5)));
}

// The pair 1e-11 inside and 1e-9 outside brackets the default tolerance from both sides.
TEST(OxGeExtents3d, ContainmentAndOverlapAllowThePointTolerance) {
  const OxGeExtents3d box({0, 0, 0}, {1, 1, 1});
  EXPECT_TRUE(box.contains(OxGePoint3d(1 + 1e-11, 0.5, 0.5)));
  EXPECT_FALSE(box.contains(OxGePoint3d(1 + 1e-9, 0.5, 0.5)));
  // Sharing the corner (1, 1, 1) still counts as contained.
  EXPECT_TRUE(box.contains(OxGeExtents3d({0.2, 0.2, 0.2}, {1, 1, 1})));
  EXPECT_FALSE(box.contains(OxGeExtents3d({0.2, 0.2, 0.2}, {1.5, 1, 1})));
  EXPECT_TRUE(box.intersects(OxGeExtents3d({1, 1, 1}, {2, 2, 2})));          // touching corners
  EXPECT_TRUE(box.intersects(OxGeExtents3d({1 + 1e-11, 0, 0}, {2, 1, 1})));  // apart by less than it
  EXPECT_FALSE(box.intersects(OxGeExtents3d({1.01, 0, 0}, {2, 1, 1})));
  EXPECT_FALSE(box.intersects(OxGeExtents3d({0, 0, 2}, {1, 1, 3})));  // apart in z only
}

TEST(OxGeExtents3d, ExpandGrowsAndShrinksEachSide) {
  OxGeExtents3d box({0, 0, 0}, {4, 2, 1});
  box.expandBy(1.0);
  EXPECT_TRUE(near(box.minPoint(), OxGePoint3d(-1, -1, -1)));
  EXPECT_TRUE(near(box.maxPoint(), OxGePoint3d(5, 3, 2)));
  // Taking 2 off each side leaves x from 1 to 3 and y at exactly 1. In z the sides would cross, 1
  // against 0, so both settle at the middle, 0.5.
  box.expandBy(-2.0);  // y and z shrink past their middles and stop there
  EXPECT_TRUE(near(box.minPoint(), OxGePoint3d(1, 1, 0.5)));
  EXPECT_TRUE(near(box.maxPoint(), OxGePoint3d(3, 1, 0.5)));
  EXPECT_TRUE(box.isValid());
}

TEST(OxGeExtents3d, TransformBoxesTheMovedCorners) {
  OxGeExtents3d box({0, 0, 0}, {2, 2, 2});
  box.transformBy(OxGeMatrix3d::rotation(std::numbers::pi / 4, OxGeVector3d::kZAxis));
  // d is the diagonal of the 2 by 2 base. Turned 45 degrees about the origin, the base has corners
  // at x = -d/2 and d/2 and at y = 0 and d, while z stays as it was.
  const double d = 2.0 * std::sqrt(2.0);
  EXPECT_TRUE(near(box.minPoint(), OxGePoint3d(-d / 2, 0, 0)));
  EXPECT_TRUE(near(box.maxPoint(), OxGePoint3d(d / 2, d, 2)));
}

TEST(OxGeExtents2d, PlaneBoxFollowsTheSameRules) {
  OxGeExtents2d box;
  EXPECT_FALSE(box.isValid());
  box.addPoint({3, 1}).addPoint({1, 2});
  EXPECT_TRUE(near(box.minPoint(), OxGePoint2d(1, 1)));
  EXPECT_TRUE(near(box.maxPoint(), OxGePoint2d(3, 2)));
  EXPECT_TRUE(box.contains(OxGePoint2d(3, 1.5)));
  EXPECT_FALSE(box.contains(OxGePoint2d(3.1, 1.5)));
  EXPECT_TRUE(box.intersects(OxGeExtents2d({3, 2}, {4, 4})));
  box.expandBy(0.5);
  EXPECT_TRUE(near(box.minPoint(), OxGePoint2d(0.5, 0.5)));
  EXPECT_TRUE(near(box.maxPoint(), OxGePoint2d(3.5, 2.5)));
  box.expandBy(-1.0);
  EXPECT_TRUE(near(box.minPoint(), OxGePoint2d(1.5, 1.5)));
  EXPECT_TRUE(near(box.maxPoint(), OxGePoint2d(2.5, 1.5)));
  // Reflection through the origin negates both coordinates, so the old maximum (2.5, 1.5) becomes
  // the new minimum (-2.5, -1.5).
  box.transformBy(OxGeMatrix2d::mirroring(OxGePoint2d(0, 0)));
  EXPECT_TRUE(near(box.minPoint(), OxGePoint2d(-2.5, -1.5)));
  EXPECT_TRUE(near(box.maxPoint(), OxGePoint2d(-1.5, -1.5)));
}
