// Arcs of space: three-point construction, evaluation, nearest and projected nearest points.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "ox/OxGeCircArc3d.h"
#include "ox/OxGeExpect.h"
#include "ox/OxGeMatrix3d.h"

using oxge_test::near;

namespace {
constexpr double kPi = std::numbers::pi;
}

TEST(OxGeCircArc3d, ThreePointsInATiltedPlaneGiveTheirCircle) {
  // A circle of radius 5 about (1, 2, 3) in a plane tilted about the X axis.
  const OxGePoint3d center(1, 2, 3);
  // Two perpendicular unit vectors that span the tilted plane, so `at` gives exact points of the
  // circle by angle, counter-clockwise about u x v.
  const OxGeVector3d u(1, 0, 0), v(0, std::cos(0.4), std::sin(0.4));
  const auto at = [&](double a) { return center + u * (5 * std::cos(a)) + v * (5 * std::sin(a)); };
  const OxGeCircArc3d arc(at(0.2), at(1.5), at(2.9));
  ASSERT_TRUE(arc.isValid());
  EXPECT_TRUE(near(arc.center(), center));
  EXPECT_NEAR(arc.radius(), 5.0, 1e-12);
  EXPECT_TRUE(near(arc.normal(), u.crossProduct(v)));  // counter-clockwise from start through the middle
  EXPECT_TRUE(near(arc.startPoint(), at(0.2)));
  EXPECT_TRUE(near(arc.endPoint(), at(2.9)));
  // The sweep is 2.9 - 0.2 = 2.7 radians, which at radius 5 gives 13.5.
  EXPECT_NEAR(arc.length(), 5 * 2.7, 1e-12);
  EXPECT_TRUE(arc.isOn(at(1.5)));
  // The angle 3.5 is on the circle but past the end at 2.9.
  EXPECT_FALSE(arc.isOn(at(3.5)));
  // Halfway by angle, (0.2 + 2.9) / 2 = 1.55, and not the middle point the arc was built from, at
  // 1.5.
  EXPECT_TRUE(near(arc.midPoint(), at(1.55)));
  // Compares with the direction of a tiny chord. That direction is off by about half the step,
  // hence the tolerance of 1e-7.
  EXPECT_TRUE(near(arc.tangent(arc.startAng()), (at(0.2 + 1e-7) - at(0.2)).normal(), 1e-7));

  // Taken the other way round, the normal flips.
  const OxGeCircArc3d back(at(2.9), at(1.5), at(0.2));
  EXPECT_TRUE(near(back.normal(), -u.crossProduct(v)));
  EXPECT_TRUE(back.isOn(at(1.5)));

  // Points on one line fix no circle.
  EXPECT_FALSE(OxGeCircArc3d(OxGePoint3d(0, 0, 0), OxGePoint3d(1, 1, 1), OxGePoint3d(2, 2, 2)).isValid());
}

TEST(OxGeCircArc3d, AnglesRunAboutTheNormalFromTheReference) {
  const OxGeCircArc3d arc({0, 0, 1}, {0, 0, -1}, {1, 0, 0}, 2.0, 0.0, kPi / 2);
  EXPECT_TRUE(near(arc.startPoint(), OxGePoint3d(2, 0, 1)));
  EXPECT_TRUE(near(arc.endPoint(), OxGePoint3d(0, -2, 1)));  // about -Z: clockwise seen from above
  // A reference vector out of the plane is laid into it.
  const OxGeCircArc3d laid({0, 0, 0}, {0, 0, 1}, {1, 0, 5}, 1.0);
  EXPECT_TRUE(near(laid.refVec(), OxGeVector3d(1, 0, 0)));
  // With the angles left out the arc is a full circle.
  EXPECT_TRUE(laid.isClosed());
  // A zero normal fixes no plane.
  EXPECT_FALSE(OxGeCircArc3d({0, 0, 0}, {0, 0, 0}, {1, 0, 0}, 1.0).isValid());
}

