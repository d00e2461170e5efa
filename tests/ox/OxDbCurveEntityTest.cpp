// Curve entities: arc angles from the arbitrary axis, ellipse and spline data, orthogonal
// projection onto planes (edge-on conics become lines), transforms and filing.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "OxGeExpect.h"
#include "ox/OxDbArc.h"
#include "ox/OxDbCircle.h"
#include "ox/OxDbEllipse.h"
#include "ox/OxDbLine.h"
#include "ox/OxDbMemoryFiler.h"
#include "ox/OxDbSpline.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGePlane.h"

namespace {

using oxge_test::near;
constexpr double kPi = std::numbers::pi;

// Writes the entity's fields and reads them into `into`.
void roundTrip(const OxDbEntity& from, OxDbEntity& into) {
  OxDbMemoryFiler filer;
  // An ASSERT in a helper leaves only the helper, so after a failure here the calling test still
  // runs its own checks on the target.
  ASSERT_EQ(from.dwgOutFields(&filer), Oxad::eOk);
  filer.reset();
  ASSERT_EQ(into.dwgInFields(&filer), Oxad::eOk);
}

TEST(OxDbArc, AnglesRunFromTheArbitraryAxisAndStayWithinATurn) {
  // Around the centre (1, 1) with radius 2, the angle pi/2 gives (1, 3) and the angle pi gives
  // (-1, 1).
  const OxDbArc flat({1, 1, 0}, {0, 0, 1}, 2.0, kPi / 2, kPi);
  EXPECT_TRUE(near(flat.startPoint(), OxGePoint3d(1, 3, 0)));
  EXPECT_TRUE(near(flat.endPoint(), OxGePoint3d(-1, 1, 0)));
  // A normal along +Y has the reference -X: angle 0 lies at -X.
  const OxDbArc upright({0, 0, 0}, {0, 1, 0}, 1.0, 0.0, kPi / 2);
  EXPECT_TRUE(near(upright.startPoint(), OxGePoint3d(-1, 0, 0)));
  EXPECT_TRUE(near(upright.endPoint(), OxGePoint3d(0, 0, 1)));
  // Angles are kept in [0, 2 pi); an end below the start is reached through angle 0.
  const OxDbArc through({0, 0, 0}, {0, 0, 1}, 1.0, -kPi / 2, kPi / 2);
  // -pi/2 is stored as 2 pi - pi/2 = 1.5 pi. The arc then runs from 1.5 pi through 0 to pi/2, half
  // a turn, which is the length pi at radius 1.
  EXPECT_NEAR(through.startAngle(), 1.5 * kPi, 1e-12);
  EXPECT_NEAR(through.endAngle(), kPi / 2, 1e-12);
  EXPECT_NEAR(through.length(), kPi, 1e-12);
}

TEST(OxDbArc, TransformsKeepThePointsAndMeasureFromTheNewNormalsAxis) {
  OxDbArc arc({1, 2, 3}, {0, 0, 1}, 2.0, 0.3, 1.4);
  const OxGePoint3d start = arc.startPoint();
  const OxGePoint3d end = arc.endPoint();
  // The axis is not parallel to the arc's normal, so the normal turns too, and with it the
  // direction that angles are measured from. The stored angles may change; what must hold is that
  // the end points move with the matrix.
  const OxGeMatrix3d turn = OxGeMatrix3d::rotation(1.1, OxGeVector3d(1, 0.5, 0), OxGePoint3d(0, 1, 0));
  ASSERT_EQ(arc.transformBy(turn), Oxad::eOk);
  EXPECT_TRUE(near(arc.startPoint(), turn * start, 1e-9));
  EXPECT_TRUE(near(arc.endPoint(), turn * end, 1e-9));
  // Rebuilt from its own angles it is the same arc.
  const OxDbArc again(arc.center(), arc.normal(), arc.radius(), arc.startAngle(), arc.endAngle());
  EXPECT_TRUE(near(again.startPoint(), arc.startPoint(), 1e-9));
}

TEST(OxDbCurve, ProjectionsOntoPlanes) {
  const OxGePlane ground = OxGePlane::kXYPlane;
  std::unique_ptr<OxDbCurve> out;
  // A tilted circle becomes a whole ellipse.
  const double s = std::sin(kPi / 3);
  const double c = std::cos(kPi / 3);
  // The normal leans 60 degrees from Z, so the circle is shortened by cos 60 = 0.5 in one
  // direction. Radius 2 stays the major axis, the ratio becomes 0.5, and the centre drops from z =
  // 4 to the plane.
  OxDbCircle circle({0, 0, 4}, {0, s, c}, 2.0);
  circle.setColorIndex(5);
  ASSERT_EQ(circle.getOrthoProjectedCurve(ground, out), Oxad::eOk);
  // The cast only borrows the curve that `out` owns, so the ellipse must be read before the next
  // projection puts another curve there.
  const OxDbEllipse* ellipse = OxDbEllipse::cast(out.get());
  ASSERT_TRUE(ellipse);
  EXPECT_TRUE(near(ellipse->center(), OxGePoint3d(0, 0, 0)));
  EXPECT_NEAR(ellipse->majorAxis().length(), 2.0, 1e-12);
  EXPECT_NEAR(ellipse->radiusRatio(), 0.5, 1e-12);
  EXPECT_NEAR(ellipse->endParam() - ellipse->startParam(), 2 * kPi, 1e-12);
  EXPECT_EQ(ellipse->colorIndex(), 5);
  // On a parallel plane a circle stays a circle.
  ASSERT_EQ(OxDbCircle({0, 0, 4}, {0, 0, 1}, 2.0).getOrthoProjectedCurve(ground, out), Oxad::eOk);
  EXPECT_TRUE(OxDbCircle::cast(out.get()));
  // A tilted arc becomes an elliptical arc between the feet of its ends.
  const OxDbArc tilted({0, 0, 0}, {0, s, c}, 1.0, 0.2, 1.9);
  ASSERT_EQ(tilted.getOrthoProjectedCurve(ground, out), Oxad::eOk);
  ASSERT_TRUE(OxDbEllipse::cast(out.get()));
  EXPECT_TRUE(near(out->startPoint(), ground.closestPointTo(tilted.startPoint()), 1e-9));
  EXPECT_TRUE(near(out->endPoint(), ground.closestPointTo(tilted.endPoint()), 1e-9));
  // The ends alone would also fit the other part of the ellipse. Comparing the middles shows that
  // the projected arc covers the same side as the original.
  EXPECT_TRUE(near(out->geCurve().evalPoint(out->geCurve().interval().midValue()),
                   ground.closestPointTo(tilted.geCurve().evalPoint(tilted.geCurve().interval().midValue())), 1e-9));
}

TEST(OxDbCurve, ConicsSeenEdgeOnBecomeALineOverTheirExtent) {
  // Normal +Y, reference -X: the point at angle a is (-cos a, 0, sin a). From -60 to 60
  // degrees the arc passes angle 0, the farthest point along -X.
  const OxDbArc arc({0, 0, 0}, {0, 1, 0}, 1.0, -kPi / 3, kPi / 3);
  // On the XY plane only x = -cos a remains. Both ends fall on -0.5 and the middle on -1, so a
  // line drawn merely between the projected ends would have no length; the farthest point has to
  // be found as well.
  std::unique_ptr<OxDbCurve> out;
  ASSERT_EQ(arc.getOrthoProjectedCurve(OxGePlane::kXYPlane, out), Oxad::eOk);
  const OxDbLine* line = OxDbLine::cast(out.get());
  ASSERT_TRUE(line);
  // Taking the minimum and maximum leaves open in which direction the line runs.
  EXPECT_NEAR(std::min(line->startPoint().x, line->endPoint().x), -1.0, 1e-12);
  EXPECT_NEAR(std::max(line->startPoint().x, line->endPoint().x), -0.5, 1e-12);
  ASSERT_EQ(arc.getOrthoProjectedCurve(OxGePlane::kYZPlane, out), Oxad::eOk);
  // On the YZ plane the arc shows z = sin a, from -sqrt(3)/2 to sqrt(3)/2, which is sqrt(3) long.
  EXPECT_NEAR(out->length(), std::sqrt(3.0), 1e-12);
  OxDbEllipse ellipse;
  // The normal lies along X, so the XY plane sees the ellipse edge-on. The major axis of length 3
  // lies in that plane, and the line covers it on both sides of the centre: 2 * 3 = 6.
  ASSERT_EQ(ellipse.set({0, 0, 0}, {1, 0, 0}, {0, 3, 0}, 0.5), Oxad::eOk);
  ASSERT_EQ(ellipse.getOrthoProjectedCurve(OxGePlane::kXYPlane, out), Oxad::eOk);
  ASSERT_TRUE(OxDbLine::cast(out.get()));
  EXPECT_NEAR(out->length(), 6.0, 1e-12);
}

TEST(OxDbCurve, LinesAndSplinesProjectByTheirPoints) {
  std::unique_ptr<OxDbCurve> out;
  ASSERT_EQ(OxDbLine({1, 2, 3}, {4, 6, 8}).getOrthoProjectedCurve(OxGePlane::kXYPlane, out), Oxad::eOk);
  EXPECT_TRUE(near(out->startPoint(), OxGePoint3d(1, 2, 0)));
  EXPECT_TRUE(near(out->endPoint(), OxGePoint3d(4, 6, 0)));
  // The line is parallel to Z, so both ends land on (1, 2, 0) and no line is left.
  EXPECT_EQ(OxDbLine({1, 2, 3}, {1, 2, 8}).getOrthoProjectedCurve(OxGePlane::kXYPlane, out),
            Oxad::eDegenerateGeometry);
  // The same line on a plane with a zero normal gives eInvalidInput instead, so the bad plane
  // takes precedence over the degenerate result.
  EXPECT_EQ(OxDbLine({1, 2, 3}, {1, 2, 8}).getOrthoProjectedCurve(OxGePlane(OxGePoint3d(), OxGeVector3d()), out),
            Oxad::eInvalidInput);

  OxDbSpline spline;
  // Degree 2 with three control points needs 3 + 2 + 1 = 6 knots, and the rational flag needs one
  // weight for each point.
  ASSERT_EQ(spline.set(2, true, false, false, {{0, 0, 1}, {1, 1, 5}, {2, 0, -2}}, {0, 0, 0, 1, 1, 1}, {1, 2, 1}, 0.0,
                       1e-10),
            Oxad::eOk);
  ASSERT_EQ(spline.getOrthoProjectedCurve(OxGePlane::kXYPlane, out), Oxad::eOk);
  const OxDbSpline* flat = OxDbSpline::cast(out.get());
  ASSERT_TRUE(flat);
  // An orthogonal projection is affine, so projecting the control points and keeping weights and
  // knots gives the exact curve. That is why both splines can be compared at equal parameters.
  EXPECT_EQ(flat->weights(), spline.weights());
  for (const double t : {0.0, 0.3, 0.8}) {
    const OxGePoint3d p = spline.geCurve().evalPoint(t);
    EXPECT_TRUE(near(flat->geCurve().evalPoint(t), OxGePoint3d(p.x, p.y, 0.0), 1e-12)) << t;
  }
}

TEST(OxDbCurve, EllipsesAndSplinesRefuseDataThatMakesNoCurve) {
  OxDbEllipse ellipse;
  // The minor axis must have a length and may not exceed the major one: ratios 0.0 and 1.2 are
  // refused, while 0.5 is taken.
  EXPECT_EQ(ellipse.set({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 0.0), Oxad::eInvalidInput);
  EXPECT_EQ(ellipse.set({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 1.2), Oxad::eInvalidInput);
  ASSERT_EQ(ellipse.set({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 0.5), Oxad::eOk);
  ASSERT_EQ(ellipse.setStartParam(0.3), Oxad::eOk);
  ASSERT_EQ(ellipse.setEndParam(1.2), Oxad::eOk);
  EXPECT_DOUBLE_EQ(ellipse.startParam(), 0.3);
  EXPECT_DOUBLE_EQ(ellipse.endParam(), 1.2);
  OxDbSpline spline;
  const std::vector<OxGePoint3d> points = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
  // Four refusals follow: rational without weights, weights without the rational flag, four knots
  // where 3 + 2 + 1 = 6 are needed, and a negative tolerance. After all of them the spline must
  // still be empty.
  EXPECT_EQ(spline.set(2, true, false, false, points, {0, 0, 0, 1, 1, 1}, {}, 0, 1e-10), Oxad::eInvalidInput);
  EXPECT_EQ(spline.set(2, false, false, false, points, {0, 0, 0, 1, 1, 1}, {1, 1, 1}, 0, 1e-10), Oxad::eInvalidInput);
  EXPECT_EQ(spline.set(2, false, false, false, points, {0, 0, 1, 1}, {}, 0, 1e-10), Oxad::eInvalidInput);
  EXPECT_EQ(spline.set(2, false, false, false, points, {0, 0, 0, 1, 1, 1}, {}, -1, 1e-10), Oxad::eInvalidInput);
  EXPECT_TRUE(spline.controlPoints().empty());
}

TEST(OxDbCurve, EveryKindFilesItsGeometry) {
  OxDbLine line({1, 2, 3}, {4, 5, 6});
  line.setColorIndex(3);
  OxDbLine lineBack;
  roundTrip(line, lineBack);
  EXPECT_TRUE(near(lineBack.endPoint(), line.endPoint()));
  EXPECT_EQ(lineBack.colorIndex(), 3);

  // The normal (0, 1, 1) is not of unit length, so the round trip also covers a direction that has
  // to be normalised. Angles must come back as they were, and the end point within tolerance.
  const OxDbArc arc({1, 0, 0}, {0, 1, 1}, 2.0, 0.5, 4.0);
  OxDbArc arcBack;
  roundTrip(arc, arcBack);
  EXPECT_DOUBLE_EQ(arcBack.startAngle(), 0.5);
  EXPECT_TRUE(near(arcBack.endPoint(), arc.endPoint()));

  const OxDbCircle circle({1, 0, 0}, {0, 0, 1}, 3.0);
  OxDbCircle circleBack;
  roundTrip(circle, circleBack);
  EXPECT_DOUBLE_EQ(circleBack.radius(), 3.0);

  OxDbEllipse ellipse;
  ASSERT_EQ(ellipse.set({1, 1, 1}, {0, 0, 1}, {0, 2, 0}, 0.25, 1.0, 2.0), Oxad::eOk);
  OxDbEllipse ellipseBack;
  roundTrip(ellipse, ellipseBack);
  EXPECT_TRUE(near(ellipseBack.majorAxis(), OxGeVector3d(0, 2, 0)));
  EXPECT_DOUBLE_EQ(ellipseBack.endParam(), 2.0);

  OxDbSpline spline;
  // Degree 1 with three points takes 3 + 1 + 1 = 5 knots. The closed flag is set although the
  // first and last points differ, so it has to be filed itself and cannot be derived from the
  // points.
  ASSERT_EQ(spline.set(1, true, true, false, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {0, 0, 0.5, 1, 1}, {1, 3, 1}, 0.01,
                       1e-9),
            Oxad::eOk);
  OxDbSpline splineBack;
  roundTrip(spline, splineBack);
  EXPECT_EQ(splineBack.knots(), spline.knots());
  EXPECT_EQ(splineBack.weights(), spline.weights());
  EXPECT_TRUE(splineBack.isClosedFlag());
  EXPECT_DOUBLE_EQ(splineBack.controlPointTolerance(), 0.01);
  EXPECT_DOUBLE_EQ(splineBack.knotTolerance(), 1e-9);
}

TEST(OxDbCurve, ASplineRecordWithMorePointsThanBytesIsRefused) {
  OxDbMemoryFiler filer;
  OxDbLine().dwgOutFields(&filer);  // the entity part of a record
  filer.writeBool(false);
  filer.writeDouble(0.0);
  filer.writeDouble(1e-10);
  filer.writeInt16(3);
  filer.writeBool(false);
  // Announces 1,073,741,824 points, and the record ends right here. The read must fail with an
  // error and leave the spline without points, rather than first making room for them all.
  filer.writeUInt32(1u << 30);
  filer.reset();
  OxDbSpline spline;
  EXPECT_EQ(spline.dwgInFields(&filer), Oxad::eFilerError);
  EXPECT_TRUE(spline.controlPoints().empty());
}

}  // namespace
