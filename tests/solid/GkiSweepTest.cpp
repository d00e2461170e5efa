// Sweeps of planar profiles along lines, arcs, polylines and graded plan arcs.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "solid/GkiSweep.h"

namespace {

constexpr double kPi = std::numbers::pi;

GkiPlanarLoop circleLoop(double radius) {
  GkiPlanarPiece piece;
  piece.arc = true;
  piece.startX = piece.endX = radius;
  return {piece};
}

GkiPlanarLoop squareLoop(double half) {
  GkiPlanarLoop loop;
  const double xs[] = {-half, half, half, -half};
  const double ys[] = {-half, -half, half, half};
  for (int i = 0; i < 4; ++i) {
    GkiPlanarPiece piece;
    piece.startX = xs[i];
    piece.startY = ys[i];
    piece.endX = xs[(i + 1) % 4];
    piece.endY = ys[(i + 1) % 4];
    loop.push_back(piece);
  }
  return loop;
}

double extentOf(const GkiBody& body, int axis, bool high) {
  double lo[3];
  double hi[3];
  EXPECT_TRUE(body.extents(lo, hi));
  return high ? hi[axis] : lo[axis];
}

TEST(GkiSweep, CircleAlongALineIsACylinderOfItsLength) {
  GkiBody body;
  const GkiSweepPath path{GkiSweepPath::Kind::kLine, {{0, 0, 5}, {20, 0, 5}}};
  ASSERT_EQ(gkiSweepAlongPath({circleLoop(0.25)}, path, body), GkiStatus::kOk);
  EXPECT_TRUE(body.isValid());
  EXPECT_NEAR(body.volume(), kPi * 0.0625 * 20, kPi * 0.0625 * 20 * 0.005);
  EXPECT_NEAR(extentOf(body, 2, true), 5.25, 1e-6);
}

TEST(GkiSweep, AStraightSweepIsTheWholeSoundPrismWhicheverWayTheLineRuns) {
  // Volumes exact to rounding (plain surfaces, no approximation) and positive: a solid
  // turned inside out would give a negative one.
  struct Case {
    const char* name;
    GkiVector from;
    GkiVector to;
  };
  const Case cases[] = {
      {"east", {0, 0, 0}, {8, 0, 0}},        {"west", {8, 0, 0}, {0, 0, 0}},
      {"graded down", {0, 0, 2}, {6, 4, 1}}, {"straight up", {3, 3, 0}, {3, 3, 8}},
      {"straight down", {3, 3, 8}, {3, 3, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double length = std::hypot(c.to.x - c.from.x, c.to.y - c.from.y, c.to.z - c.from.z);
    for (const GkiPlanarLoop& loop : {circleLoop(0.25), squareLoop(0.2)}) {
      const double area = loop.size() == 1 ? kPi * 0.0625 : 0.16;
      GkiBody body;
      ASSERT_EQ(gkiSweepAlongPath({loop}, GkiSweepPath{GkiSweepPath::Kind::kLine, {c.from, c.to}}, body), GkiStatus::kOk);
      EXPECT_TRUE(body.isValid());
      EXPECT_NEAR(body.volume(), area * length, 1e-9 * area * length);
    }
  }
  // A profile that crosses itself bounds no face: no body.
  GkiPlanarLoop crossed = squareLoop(0.2);
  std::swap(crossed[1].endX, crossed[2].endX);
  std::swap(crossed[2].startX, crossed[3].startX);
  GkiBody none;
  EXPECT_NE(gkiSweepAlongPath({crossed}, GkiSweepPath{GkiSweepPath::Kind::kLine, {{0, 0, 0}, {5, 0, 0}}}, none),
            GkiStatus::kOk);
  EXPECT_TRUE(none.isNull());
}

TEST(GkiSweep, AProfileStaysUprightAlongAGradedLine) {
  // A square's top stays level across the path: the box's z extent is the square's
  // height (0.2, over the grade) and its y extent the square's width, not more.
  GkiBody body;
  const GkiSweepPath path{GkiSweepPath::Kind::kLine, {{0, 0, 0}, {10, 0, 1}}};
  ASSERT_EQ(gkiSweepAlongPath({squareLoop(0.1)}, path, body), GkiStatus::kOk);
  EXPECT_NEAR(extentOf(body, 1, true), 0.1, 1e-6);
  EXPECT_NEAR(body.volume(), 0.04 * std::sqrt(101.0), 1e-6);
}

TEST(GkiSweep, LevelQuarterArcFollowsPappus) {
  GkiBody body;
  const double r = 10.0;
  const double m = r * std::sqrt(0.5);
  const GkiSweepPath path{GkiSweepPath::Kind::kArc, {{r, 0, 2}, {m, m, 2}, {0, r, 2}}};
  ASSERT_EQ(gkiSweepAlongPath({circleLoop(0.5)}, path, body), GkiStatus::kOk);
  const double expected = kPi * 0.25 * r * kPi / 2;
  EXPECT_NEAR(body.volume(), expected, expected * 1e-4);
}

TEST(GkiSweep, PolylineAndHolesAndEmptyInput) {
  GkiBody body;
  const GkiSweepPath path{GkiSweepPath::Kind::kPolyline, {{0, 0, 0}, {5, 0, 0}, {5, 0, 0}, {10, 0, 1}}};
  ASSERT_EQ(gkiSweepAlongPath({circleLoop(0.3)}, path, body), GkiStatus::kOk);
  EXPECT_GT(body.volume(), kPi * 0.09 * 9.9);

  GkiBody tube;
  const GkiSweepPath line{GkiSweepPath::Kind::kLine, {{0, 0, 0}, {4, 0, 0}}};
  ASSERT_EQ(gkiSweepAlongPath({circleLoop(0.2), circleLoop(0.3)}, line, tube), GkiStatus::kOk);
  EXPECT_NEAR(tube.volume(), kPi * (0.09 - 0.04) * 4, 1e-4);

  GkiBody none;
  EXPECT_EQ(gkiSweepAlongPath({}, line, none), GkiStatus::kNullBody);
  const GkiSweepPath point{GkiSweepPath::Kind::kLine, {{1, 1, 1}, {1, 1, 1}}};
  EXPECT_EQ(gkiSweepAlongPath({circleLoop(0.2)}, point, none), GkiStatus::kNullBody);
  EXPECT_TRUE(none.isNull());
}

TEST(GkiSweep, GradedArcIsAnExactHelixAndTheHookFailsIt) {
  GkiBody body;
  // A quarter turn of radius 10 clockwise from (10, 0) to (0, -10), falling 2.
  ASSERT_EQ(gkiSweepAlongGradedArc({circleLoop(0.25)}, 0, 0, 10, 0, -kPi / 2, 5, 3, body), GkiStatus::kOk);
  const double helix = std::hypot(10 * kPi / 2, 2.0);
  EXPECT_NEAR(body.volume(), kPi * 0.0625 * helix, kPi * 0.0625 * helix * 0.01);
  // The section stands normal to the helix, so its top lies a little below r above it.
  EXPECT_NEAR(extentOf(body, 1, false), -10.25, 1e-3);
  EXPECT_NEAR(extentOf(body, 2, true), 5.0 + 0.25 * std::cos(std::atan(2.0 / (10 * kPi / 2))), 1e-4);

  gkiSetGradedSweepFailure(true);
  GkiBody failed;
  EXPECT_EQ(gkiSweepAlongGradedArc({circleLoop(0.25)}, 0, 0, 10, 0, -kPi / 2, 5, 3, failed),
            GkiStatus::kModelerFailure);
  gkiSetGradedSweepFailure(false);
  EXPECT_TRUE(failed.isNull());
}

}  // namespace
