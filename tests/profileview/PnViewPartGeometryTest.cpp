// Geometry shared by view parts: segment clipping to a rectangle, the item rectangle as a clip object.
#include <gtest/gtest.h>

#include "land/PnDbProfileView.h"
#include "profileview/PnViewPartGeometry.h"

namespace {

struct ClipCase {
  const char* what;
  OxGePoint2d c1, c2, p, q;
  OxGePoint2d expectedP, expectedQ;
};

TEST(ClipSegmentToRectangle, MovesEndsOntoTheSidesAlongTheSegmentsOwnLine) {
  const ClipCase cases[] = {
      {"crossing two sides", {0, 0}, {20, 10}, {-4, 2}, {16, 12}, {0, 4}, {12, 10}},
      {"corners in either order", {20, 10}, {0, 0}, {-4, 2}, {16, 12}, {0, 4}, {12, 10}},
      {"left of the rectangle, moved onto it", {0, 0}, {10, 10}, {-3, 1}, {-1, 2}, {0, 2.5}, {0, 2.5}},
      {"rising through the lower left", {0, 0}, {10, 10}, {-5, 0}, {5, 10}, {0, 5}, {5, 10}},
      {"vertical, x moved only by 1e-10 per unit", {0, 0}, {10, 10}, {3, -2}, {3, 12}, {3 + 2e-10, 0}, {3 - 2e-10, 10}},
      {"level, y never clipped", {0, 0}, {10, 10}, {-2, 12}, {14, 12}, {0, 12}, {10, 12}},
      {"inside, unchanged", {0, 0}, {10, 10}, {1, 1}, {9, 2}, {1, 1}, {9, 2}},
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(c.what);
    OxGePoint2d p = c.p, q = c.q;
    clipSegmentToRectangle(c.c1, c.c2, p, q);
    EXPECT_NEAR(p.x, c.expectedP.x, 1e-12);
    EXPECT_NEAR(p.y, c.expectedP.y, 1e-9);
    EXPECT_NEAR(q.x, c.expectedQ.x, 1e-12);
    EXPECT_NEAR(q.y, c.expectedQ.y, 1e-9);
  }
}

TEST(MakeExtentsRectangle, GivesTheItemsRingInOrderKeepingTheInside) {
  PnLandGraphItem item;
  item.startStation = 10.0;
  item.endStation = 60.0;
  item.minElevation = 5.0;
  item.maxElevation = 25.0;  // graph: origin 0, start 0, datum 0, scale 1, VE 1
  const std::unique_ptr<EvClipMask> clip = makeExtentsRectangle(item);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->mode, EvClipMask::kKeepInside);
  ASSERT_EQ(clip->profile->rings().size(), 1u);
  const auto& v = clip->profile->rings()[0].vertices();
  ASSERT_EQ(v.size(), 4u);
  const OxGePoint2d expected[] = {{10, 5}, {10, 25}, {60, 25}, {60, 5}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(v[i].point.x, expected[i].x);
    EXPECT_DOUBLE_EQ(v[i].point.y, expected[i].y);
  }
}

}  // namespace
