// Modeler curves and edges: the three kinds, negated parameters, ellipse parameters of
// points, B-spline pieces and their data, and reversed edges.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "solid/GkiCurve.h"
#include "solid/GkiEdge.h"

namespace {

// Builds lines, ellipses and splines, then compares points on derived curves with points on the
// curve they came from. Negating, limiting and reversing all change how a parameter maps to a
// point, so the checks evaluate both curves at matching parameters and measure the gap. Invalid
// input gives a null curve or edge rather than an error code, while limiting a curve reports a
// status and leaves the curve alone on failure. Edges are built on top of curves and reuse the
// negated form when they are reversed.
constexpr double kPi = std::numbers::pi;

// Straight distance between two points, so one tolerance covers the three coordinates together.
double gap(const GkiVector& a, const GkiVector& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// Five control points of degree 3 need 5 + 3 + 1 = 9 knots. The end knots are repeated four times,
// so the curve runs over 0 to 1 and meets its first and last points; the single knot at 0.4 gives
// it two spans. The weights are unequal, so the rational form really differs from the plain one.
GkiCurve cubic(bool rational) {
  return GkiCurve::spline(3, rational, {{0, 0, 0}, {1, 2, 0}, {2, -1, 1}, {3, 0, 0}, {4, 1, 2}},
                          rational ? std::vector<double>{1, 2, 0.5, 1, 1} : std::vector<double>{},
                          {0, 0, 0, 0, 0.4, 1, 1, 1, 1});
}

TEST(GkiCurve, EachConstructorMakesItsKindAndRefusesWhatFixesNoCurve) {
  EXPECT_EQ(GkiCurve::line({0, 0, 0}, {0, 0, 2}).kind(), GkiCurve::Kind::kLine);
  EXPECT_EQ(GkiCurve::ellipse({0, 0, 0}, {0, 0, 1}, {2, 0, 0}, 0.5).kind(), GkiCurve::Kind::kEllipse);
  // A ratio of 1 makes a circle, which has no kind of its own and is reported as an ellipse.
  EXPECT_EQ(GkiCurve::ellipse({0, 0, 0}, {0, 0, 1}, {2, 0, 0}, 1.0).kind(), GkiCurve::Kind::kEllipse);
  EXPECT_EQ(cubic(false).kind(), GkiCurve::Kind::kSpline);
  EXPECT_EQ(GkiCurve().kind(), GkiCurve::Kind::kNone);

  // A zero direction fixes no line, and below a zero normal fixes no plane for an ellipse.
  EXPECT_TRUE(GkiCurve::line({0, 0, 0}, {0, 0, 0}).isNull());
  EXPECT_TRUE(GkiCurve::ellipse({0, 0, 0}, {0, 0, 0}, {1, 0, 0}, 1.0).isNull());
  EXPECT_TRUE(GkiCurve::ellipse({0, 0, 0}, {0, 0, 1}, {0, 0, 3}, 1.0).isNull());  // axis along the normal
  // The ratio is minor to major radius, so a value above 1 is refused rather than the axes being
  // swapped.
  EXPECT_TRUE(GkiCurve::ellipse({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 1.5).isNull());
  // The knot count is right (2 + 3 + 1 = 6), but a cubic needs at least four control points and
  // gets two.
  EXPECT_TRUE(GkiCurve::spline(3, false, {{0, 0, 0}, {1, 0, 0}}, {}, {0, 0, 0, 0, 1, 1}).isNull());
  // A rational spline needs one weight per control point; here one weight is given for two points.
  EXPECT_TRUE(GkiCurve::spline(1, true, {{0, 0, 0}, {1, 0, 0}}, {1}, {0, 0, 1, 1}).isNull());
  // The number of knots fits, but they fall from 1 to 0, and knots must not decrease.
  EXPECT_TRUE(GkiCurve::spline(1, false, {{0, 0, 0}, {1, 0, 0}}, {}, {1, 0, 0, 1}).isNull());
}

TEST(GkiCurve, EllipsesAnswerTheirAxesAndTheParametersOfTheirPoints) {
  // The major axis is taken into the plane; minor axis along normal x major.
  const GkiCurve e = GkiCurve::ellipse({1, 2, 3}, {0, 0, 2}, {0, 4, 1}, 0.25);
  EXPECT_NEAR(gap(e.majorAxis(), {0, 4, 0}), 0.0, 1e-12);
  EXPECT_NEAR(gap(e.normal(), {0, 0, 1}), 0.0, 1e-12);
  EXPECT_DOUBLE_EQ(e.radiusRatio(), 0.25);
  // Normal (0, 0, 1) cross major (0, 4, 0) is (-4, 0, 0), and the ratio 0.25 shortens it to (-1,
  // 0, 0). Added to the centre (1, 2, 3) this gives (0, 2, 3); a minor axis of the opposite sign
  // would give x = 2.
  EXPECT_NEAR(gap(e.point(kPi / 2), {1 - 1, 2, 3}), 0.0, 1e-12);
  double t = 0.0;
  ASSERT_TRUE(e.parameterOf(e.point(4.0), t));
  // 4.0 lies past pi, so this also checks that the answer falls in the range 0 to 2 pi and does
  // not come back as 4 - 2 pi, about -2.28.
  EXPECT_NEAR(t, 4.0, 1e-9);
  EXPECT_FALSE(e.parameterOf({1, 2, 3.5}, t));  // off the ellipse
  // The point is the spline's own start, so the refusal is due to the kind of curve and not to the
  // point.
  EXPECT_FALSE(cubic(false).parameterOf({0, 0, 0}, t));
  double low = 0.0;
  double high = 0.0;
  ASSERT_TRUE(e.range(low, high));
  EXPECT_DOUBLE_EQ(low, 0.0);
  EXPECT_NEAR(high, 2 * kPi, 1e-12);
}

TEST(GkiCurve, NegatedCurvesGiveThePointsOfTheNegatedParameter) {
  const std::vector<GkiCurve> curves = {GkiCurve::line({1, 1, 1}, {1, 2, 3}),
                                        GkiCurve::ellipse({0, 1, 0}, {1, 1, 0}, {0, 0, 3}, 0.5),
                                        GkiCurve::ellipse({0, 1, 0}, {0, 0, 1}, {2, 0, 0}, 1.0), cubic(false),
                                        cubic(true)};
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const GkiCurve negated = curves[i].negated();
    ASSERT_FALSE(negated.isNull()) << i;
    EXPECT_EQ(negated.kind(), curves[i].kind()) << i;
    // The parameters stay within 0 to 1, where the splines are defined, and include their inner
    // knot at 0.4. The negated spline is therefore evaluated between -1 and 0.
    for (const double t : {0.0, 0.1, 0.4, 0.75, 1.0})
      EXPECT_NEAR(gap(negated.point(-t), curves[i].point(t)), 0.0, 1e-9) << i << " at " << t;
  }
}

TEST(GkiCurve, LimitingASplineKeepsItsPointsAndCutsAtItsEnds) {
  for (const bool rational : {false, true}) {
    SCOPED_TRACE(rational);
    const GkiCurve whole = cubic(rational);
    GkiCurve piece = whole;
    // The limits are given high end first on purpose: they are put in order, and the piece runs
    // from 0.2 to 0.7.
    ASSERT_EQ(piece.limitTo(0.7, 0.2), GkiStatus::kOk);
    double low = 0.0;
    double high = 0.0;
    ASSERT_TRUE(piece.range(low, high));
    EXPECT_DOUBLE_EQ(low, 0.2);
    EXPECT_DOUBLE_EQ(high, 0.7);
    // The piece keeps the parameters of the whole curve and is not rescaled to 0 to 1, so the same
    // parameter gives the same point on both.
    EXPECT_NEAR(gap(piece.point(0.5), whole.point(0.5)), 0.0, 1e-12);
    // The copy it was made from is untouched.
    ASSERT_TRUE(whole.range(low, high));
    EXPECT_DOUBLE_EQ(high, 1.0);
    EXPECT_EQ(piece.isRational(), rational);
    EXPECT_EQ(piece.weights().size(), rational ? piece.controlPoints().size() : 0u);
    // Cutting may change the number of control points, so knots and weights are checked against
    // the new number and not against the original five.
    EXPECT_EQ(piece.knots().size(), piece.controlPoints().size() + piece.degree() + 1);

    GkiCurve beyond = whole;
    ASSERT_EQ(beyond.limitTo(0.5, 3.0), GkiStatus::kOk);
    ASSERT_TRUE(beyond.range(low, high));
    // A limit beyond the end is clipped to the curve: asking for 0.5 to 3.0 gives an upper end of
    // 1.0.
    EXPECT_DOUBLE_EQ(high, 1.0);
    GkiCurve off = whole;
    // The interval 2 to 3 does not meet the curve at all, so there is no piece to keep; the call
    // fails and the range still starts at 0.
    EXPECT_EQ(off.limitTo(2.0, 3.0), GkiStatus::kModelerFailure);
    ASSERT_TRUE(off.range(low, high));
    EXPECT_DOUBLE_EQ(low, 0.0);
  }
  GkiCurve line = GkiCurve::line({0, 0, 0}, {1, 0, 0});
  // Only splines are cut this way; a line refuses even a sensible interval.
  EXPECT_EQ(line.limitTo(0, 1), GkiStatus::kModelerFailure);
}

TEST(GkiCurve, SplinesHandTheirDataBackAsGiven) {
  const GkiCurve s = cubic(true);
  EXPECT_EQ(s.degree(), 3);
  EXPECT_TRUE(s.isRational());
  EXPECT_EQ(s.knots(), (std::vector<double>{0, 0, 0, 0, 0.4, 1, 1, 1, 1}));
  EXPECT_EQ(s.weights(), (std::vector<double>{1, 2, 0.5, 1, 1}));
  ASSERT_EQ(s.controlPoints().size(), 5u);
  // A tolerance of zero asks for the exact point. Its weight is 0.5, so a point handed back
  // multiplied by its weight would read (1, -0.5, 0.5).
  EXPECT_NEAR(gap(s.controlPoints()[2], {2, -1, 1}), 0.0, 0.0);
  EXPECT_NEAR(gap(s.point(0.0), {0, 0, 0}), 0.0, 1e-12);
  EXPECT_NEAR(gap(s.point(1.0), {4, 1, 2}), 0.0, 1e-12);
}

TEST(GkiEdge, AnEdgeKeepsItsRangeAndAReversedOneRunsOnTheNegatedCurve) {
  const GkiCurve circle = GkiCurve::ellipse({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 1.0);
  const GkiEdge forward = GkiEdge::make(circle, 0.5, 2.0, false);
  const GkiEdge reversed = GkiEdge::make(circle, 0.5, 2.0, true);
  ASSERT_FALSE(forward.isNull());
  ASSERT_FALSE(reversed.isNull());
  EXPECT_FALSE(forward.isReversed());
  EXPECT_TRUE(reversed.isReversed());
  double start = 0.0;
  double end = 0.0;
  // A reversed edge still reports its range in the parameters of the curve it was made from, 0.5
  // to 2.0, not negated or swapped.
  ASSERT_TRUE(reversed.range(start, end));
  EXPECT_DOUBLE_EQ(start, 0.5);
  EXPECT_DOUBLE_EQ(end, 2.0);
  // The curve of a reversed edge is the negated one, so a parameter from range() has to be negated
  // before it is evaluated: -2.0 on it is the circle's point at 2.0.
  EXPECT_NEAR(gap(reversed.curve().point(-end), circle.point(2.0)), 0.0, 1e-12);
  EXPECT_NEAR(gap(forward.curve().point(start), circle.point(0.5)), 0.0, 1e-12);
  EXPECT_TRUE(GkiEdge::make(GkiCurve(), 0, 1, false).isNull());
  EXPECT_FALSE(GkiEdge().range(start, end));
}

}  // namespace
