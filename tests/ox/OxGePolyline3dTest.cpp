// Polylines of space: vertex parameters, length, nearest and projected nearest points.
#include <gtest/gtest.h>

#include <vector>

#include "ox/OxGeExpect.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGePolyline3d.h"

using oxge_test::near;

namespace {

// An L in plan, rising: (0,0,0) -> (4,0,2) -> (4,3,2).
OxGePolyline3d ell() { return OxGePolyline3d({{0, 0, 0}, {4, 0, 2}, {4, 3, 2}}); }

}  // namespace

TEST(OxGePolyline3d, ParameterCountsVerticesAndRunsOnBeyondTheEnds) {
  const OxGePolyline3d pl = ell();
  // Vertices sit at parameters 0, 1 and 2, so the upper bound is the number of spans, whatever
  // their lengths.
  EXPECT_DOUBLE_EQ(pl.interval().upperBound(), 2.0);
  EXPECT_TRUE(near(pl.evalPoint(1.0), OxGePoint3d(4, 0, 2)));
  EXPECT_TRUE(near(pl.evalPoint(0.5), OxGePoint3d(2, 0, 1)));
  EXPECT_TRUE(near(pl.evalPoint(1.5), OxGePoint3d(4, 1.5, 2)));
  // Outside the range the end spans are extended in a straight line: one step back from the start
  // gives -(4,0,2), one step past the end adds (0,3,0) to (4,3,2).
  EXPECT_TRUE(near(pl.evalPoint(-1.0), OxGePoint3d(-4, 0, -2)));
  EXPECT_TRUE(near(pl.evalPoint(3.0), OxGePoint3d(4, 6, 2)));
  EXPECT_NEAR(pl.length(), std::sqrt(20.0) + 3.0, 1e-12);
  // Without a span there is nothing to extend: an empty polyline answers the origin and a single
  // vertex answers itself.
  EXPECT_TRUE(near(OxGePolyline3d().evalPoint(1.0), OxGePoint3d::kOrigin));
  EXPECT_TRUE(near(OxGePolyline3d({{1, 2, 3}}).evalPoint(0.7), OxGePoint3d(1, 2, 3)));
}

TEST(OxGePolyline3d, ClosestPointIsOnTheNearestSpan) {
  const OxGePolyline3d pl = ell();
  EXPECT_TRUE(near(pl.closestPointTo({5, 2, 2}), OxGePoint3d(4, 2, 2)));
  EXPECT_NEAR(pl.paramOf({5, 2, 2}), 1.0 + 2.0 / 3.0, 1e-12);
  // The search stops at the ends, unlike evalPoint, so the extension of the first span is not
  // considered.
  EXPECT_TRUE(near(pl.closestPointTo({-3, -3, -3}), OxGePoint3d(0, 0, 0)));
  // Seen from above, (2, -1, 50) is nearest the first span at x = 2.
  EXPECT_TRUE(near(pl.projClosestPointTo({2, -1, 50}, {0, 0, 1}), OxGePoint3d(2, 0, 1)));
  EXPECT_TRUE(near(pl.projClosestPointTo({5, 2.5, -50}, {0, 0, 1}), OxGePoint3d(4, 2.5, 2)));
}

TEST(OxGePolyline3d, TransformAndSampleThroughTheCurveInterface) {
  OxGePolyline3d pl = ell();
  pl.transformBy(OxGeMatrix3d::translation({0, 0, 10}));
  EXPECT_TRUE(near(pl.fitPointAt(2), OxGePoint3d(4, 3, 12)));
  const std::unique_ptr<OxGeCurve3d> curve = pl.clone();
  std::vector<OxGePoint3d> points;
  ASSERT_TRUE(curve->getSamplePoints(5, points));
  ASSERT_EQ(points.size(), 5u);
  // Five samples over 0 to 2 are 0.5 apart in parameter, not in length. Sample 1 is the middle of
  // the first span, lifted by 10.
  EXPECT_TRUE(near(points[1], OxGePoint3d(2, 0, 11)));
  EXPECT_TRUE(near(points[4], OxGePoint3d(4, 3, 12)));
}
