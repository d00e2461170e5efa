// Lines and segments of plane and space: parameters, nearest points, 3D crossings.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ox/OxGeExpect.h"
#include "ox/OxGeLine2d.h"
#include "ox/OxGeLine3d.h"
#include "ox/OxGeLineSeg2d.h"
#include "ox/OxGeLineSeg3d.h"
#include "ox/OxGeMatrix2d.h"
#include "ox/OxGeMatrix3d.h"

using oxge_test::near;

// The parameter runs from 0 at the start to 1 at the end whatever the length, and paramOf is
// checked as the reverse of evalPoint.
TEST(OxGeLineSeg3d, ParameterIsTheFractionFromStartToEnd) {
  const OxGeLineSeg3d seg({0, 0, 0}, {10, 0, 5});
  EXPECT_TRUE(near(seg.evalPoint(0.0), seg.startPoint()));
  EXPECT_TRUE(near(seg.evalPoint(1.0), OxGePoint3d(10, 0, 5)));
  EXPECT_TRUE(near(seg.evalPoint(0.2), OxGePoint3d(2, 0, 1)));
  EXPECT_TRUE(near(seg.midPoint(), OxGePoint3d(5, 0, 2.5)));
  EXPECT_NEAR(seg.length(), std::sqrt(125.0), 1e-12);
  EXPECT_TRUE(near(seg.direction(), OxGeVector3d(10, 0, 5).normal()));
  // The point is projected onto the carrier, so its y of 7 drops out: (2 * 10 + 1 * 5) / 125 =
  // 0.2.
  EXPECT_NEAR(seg.paramOf({2, 7, 1}), 0.2, 1e-15);
  EXPECT_NEAR(seg.paramOf({-10, 0, -5}), -1.0, 1e-15);  // not clamped
}

