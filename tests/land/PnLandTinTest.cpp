// Triangulated terrains: elevations at plan points and the surface points along plan segments.
#include <gtest/gtest.h>

#include <vector>

#include "land/PnLandTin.h"

namespace {

// Two triangles over the unit square, rising 1 in x.
PnLandTin square() {
  return PnLandTin({{0, 0, 0}, {1, 0, 1}, {1, 1, 1}, {0, 1, 0}}, {{0, 1, 2}, {0, 2, 3}, {0, 1, 9}});
}

TEST(PnLandTin, ElevationsComeFromTheTriangleUnderThePoint) {
  const PnLandTin tin = square();
  EXPECT_EQ(tin.triangleCount(), 2u) << "a triangle naming a missing vertex is left out";
  double z = -7;
  ASSERT_TRUE(tin.elevationAt(0.25, 0.75, z));
  EXPECT_NEAR(z, 0.25, 1e-12);
  EXPECT_FALSE(tin.elevationAt(1.5, 0.5, z));
  EXPECT_NEAR(z, 0.25, 1e-12) << "untouched off the terrain";
}

TEST(PnLandTin, ASegmentGivesItsEndsAndEachEdgeCrossingOnce) {
  const PnLandTin tin = square();
  std::vector<OxGePoint3d> points;
  tin.sampleSegment(0.1, 0.5, 0.9, 0.5, points);
  // The ends and the shared diagonal, crossed at (0.5, 0.5), once.
  ASSERT_EQ(points.size(), 3u);
  EXPECT_TRUE(points[1].isEqualTo({0.5, 0.5, 0.5}));
  EXPECT_NEAR(points[2].z, 0.9, 1e-12);
  // From outside to outside: the boundary crossings only.
  points.clear();
  tin.sampleSegment(-1, 0.25, 2, 0.25, points);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_NEAR(points.front().x, 0.0, 1e-12);
  EXPECT_NEAR(points.back().x, 1.0, 1e-12);
}

}  // namespace
