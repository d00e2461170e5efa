// Plane arcs: bulge and three-point construction, evaluation, nearest points, transformation.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "ox/OxGeCircArc2d.h"
#include "ox/OxGeExpect.h"
#include "ox/OxGeExtents2d.h"
#include "ox/OxGeLine2d.h"
#include "ox/OxGeMatrix2d.h"

using oxge_test::near;

namespace {
constexpr double kPi = std::numbers::pi;
}

TEST(OxGeCircArc2d, BulgeOneIsTheHalfCircleBelowTheChord) {
  // Counter-clockwise from (0,0) to (2,0) about (1,0) runs through the bottom, (1,-1): a
  // positive bulge bends the arc out to the right of the direction of travel.
  const OxGeCircArc2d arc(OxGePoint2d(0, 0), OxGePoint2d(2, 0), 1.0);
  ASSERT_TRUE(arc.isValid());
  EXPECT_TRUE(near(arc.center(), OxGePoint2d(1, 0)));
  EXPECT_NEAR(arc.radius(), 1.0, 1e-15);
  EXPECT_FALSE(arc.isClockWise());
  EXPECT_TRUE(near(arc.startPoint(), OxGePoint2d(0, 0)));
  EXPECT_TRUE(near(arc.endPoint(), OxGePoint2d(2, 0)));
  EXPECT_TRUE(near(arc.midPoint(), OxGePoint2d(1, -1)));
  EXPECT_TRUE(arc.isOn({1, -1}));
  EXPECT_FALSE(arc.isOn({1, 1}));
  EXPECT_NEAR(arc.length(), kPi, 1e-14);

  // The negative bulge runs clockwise over the top.
  const OxGeCircArc2d over(OxGePoint2d(0, 0), OxGePoint2d(2, 0), -1.0);
  EXPECT_TRUE(over.isClockWise());
  EXPECT_TRUE(near(over.midPoint(), OxGePoint2d(1, 1)));
  EXPECT_FALSE(over.isOn({1, -1}));
}

TEST(OxGeCircArc2d, GetBulgeInvertsTheBulgeConstruction) {
  const OxGePoint2d start(3, -1), end(-2, 4);
  for (double bulge : {1.0, -1.0, 0.5, -0.25, 0.999, 2.0, -3.5, 1e-6, -1e-6, 1e-9}) {
    SCOPED_TRACE(bulge);
    const OxGeCircArc2d arc(start, end, bulge);
    ASSERT_TRUE(arc.isValid());
    EXPECT_NEAR(arc.getBulge(), bulge, 1e-14);
    EXPECT_EQ(arc.isClockWise(), bulge < 0.0);
    // A nearly straight arc has a huge radius, and its points carry that much rounding.
    const double slack = 1e-12 + 1e-14 * arc.radius();
    EXPECT_TRUE(near(arc.startPoint(), start, slack));
    EXPECT_TRUE(near(arc.endPoint(), end, slack));
    // The sagitta: the middle of the arc lies bulge x half chord off the chord's middle, to the
    // right of the direction of travel for a positive bulge.
    const OxGeVector2d chord = end - start;
    const OxGePoint2d expectedMid = start + chord * 0.5 - chord.perpVector() * (0.5 * bulge);
    EXPECT_TRUE(near(arc.midPoint(), expectedMid, slack));
  }
}

TEST(OxGeCircArc2d, StraightOrDegenerateBulgeInputGivesNoArc) {
  EXPECT_FALSE(OxGeCircArc2d(OxGePoint2d(0, 0), OxGePoint2d(2, 0), 0.0).isValid());
  EXPECT_FALSE(OxGeCircArc2d(OxGePoint2d(0, 0), OxGePoint2d(2, 0), 1e-13).isValid());
  EXPECT_FALSE(OxGeCircArc2d(OxGePoint2d(1, 1), OxGePoint2d(1, 1), 0.5).isValid());
  OxGeCircArc2d arc(OxGePoint2d(0, 0), 5.0);
  EXPECT_FALSE(arc.set(OxGePoint2d(0, 0), OxGePoint2d(2, 0), 0.0));
  EXPECT_DOUBLE_EQ(arc.radius(), 5.0);  // unchanged
}