TEST(OxGeLineSeg2d, ClosestPointStaysWithinTheSegmentButNotForALine) {
  const OxGeLineSeg2d seg({0, 0}, {4, 0});
  // The line runs along the same carrier as the segment, so the two can differ only by the limit
  // at the ends.
  const OxGeLine2d line(OxGePoint2d(0, 0), OxGeVector2d(4, 0));
  struct Case {
    OxGePoint2d point;
    OxGePoint2d onSegment;
    OxGePoint2d onLine;
  };
  // The point (-2, 1) projects to x = -2. The line keeps that, while the segment stops at its
  // start (0, 0). Past the other end, x = 9 comes back to 4.
  const std::vector<Case> cases = {
      {{1, 3}, {1, 0}, {1, 0}},
      {{-2, 1}, {0, 0}, {-2, 0}},
      {{9, -1}, {4, 0}, {9, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(oxge_test::show(c.point));
    EXPECT_TRUE(near(seg.closestPointTo(c.point), c.onSegment));
    EXPECT_TRUE(near(line.closestPointTo(c.point), c.onLine));
    // Distance is measured to the limited point, so (-2, 1) is sqrt(5) from the segment, not 1.
    EXPECT_NEAR(seg.distanceTo(c.point), c.point.distanceTo(c.onSegment), 1e-15);
  }
  // The end is widened by the tolerance too: 1e-11 past it is still on, 1e-9 is off.
  EXPECT_TRUE(seg.isOn({4 + 1e-11, 0}));
  EXPECT_FALSE(seg.isOn({4 + 1e-9, 0}));
  EXPECT_TRUE(line.isOn({400, 0}));
  EXPECT_TRUE(std::isinf(line.length()));
}

// A segment of zero length has no direction, so calls that would divide by its length need a
// defined answer.
TEST(OxGeLineSeg2d, DegenerateSegmentIsItsPoint) {
  const OxGeLineSeg2d dot({2, 2}, {2, 2});
  EXPECT_DOUBLE_EQ(dot.length(), 0.0);
  EXPECT_TRUE(near(dot.closestPointTo({5, 5}), OxGePoint2d(2, 2)));
  // Projecting here would be 0 / 0; the parameter is expected to be 0, not NaN.
  EXPECT_DOUBLE_EQ(dot.paramOf({5, 5}), 0.0);
  OxGePoint2d hit;
  // The diagonal passes through (2, 2), so the dot counts as a crossing; the segment at y = 1
  // further down misses it.
  EXPECT_TRUE(dot.intersectWith(OxGeLineSeg2d({0, 0}, {4, 4}), hit));
  EXPECT_TRUE(near(hit, OxGePoint2d(2, 2)));
  EXPECT_FALSE(dot.intersectWith(OxGeLineSeg2d({0, 1}, {4, 1}), hit));
}

TEST(OxGeLineSeg2d, SamplePointsAreEvenAndIncludeBothEnds) {
  std::vector<OxGePoint2d> points;
  // Four samples over a length of 3 leave three steps of 1, hence x = 0, 1, 2, 3.
  ASSERT_TRUE(OxGeLineSeg2d({0, 0}, {3, 0}).getSamplePoints(4, points));
  ASSERT_EQ(points.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(near(points[static_cast<std::size_t>(i)], OxGePoint2d(i, 0)));
  // A single sample has no step to divide by and gives the start point.
  ASSERT_TRUE(OxGeLineSeg2d({1, 1}, {3, 0}).getSamplePoints(1, points));
  EXPECT_TRUE(near(points.at(0), OxGePoint2d(1, 1)));
  // points still holds the sample from the call before, so the empty check that follows shows that
  // a refused request also clears the output.
  EXPECT_FALSE(OxGeLineSeg2d().getSamplePoints(0, points));
  EXPECT_TRUE(points.empty());
  EXPECT_FALSE(OxGeLine2d().getSamplePoints(5, points));  // unbounded
}

TEST(OxGeLineSeg3d, TransformMovesBothEnds) {
  OxGeLineSeg3d seg({1, 0, 0}, {2, 0, 0});
  // The right factor acts first: (1, 0, 0) is scaled to (2, 0, 0) and then lifted to (2, 0, 1).
  seg.transformBy(OxGeMatrix3d::translation({0, 0, 1}) * OxGeMatrix3d::scaling(2.0));
  EXPECT_TRUE(near(seg.startPoint(), OxGePoint3d(2, 0, 1)));
  EXPECT_TRUE(near(seg.endPoint(), OxGePoint3d(4, 0, 1)));
  OxGeLineSeg2d flat({0, 0}, {1, 0});
  // Reflection through (1, 1) sends p to (2, 2) - p, so (1, 0) becomes (1, 2).
  flat.transformBy(OxGeMatrix2d::mirroring(OxGePoint2d(1, 1)));
  EXPECT_TRUE(near(flat.startPoint(), OxGePoint2d(2, 2)));
  EXPECT_TRUE(near(flat.endPoint(), OxGePoint2d(1, 2)));
  // Cloning goes through the curve base, yet the copy must still evaluate as the moved segment.
  const std::unique_ptr<OxGeCurve3d> copy = seg.clone();
  EXPECT_TRUE(near(copy->evalPoint(1.0), OxGePoint3d(4, 0, 1)));
}

TEST(OxGeLineSeg3d, ProjectedClosestPointIsNearestInPlan) {
  // A rising segment; seen from above (along Z) the nearest point to (5, 3, 100) is above x = 5.
  const OxGeLineSeg3d seg({0, 0, 0}, {10, 0, 10});
  // In plan the segment is x from 0 to 10, and the nearest place to (5, 3) is x = 5. The result is
  // the segment's own point there, at height 5, not the height of 100 asked about.
  EXPECT_TRUE(near(seg.projClosestPointTo({5, 3, 100}, {0, 0, 1}), OxGePoint3d(5, 0, 5)));
  // Neither the sign nor the length of the direction changes the plan view.
  EXPECT_TRUE(near(seg.projClosestPointTo({50, 3, 100}, {0, 0, -2}), OxGePoint3d(10, 0, 10)));  // clamped
  // Without a direction it is the ordinary closest point.
  EXPECT_TRUE(near(seg.projClosestPointTo({0, 0, 10}, {0, 0, 0}), OxGePoint3d(5, 0, 5)));
  // Along its own direction the segment has no plan extent: the ordinary closest point.
  EXPECT_TRUE(near(seg.projClosestPointTo({0, 0, 10}, {1, 0, 1}), OxGePoint3d(5, 0, 5)));
}

TEST(OxGeLinearEnt3d, CrossingSkewAndParallelLines) {
  struct Case {
    const char* name;
    OxGeLineSeg3d a, b;
    bool meets;
    OxGePoint3d point;
  };
  // The skew pair crosses at (1, 0) when seen from above but stands 1 apart in z, so it must not
  // count. As in the plane, collinear segments meet only end to end.
  const std::vector<Case> cases = {
      {"crossing", {{0, 0, 1}, {2, 2, 1}}, {{0, 2, 1}, {2, 0, 1}}, true, {1, 1, 1}},
      {"skew, one unit apart", {{0, 0, 0}, {2, 0, 0}}, {{1, -1, 1}, {1, 1, 1}}, false, {}},
      {"carriers cross beyond an end", {{0, 0, 0}, {1, 0, 0}}, {{2, -1, 0}, {2, 1, 0}}, false, {}},
      {"parallel", {{0, 0, 0}, {1, 0, 0}}, {{0, 1, 0}, {1, 1, 0}}, false, {}},
      {"collinear, end to end", {{0, 0, 0}, {1, 1, 1}}, {{1, 1, 1}, {3, 3, 3}}, true, {1, 1, 1}},
      {"collinear, overlapping", {{0, 0, 0}, {2, 2, 2}}, {{1, 1, 1}, {3, 3, 3}}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OxGePoint3d hit(-7, -7, -7);
    ASSERT_EQ(c.a.intersectWith(c.b, hit), c.meets);
    // Swapping the operands must not change the answer, and hit is compared after both calls.
    ASSERT_EQ(c.b.intersectWith(c.a, hit), c.meets);
    if (c.meets) {
      EXPECT_TRUE(near(hit, c.point));
    }
  }
  OxGePoint3d hit;
  // Unbounded lines also meet behind their given point: the second starts at (5, 1, 0) heading up
  // in y, and the crossing at (5, 0, 0) lies one unit back.
  EXPECT_TRUE(OxGeLine3d({0, 0, 0}, OxGeVector3d(1, 0, 0))
                  .intersectWith(OxGeLine3d({5, 1, 0}, OxGeVector3d(0, 1, 0)), hit));
  EXPECT_TRUE(near(hit, OxGePoint3d(5, 0, 0)));
}