TEST(OxGeCircArc3d, ClosestPointDropsThePointIntoThePlane) {
  const OxGeCircArc3d arc({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 1.0, 0.0, kPi / 2);
  const double r = 1.0 / std::sqrt(2.0);
  EXPECT_TRUE(near(arc.closestPointTo({3, 3, 7}), OxGePoint3d(r, r, 0)));
  // Dropped into the plane this is (2, -1, 0), outside the quarter and nearer its start than its
  // end.
  EXPECT_TRUE(near(arc.closestPointTo({2, -1, -4}), OxGePoint3d(1, 0, 0)));
  EXPECT_NEAR(arc.paramOf({0, 5, 5}), kPi / 2, 1e-15);
}

TEST(OxGeCircArc3d, ProjectedClosestPointMatchesAFineSearch) {
  // A tilted arc seen along a slanted direction: compare with a brute-force scan.
  const OxGeCircArc3d arc({0, 0, 0}, {0.3, -0.2, 1}, {1, 0, 0}, 4.0, 0.5, 3.5);
  const OxGePoint3d point(1, 3, 10);
  const OxGeVector3d dir(0.1, 0.2, 1);
  // Distance as seen along `dir`: the part of the offset that runs along the direction is taken
  // away before measuring.
  const auto flatDist = [&](const OxGePoint3d& q) {
    OxGeVector3d w = q - point;
    const OxGeVector3d d = dir.normal();
    w -= d * w.dotProduct(d);
    return w.length();
  };
  double bestParam = arc.startAng();
  // The steps are 3 / 20000 = 0.00015 radians, about 0.0006 along the arc at radius 4. That is why
  // the points are compared to 1e-3 below.
  for (int i = 0; i <= 20000; ++i) {
    const double a = arc.startAng() + (arc.endAng() - arc.startAng()) * i / 20000.0;
    if (flatDist(arc.evalPoint(a)) < flatDist(arc.evalPoint(bestParam))) bestParam = a;
  }
  const OxGePoint3d found = arc.projClosestPointTo(point, dir);
  EXPECT_TRUE(arc.isOn(found));
  EXPECT_TRUE(near(found, arc.evalPoint(bestParam), 1e-3));
  // The exact answer may beat the best sample but must not be worse than it, apart from rounding.
  EXPECT_LE(flatDist(found), flatDist(arc.evalPoint(bestParam)) + 1e-12);
  // Without a direction, the ordinary closest point.
  EXPECT_TRUE(near(arc.projClosestPointTo(point, {0, 0, 0}), arc.closestPointTo(point)));
}

// Evaluating the moved arc at an angle must give the moved point of the original at that same
// angle. A caller may therefore keep its parameters across a transformation, even a mirroring.
TEST(OxGeCircArc3d, TransformKeepsEveryAngleOnItsPoint) {
  const OxGeCircArc3d original(OxGePoint3d(1, 0, 0), OxGePoint3d(0, 1, 0), OxGePoint3d(-1, 0, 2));
  const std::vector<OxGeMatrix3d> maps = {
      OxGeMatrix3d::rotation(0.8, {1, 2, 3}, {4, 5, 6}) * OxGeMatrix3d::scaling(2.5),
      OxGeMatrix3d::mirroring(OxGePlane({0, 0, 1}, {1, 0, 1})),
  };
  for (const OxGeMatrix3d& m : maps) {
    OxGeCircArc3d arc = original;
    arc.transformBy(m);
    for (double a :
         {original.startAng(), original.endAng(), 0.5 * (original.startAng() + original.endAng())}) {
      EXPECT_TRUE(near(arc.evalPoint(a), m * original.evalPoint(a)));
    }
    // The scale is 2.5 for the first map and 1 for the mirroring.
    EXPECT_NEAR(arc.radius(), original.radius() * m.scale(), 1e-12);
  }
}
