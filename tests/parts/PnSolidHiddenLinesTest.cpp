// Hidden-line outlines of solids and the conversion of modeler curves into curve entities:
// ellipses and circles, projection onto the view plane, edges and splines, result lists,
// the outline of real bodies, the hand-over to the outline builder and availability.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ev/EvCurveSet.h"
#include "ox/OxCmColor.h"
#include "ox/OxDbArc.h"
#include "ox/OxDbCircle.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbEllipse.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxDbLine.h"
#include "ox/OxDbSpline.h"
#include "ox/OxGeExpect.h"
#include "ox/OxGePlane.h"
#include "parts/PnPartModelSlots.h"
#include "parts/PnSolidHiddenLines.h"
#include "ox/OxDb3dSolid.h"
#include "solid/GkiBody.h"
#include "solid/GkiCurve.h"
#include "solid/GkiEdge.h"
#include "solid/GkiHiddenLine.h"
#include "solid/GkiHiddenLineResult.h"
#include "support/PnModuleEnvironment.h"

namespace {

using oxge_test::near;
// Checks the way from modeler curves to a finished outline: single curve pieces become drawing
// entities, result lists are filtered and converted in order, and whole bodies pass through the
// hidden-line backend into a curve set. The availability answer and the conversion colour outlive
// a single call. The fixture therefore resets the availability around each test, and a test that
// checks the conversion colour sets it first. Expected values come from evaluating the same
// modeler curve, from plane geometry or from dense sampling.
constexpr double kPi = std::numbers::pi;

OxGePoint3d at(const GkiCurve& curve, double t) {
  const GkiVector p = curve.point(t);
  return {p.x, p.y, p.z};
}

// The direction must have unit length, since it is scaled to the radius and becomes the major
// axis. Parameter 0 lies on that axis: radius 2 with {0, 1, 0} starts at (0, 2, 0).
GkiCurve circleAboutZ(double radius, GkiVector majorDirection) {
  majorDirection = {majorDirection.x * radius, majorDirection.y * radius, majorDirection.z * radius};
  return GkiCurve::ellipse({0, 0, 0}, {0, 0, 1}, majorDirection, 1.0);
}

// A cubic B-spline over [0, 1] through four control points off the z = 0 plane.
GkiCurve cubic(bool rational) {
  const std::vector<GkiVector> points = {{0, 0, 1}, {1, 2, 2}, {2, -1, 3}, {3, 0, 4}};
  // Only the rational form carries weights, one for each control point; the other form passes an
  // empty list.
  const std::vector<double> weights = rational ? std::vector<double>{1, 0.5, 2, 1} : std::vector<double>{};
  // Four control points of degree 3 need 4 + 3 + 1 = 8 knots. Repeating each end knot four times
  // makes the curve start at the first control point and end at the last.
  return GkiCurve::spline(3, rational, points, weights, {0, 0, 0, 0, 1, 1, 1, 1});
}

GkiHiddenLineResult::Edge curveEdge(const GkiCurve& curve, std::vector<GkiHiddenLineResult::Segment> segments) {
  GkiHiddenLineResult::Edge edge;
  edge.kind = GkiHiddenLineResult::EdgeKind::kCurve;
  edge.curve = curve;
  edge.segments = std::move(segments);
  return edge;
}

// Lengths of the outline's lines, sorted; fails on curves of another kind.
std::vector<double> lineLengths(const EvCurveSet& outline) {
  std::vector<double> lengths;
  for (int i = 0; i < outline.contentCount(); ++i) {
    EXPECT_EQ(outline.kindAt(i), EvCurveSet::Kind::eLine);
    lengths.push_back(outline.curveAt(i).length());
  }
  // Sorting makes the comparison independent of the order in which the backend delivers the edges.
  std::sort(lengths.begin(), lengths.end());
  return lengths;
}

void expectLengths(const std::vector<double>& actual, const std::vector<double>& expected) {
  // The sizes are asserted first so that the loop cannot index past the shorter list. A failed
  // assertion leaves only this helper, and the calling test goes on.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-7) << i;
}

// Each test starts with the backend on, the decision not yet taken and a working drawing.
class HiddenLinesTest : public ::testing::Test {
protected:
  void SetUp() override {
    GkiHiddenLine::setSwitchedOff(false);
    // Clears the stored answer, so that the next availability check is decided afresh with the
    // backend on.
    resetHiddenLineAvailability();
    oxdbHostApplicationServices()->setWorkingDatabase(&db);
  }
  void TearDown() override {
    // The drawing is a member of the fixture and is destroyed after TearDown, so the host services
    // must let go of it here or they would keep a dangling pointer.
    oxdbHostApplicationServices()->setWorkingDatabase(nullptr);
    GkiHiddenLine::setSwitchedOff(false);
    resetHiddenLineAvailability();
  }
  static OxCmColor color(std::int16_t index) {
    OxCmColor c;
    c.setColorIndex(index);
    return c;
  }

