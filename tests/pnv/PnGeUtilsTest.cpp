// The family's geometry helpers: fuzzy comparisons, the plan-arc constructions and their refusals, the arc from its centre.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "ox/OxGeTol.h"
#include "pnv/PnGeArc2d.h"
#include "pnv/PnGeUtils.h"

namespace {

// Checks the tolerance comparisons and the building of plan arcs from points, a radius, directions
// or a centre, mostly on the circle round the origin through (10, 0) and (0, 10). The arcs are
// judged by their bulge, the tangent of a quarter of the swept angle, positive when
// counter-clockwise and negative when clockwise. One number thus shows both the size and the sense
// of the sweep. A construction answers whether an arc exists and leaves the passed arc alone when
// it does not.
constexpr double kPi = std::numbers::pi;
// A quarter turn sweeps pi/2, and a quarter of that is pi/8, which gives about 0.4142. The
// remaining three quarters of the circle give tan(3 pi/8), about 2.4142.
const double kQuarterTurnBulge = std::tan(kPi / 8);

bool passesThrough(const PnGeArc2d& arc, const OxGePoint2d& p) { return arc.distanceTo(p) <= 1e-9; }

}  // namespace

TEST(PnGeUtils, FuzzyComparisonsAllowTheToleranceAndNoMore) {
  const double tol = 0.1;
  EXPECT_TRUE(PnGeUtils::fuzzyEq(1.0, 1.05, tol));
  EXPECT_FALSE(PnGeUtils::fuzzyEq(1.0, 1.2, tol));
  EXPECT_TRUE(PnGeUtils::fuzzyLessThan(1.0, 1.2, tol));
  // 1.0 is below 1.05, but by less than 0.1, so the two count as equal: a strict comparison needs
  // a gap wider than the tolerance.
  EXPECT_FALSE(PnGeUtils::fuzzyLessThan(1.0, 1.05, tol));
  EXPECT_TRUE(PnGeUtils::fuzzyLessThanEq(1.05, 1.0, tol));
  EXPECT_FALSE(PnGeUtils::fuzzyLessThanEq(1.2, 1.0, tol));
  EXPECT_TRUE(PnGeUtils::fuzzyGreaterThan(1.2, 1.0, tol));
  EXPECT_FALSE(PnGeUtils::fuzzyGreaterThan(1.05, 1.0, tol));
  EXPECT_TRUE(PnGeUtils::fuzzyGreaterThanEq(0.95, 1.0, tol));
  EXPECT_FALSE(PnGeUtils::fuzzyGreaterThanEq(0.8, 1.0, tol));
  // Points are compared by distance and not by coordinate: (0.06, 0.06) is about 0.085 away,
  // (0.08, 0.08) about 0.113, although each coordinate is under 0.1.
  EXPECT_TRUE(PnGeUtils::fuzzyEq(OxGePoint2d(0, 0), OxGePoint2d(0.06, 0.06), tol));
  EXPECT_FALSE(PnGeUtils::fuzzyEq(OxGePoint2d(0, 0), OxGePoint2d(0.08, 0.08), tol));
  EXPECT_TRUE(PnGeUtils::fuzzyEqual(OxGePoint3d(0, 0, 0), OxGePoint3d(0, 0, 0.1), tol));
  EXPECT_FALSE(PnGeUtils::fuzzyEqual(OxGePoint3d(0, 0, 0), OxGePoint3d(0, 0.1, 0.1), tol));
}

