// Line and arc entities: parameters, closest points with and without extension, transforms, filing; plane-arc sub-intervals.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ox/OxDbArc.h"
#include "ox/OxDbLine.h"
#include "ox/OxDbUndoFiler.h"
#include "ox/OxGeCircArc2d.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGePlane.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Each coordinate may be off by eps on its own; the distance between the points is not what is
// measured.
void expectNear(const OxGePoint3d& a, const OxGePoint3d& b, double eps = 1e-9) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(OxDbLine, ParametersAreDistancesFromTheStart) {
  // The differences 3 and 4 make a line of length 5, so parameters run from 0 to 5. Parameter 2.5
  // is the middle: (1 + 1.5, 0 + 2, 0).
  const OxDbLine line({1, 0, 0}, {4, 4, 0});
  OxGePoint3d point;
  ASSERT_EQ(line.getPointAtParam(2.5, point), Oxad::eOk);
  expectNear(point, {2.5, 2, 0});
  EXPECT_EQ(line.getPointAtParam(5.1, point), Oxad::eOutOfRange);
  EXPECT_EQ(line.getPointAtParam(-0.1, point), Oxad::eOutOfRange);
  double param = 0;
  ASSERT_EQ(line.getParamAtPoint({4, 4, 0}, param), Oxad::eOk);
  EXPECT_NEAR(param, 5.0, 1e-12);
  // The point (4, 5, 0) lies beside the line. It is refused rather than moved to the closest
  // point.
  EXPECT_EQ(line.getParamAtPoint({4, 5, 0}, param), Oxad::eInvalidInput);
}

TEST(OxDbLine, TheClosestPointPassesTheEndsOnlyWhenExtended) {
  const OxDbLine line({0, 0, 0}, {10, 0, 0});
  OxGePoint3d closest;
  ASSERT_EQ(line.getClosestPointTo({15, 2, 0}, closest), Oxad::eOk);
  expectNear(closest, {10, 0, 0});
  ASSERT_EQ(line.getClosestPointTo({15, 2, 0}, closest, true), Oxad::eOk);
  expectNear(closest, {15, 0, 0});
  // Seen from above a sloped line answers its plan-closest point.
  const OxDbLine sloped({0, 0, 0}, {10, 0, 10});
  // The direction (0, 0, 1) leaves the height of 100 out of account: in plan (4, 3) is closest to
  // (4, 0), where the line has z = 4. Measured in space the answer would be the end (10, 0, 10),
  // since the height pulls the foot of the perpendicular beyond it.
  ASSERT_EQ(sloped.getClosestPointTo({4, 3, 100}, {0, 0, 1}, closest), Oxad::eOk);
  expectNear(closest, {4, 0, 4});
  ASSERT_EQ(sloped.getClosestPointTo({14, 3, 100}, {0, 0, 1}, closest, true), Oxad::eOk);
  expectNear(closest, {14, 0, 14});
}

TEST(OxDbArc, ParametersAreAnglesFromTheStartAngleOnward) {
  // From 300 to 60 degrees: the arc crosses the X axis.
  const OxDbArc arc({0, 0, 2}, OxGeVector3d::kZAxis, 5, 5 * kPi / 3, kPi / 3);
  // The end angle is smaller than the start angle, so a full turn is added to it: parameters run
  // from 300 to 420 degrees, a sweep of 120.
  EXPECT_NEAR(arc.endParam() - arc.startParam(), 2 * kPi / 3, 1e-12);
  expectNear(arc.startPoint(), {2.5, -5 * std::sqrt(3.0) / 2, 2});
  OxGePoint3d point;
  // A full turn, 360 degrees, lies between 300 and 420 and is the point on the X axis; 180 degrees
  // does not and is out of range.
  ASSERT_EQ(arc.getPointAtParam(2 * kPi, point), Oxad::eOk);
  expectNear(point, {5, 0, 2});
  EXPECT_EQ(arc.getPointAtParam(kPi, point), Oxad::eOutOfRange);
  double param = 0;
  ASSERT_EQ(arc.getParamAtPoint({5, 0, 2}, param), Oxad::eOk);
  // The same point could be called angle 0, but the answer has to lie within the parameters of the
  // arc, hence 2 pi.
  EXPECT_NEAR(param, 2 * kPi, 1e-9);
  // At distance 4 from the centre the point is inside the circle of radius 5, not on it.
  EXPECT_EQ(arc.getParamAtPoint({4, 0, 2}, param), Oxad::eInvalidInput);
  // Parameter 0.5 is within 0 to 1, so it is the radius of zero that is refused.
  EXPECT_EQ(OxDbArc({0, 0, 0}, OxGeVector3d::kZAxis, 0, 0, 1).getPointAtParam(0.5, point), Oxad::eInvalidInput);
}