  OxDbDatabase db;
};

TEST_F(HiddenLinesTest, EllipsePiecesBecomeCirclesArcsOrEllipsesWithTheirParameters) {
  setHiddenLineConversionColor(color(7));
  const GkiCurve circle = circleAboutZ(2.0, {0, 1, 0});
  std::unique_ptr<OxDbCurve> whole = convertGskEllipseToEntity(circle, 0.0, 2.0 * kPi);
  ASSERT_TRUE(OxDbCircle::cast(whole.get()));
  EXPECT_DOUBLE_EQ(OxDbCircle::cast(whole.get())->radius(), 2.0);
  EXPECT_EQ(whole->colorIndex(), 7);

  // The arc's angles run from the arbitrary axis (+X for +Z), the modeler's from +Y.
  std::unique_ptr<OxDbCurve> quarter = convertGskEllipseToEntity(circle, 0.0, kPi / 2);
  const OxDbArc* arc = OxDbArc::cast(quarter.get());
  ASSERT_TRUE(arc);
  EXPECT_DOUBLE_EQ(arc->radius(), 2.0);
  // Parameter 0 of this circle points along +Y, a quarter turn from +X, so the parameter range 0
  // to pi/2 becomes the angles pi/2 to pi.
  EXPECT_NEAR(arc->startAngle(), kPi / 2, 1e-12);
  EXPECT_NEAR(arc->endAngle(), kPi, 1e-12);
  EXPECT_TRUE(near(arc->startPoint(), at(circle, 0.0)));
  EXPECT_TRUE(near(arc->endPoint(), at(circle, kPi / 2)));

  const GkiCurve ellipse = GkiCurve::ellipse({1, 2, 3}, {0, 0, 1}, {3, 0, 0}, 0.5);
  // A range of one full turn gives the closed ellipse whatever its start: 1 to 1 + 2 pi comes back
  // as 0 to 2 pi.
  std::unique_ptr<OxDbCurve> turn = convertGskEllipseToEntity(ellipse, 1.0, 1.0 + 2.0 * kPi);
  const OxDbEllipse* full = OxDbEllipse::cast(turn.get());
  ASSERT_TRUE(full);
  EXPECT_DOUBLE_EQ(full->startParam(), 0.0);
  EXPECT_NEAR(full->endParam(), 2.0 * kPi, 1e-12);

  // A range shorter than a turn keeps its parameters unchanged, because the entity and the modeler
  // curve measure them from the same major axis.
  std::unique_ptr<OxDbCurve> piece = convertGskEllipseToEntity(ellipse, 0.3, 1.2);
  const OxDbEllipse* part = OxDbEllipse::cast(piece.get());
  ASSERT_TRUE(part);
  EXPECT_DOUBLE_EQ(part->radiusRatio(), 0.5);
  EXPECT_DOUBLE_EQ(part->startParam(), 0.3);
  EXPECT_DOUBLE_EQ(part->endParam(), 1.2);
  EXPECT_TRUE(near(part->majorAxis(), OxGeVector3d(3, 0, 0)));
  EXPECT_TRUE(near(part->startPoint(), at(ellipse, 0.3)));
  EXPECT_TRUE(near(part->endPoint(), at(ellipse, 1.2)));
}

TEST_F(HiddenLinesTest, ProjectedEllipsesFlattenOntoThePlaneAndEdgeOnOnesBecomeLines) {
  const double s = std::sin(kPi / 3);
  const double c = std::cos(kPi / 3);
  const OxGePlane ground = OxGePlane::kXYPlane;
  // The normal leans 60 degrees away from +Z. The major axis along X lies in the ground plane and
  // keeps its length of 1, while the other radius shrinks by cos 60 degrees, which gives the ratio
  // 0.5 checked below.
  const GkiCurve tilted = GkiCurve::ellipse({0, 0, 0}, {0, s, c}, {1, 0, 0}, 1.0);
  std::unique_ptr<OxDbCurve> entity;
  ASSERT_EQ(convertGskCurveToEntity(tilted, 0.3, 1.2, true, ground, entity), Oxad::eOk);
  const OxDbEllipse* ellipse = OxDbEllipse::cast(entity.get());
  ASSERT_TRUE(ellipse);
  EXPECT_TRUE(near(ellipse->center(), OxGePoint3d(0, 0, 0)));
  EXPECT_TRUE(near(ellipse->majorAxis(), OxGeVector3d(1, 0, 0)));
  EXPECT_NEAR(ellipse->radiusRatio(), 0.5, 1e-12);
  EXPECT_TRUE(near(ellipse->startPoint(), ground.closestPointTo(at(tilted, 0.3))));
  EXPECT_TRUE(near(ellipse->endPoint(), ground.closestPointTo(at(tilted, 1.2))));

  // Turned over (normal against the plane's), the piece still runs between the same feet.
  const GkiCurve under = GkiCurve::ellipse({0, 0, 0}, {0, s, -c}, {1, 0, 0}, 1.0);
  // The entity variable is used again for the result, so the ellipse pointer taken from it above
  // must not be used from here on.
  ASSERT_EQ(convertGskCurveToEntity(under, 0.3, 1.2, true, ground, entity), Oxad::eOk);
  const OxDbCurve& flipped = *entity;
  // About the plane's own normal the piece runs the other way round, so its start is the foot of
  // parameter 1.2 and its end the foot of 0.3.
  EXPECT_TRUE(near(flipped.startPoint(), ground.closestPointTo(at(under, 1.2))));
  EXPECT_TRUE(near(flipped.endPoint(), ground.closestPointTo(at(under, 0.3))));

  // A normal lying in the plane: the host's projection, a line over the extent.
  const GkiCurve edgeOn = GkiCurve::ellipse({0, 0, 0}, {0, 1, 0}, {1, 0, 0}, 1.0);
  ASSERT_EQ(convertGskCurveToEntity(edgeOn, 0.3, 1.2, true, ground, entity), Oxad::eOk);
  const OxDbLine* line = OxDbLine::cast(entity.get());
  ASSERT_TRUE(line);
  // The test does not fix the direction of the line, so it compares the smaller and the larger x.
  // On this circle x is cos t, which falls from about 0.955 at 0.3 to about 0.362 at 1.2.
  const double low = std::min(line->startPoint().x, line->endPoint().x);
  const double high = std::max(line->startPoint().x, line->endPoint().x);
  EXPECT_NEAR(low, std::cos(1.2), 1e-9);
  EXPECT_NEAR(high, std::cos(0.3), 1e-9);
  EXPECT_NEAR(line->startPoint().y, 0.0, 1e-12);
  EXPECT_NEAR(line->startPoint().z, 0.0, 1e-12);

  // Too small to leave a major axis: nothing.
  entity.reset();
  const GkiCurve speck = GkiCurve::ellipse({0, 0, 0}, {0, s, c}, {1e-11, 0, 0}, 1.0);
  // The variable was emptied just before, so the null check that follows shows that the refused
  // conversion delivered nothing.
  EXPECT_EQ(convertGskCurveToEntity(speck, 0.3, 1.2, true, ground, entity), Oxad::eInvalidInput);
  EXPECT_EQ(entity, nullptr);
}

TEST_F(HiddenLinesTest, ProjectingTheAxesOfAnOrdinaryEllipseGivesItsPrincipalAxes) {
  // A circle of radius 2 tilted about a skew axis, projected along +Z: the extreme
  // distances of its projected points are the projected ellipse's radii.
  const OxGeVector3d normal = OxGeVector3d(0.3, 0.5, 0.8).normal();
  // Both vectors have length 2 and are perpendicular in the tilted plane, but their shadows on the
  // ground are in general not perpendicular. Flattening each one alone would therefore not give
  // the principal axes.
  const OxGeVector3d a = normal.perpVector() * 2.0;
  const OxGeVector3d b = normal.crossProduct(a);
  OxGePoint3d centre(1, 1, 5);
  OxGeVector3d major = a;
  OxGeVector3d minor = b;
  // The centre and both axes are changed in place. The untouched a and b are still needed to
  // sample the original circle below.
  projectEllipseAxes(OxGePoint3d::kOrigin, OxGeVector3d::kZAxis, OxGeVector3d::kZAxis, centre, major, minor);
  EXPECT_TRUE(near(centre, OxGePoint3d(1, 1, 0)));
  double longest = 0.0;
  double shortest = 1e9;
  // The nearest sample is at most pi/20000, about 0.00016, away from an extreme. The length
  // changes with the square of that distance there, so the error is near 1e-8 and well inside the
  // tolerance of 1e-6.
  for (int i = 0; i < 20000; ++i) {
    const double t = 2.0 * kPi * i / 20000;
    OxGeVector3d v = a * std::cos(t) + b * std::sin(t);
    v.z = 0.0;
    longest = std::max(longest, v.length());
    shortest = std::min(shortest, v.length());
  }
  EXPECT_NEAR(major.length(), longest, 1e-6);
  EXPECT_NEAR(minor.length(), shortest, 1e-6);
  EXPECT_NEAR(major.dotProduct(minor), 0.0, 1e-9);
  EXPECT_NEAR(major.z, 0.0, 1e-12);
}

TEST_F(HiddenLinesTest, ReversedModelEdgesAreConvertedOverTheNegatedRange) {
  GkiHiddenLineResult results;
  GkiHiddenLineResult::Edge edge;
  edge.kind = GkiHiddenLineResult::EdgeKind::kModelEdge;
  const GkiCurve line = GkiCurve::line({1, 0, 0}, {0, 1, 0});
  edge.edge = GkiEdge::make(line, 0.0, 2.0, true);
  // The list stores a copy, so the same variable can be given the second edge.
  results.edges.push_back(edge);
  edge.edge = GkiEdge::make(circleAboutZ(1.0, {1, 0, 0}), 0.0, kPi / 2, true);
  results.edges.push_back(edge);
  PnCurveEntities curves;
  // Neither edge has any segments: a model edge is converted over its own range. Projection is
  // off, so the curves stay where the model has them.
  ASSERT_EQ(convertHiddenLineResults(results, 0, true, false, OxGePlane::kXYPlane, curves), Oxad::eOk);
  ASSERT_EQ(curves.size(), 2u);
  // The reversed edge runs from its end to its start.
  EXPECT_TRUE(near(curves[0]->startPoint(), OxGePoint3d(1, 2, 0)));
  // The line runs from (1, 0, 0) over a length of 2 to (1, 2, 0), and reversal makes its first
  // point the last.
  EXPECT_TRUE(near(curves[0]->endPoint(), OxGePoint3d(1, 0, 0)));
  const OxDbArc* arc = OxDbArc::cast(curves[1].get());
  ASSERT_TRUE(arc);
  // The quarter from +X to +Y, seen from below: about -Z it is the same quarter.
  EXPECT_TRUE(near(arc->normal(), OxGeVector3d(0, 0, -1)));
  EXPECT_TRUE(near(arc->startPoint(), OxGePoint3d(0, 1, 0)));
  EXPECT_TRUE(near(arc->endPoint(), OxGePoint3d(1, 0, 0)));
}

TEST_F(HiddenLinesTest, SplinePiecesAreLimitedToTheIntervalThatLiesOnTheCurve) {
  setHiddenLineConversionColor(color(3));
  const GkiCurve curve = cubic(false);
  // (-0.8, -0.2) lies off [0, 1]; its negation (0.2, 0.8) lies on it.
  std::unique_ptr<OxDbCurve> negated = convertGskSplineToEntity(false, OxGePlane::kXYPlane, curve, -0.8, -0.2);
  ASSERT_TRUE(negated);
  // Negating the range also swaps its ends: -0.2 becomes the start 0.2 and -0.8 becomes the end
  // 0.8.
  EXPECT_TRUE(near(negated->startPoint(), at(curve, 0.2), 1e-9));
  EXPECT_TRUE(near(negated->endPoint(), at(curve, 0.8), 1e-9));
  std::unique_ptr<OxDbCurve> given = convertGskSplineToEntity(false, OxGePlane::kXYPlane, curve, 0.2, 0.8);
  ASSERT_TRUE(given);
  EXPECT_TRUE(near(given->startPoint(), at(curve, 0.2), 1e-9));
  // Neither (2, 3) nor (-3, -2) lies on the curve: the given interval is kept, and no
  // piece of it remains on the curve.
  EXPECT_EQ(convertGskSplineToEntity(false, OxGePlane::kXYPlane, curve, 2.0, 3.0), nullptr);
  std::unique_ptr<OxDbCurve> entity;
  // The general conversion reports the missing spline piece as invalid input.
  EXPECT_EQ(convertGskCurveToEntity(curve, 2.0, 3.0, false, OxGePlane::kXYPlane, entity), Oxad::eInvalidInput);
}

TEST_F(HiddenLinesTest, ProjectedSplinesTakeTheFeetOfTheirControlPointsAndTheHostTolerances) {
  setHiddenLineConversionColor(color(5));
  for (const bool rational : {false, true}) {
    SCOPED_TRACE(rational);
    GkiCurve piece = cubic(rational);
    // The modeler cuts its own copy in place to give the expected piece, while the conversion
    // below starts from a fresh, uncut curve.
    ASSERT_EQ(piece.limitTo(0.25, 0.75), GkiStatus::kOk);
    std::unique_ptr<OxDbCurve> made = convertGskSplineToEntity(true, OxGePlane::kXYPlane, cubic(rational), 0.25, 0.75);
    const OxDbSpline* spline = OxDbSpline::cast(made.get());
    ASSERT_TRUE(spline);
    // A parallel projection maps a spline exactly when its control points are projected and its
    // weights and knots are kept, so only the z of each point may differ.
    const std::vector<GkiVector> points = piece.controlPoints();
    ASSERT_EQ(spline->controlPoints().size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
      EXPECT_TRUE(near(spline->controlPoints()[i], OxGePoint3d(points[i].x, points[i].y, 0.0)));
    EXPECT_EQ(spline->isRational(), rational);
    EXPECT_EQ(spline->weights(), piece.weights());
    EXPECT_EQ(spline->weights().empty(), !rational);
    EXPECT_EQ(spline->knots(), piece.knots());
    EXPECT_EQ(spline->degree(), 3);
    EXPECT_FALSE(spline->isClosedFlag());
    EXPECT_FALSE(spline->isPeriodic());
    EXPECT_EQ(spline->controlPointTolerance(), 0.0);
    EXPECT_EQ(spline->knotTolerance(), OxGeNurbCurve3d::globalKnotTolerance());
    EXPECT_EQ(spline->colorIndex(), 5);
    // The flattened piece is the piece seen from above.
    const OxGePoint3d middle = at(piece, 0.5);
    // The knots are kept, so parameter 0.5 names the same place on both curves.
    EXPECT_TRUE(near(spline->geCurve().evalPoint(0.5), OxGePoint3d(middle.x, middle.y, 0.0), 1e-9));
  }
}

TEST_F(HiddenLinesTest, ResultListsConvertWhatTheyMayAndAnswerTheLastConversion) {
  const OxGePlane ground = OxGePlane::kXYPlane;
  const GkiCurve along = GkiCurve::line({0, 0, 1}, {1, 0, 0});
  const GkiCurve upright = GkiCurve::line({0, 0, 0}, {0, 0, 1});  // projects onto a point
  using S = GkiHiddenLineResult::Segment;
  // Each case gives the segment code to convert, whether pieces of code 4 are left out, and the
  // expected status and number of curves. A segment is written as start, end and code.
  struct Case {
    const char* name;
    std::vector<GkiHiddenLineResult::Edge> edges;
    int code;
    bool skip4;
    Oxad::ErrorStatus status;
    std::size_t made;
  };
  // Pieces half as long as the modeler's resolution, and nominally as long as it, must yield no
  // curve and count as no conversion at all.
  const double res = GkiCurve::resolution();
  // The status belongs to the last piece that was tried, not to the list as a whole. With the
  // degenerate edge last, one curve is delivered along with an error; with it first, the later
  // success gives eOk. If no piece is tried, the answer is eGeneralModelingFailure.
  const std::vector<Case> cases = {
      {"no edges", {}, 0, true, Oxad::eGeneralModelingFailure, 0},
      {"degenerate last", {curveEdge(along, {{0, 2, 0}}), curveEdge(upright, {{0, 1, 0}})}, 0, true,
       Oxad::eDegenerateGeometry, 1},
      {"degenerate first", {curveEdge(upright, {{0, 1, 0}}), curveEdge(along, {{0, 2, 0}})}, 0, true, Oxad::eOk, 1},
      {"hidden pieces only", {curveEdge(along, {{0, 1, 1}, {1, 2, 1}})}, 0, true, Oxad::eGeneralModelingFailure, 0},
      {"pieces of one curve", {curveEdge(along, {{0, 1, 0}, {1, 2, 1}, {2, 3, 0}})}, 0, true, Oxad::eOk, 2},
      {"code 4 skipped", {curveEdge(along, {{0, 1, 4}})}, 4, true, Oxad::eGeneralModelingFailure, 0},
      {"code 4 asked", {curveEdge(along, {{0, 1, 4}})}, 4, false, Oxad::eOk, 1},
      {"within the resolution", {curveEdge(along, {S{1, 1 + 0.5 * res, 0}, S{2, 2 + res, 0}})}, 0, true,
       Oxad::eGeneralModelingFailure, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GkiHiddenLineResult results;
    results.edges = c.edges;
    PnCurveEntities curves;
    // A fresh curve list for each case makes the count that case's own. For three pieces with the
    // codes 0, 1 and 0, asking for code 0 leaves two curves.
    EXPECT_EQ(convertHiddenLineResults(results, c.code, c.skip4, true, ground, curves), c.status);
    EXPECT_EQ(curves.size(), c.made);
  }
  std::unique_ptr<OxDbCurve> entity;
  EXPECT_EQ(convertGskCurveToEntity(upright, 0.0, 1.0, true, ground, entity), Oxad::eDegenerateGeometry);
  EXPECT_EQ(entity, nullptr);
  // A length of 5e-11 is already too short for a line, while the length of 1 on the next line is
  // accepted.
  EXPECT_EQ(makeLineEntity({1, 1, 1}, {1, 1, 1 + 5e-11}, entity), Oxad::eDegenerateGeometry);
  EXPECT_EQ(makeLineEntity({1, 1, 1}, {1, 1, 2}, entity), Oxad::eOk);
}

TEST_F(HiddenLinesTest, ABoxSeenFromAboveGivesItsTopRectangleInTheViewPlane) {
  EvCurveSet outline;
  ASSERT_EQ(getSolidHiddenLineEdges(GkiBody::box(0, 0, 0, 2, 3, 1), outline, color(42), {0, 0, -1}), Oxad::eOk);
  // Looking straight down, the four upright edges shrink to points and the bottom rectangle lies
  // behind the top one, which leaves two edges of 2 and two of 3.
  expectLengths(lineLengths(outline), {2, 2, 3, 3});
  for (int i = 0; i < outline.contentCount(); ++i) {
    EXPECT_EQ(outline.colorAt(i), 42);
    const auto& line = static_cast<const OxGeLineSeg3d&>(outline.curveAt(i));
    // The top face is at z = 1, but the outline is flattened onto the plane through the origin.
    EXPECT_NEAR(line.startPoint().z, 0.0, 1e-12);
    EXPECT_NEAR(line.endPoint().z, 0.0, 1e-12);
  }
}

TEST_F(HiddenLinesTest, ABoxSeenObliquelyGivesItsNineVisibleEdgesOnly) {
  EvCurveSet outline;
  // No component is zero, so no edge shrinks to a point and exactly three faces are seen. Of the
  // twelve edges, the three that meet at the far corner are hidden.
  const OxGeVector3d view(-1, -2, -3);
  ASSERT_EQ(getSolidHiddenLineEdges(GkiBody::box(0, 0, 0, 2, 3, 1), outline, color(1), view), Oxad::eOk);
  // Each edge direction's projected length, three visible edges of each; a hidden edge
  // would add a fourth of one of them.
  const OxGeVector3d n = view.normal();
  // Takes away the part of an edge that runs along the view, which needs n to have unit length.
  // For the edge of length 1 along Z this leaves the square root of 1 - 9/14, about 0.598.
  const auto seen = [&](const OxGeVector3d& edge) { return (edge - n * edge.dotProduct(n)).length(); };
  const double x = seen({2, 0, 0});
  const double y = seen({0, 3, 0});
  const double z = seen({0, 0, 1});
  std::vector<double> expected = {x, x, x, y, y, y, z, z, z};
  std::sort(expected.begin(), expected.end());
  expectLengths(lineLengths(outline), expected);
  const OxGePlane viewPlane(OxGePoint3d::kOrigin, -view);
  for (int i = 0; i < outline.contentCount(); ++i)
    EXPECT_NEAR(viewPlane.distanceTo(outline.curveAt(i).evalPoint(0.5)), 0.0, 1e-9);
}

TEST_F(HiddenLinesTest, ACylinderGivesItsSilhouettesAndItsCirclesAsTheyAreSeen) {
  EvCurveSet outline;
  ASSERT_EQ(getSolidHiddenLineEdges(GkiBody::cylinder(0, 0, 0, 1, 4), outline, color(2), {0, 1, 0}), Oxad::eOk);
  // From the side: two silhouette lines of length 4, and the two circles seen edge-on,
  // flat pieces of length 2 across the ends.
  std::vector<double> lengths;
  int lines = 0;
  for (int i = 0; i < outline.contentCount(); ++i) {
    // Lengths are gathered here for curves of any kind, because lineLengths would fail if an
    // edge-on circle came back as something other than a line.
    lengths.push_back(outline.curveAt(i).length());
    lines += outline.kindAt(i) == EvCurveSet::Kind::eLine ? 1 : 0;
  }
  std::sort(lengths.begin(), lengths.end());
  ASSERT_EQ(lengths.size(), 4u);
  EXPECT_NEAR(lengths[0], 2.0, 1e-6);
  EXPECT_NEAR(lengths[1], 2.0, 1e-6);
  EXPECT_NEAR(lengths[2], 4.0, 1e-9);
  EXPECT_NEAR(lengths[3], 4.0, 1e-9);
  // Only the two silhouettes have to be lines; the edge-on circles may or may not be.
  EXPECT_GE(lines, 2);
  // Seen from above, its top circle is a circle.
  EvCurveSet top;
  ASSERT_EQ(getSolidHiddenLineEdges(GkiBody::cylinder(0, 0, 0, 1, 4), top, color(2), {0, 0, -1}), Oxad::eOk);
  // From above, the silhouettes shrink to points and the bottom circle is covered by the top one,
  // so a single curve remains.
  ASSERT_EQ(top.contentCount(), 1);
  EXPECT_EQ(top.kindAt(0), EvCurveSet::Kind::eCircle);
  EXPECT_NEAR(top.curveAt(0).length(), 2.0 * kPi, 1e-9);
}

TEST_F(HiddenLinesTest, RefusedBodiesAndAnUnavailableBackendLeaveTheOutlineAlone) {
  EvCurveSet outline;
  // This line serves as a marker: a count that stays at 1 shows that a refused call neither added
  // to the outline nor cleared it.
  outline.addLine(OxGeLineSeg3d({0, 0, 0}, {1, 0, 0}), 9);
  EXPECT_EQ(getSolidHiddenLineEdges(GkiBody(), outline, color(1), {0, 0, -1}), Oxad::eGeneralModelingFailure);
  const std::uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8};
  const GkiBody damaged = GkiBody::fromBytes(junk, sizeof junk);
  ASSERT_TRUE(damaged.isDamaged());
  EXPECT_EQ(getSolidHiddenLineEdges(damaged, outline, color(1), {0, 0, -1}), Oxad::eGeneralModelingFailure);
  // The body is good here, so the refusal comes from the view direction of zero length.
  EXPECT_EQ(getSolidHiddenLineEdges(GkiBody::box(0, 0, 0, 1, 1, 1), outline, color(1), {0, 0, 0}),
            Oxad::eGeneralModelingFailure);
  EXPECT_EQ(outline.contentCount(), 1);

  GkiHiddenLine::setSwitchedOff(true);
  // Without this reset, an availability answer taken earlier would still hold and the switch would
  // have no effect.
  resetHiddenLineAvailability();
  // Differs from the colour passed to the next call, so a conversion that had begun would show up
  // as index 1.
  setHiddenLineConversionColor(color(11));
  EXPECT_EQ(getSolidHiddenLineEdges(GkiBody::box(0, 0, 0, 1, 1, 1), outline, color(1), {0, 0, -1}),
            Oxad::eInvalidInput);
  EXPECT_EQ(outline.contentCount(), 1);
  EXPECT_EQ(hiddenLineConversionColor().colorIndex(), 11);  // nothing was converted
}

TEST_F(HiddenLinesTest, TheOutlineNeedsCurvesAnOutputAndADrawingWithItsServiceObject) {
  PnCurveEntities curves;
  EvCurveSet out;
  EXPECT_EQ(getSolidHiddenLineOutline(curves, OxGeVector3d::kZAxis, &out, &db), Oxad::eKeyNotFound);
  curves.push_back(std::make_unique<OxDbLine>(OxGePoint3d(0, 0, 0), OxGePoint3d(1, 0, 0)));
  curves.push_back(std::make_unique<OxDbCircle>(OxGePoint3d(0, 0, 0), OxGeVector3d::kZAxis, 1.0));
  curves.push_back(std::make_unique<OxDbArc>(OxGePoint3d(0, 0, 0), OxGeVector3d::kZAxis, 2.0, 0.0, 1.0));
  // One curve gets a colour of its own, to show that the outline takes the colour from each curve.
  curves[1]->setColorIndex(4);
  EXPECT_EQ(getSolidHiddenLineOutline(curves, OxGeVector3d::kZAxis, nullptr, &db), Oxad::eKeyNotFound);
  EXPECT_EQ(getSolidHiddenLineOutline(curves, OxGeVector3d::kZAxis, &out, nullptr), Oxad::eInvalidInput);
  // A drawing built with false gets the same answer as no drawing at all.
  OxDbDatabase empty(false);
  EXPECT_EQ(getSolidHiddenLineOutline(curves, OxGeVector3d::kZAxis, &out, &empty), Oxad::eInvalidInput);
  // None of the refused calls above wrote to the output, so the three curves counted next all come
  // from the one successful call, in the order of the list.
  EXPECT_EQ(out.contentCount(), 0);
  ASSERT_EQ(getSolidHiddenLineOutline(curves, OxGeVector3d::kZAxis, &out, &db), Oxad::eOk);
  ASSERT_EQ(out.contentCount(), 3);
  EXPECT_EQ(out.kindAt(0), EvCurveSet::Kind::eLine);
  EXPECT_EQ(out.kindAt(1), EvCurveSet::Kind::eCircle);
  EXPECT_EQ(out.kindAt(2), EvCurveSet::Kind::eArc);
  EXPECT_EQ(out.colorAt(1), 4);
  // The builder's own refusal is the answer.
  EXPECT_EQ(getSolidHiddenLineOutline(curves, OxGeVector3d(), &out, &db), Oxad::eInvalidInput);
}

TEST_F(HiddenLinesTest, AvailabilityIsDecidedOnceAndTheColourKeepsItsLastValue) {
  EXPECT_TRUE(isHiddenLineAvailable(false));
  GkiHiddenLine::setSwitchedOff(true);
  EXPECT_TRUE(isHiddenLineAvailable(false));  // decided already
  resetHiddenLineAvailability();
  EXPECT_FALSE(isHiddenLineAvailable(false));
  // Passing true gives yes even though the stored answer is no, and it leaves that answer as it
  // was: two lines further on, false is still refused although the backend is on again.
  EXPECT_TRUE(isHiddenLineAvailable(true));
  GkiHiddenLine::setSwitchedOff(false);
  EXPECT_FALSE(isHiddenLineAvailable(false));

  EXPECT_TRUE(isModuleNotFoundException(0xC06D007Eu));
  // The code must match in full. These values include one that differs only in its last digit and
  // one that differs only in its top bits.
  for (const std::uint32_t other : {0u, 0xC06D007Fu, 0xC0000005u, 0x006D007Eu}) EXPECT_FALSE(isModuleNotFoundException(other));

  setHiddenLineConversionColor(color(12));
  setHiddenLineConversionColor(color(13));
  EXPECT_EQ(hiddenLineConversionColor().colorIndex(), 13);
  std::unique_ptr<OxDbCurve> line;
  ASSERT_EQ(makeLineEntity({0, 0, 0}, {1, 0, 0}, line), Oxad::eOk);
  // Lines made directly also take the conversion colour that was set last.
  EXPECT_EQ(line->colorIndex(), 13);
}

TEST_F(HiddenLinesTest, TheSlotGivesTheOutlineOfASolidInTheColourIndexAsked) {
  const auto edges = pnPartModelSlots().getSolidHiddenLineEdges;
  // Asserted, not just expected, because the slot is called right below.
  ASSERT_NE(edges, nullptr);
  OxDb3dSolid solid;
  solid.setBody(GkiBody::box(0, 0, 0, 2, 1, 3));
  EvCurveSet outline;
  // The slot takes a solid entity and a plain colour index in place of a body and a colour object.
  // Seen along Y, the box's depth of 1 disappears and the 2 by 3 face remains.
  ASSERT_EQ(edges(solid, outline, 100, OxGeVector3d::kYAxis), Oxad::eOk);
  expectLengths(lineLengths(outline), {2, 2, 3, 3});
  EXPECT_EQ(outline.colorAt(0), 100);
}

}  // namespace