TEST(OxGeCircArc2d, ThreePointsGiveTheCircleThroughThem) {
  struct Case {
    OxGePoint2d a, b, c;
    OxGePoint2d center;
    double radius;
    bool clockWise;
  };
  const std::vector<Case> cases = {
      {{6, 2}, {3, 5}, {0, 2}, {3, 2}, 3.0, false},         // over the top, counter-clockwise
      {{0, 2}, {3, 5}, {6, 2}, {3, 2}, 3.0, true},          // the same, clockwise
      {{4, 0}, {-4, 0.0001}, {0, -4}, {0, 0}, 4.0, false},  // more than half a turn
      {{10, 10}, {11, 11}, {12, 10}, {11, 10}, 1.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(oxge_test::show(c.a) + " " + oxge_test::show(c.b) + " " + oxge_test::show(c.c));
    const OxGeCircArc2d arc(c.a, c.b, c.c);
    ASSERT_TRUE(arc.isValid());
    EXPECT_TRUE(near(arc.center(), c.center, 1e-4));
    EXPECT_NEAR(arc.radius(), c.radius, 1e-4);
    EXPECT_EQ(arc.isClockWise(), c.clockWise);
    EXPECT_TRUE(near(arc.startPoint(), c.a));
    EXPECT_TRUE(near(arc.endPoint(), c.c));
    EXPECT_TRUE(arc.isOn(c.b));
    // The arc runs through b: its parameter lies between the end angles.
    EXPECT_TRUE(arc.interval().contains(arc.paramOf(c.b)));
  }
  EXPECT_FALSE(OxGeCircArc2d(OxGePoint2d(0, 0), OxGePoint2d(1, 1), OxGePoint2d(3, 3)).isValid());
  EXPECT_FALSE(OxGeCircArc2d(OxGePoint2d(0, 0), OxGePoint2d(0, 0), OxGePoint2d(3, 3)).isValid());
}

TEST(OxGeCircArc2d, AnglesRunInTheArcsSenseFromTheReference) {
  const OxGeCircArc2d ccw({0, 0}, 2.0, 0.0, kPi / 2);
  EXPECT_TRUE(near(ccw.evalPoint(kPi / 2), OxGePoint2d(0, 2)));
  const OxGeCircArc2d cw({0, 0}, 2.0, 0.0, kPi / 2, OxGeVector2d::kXAxis, true);
  EXPECT_TRUE(near(cw.evalPoint(kPi / 2), OxGePoint2d(0, -2)));
  const OxGeCircArc2d turned({0, 0}, 1.0, 0.0, kPi, OxGeVector2d(0, 3));
  EXPECT_TRUE(near(turned.startPoint(), OxGePoint2d(0, 1)));
  EXPECT_TRUE(near(turned.endPoint(), OxGePoint2d(0, -1)));
  EXPECT_TRUE(near(turned.midPoint(), OxGePoint2d(-1, 0)));
  // Tangents point the way the arc runs.
  EXPECT_TRUE(near(ccw.tangent(0.0), OxGeVector2d(0, 1)));
  EXPECT_TRUE(near(cw.tangent(0.0), OxGeVector2d(0, -1)));
}

TEST(OxGeCircArc2d, EndAngleAtOrBelowStartWrapsOnceRound) {
  const OxGeCircArc2d wrapped({0, 0}, 1.0, 1.5 * kPi, 0.5 * kPi);
  EXPECT_NEAR(wrapped.endAng() - wrapped.startAng(), kPi, 1e-15);
  EXPECT_TRUE(wrapped.isOn({1, 0}));
  EXPECT_FALSE(wrapped.isOn({-1, 0}));
  const OxGeCircArc2d full({0, 0}, 1.0, 0.3, 0.3);
  EXPECT_TRUE(full.isClosed());
  const OxGeCircArc2d capped({0, 0}, 1.0, 0.0, 9.0);
  EXPECT_NEAR(capped.endAng(), 2 * kPi, 1e-15);
}

TEST(OxGeCircArc2d, ClosestPointIsOnTheArcOrItsNearerEnd) {
  const OxGeCircArc2d arc({0, 0}, 1.0, 0.0, kPi / 2);  // first quadrant
  struct Case {
    OxGePoint2d point;
    OxGePoint2d closest;
  };
  const double r = 1.0 / std::sqrt(2.0);
  const std::vector<Case> cases = {
      {{3, 3}, {r, r}},     {{0.1, 0.1}, {r, r}}, {{2, -0.1}, {1, 0}},  // just before the start
      {{-0.1, -3}, {1, 0}},                                             // in the gap, nearer the start
      {{-3, -0.1}, {0, 1}},                                             // in the gap, nearer the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(oxge_test::show(c.point));
    EXPECT_TRUE(near(arc.closestPointTo(c.point), c.closest));
  }
  // A point a hair before the start is counted back from the start, not a turn on.
  EXPECT_NEAR(arc.paramOf({1, -1e-12}), -1e-12, 1e-15);
  EXPECT_NEAR(arc.paramOf({-1, -0.01}), kPi + 0.01, 1e-4);
}

TEST(OxGeCircArc2d, SamplePointsAreEvenAlongTheArc) {
  const OxGeCircArc2d arc(OxGePoint2d(0, 0), OxGePoint2d(2, 0), 1.0);
  std::vector<OxGePoint2d> points;
  ASSERT_TRUE(arc.getSamplePoints(5, points));
  ASSERT_EQ(points.size(), 5u);
  EXPECT_TRUE(near(points.front(), arc.startPoint()));
  EXPECT_TRUE(near(points.back(), arc.endPoint()));
  EXPECT_TRUE(near(points[2], OxGePoint2d(1, -1)));
  for (std::size_t i = 1; i < points.size(); ++i) {
    EXPECT_NEAR(points[i].distanceTo(points[i - 1]), 2.0 * std::sin(kPi / 8), 1e-12);
  }
}

TEST(OxGeCircArc2d, MirroringReversesTheSenseAndKeepsTheEnds) {
  OxGeCircArc2d arc(OxGePoint2d(0, 0), OxGePoint2d(2, 0), 0.5);
  const OxGeMatrix2d mirror = OxGeMatrix2d::mirroring(OxGeLine2d({0, 0}, OxGeVector2d(0, 1)));
  const OxGePoint2d start = mirror * arc.startPoint(), end = mirror * arc.endPoint(),
                    mid = mirror * arc.midPoint();
  arc.transformBy(mirror);
  EXPECT_TRUE(arc.isClockWise());
  EXPECT_NEAR(arc.getBulge(), -0.5, 1e-14);
  EXPECT_TRUE(near(arc.startPoint(), start));
  EXPECT_TRUE(near(arc.endPoint(), end));
  EXPECT_TRUE(near(arc.midPoint(), mid));

  OxGeCircArc2d scaled({1, 1}, 1.0, 0.0, kPi);
  scaled.transformBy(OxGeMatrix2d::scaling(3.0) * OxGeMatrix2d::rotation(kPi / 2));
  EXPECT_NEAR(scaled.radius(), 3.0, 1e-14);
  EXPECT_TRUE(near(scaled.center(), OxGePoint2d(-3, 3)));
  EXPECT_TRUE(near(scaled.startPoint(), OxGePoint2d(-3, 6)));
}

TEST(OxGeCircArc2d, TheBoundingBoxHoldsTheEndsAndEveryExtremeTheArcPasses) {
  struct Case {
    const char* name;
    OxGeCircArc2d arc;
    OxGePoint2d min;
    OxGePoint2d max;
  };
  const double a = std::sqrt(0.5);
  const Case cases[] = {
      // Within one quarter: the box of the ends.
      {"first quarter", OxGeCircArc2d({0, 0}, 1.0, 0.1, kPi / 2 - 0.1), {std::sin(0.1), std::sin(0.1)},
       {std::cos(0.1), std::cos(0.1)}},
      // Across +X only.
      {"across +X", OxGeCircArc2d({0, 0}, 1.0, -kPi / 4, kPi / 4), {a, -a}, {1, a}},
      // Clockwise from +Y down through +X to -Y, about (5, 5).
      {"clockwise half", OxGeCircArc2d({5, 5}, 2.0, -kPi / 2, kPi / 2, OxGeVector2d::kXAxis, true), {5, 3}, {7, 7}},
      // Three quarters round from +Y: through -X and -Y to +X.
      {"three quarters", OxGeCircArc2d({0, 0}, 1.0, kPi / 2, 2 * kPi), {-1, -1}, {1, 1}},
      {"full circle", OxGeCircArc2d({1, 2}, 3.0), {-2, -1}, {4, 5}},
  };
  for (const Case& c : cases) {
    const OxGeExtents2d box = c.arc.boundingBox();
    EXPECT_TRUE(near(box.minPoint(), c.min)) << c.name;
    EXPECT_TRUE(near(box.maxPoint(), c.max)) << c.name;
  }
}
