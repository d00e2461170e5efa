// Alignment paths of lines and arcs: stations, nearest points, crossings, and the index against a plain scan.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "land/PnLandPath.h"
#include "land/PnLandStationPath.h"

namespace {

// A leg from (0, 0) to (10, 0), then a quarter circle about (10, 10) to (20, 10),
// turning left.
PnLandStationPath legAndQuarterCircle() {
  PnLandStationPath path;
  // One bulge per leg: 0 for a straight one, otherwise the tangent of a quarter of the arc's
  // angle, positive when turning left. A quarter circle is pi/2, so its bulge is tan(pi/8). The
  // last argument is the station of the first vertex.
  path.set({{0, 0}, {10, 0}, {20, 10}}, {0.0, std::tan(std::numbers::pi / 8)}, 100.0);
  return path;
}

// Length of the arc, radius 10 times pi/2, about 15.708. The path therefore runs from station 100
// over 110 at the joint to about 125.708.
constexpr double kQuarter = 10 * std::numbers::pi / 2;

TEST(PnLandStationPath, StationsRunAlongLinesAndArcs) {
  const PnLandStationPath path = legAndQuarterCircle();
  ASSERT_EQ(path.pieces().size(), 2u);
  EXPECT_TRUE(path.pieces()[1].isArc);
  EXPECT_NEAR(path.endStation(), 110 + kQuarter, 1e-9);
  // Sine and cosine of 45 degrees. Halfway round the arc the point is (10 + 10r, 10 - 10r), about
  // (17.07, 2.93), and the direction (r, r).
  const double r = std::sqrt(0.5);
  const struct {
    double station;
    OxGePoint2d point;
    OxGeVector2d direction;
  } cases[] = {{100, {0, 0}, {1, 0}},
               {110, {10, 0}, {1, 0}},  // the earlier piece at a vertex
               {110 + kQuarter / 2, {10 + 10 * r, 10 - 10 * r}, {r, r}},
               {110 + kQuarter, {20, 10}, {0, 1}}};
  for (const auto& c : cases) {
    const auto foot = path.atStation(c.station);
    ASSERT_TRUE(foot) << c.station;
    EXPECT_NEAR(foot->point.x, c.point.x, 1e-9) << c.station;
    EXPECT_NEAR(foot->point.y, c.point.y, 1e-9) << c.station;
    EXPECT_NEAR(foot->direction.x, c.direction.x, 1e-9) << c.station;
    EXPECT_NEAR(foot->direction.y, c.direction.y, 1e-9) << c.station;
  }
  // Stations off either end give an empty result and aren't clamped to the end points.
  EXPECT_FALSE(path.atStation(99));
  EXPECT_FALSE(path.atStation(111 + kQuarter));
}

TEST(PnLandStationPath, NearestPointsOnArcsHaveTheirStationAndSignedOffset) {
  const PnLandStationPath path = legAndQuarterCircle();
  const double r = std::sqrt(0.5);
  // Distance from (20, 0) to the middle of the arc, about 4.142. That is its distance to the
  // centre, 14.142, less the radius of 10.
  const double outside = std::hypot(20 - (10 + 10 * r), 0 - (10 - 10 * r));
  const struct {
    OxGePoint2d point;
    double station;
    double offset;  // right of the direction positive
    bool beyond;
  } cases[] = {{{20, 0}, 110 + kQuarter / 2, outside, false},
               {{10 + 5 * r, 10 - 5 * r}, 110 + kQuarter / 2, -5, false},
               {{5, 2}, 105, -2, false},
               {{-3, 0}, 100, 3, true},
               {{20, 15}, 110 + kQuarter, 0, true}};
  for (const auto& c : cases) {
    const auto foot = path.nearest(c.point, 1e-6);
    ASSERT_TRUE(foot);
    EXPECT_NEAR(foot->station, c.station, 1e-9) << c.point.x << "," << c.point.y;
    // Beyond the ends the station and the flag are checked but not the offset, so the offset
    // column of the last two cases isn't compared.
    if (!c.beyond) {
      EXPECT_NEAR(foot->offset, c.offset, 1e-9) << c.point.x << "," << c.point.y;
    }
    EXPECT_EQ(foot->beyond, c.beyond) << c.point.x << "," << c.point.y;
  }
  // A path that was never set has no piece to be near to, and says so with an empty result.
  EXPECT_FALSE(PnLandStationPath().nearest({0, 0}, 1e-6));
}

TEST(PnLandStationPath, SegmentsAndArcsCrossLinesAndArcsInOrder) {
  const PnLandStationPath path = legAndQuarterCircle();
  std::vector<OxGePoint2d> points;
  // At x = 17 the circle has (17 - 10)^2 = 49, which leaves 51 for y. That gives 10 - sqrt(51),
  // about 2.86. The other solution, about 17.14, lies past the end of the segment and off the
  // quarter.
  path.intersectWithSegment({17, -5}, {17, 5}, points);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_NEAR(points[0].y, 10 - std::sqrt(51.0), 1e-9);
  // Twice through the arc: in order along the segment.
  points.clear();
  // This segment passes about 9.19 from the arc's centre, less than the radius, and so cuts it
  // twice, near (13.72, 0.72) and (19.28, 6.28). It crosses y = 0 at x = 13, past the end of the
  // leg, which adds no third point.
  path.intersectWithSegment({11, -2}, {21, 8}, points);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_LT(points[0].y, points[1].y);
  for (const OxGePoint2d& point : points) EXPECT_NEAR(point.distanceTo({10, 10}), 10, 1e-9);
  // Across the leg.
  points.clear();
  path.intersectWithSegment({4, 3}, {4, -3}, points);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_NEAR(points[0].x, 4, 1e-9);
  points.clear();
  path.intersectWithSegment({30, 30}, {40, 40}, points);
  EXPECT_TRUE(points.empty());
}

TEST(PnLandStationPath, TheIndexFindsWhatAPlainScanOfTheLegsFinds) {
  // A zigzag of 400 legs, and points spread over and around it.
  std::vector<OxGePoint2d> vertices;
  // The legs advance 2.5 in x and swing by 3, with a second pattern of period 7 on top so that
  // they don't all repeat. The path covers x from 0 to 1000 and y from 0 to 6.
  for (int i = 0; i <= 400; ++i) vertices.emplace_back(i * 2.5, (i % 2) * 3.0 + (i % 7) * 0.5);
  PnLandPath scan;
  scan.vertices = vertices;
  scan.startStation = 7.0;
  PnLandStationPath indexed;
  // An empty list of bulges makes every leg straight. Vertices and start station equal those of
  // the plain scan, so stations can be compared directly.
  indexed.set(vertices, {}, 7.0);
  // A fixed seed keeps the sequence the same from run to run, so a failing point can be
  // reproduced.
  std::mt19937 random(30);
  // Reaches 20 past both ends of the path, so points beyond the ends take part in the comparison
  // as well.
  std::uniform_real_distribution<double> x(-20, 1020);
  std::uniform_real_distribution<double> y(-30, 30);
  for (int n = 0; n < 2000; ++n) {
    const OxGePoint2d point(x(random), y(random));
    const auto expected = scan.nearest(point, 1e-6, false);
    const auto actual = indexed.nearest(point, 1e-6);
    ASSERT_TRUE(expected && actual);
    // Offsets are compared without their sign: both searches must find the same distance, but the
    // side isn't checked here.
    ASSERT_NEAR(std::fabs(actual->offset), std::fabs(expected->offset), 1e-9) << point.x << "," << point.y;
    ASSERT_NEAR(actual->station, expected->station, 1e-9) << point.x << "," << point.y;
    ASSERT_EQ(actual->beyond, expected->beyond);
  }
}

}  // namespace