TEST(OxDbArc, TheClosestPointKeepsToTheArcUnlessExtendedToItsCircle) {
  const OxDbArc arc({0, 0, 0}, OxGeVector3d::kZAxis, 10, 0, kPi / 2);
  OxGePoint3d closest;
  ASSERT_EQ(arc.getClosestPointTo({-10, -1, 0}, closest), Oxad::eOk);
  EXPECT_TRUE(closest.isEqualTo({10, 0, 0}) || closest.isEqualTo({0, 10, 0}));
  // Extended, the whole circle counts: the point is brought into the plane of the arc, losing its
  // z of 3, and then moved towards the centre to radius 10.
  ASSERT_EQ(arc.getClosestPointTo({-20, 0, 3}, closest, true), Oxad::eOk);
  expectNear(closest, {-10, 0, 0});
  // In plan the point lies at 45 degrees, within the quarter, so the answer is 10 times the cosine
  // and sine of 45 degrees.
  ASSERT_EQ(arc.getClosestPointTo({20, 20, 7}, {0, 0, 1}, closest), Oxad::eOk);
  expectNear(closest, {10 * std::sqrt(0.5), 10 * std::sqrt(0.5), 0}, 1e-6);
}

TEST(OxDbArc, AMirroringKeepsThePointsAndTurnsTheNormal) {
  OxDbArc arc({0, 0, 0}, OxGeVector3d::kZAxis, 10, 0, kPi / 2);
  const OxGePoint3d start = arc.startPoint();
  const OxGePoint3d end = arc.endPoint();
  // Mirrored in its own plane the arc is the same set of points, run the other way round the normal.
  ASSERT_EQ(arc.transformBy(OxGeMatrix3d::mirroring(OxGePlane(OxGePoint3d::kOrigin, OxGeVector3d::kZAxis))), Oxad::eOk);
  expectNear(arc.startPoint(), start);
  expectNear(arc.endPoint(), end);
  EXPECT_TRUE(arc.normal().isEqualTo(OxGeVector3d::kZAxis));
  // Mirrored about the Y axis plane the quarter lands in the second quadrant.
  ASSERT_EQ(arc.transformBy(OxGeMatrix3d::mirroring(OxGePlane(OxGePoint3d::kOrigin, OxGeVector3d::kXAxis))), Oxad::eOk);
  expectNear(arc.startPoint(), {-10, 0, 0});
  expectNear(arc.endPoint(), {0, 10, 0});
  // From (-10, 0) to (0, 10) the quarter runs clockwise seen from +Z. Angles grow counterclockwise
  // about the normal, so start and end can keep their places only if the normal turns to -Z.
  EXPECT_TRUE(arc.normal().isEqualTo(-OxGeVector3d::kZAxis));
  OxGePoint3d middle;
  ASSERT_EQ(arc.getPointAtParam(0.5 * (arc.startParam() + arc.endParam()), middle), Oxad::eOk);
  // The ends alone would also fit the three-quarter arc between them; the middle tells the two
  // apart.
  expectNear(middle, {-10 * std::sqrt(0.5), 10 * std::sqrt(0.5), 0});
  // A translation and a uniform scaling move the centre and scale the radius.
  ASSERT_EQ(arc.transformBy(OxGeMatrix3d::scaling(2.0) * OxGeMatrix3d::translation({1, 0, 0})), Oxad::eOk);
  EXPECT_NEAR(arc.radius(), 20.0, 1e-9);
  // The right-hand matrix acts first: the centre moves to (1, 0, 0) and is then doubled to (2, 0,
  // 0). In the other order it would end at (1, 0, 0).
  expectNear(arc.center(), {2, 0, 0});
}

TEST(OxDbArc, QueriesTakeTheAnglesFromTheArbitraryAxisOfAnyNormal) {
  // Normal +Y: the reference is -X, so angle 0 lies at -X and a quarter turn at +Z (measured
  // from X projected into the plane, angle 0 would lie at +X).
  const OxDbArc upright({1, 0, 0}, OxGeVector3d::kYAxis, 2, 0, kPi / 2);
  OxGePoint3d point;
  ASSERT_EQ(upright.getPointAtParam(upright.startParam(), point), Oxad::eOk);
  expectNear(point, {-1, 0, 0});
  ASSERT_EQ(upright.getPointAtParam(kPi / 2, point), Oxad::eOk);
  expectNear(point, {1, 0, 2});
  double param = -1;
  // At 45 degrees the arc is at x = 1 - 2 cos 45 and z = 2 sin 45, since the reference points to
  // -X.
  ASSERT_EQ(upright.getParamAtPoint({1 - std::sqrt(2.0), 0, std::sqrt(2.0)}, param), Oxad::eOk);
  EXPECT_NEAR(param, kPi / 4, 1e-9);
  OxGePoint3d closest;
  // Without its y of 5 the point lies straight below the centre, outside the quarter, so the call
  // needs the extension to reach (1, 0, -2).
  ASSERT_EQ(upright.getClosestPointTo({1, 5, -3}, closest, true), Oxad::eOk);
  expectNear(closest, {1, 0, -2});
}