TEST(PnGeUtils, EachConstructionGivesTheArcItDescribes) {
  const OxGePoint2d start(10, 0);
  const OxGePoint2d end(0, 10);
  PnGeArc2d arc;
  ASSERT_TRUE(PnGeUtils::curvePt1Pt2RadiusGt180(start, end, 10, false, false, arc));
  EXPECT_NEAR(arc.bulge(), kQuarterTurnBulge, 1e-12);
  EXPECT_TRUE(passesThrough(arc, {10 * std::sqrt(0.5), 10 * std::sqrt(0.5)}));
  ASSERT_TRUE(PnGeUtils::curvePt1Pt2RadiusGt180(start, end, 10, true, false, arc));
  // The major arc bends round the other centre, (10, 10).
  EXPECT_NEAR(arc.bulge(), std::tan(3 * kPi / 8), 1e-9);
  EXPECT_TRUE(passesThrough(arc, {20, 10}));
  ASSERT_TRUE(PnGeUtils::curvePt1Pt2RadiusGt180(start, end, 10, false, true, arc));
  EXPECT_NEAR(arc.bulge(), -kQuarterTurnBulge, 1e-12);
  // Half the chord is a half circle; less has no arc.
  const double half = 0.5 * start.distanceTo(end);
  // The chord is about 14.142 long, so this radius is about 7.071. The centre falls on the middle
  // of the chord, the sweep is pi and the bulge tan(pi/4) = 1.
  ASSERT_TRUE(PnGeUtils::curvePt1Pt2RadiusGt180(start, end, half, false, false, arc));
  EXPECT_NEAR(arc.bulge(), 1.0, 1e-9);
  EXPECT_FALSE(PnGeUtils::curvePt1Pt2RadiusGt180(start, end, half - 0.01, false, false, arc));

  // From (10, 0) over (-10, 0) to (0, -10) the arc runs counter-clockwise through 270 degrees,
  // hence the larger bulge.
  ASSERT_TRUE(PnGeUtils::curveThreePts(start, {-10, 0}, {0, -10}, 1e-10, arc));
  EXPECT_NEAR(arc.bulge(), std::tan(3 * kPi / 8), 1e-9);

  ASSERT_TRUE(PnGeUtils::curvePt1DirPt2(start, {0, 1}, end, arc));
  EXPECT_NEAR(arc.bulge(), kQuarterTurnBulge, 1e-12);
  // Both headings at (10, 0) lie on the same circle. Upwards reaches (0, 10) after a quarter turn,
  // downwards only after three quarters clockwise, so the sign changes along with the size.
  ASSERT_TRUE(PnGeUtils::curvePt1DirPt2(start, {0, -1}, end, arc));
  EXPECT_NEAR(arc.bulge(), -std::tan(3 * kPi / 8), 1e-9);
  ASSERT_TRUE(PnGeUtils::curvePt1Pt2Dir(start, end, {-1, 0}, arc));
  EXPECT_NEAR(arc.bulge(), kQuarterTurnBulge, 1e-12);
  ASSERT_TRUE(PnGeUtils::curvePt1Pt2Dir(start, end, {1, 0}, arc));
  EXPECT_NEAR(arc.bulge(), -std::tan(3 * kPi / 8), 1e-9);
}

TEST(PnGeUtils, InputFromWhichNoArcFollowsIsRefusedAndLeavesTheArc) {
  PnGeArc2d arc;
  ASSERT_TRUE(PnGeUtils::curveThreePts({1, 0}, {0, 1}, {-1, 0}, 1e-10, arc));
  const double bulge = arc.bulge();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(PnGeUtils::curveThreePts({0, 0}, {1, 1}, {2, 2}, 1e-10, arc));
  EXPECT_FALSE(PnGeUtils::curveThreePts({0, 0}, {0, 0}, {2, 2}, 1e-10, arc));
  EXPECT_FALSE(PnGeUtils::curvePt1Pt2RadiusGt180({0, 0}, {0, 0}, 5, false, false, arc));
  // A NaN makes every ordered comparison false, so a plain test for too small a radius would let
  // it through.
  EXPECT_FALSE(PnGeUtils::curvePt1Pt2RadiusGt180({0, 0}, {4, 0}, nan, false, false, arc));
  // A direction along the chord makes a straight line, against it a whole circle.
  EXPECT_FALSE(PnGeUtils::curvePt1DirPt2({0, 0}, {1, 0}, {4, 0}, arc));
  EXPECT_FALSE(PnGeUtils::curvePt1DirPt2({0, 0}, {-1, 0}, {4, 0}, arc));
  EXPECT_FALSE(PnGeUtils::curvePt1DirPt2({0, 0}, {0, 0}, {4, 0}, arc));
  EXPECT_FALSE(PnGeUtils::curvePt1Pt2Dir({0, 0}, {4, 0}, {1, 0}, arc));
  EXPECT_FALSE(PnGeUtils::curvePt1Pt2Dir({0, 0}, {4, 0}, {nan, 1}, arc));
  // Compared exactly and not within a tolerance, because a refused call must not have written to
  // the arc at all.
  EXPECT_EQ(arc.bulge(), bulge);
}

TEST(PnGeArc2d, TheArcFromItsCentreRunsTheWayItIsAsked) {
  const PnGeArc2d counter({10, 0}, {0, 10}, {0, 0}, false);
  ASSERT_TRUE(counter.isValid());
  EXPECT_NEAR(counter.bulge(), kQuarterTurnBulge, 1e-12);
  const PnGeArc2d clockwise({10, 0}, {0, 10}, {0, 0}, true);
  ASSERT_TRUE(clockwise.isValid());
  EXPECT_NEAR(clockwise.bulge(), -std::tan(3 * kPi / 8), 1e-9);
  EXPECT_TRUE(passesThrough(clockwise, {0, -10}));
  EXPECT_FALSE(PnGeArc2d({10, 0}, {10, 0}, {0, 0}, false).isValid());
  // The centre lies on the start point here, so the radius would be 0; in the next case the ends
  // lie 5 and 6 from the centre, and no circle passes through both.
  EXPECT_FALSE(PnGeArc2d({0, 0}, {10, 0}, {0, 0}, false).isValid());
  EXPECT_FALSE(PnGeArc2d({5, 0}, {0, 6}, {0, 0}, false).isValid());
}
