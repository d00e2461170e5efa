// The pipe's own closest points: the chord or the graded plan arc, in 3D and seen along a direction.
#include <gtest/gtest.h>

#include <cmath>

#include "pipe/PnImpPipe.h"

namespace {

void expectNear(const OxGePoint3d& actual, const OxGePoint3d& expected, double eps) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

class Pipe : public PnImpPipe {
public:
  using PnPipeBaseHelper::geometryForWrite;
};

// A half circle of radius 10 about the origin, (10,0,5) through (0,10,4) to (-10,0,3).
void makeHalfCircle(Pipe& pipe) {
  pipe.setEntityType(PnPipeBaseHelper::kCurvedPipe);
  ASSERT_EQ(pipe.setCurvePt1Pt2Bulge({10, 0, 5}, {-10, 0, 3}, 1.0), Oxad::eOk);
}

}  // namespace

TEST(PnPipeClosestPoints, AStraightPipeAnswersOnItsChordWithTheHostLineAndProfileBreaksAreNotLookedAt) {
  Pipe pipe;
  ASSERT_EQ(pipe.setLinePt1Pt2({0, 0, 0}, {10, 0, 0}), Oxad::eOk);
  ASSERT_TRUE(pipe.geometryForWrite().insertBreak(5, 2));
  OxGePoint3d closest;
  // The pipe answers on the chord; its centreline holder still answers on the profile path.
  ASSERT_EQ(pipe.getClosestPointTo({5, 0, 3}, closest, false), Oxad::eOk);
  expectNear(closest, {5, 0, 0}, 1e-9);
  ASSERT_EQ(pipe.PnPipeBaseHelper::getClosestPointTo({5, 0, 3}, closest, false), Oxad::eOk);
  expectNear(closest, {5, 0, 2}, 1e-9);
  // Beyond an end: the end, or with extend the unbounded line's point.
  ASSERT_EQ(pipe.getClosestPointTo({15, 3, 0}, closest, false), Oxad::eOk);
  expectNear(closest, {10, 0, 0}, 1e-9);
  ASSERT_EQ(pipe.getClosestPointTo({15, 3, 0}, closest, true), Oxad::eOk);
  expectNear(closest, {15, 0, 0}, 1e-9);
  // Seen from above, and with a zero direction (the 3D answer).
  ASSERT_EQ(pipe.getClosestPointTo({4, 7, 90}, {0, 0, 1}, closest, false), Oxad::eOk);
  expectNear(closest, {4, 0, 0}, 1e-9);
  ASSERT_EQ(pipe.getClosestPointTo({15, 3, 0}, {}, closest, true), Oxad::eOk);
  expectNear(closest, {15, 0, 0}, 1e-9);
}

TEST(PnPipeClosestPoints, ACurvedPipeIsHalvedInThreeDimensionsUntilTheDistanceSettles) {
  Pipe pipe;
  makeHalfCircle(pipe);
  OxGePoint3d closest;
  const OxGePoint3d outside(0, 20, 4);
  ASSERT_EQ(pipe.getClosestPointTo(outside, closest, true), Oxad::eOk);
  // On the arc, at the graded elevation of its parameter, and as near as the halving gets.
  EXPECT_NEAR(std::hypot(closest.x, closest.y), 10.0, 1e-9);
  EXPECT_NEAR(closest.distanceTo(outside), 10.0, 1e-3);
  expectNear(closest, {0, 10, 4}, 0.2);
  // A point on the graded arc is found at once.
  ASSERT_EQ(pipe.getClosestPointTo({0, 10, 4}, closest, false), Oxad::eOk);
  expectNear(closest, {0, 10, 4}, 1e-9);
  // Nearer to one end: the answer lies on that end's side.
  ASSERT_EQ(pipe.getClosestPointTo({12, 1, 5}, closest, false), Oxad::eOk);
  EXPECT_GT(closest.x, 9.0);
  EXPECT_LT(closest.distanceTo({12, 1, 5}), OxGePoint3d(10, 0, 5).distanceTo({12, 1, 5}) + 1e-9);
}

TEST(PnPipeClosestPoints, SeenAlongADirectionACurvedPipeKeepsTheBestOfOneHundredSteps) {
  Pipe pipe;
  makeHalfCircle(pipe);
  OxGePoint3d closest;
  // Along Z above the arc's middle (step 50): the plan point, the elevation half way.
  ASSERT_EQ(pipe.getClosestPointTo({0, 25, 100}, {0, 0, 1}, closest, false), Oxad::eOk);
  expectNear(closest, {0, 10, 4}, 1e-9);
  // Between two steps the nearer step answers: a point above 30.6 % of the range lands on
  // step 31, its elevation graded by that fraction.
  const double t = 0.306 * M_PI;
  ASSERT_EQ(pipe.getClosestPointTo({20 * std::cos(t), 20 * std::sin(t), -7}, {0, 0, -1}, closest, false),
            Oxad::eOk);
  expectNear(closest, {10 * std::cos(0.31 * M_PI), 10 * std::sin(0.31 * M_PI), 5 - 2 * 0.31}, 1e-9);
  // Nothing nearer than the start: the start.
  ASSERT_EQ(pipe.getClosestPointTo({15, -5, 0}, {0, 0, 1}, closest, false), Oxad::eOk);
  expectNear(closest, {10, 0, 5}, 1e-9);
  // A zero direction is the 3D query.
  OxGePoint3d inThreeD;
  ASSERT_EQ(pipe.getClosestPointTo({0, 20, 4}, {}, closest, false), Oxad::eOk);
  ASSERT_EQ(pipe.getClosestPointTo({0, 20, 4}, inThreeD, false), Oxad::eOk);
  EXPECT_EQ(closest, inThreeD);
}