TEST(OxDbArc, AfterATransformTheParametersStartAtTheStoredAngleAndAWholeCircleStaysWhole) {
  // The axis is oblique, so the normal changes and with it the direction from which angles are
  // measured. The stored angles have to be worked out anew, not just carried over.
  const OxGeMatrix3d turn = OxGeMatrix3d::rotation(0.7, OxGeVector3d(1, 1, 0.3), OxGePoint3d(2, 0, 0));
  // From 300 to 60 degrees, across angle 0.
  OxDbArc arc({0, 0, 0}, OxGeVector3d::kZAxis, 3, 5 * kPi / 3, kPi / 3);
  const OxGePoint3d start = arc.startPoint();
  ASSERT_EQ(arc.transformBy(turn), Oxad::eOk);
  EXPECT_NEAR(arc.startParam(), arc.startAngle(), 1e-15);
  EXPECT_GE(arc.startAngle(), 0.0);
  EXPECT_LT(arc.startAngle(), 2 * kPi);
  // The sweep must stay at 120 degrees although the start angle has been brought into the range
  // from 0 up to a full turn.
  EXPECT_NEAR(arc.endParam() - arc.startParam(), 2 * kPi / 3, 1e-9);
  OxGePoint3d point;
  ASSERT_EQ(arc.getPointAtParam(arc.startParam(), point), Oxad::eOk);
  expectNear(point, turn * start);
  OxDbArc circle({0, 0, 0}, OxGeVector3d::kZAxis, 3, 0, 0);
  ASSERT_EQ(circle.transformBy(turn), Oxad::eOk);
  // Equal start and end angles stand for a whole circle, here 2 pi times 3. After the turn
  // rounding must not make the sweep nearly zero.
  EXPECT_NEAR(circle.length(), 6 * kPi, 1e-9);
}

TEST(OxDbLineArc, BothFileTheirGeometry) {
  const OxDbLine line({1, 2, 3}, {4, 5, 6});
  const OxDbArc arc({1, 2, 3}, OxGeVector3d(0, 1, 1), 7, 0.5, 2.5);
  OxDbUndoFiler filer;
  // Both records go into one filer, one behind the other, and have to be read in the same order
  // after the reset.
  ASSERT_EQ(line.dwgOutFields(&filer), Oxad::eOk);
  ASSERT_EQ(arc.dwgOutFields(&filer), Oxad::eOk);
  filer.reset();
  OxDbLine lineRead;
  OxDbArc arcRead;
  ASSERT_EQ(lineRead.dwgInFields(&filer), Oxad::eOk);
  ASSERT_EQ(arcRead.dwgInFields(&filer), Oxad::eOk);
  EXPECT_EQ(lineRead.startPoint(), line.startPoint());
  EXPECT_EQ(lineRead.endPoint(), line.endPoint());
  EXPECT_EQ(arcRead.center(), arc.center());
  EXPECT_EQ(arcRead.normal(), arc.normal());
  EXPECT_EQ(arcRead.radius(), 7.0);
  EXPECT_EQ(arcRead.startAngle(), 0.5);
  EXPECT_EQ(arcRead.endAngle(), 2.5);
}

TEST(OxGeCircArc2d, ASubIntervalRestrictsTheArcWithinItsRange) {
  OxGeCircArc2d arc({0, 0}, 10, 0, kPi);
  ASSERT_TRUE(arc.setInterval(OxGeInterval(kPi / 4, kPi / 2)));
  EXPECT_NEAR(arc.startAng(), kPi / 4, 1e-15);
  EXPECT_NEAR(arc.endAng(), kPi / 2, 1e-15);
  EXPECT_TRUE(arc.startPoint().isEqualTo({10 * std::sqrt(0.5), 10 * std::sqrt(0.5)}));
  // Beyond the arc or empty: refused, the arc as it was.
  EXPECT_FALSE(arc.setInterval(OxGeInterval(0, kPi / 2)));
  // The interval refused just before starts at 0, which the arc as made would cover, but the first
  // restriction left only pi/4 to pi/2. This one lies within that range and has no length.
  EXPECT_FALSE(arc.setInterval(OxGeInterval(kPi / 3, kPi / 3)));
  EXPECT_NEAR(arc.startAng(), kPi / 4, 1e-15);
  EXPECT_NEAR(arc.endAng(), kPi / 2, 1e-15);
}
