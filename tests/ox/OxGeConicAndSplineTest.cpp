// Elliptical arcs and B-spline curves of space: evaluation, parameters, length,
// transforms, principal axes from conjugate diameters, and validity.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "OxGeExpect.h"
#include "ox/OxGeEllipArc3d.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGeNurbCurve3d.h"
#include "ox/OxGePlane.h"

namespace {

using oxge_test::near;
constexpr double kPi = std::numbers::pi;

TEST(OxGeEllipArc3d, PointsParametersAndLength) {
  // Center, normal, major axis, radius ratio, then the angles. The major radius is 2 and the ratio
  // 0.5, so the minor radius is 1.
  const OxGeEllipArc3d e({1, 0, 0}, {0, 0, 1}, {0, 2, 0}, 0.5, 0.5, 2.5);
  ASSERT_TRUE(e.isValid());
  // The minor axis is normal x major: Z x Y gives -X. The angle 0 therefore lies at center +
  // major, (1, 2, 0), and a quarter turn on at center + minor, (0, 0, 0).
  EXPECT_TRUE(near(e.minorAxis(), OxGeVector3d(-1, 0, 0)));
  EXPECT_TRUE(near(e.evalPoint(0.0), OxGePoint3d(1, 2, 0)));
  EXPECT_TRUE(near(e.evalPoint(kPi / 2), OxGePoint3d(0, 0, 0)));
  for (const double t : {0.5, 1.0, 2.4}) EXPECT_NEAR(e.paramOf(e.evalPoint(t)), t, 1e-12);
  // A point of the turn before the start is found a turn on.
  EXPECT_NEAR(e.paramOf(e.evalPoint(0.2)), 0.2 + 2 * kPi, 1e-12);
  // The perimeter of the ellipse with radii 2 and 1.
  EXPECT_NEAR(OxGeEllipArc3d({0, 0, 0}, {0, 0, 1}, {2, 0, 0}, 0.5).length(), 9.688448220547675, 1e-9);
  // Ratio 1 makes a circle, so half a turn at radius 3 has a length known exactly.
  EXPECT_NEAR(OxGeEllipArc3d({0, 0, 0}, {0, 0, 1}, {3, 0, 0}, 1.0, 0, kPi).length(), 3 * kPi, 1e-9);
  // The point lies straight beyond angle 0, which this arc leaves out, so the nearer end at 0.5 is
  // the answer.
  EXPECT_TRUE(near(e.closestPointTo(OxGePoint3d(1, 5, 0)), e.startPoint(), 1e-7));
}

TEST(OxGeEllipArc3d, AnglesTurnOnAndInvalidDataIsNoEllipse) {
  OxGeEllipArc3d e;
  // An end below the start is moved on by one turn: 1.0 becomes about 7.28.
  e.setAngles(2.0, 1.0);
  EXPECT_DOUBLE_EQ(e.startAng(), 2.0);
  EXPECT_NEAR(e.endAng(), 1.0 + 2 * kPi, 1e-12);
  // A sweep of more than a turn is cut to exactly one.
  e.setAngles(0.0, 10.0);
  EXPECT_NEAR(e.endAng(), 2 * kPi, 1e-12);
  EXPECT_TRUE(e.isClosed());
  // In turn: a zero normal, a major axis along the normal, a zero ratio, and a ratio above 1,
  // which would make the minor axis the longer one.
  EXPECT_FALSE(OxGeEllipArc3d({0, 0, 0}, {0, 0, 0}, {1, 0, 0}, 0.5).isValid());
  EXPECT_FALSE(OxGeEllipArc3d({0, 0, 0}, {0, 0, 1}, {0, 0, 1}, 0.5).isValid());
  EXPECT_FALSE(OxGeEllipArc3d({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 0.0).isValid());
  EXPECT_FALSE(OxGeEllipArc3d({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 1.5).isValid());
}

TEST(OxGeEllipArc3d, TransformsMoveEveryPointWithTheEllipse) {
  OxGeEllipArc3d e({1, 2, 3}, {0, 1, 1}, {1, 0, 0}, 0.4, 0.3, 2.0);
  const OxGeEllipArc3d before = e;
  OxGeMatrix3d m = OxGeMatrix3d::rotation(0.7, OxGeVector3d(1, 2, 0.5), OxGePoint3d(2, 0, 1));
  // Multiplying from the left applies the new map after those already in `m`: rotation first, then
  // scaling, then mirroring.
  m.preMultBy(OxGeMatrix3d::scaling(2.5, OxGePoint3d(0, 0, 0)));
  m.preMultBy(OxGeMatrix3d::mirroring(OxGePlane::kXYPlane));
  e.transformBy(m);
  for (const double t : {0.3, 1.0, 2.0}) EXPECT_TRUE(near(e.evalPoint(t), m * before.evalPoint(t), 1e-9)) << t;
  // Each of the three maps scales evenly in all directions, so the ratio stays.
  EXPECT_NEAR(e.radiusRatio(), 0.4, 1e-12);
}

TEST(OxGeEllipArc3d, ConjugateDiametersGiveThePrincipalAxes) {
  struct Case {
    OxGeVector3d a;
    // The last case has parallel diameters: the ellipse is flattened to a segment, with a major
    // length of sqrt(5) and a minor of 0.
    OxGeVector3d b;
  } cases[] = {{{2, 0, 0}, {0.7, 1.1, 0}},  {{1, 0.2, 0}, {-0.9, 0.6, 0}}, {{0.5, 0, 0}, {3, 0.1, 0}},
               {{1, 0, 0}, {0, 0.5, 0}},     {{2, 0, 0}, {1, 0, 0}}};
  for (const Case& c : cases) {
    OxGeVector3d major = c.a;
    OxGeVector3d minor = c.b;
    // Both vectors are replaced in place, so they start as copies and the case keeps the input for
    // the scan.
    OxGeEllipArc3d::principalAxes(OxGeVector3d::kZAxis, major, minor);
    double longest = 0.0;
    double shortest = 1e9;
    // Walks a cos t + b sin t, the ellipse the two diameters describe; its longest and shortest
    // radii are the principal ones.
    for (int i = 0; i < 40000; ++i) {
      const double t = 2 * kPi * i / 40000;
      const double r = (c.a * std::cos(t) + c.b * std::sin(t)).length();
      longest = std::max(longest, r);
      shortest = std::min(shortest, r);
    }
    EXPECT_NEAR(major.length(), longest, 1e-6) << c.b.x;
    // Near a zero minimum the samples' step shows linearly.
    EXPECT_NEAR(minor.length(), shortest, 5e-4) << c.b.x;
    EXPECT_NEAR(major.dotProduct(minor), 0.0, 1e-9);
  }
}

TEST(OxGeNurbCurve3d, ARationalQuadraticIsAnExactQuarterCircle) {
  const double w = std::sqrt(0.5);
  // The middle weight sqrt(0.5) is what makes the curve circular. At 0.5 the weighted x is (0.25 +
  // 0.3536) / 0.8536 = 0.7071, and y is the same.
  const OxGeNurbCurve3d quarter(2, {0, 0, 0, 1, 1, 1}, {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {1, w, 1});
  ASSERT_TRUE(quarter.isValid());
  EXPECT_TRUE(quarter.isRational());
  for (int i = 0; i <= 10; ++i) EXPECT_NEAR((quarter.evalPoint(0.1 * i) - OxGePoint3d::kOrigin).length(), 1.0, 1e-12);
  EXPECT_NEAR(quarter.length(), kPi / 2, 1e-7);
  EXPECT_TRUE(near(quarter.evalPoint(-3.0), OxGePoint3d(1, 0, 0)));  // taken at the nearer end
  EXPECT_TRUE(near(quarter.endPoint(), OxGePoint3d(0, 1, 0)));
  const OxGePoint3d mid = quarter.evalPoint(0.5);
  EXPECT_NEAR(quarter.paramOf(mid), 0.5, 1e-7);
}

TEST(OxGeNurbCurve3d, APolynomialCurveEvaluatesAsItsBezierForm) {
  // One span with clamped ends: the curve is the Bezier curve of its control points.
  const OxGeNurbCurve3d cubic(3, {0, 0, 0, 0, 1, 1, 1, 1}, {{0, 0, 0}, {1, 3, 0}, {2, -3, 0}, {3, 0, 6}});
  // The cubic Bernstein terms written out, with control coordinates that are zero left out. At t =
  // 0.25, x is 0.421875 + 0.28125 + 0.046875 = 0.75.
  const auto bezier = [](double t) {
    const double u = 1 - t;
    return OxGePoint3d(3 * u * u * t * 1 + 3 * u * t * t * 2 + t * t * t * 3, 3 * u * u * t * 3 - 3 * u * t * t * 3,
                       t * t * t * 6);
  };
  for (const double t : {0.0, 0.25, 0.6, 1.0}) EXPECT_TRUE(near(cubic.evalPoint(t), bezier(t), 1e-12)) << t;
  // A copy is moved, so `cubic` itself stays as it was built.
  OxGeNurbCurve3d moved = cubic;
  moved.transformBy(OxGeMatrix3d::translation({1, 1, 1}));
  EXPECT_TRUE(near(moved.evalPoint(0.6), bezier(0.6) + OxGeVector3d(1, 1, 1), 1e-12));
}

TEST(OxGeNurbCurve3d, DataThatFixesNoCurveIsInvalid) {
  const std::vector<OxGePoint3d> points = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
  EXPECT_FALSE(OxGeNurbCurve3d().isValid());
  // Three points of degree 2 need 3 + 2 + 1 = 6 knots; these are 5.
  EXPECT_FALSE(OxGeNurbCurve3d(2, {0, 0, 0, 1, 1}, points).isValid());         // too few knots
  EXPECT_FALSE(OxGeNurbCurve3d(2, {0, 0, 1, 0, 1, 1}, points).isValid());      // out of order
  EXPECT_FALSE(OxGeNurbCurve3d(2, {0, 0, 0, 0, 0, 0}, points).isValid());      // no parameter range
  EXPECT_FALSE(OxGeNurbCurve3d(2, {0, 0, 0, 1, 1, 1}, points, {1, 0, 1}).isValid());  // a zero weight
  // Two weights for three points.
  EXPECT_FALSE(OxGeNurbCurve3d(2, {0, 0, 0, 1, 1, 1}, points, {1, 1}).isValid());
  // The knot count is right here, 3 + 3 + 1 = 7, so the degree alone is at fault: degree 3 needs
  // four points.
  EXPECT_FALSE(OxGeNurbCurve3d(3, {0, 0, 0, 0, 1, 1, 1}, points).isValid());  // degree above the points
  // Asking an invalid curve for its length gives 0.
  EXPECT_EQ(OxGeNurbCurve3d().length(), 0.0);
}

}  // namespace
