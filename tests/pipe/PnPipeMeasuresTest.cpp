// A pipe's measures: lengths, slope and flow, directions, points on it, sample points, 3D paths, sizes, sections, crossings, stations, audit and slope holds.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "ox/OxDbTransactionManager.h"
#include "ev/EvCurveSet.h"
#include "ev/EvProfile.h"
#include "ox/OxDbArc.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbFullSubentPath.h"
#include "ox/OxDbLine.h"
#include "ox/OxDbPolyline.h"
#include "ox/OxGeCircArc3d.h"
#include "ox/OxGeLineSeg3d.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGePlane.h"
#include "ox/OxGePolyline3d.h"
#include "parts/PnNetworkPartViewDef.h"
#include "parts/PnPlacedPartsTestSupport.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnImpPipe.h"
#include "pipe/PnPipeGeometry.h"
#include "pipe/PnPipeGeometryPath.h"

namespace {

// Directions and bearings in these tests are in radians, counterclockwise from the X axis, so they
// are written as fractions of this value.
constexpr double kPi = std::numbers::pi;
// Absolute tolerance for results that go through roots or trigonometry. Values that must come back
// unchanged, such as markers and stored points, are compared exactly instead.
constexpr double kTight = 1e-9;

// Distances are measured along the pipe in plan, from its start. The middle elevation is passed
// only for vertical arcs; grades leave it at 0.
PnPipeProfileSegment segment(std::uint32_t kind, double d1, double z1, double d2, double z2, double middle = 0.0) {
  PnPipeProfileSegment s;
  s.kind = kind;
  s.startDistance = d1;
  s.startElevation = z1;
  s.endDistance = d2;
  s.endElevation = z2;
  s.middleElevation = middle;
  return s;
}

// Offers two sorts of pipe. Bare PnImpPipe objects serve the tests of pure geometry, while
// sizedPipe places a pipe in the drawing with a definition of its own, because sizes and sections
// are read from the definition's fields and shape.
class PipeMeasuresTest : public pntest::PlacedPartsDrawing {
protected:
  // A pipe implementation outside the drawing, straight or curved.
  static std::unique_ptr<PnImpPipe> straight(const OxGePoint3d& start, const OxGePoint3d& end) {
    auto pipe = std::make_unique<PnImpPipe>();
    pipe->setEntityType(PnPipeBaseHelper::kStraightPipe);
    EXPECT_EQ(pipe->setLinePt1Pt2(start, end), Oxad::eOk);
    return pipe;
  }
  // Gives the pipe an extra segment past its chord, which no refit has made.
  static void spoilProfile(PnImpPipe& pipe) {
    PnPipeProfileSegment last;
    // The pipe needs at least one segment, since the index is numSegments() - 1.
    pipe.getSegment(pipe.numSegments() - 1, last);
    // Moves only the end distance, so the profile no longer matches the plan length: a pipe 10
    // long gets a profile that ends at 12.
    last.endDistance += 2.0;
    pipe.setSegment(pipe.numSegments() - 1, last);
  }
  // The bulge is the tangent of a quarter of the arc's included angle, positive for a
  // counterclockwise arc. A bulge of 1 gives a half circle and tan(π/8) a quarter circle.
  static void makeCurved(PnImpPipe& pipe, const OxGePoint3d& start, const OxGePoint3d& end, double bulge) {
    pipe.setEntityType(PnPipeBaseHelper::kCurvedPipe);
    EXPECT_EQ(pipe.setCurvePt1Pt2Bulge(start, end, bulge), Oxad::eOk);
  }
  // A pipe of the drawing whose definition holds the fields and, when given, a cross-section.
  OxDbObjectId sizedPipe(const OxGePoint3d& start, const OxGePoint3d& end, std::initializer_list<PnDataField> fields,
                         const EvCurveSet* shape) {
    // The counter lives across calls, so two pipes made in the same test get differently named
    // definitions and can be changed apart from each other.
    static int count = 0;
    const OxDbObjectId definition = addDefinition(L"Sized " + std::to_wstring(++count), fields);
    if (shape != nullptr) {
      // The write scope ends with this block, so the definition is closed again before the pipe is
      // added with it.
      EvWriteScope<PnDbNetworkPartDef> part(definition);
      EXPECT_EQ(part->getViewDefForWrite()->setShape(shape), Oxad::eOk);
    }
    return addPipe(start, end, definition);
  }
  // The diameter is in drawing units, while the part data fields are in millimetres: circle(0.3)
  // belongs with a PipeInnerDiameter of 300.
  static EvCurveSet circle(double diameter) {
    EvCurveSet set;
    set.addCircle(OxGeCircArc3d(OxGePoint3d::kOrigin, OxGeVector3d::kZAxis, OxGeVector3d::kXAxis, diameter / 2), 1);
    return set;
  }
  // Centred on the origin with the width along X and the height along Y, so rectangle(1.2, 0.6)
  // reaches 0.6 in X and 0.3 in Y. The section offset tests depend on which axis is which.
  static EvCurveSet rectangle(double width, double height) {
    const double x = width / 2;
    const double y = height / 2;
    EvCurveSet set;
    set.addLine(OxGeLineSeg3d({-x, -y, 0}, {x, -y, 0}), 1);
    set.addLine(OxGeLineSeg3d({x, y, 0}, {x, -y, 0}), 1);  // drawn the other way: the ring turns it
    set.addLine(OxGeLineSeg3d({x, y, 0}, {-x, y, 0}), 1);
    set.addLine(OxGeLineSeg3d({-x, y, 0}, {-x, -y, 0}), 1);
    return set;
  }
  static PnDataField mm(const wchar_t* context, double value) { return pntest::makeReal(context, 0, value, L"mm"); }
  static PnDataField shapeName(const wchar_t* name) { return pntest::textField(L"SweptShape", name); }
};

}  // namespace

TEST_F(PipeMeasuresTest, StraightPipeLengthsFlowAndSlopeFollowTheMethod) {
  // The plan offset is (-60, 80), which makes the plan length 100. The fall of 2 gives a 3D length
  // of √(100² + 2²) and a slope of 2 / 100 = 0.02.
  auto pipe = straight({0, 0, 20}, {-60, 80, 18});
  // The radius of 7 and the centre (3, 3) are markers. A straight pipe must overwrite the radius
  // with 0 but leave the centre alone when it refuses to give one.
  double plan = 0, length3d = 0, radius = 7, slope = 0;
  OxGePoint2d centre(3, 3);
  pipe->getPlanLength(plan);
  pipe->get3dLength(length3d);
  EXPECT_NEAR(plan, 100.0, kTight);
  EXPECT_NEAR(length3d, std::sqrt(10004.0), kTight);
  EXPECT_EQ(pipe->getFlowDirection(), PnImpPipe::kFlowStartToEnd);
  EXPECT_TRUE(pipe->getSlope(slope));
  EXPECT_NEAR(slope, 0.02, kTight);
  pipe->getArcRadius(radius);
  EXPECT_EQ(radius, 0.0);
  EXPECT_EQ(pipe->getArcCenter(centre), Oxad::eInvalidInput);
  EXPECT_EQ(centre, OxGePoint2d(3, 3));

  // A fixed method overrides the direction found from the elevations. The slope is signed along
  // the flow, so it turns negative although neither end has moved.
  pipe->setFlowDirectionMethod(PnImpPipe::kFlowEndToStart);
  EXPECT_EQ(pipe->getFlowDirection(), PnImpPipe::kFlowEndToStart);
  pipe->getSlope(slope);
  EXPECT_NEAR(slope, -0.02, kTight);

  // With both ends at the same elevation there is no lower end to flow to, and the slope is
  // exactly 0.
  auto level = straight({0, 0, 5}, {10, 0, 5});
  EXPECT_EQ(level->getFlowDirection(), PnImpPipe::kFlowNone);
  level->getSlope(slope);
  EXPECT_EQ(slope, 0.0);

  // The ends coincide in plan, so there is no plan length to divide the fall by. The call still
  // returns true and leaves the caller's value as it was, which the marker 42 shows.
  auto vertical = straight({2, 2, 5}, {2, 2, 1});
  slope = 42.0;
  EXPECT_TRUE(vertical->getSlope(slope));
  EXPECT_EQ(slope, 42.0);
}

TEST_F(PipeMeasuresTest, CurvedPipeMeasuresItsArcAndPointsDownhill) {
  PnImpPipe pipe;
  // A half circle of radius 20 about the origin, running counterclockwise through (0, 20). Its
  // plan length is 20π, and its 3D length is that of the unrolled arc with a fall of 2: √((20π)² +
  // 2²).
  makeCurved(pipe, {20, 0, 7}, {-20, 0, 5}, 1.0);
  double plan = 0, length3d = 0, radius = 0, start = 0, end = 0;
  OxGePoint2d centre;
  pipe.getPlanLength(plan);
  pipe.get3dLength(length3d);
  pipe.getArcRadius(radius);
  EXPECT_EQ(pipe.getArcCenter(centre), Oxad::eOk);
  EXPECT_NEAR(plan, 20 * kPi, 1e-9);
  EXPECT_NEAR(length3d, std::sqrt(400 * kPi * kPi + 4), 1e-9);
  EXPECT_NEAR(radius, 20, kTight);
  EXPECT_NEAR(centre.distanceTo(OxGePoint2d::kOrigin), 0.0, kTight);
  pipe.getStartDirection(start);
  pipe.getEndDirection(end);
  // The arc leaves (20, 0) heading along +Y and reaches (-20, 0) heading along -Y.
  EXPECT_NEAR(start, kPi / 2, kTight);
  EXPECT_NEAR(end, -kPi / 2, kTight);

  // The pipe falls 2 over 20π: its direction points down, as a straight pipe's would.
  OxGeVector3d direction;
  pipe.getDirectionAt(0.0, direction);
  // The plan tangent at the start is (0, 1), and a fall of 2 over 20π is 1 / (10π) for each unit
  // of plan length.
  const OxGeVector3d expected = OxGeVector3d(0, 1, -1 / (10 * kPi)).normal();
  EXPECT_NEAR((direction - expected).length(), 0.0, kTight);

  OxGePoint3d point;
  // The plan point (0, 20) is halfway along the arc, so its elevation is halfway between 7 and 5.
  EXPECT_EQ(pipe.getPointAtPlanPoint({0, 20}, point), Oxad::eOk);
  EXPECT_NEAR(point.distanceTo({0, 20, 6}), 0.0, kTight);
  // A plan point that misses the arc by 1e-9 is accepted and gives the exact start point. The
  // arc's centre, 20 away from the curve, is refused.
  EXPECT_EQ(pipe.getPointAtPlanPoint({20 + 1e-9, 0}, point), Oxad::eOk);
  EXPECT_EQ(point, OxGePoint3d(20, 0, 7));
  EXPECT_EQ(pipe.getPointAtPlanPoint({0, 0}, point), Oxad::eInvalidInput);
}

TEST_F(PipeMeasuresTest, ArcSamplesStepByAThirtySecondOfTheFall) {
  PnImpPipe pipe;
  // A quarter circle that falls 3.2 in all, so a thirty-second of the fall is 0.1.
  makeCurved(pipe, {10, 0, 10}, {0, 10, 6.8}, std::tan(kPi / 8));
  OxGePolyline3d samples;
  EXPECT_EQ(pipe.getSamplePoints(samples, PnImpPipe::kCentrelineSection), Oxad::eOk);
  // There are 32 samples for 32 steps, so the end of the pipe is not among them: the last sample
  // is at 10 - 31 × 0.1 = 6.9, one step above the end at 6.8.
  ASSERT_EQ(samples.numFitPoints(), 32);
  for (int i = 0; i < 32; ++i) EXPECT_NEAR(samples.fitPointAt(i).z, 10 - 0.1 * i, 1e-9) << i;
  EXPECT_NEAR(samples.fitPointAt(31).z, 6.9, 1e-9);
}

TEST_F(PipeMeasuresTest, PathKindsAndTheirCurves) {
  struct Case {
    const char* name;
    double bulge;
    std::vector<PnPipeProfileSegment> segments;
    // The number getPathKind must return. It depends on the plan shape and the profile together:
    // the same level or falling grade gives another kind on an arc than on a line.
    int kind;
    int curveStatus;
    int points;  // 0: a line, -1: an arc, n: a polyline of n points
  };
  using S = PnPipeProfileSegment;
  // A vertical arc is flat when its middle elevation lies on the chord: between 5 and 3 that is 4,
  // which gives a line, while 4.5 gives a real arc. An arc in plan that also falls has no curve of
  // these classes, hence eNoResult. Two grades of different slope give a polyline through both
  // ends and the break.
  const std::vector<Case> cases = {
      {"straight grade", 0, {segment(S::kGrade, 0, 9, 40, 7)}, 1, Oxad::eOk, 0},
      {"level arc", 0.5, {segment(S::kGrade, 0, 5, 40, 5)}, 2, Oxad::eOk, -1},
      {"falling arc", 0.5, {segment(S::kGrade, 0, 5, 40, 4)}, 3, Oxad::eNoResult, 0},
      {"vertical arc on the chord", 0, {segment(S::kVerticalArc, 0, 5, 40, 3, 4)}, 4, Oxad::eOk, 0},
      {"vertical arc above it", 0, {segment(S::kVerticalArc, 0, 5, 40, 3, 4.5)}, 4, Oxad::eOk, -1},
      {"two grades", 0, {segment(S::kGrade, 0, 5, 15, 4), segment(S::kGrade, 15, 4, 40, 2)}, 5, Oxad::eOk, 3},
      {"three grades, two on one line",
       0,
       {segment(S::kGrade, 0, 5, 10, 4), segment(S::kGrade, 10, 4, 25, 2.5), segment(S::kGrade, 25, 2.5, 40, 1)},
       5,
       Oxad::eOk,
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PnPipeGeometry geometry;
    // A zero bulge goes through the line setter, so the straight cases are placed as true lines
    // and not as arcs of no curvature.
    const Oxad::ErrorStatus placed = c.bulge == 0 ? geometry.setLinePt1Pt2({0, 0, 5}, {40, 0, 3})
                                                  : geometry.setCurvePt1Pt2Bulge({0, 0, 5}, {40, 0, 3}, c.bulge);
    ASSERT_EQ(placed, Oxad::eOk);
    // Placing the pipe may leave a profile of its own; clearing it makes sure that only the
    // segments of the case decide the path kind.
    geometry.clearSegments();
    for (const PnPipeProfileSegment& s : c.segments) geometry.appendSegment(s);
    EXPECT_EQ(PnPipeGeometryPath(&geometry).getPathKind(), c.kind);
    std::unique_ptr<OxGeCurve3d> curve;
    EXPECT_EQ(geometry.get3dCurve(curve), c.curveStatus);
    // When no curve can be made the pointer must stay null, and there is nothing further to look
    // at in this case.
    if (c.curveStatus != Oxad::eOk) {
      EXPECT_EQ(curve, nullptr);
      continue;
    }
    ASSERT_NE(curve, nullptr);
    // The status alone does not tell a line from an arc or a polyline, so the class of the
    // returned curve is checked as well.
    if (c.points == 0) {
      EXPECT_NE(dynamic_cast<OxGeLineSeg3d*>(curve.get()), nullptr);
    }
    if (c.points == -1) {
      EXPECT_NE(dynamic_cast<OxGeCircArc3d*>(curve.get()), nullptr);
    }
    if (c.points > 0) {
      auto* polyline = dynamic_cast<OxGePolyline3d*>(curve.get());
      ASSERT_NE(polyline, nullptr);
      EXPECT_EQ(polyline->numFitPoints(), c.points);
    }
  }
  PnPipeGeometry straightGrade;
  straightGrade.setLinePt1Pt2({0, 0, 5}, {40, 0, 3});
  std::unique_ptr<OxGeCurve3d> chord;
  straightGrade.clearSegments();
  // This profile runs from 9 to 7 while the pipe's end points are at 5 and 3. The curve of a
  // single straight grade follows the end points, so it starts at elevation 5 and not at 9.
  straightGrade.appendSegment(segment(PnPipeProfileSegment::kGrade, 0, 9, 40, 7));
  straightGrade.get3dCurve(chord);
  EXPECT_EQ(chord->evalPoint(chord->interval().lowerBound()), OxGePoint3d(0, 0, 5));
}

TEST_F(PipeMeasuresTest, ElevationsComeFromTheProfileAndTheEarlierSegmentAnswersAtABreak) {
  PnPipeGeometry geometry;
  geometry.setLinePt1Pt2({0, 0, 9}, {40, 0, 7});
  // Without segments a distance inside the pipe gives eNotOnProfile, which is kept apart from the
  // eInvalidInput of a distance beyond either end.
  geometry.clearSegments();
  double z = -1;
  EXPECT_EQ(geometry.getElevationAt(5, z), Oxad::eNotOnProfile);
  geometry.appendSegment(segment(PnPipeProfileSegment::kGrade, 0, 9, 15, 8));
  // Begins at 8.5 where the segment before ends at 8, so distance 15 has two possible elevations.
  // The earlier segment must answer, with 8.
  geometry.appendSegment(segment(PnPipeProfileSegment::kGrade, 15, 8.5, 40, 7));
  EXPECT_EQ(geometry.getElevationAt(-0.01, z), Oxad::eInvalidInput);
  EXPECT_EQ(geometry.getElevationAt(40.01, z), Oxad::eInvalidInput);
  EXPECT_EQ(geometry.getElevationAt(15, z), Oxad::eOk);
  EXPECT_EQ(z, 8.0);
  // 27.5 is halfway between 15 and 40, so the elevation is halfway between 8.5 and 7, which is
  // 7.75.
  EXPECT_EQ(geometry.getElevationAt(27.5, z), Oxad::eOk);
  EXPECT_NEAR(z, 7.75, kTight);
  // A path without a geometry reports a status instead of reading through the null pointer, and
  // the point already in the list stays.
  std::vector<OxGePoint3d> points{{1, 1, 1}};
  EXPECT_EQ(PnPipeGeometryPath(nullptr).getSamplePoints(points), Oxad::eNothingToChooseFrom);
  EXPECT_EQ(points.size(), 1u);
}

TEST_F(PipeMeasuresTest, SizesComeFromThePartDataInDrawingUnits) {
  const EvCurveSet shape = circle(0.3);
  // The shape name is given in lower case on purpose: it must be recognised whatever its case. The
  // fields are in millimetres, and the sizes must come back divided by 1000.
  const OxDbObjectId pipeId = sizedPipe({0, 0, 5}, {10, 0, 5},
                                        {mm(L"PipeInnerDiameter", 300), mm(L"WallThickness", 25), shapeName(L"sweptshape_circular")},
                                        &shape);
  EvReadScope<PnDbPipe> pipe(pipeId);
  ASSERT_TRUE(pipe.isOpen());
  EXPECT_EQ(pipe->getCrossSectionShape(), static_cast<std::int32_t>(PnSweptShape::eCircular));
  EXPECT_NEAR(pipe->getInnerHeight(), 0.3, kTight);
  EXPECT_NEAR(pipe->getInnerDiameterOrWidth(), 0.3, kTight);
  EXPECT_NEAR(pipe->getWallThickness(), 0.025, kTight);
  // The wall counts on both sides: 0.3 + 2 × 0.025 = 0.35.
  EXPECT_NEAR(pipe->getOuterDiameterOrWidth(), 0.35, kTight);
  EXPECT_NEAR(pipe->getOuterHeight(), 0.35, kTight);
  EXPECT_NEAR(pipe->getHalfInnerHeight(), 0.15, kTight);
  const std::unique_ptr<EvProfile> wall = pipe->getWallCrossSectionProfile();
  ASSERT_NE(wall, nullptr);
  // One ring is the outer edge of the wall and the other the inner edge.
  EXPECT_EQ(wall->ringCount(), 2);
}

TEST_F(PipeMeasuresTest, WithoutAWallOuterSizesAreZeroAndTheOuterProfileIsACopy) {
  const EvCurveSet shape = circle(0.3);
  const OxDbObjectId pipeId =
      sizedPipe({0, 0, 5}, {10, 0, 5}, {mm(L"PipeInnerDiameter", 300), shapeName(L"SweptShape_Circular")}, &shape);
  EvReadScope<PnDbPipe> pipe(pipeId);
  // Without a wall thickness the outer sizes are 0 and do not fall back to the inner 0.3, so a
  // caller has to handle 0 itself. The outer profile does fall back, and has the extents of the
  // inner one.
  EXPECT_EQ(pipe->getWallThickness(), 0.0);
  EXPECT_EQ(pipe->getOuterDiameterOrWidth(), 0.0);
  EXPECT_EQ(pipe->getOuterHeight(), 0.0);
  const std::unique_ptr<EvProfile> inner = pipe->getCrossSectionProfile();
  const std::unique_ptr<EvProfile> outer = pipe->getOuterCrossSectionProfile();
  ASSERT_NE(inner, nullptr);
  ASSERT_NE(outer, nullptr);
  EXPECT_NEAR(outer->extents().maxPoint().distanceTo(inner->extents().maxPoint()), 0.0, kTight);
}

TEST_F(PipeMeasuresTest, TheShapeIsTheLastOneReadAndUnknownNamesUseHeightAndWidth) {
  const OxDbObjectId unknown = sizedPipe({0, 0, 5}, {10, 0, 5},
                                         {mm(L"PipeInnerHeight", 600), mm(L"PipeInnerWidth", 900), shapeName(L"Trapezoid")},
                                         nullptr);
  {
    EvReadScope<PnDbPipe> pipe(unknown);
    // A name that is not recognised gives -100, which differs from the 0 of a pipe with no shape
    // name. The sizes then come from the height and width fields.
    EXPECT_EQ(pipe->getCrossSectionShape(), -100);
    EXPECT_NEAR(pipe->getInnerHeight(), 0.6, kTight);
    EXPECT_NEAR(pipe->getInnerDiameterOrWidth(), 0.9, kTight);
  }
  const OxDbObjectId none = addPipe({0, 0, 5}, {10, 0, 5});
  EvReadScope<PnDbPipe> bare(none);
  EXPECT_EQ(bare->getCrossSectionShape(), 0);
  EXPECT_EQ(bare->getInnerHeight(), 0.0);
  EXPECT_EQ(bare->getCrossSectionProfile(), nullptr);
  EXPECT_EQ(bare->getOuterCrossSectionProfile(), nullptr);
  // Unlike the inner and outer profiles, which are null without a cross-section, the wall profile
  // is an object with nothing in it. Callers must test isEmpty as well.
  const std::unique_ptr<EvProfile> wall = bare->getWallCrossSectionProfile();
  ASSERT_NE(wall, nullptr);
  EXPECT_TRUE(wall->isEmpty());
  // The shape read once stays when the field goes.
  PnImpPipe* imp = PnImpPipe::cast(bare->implementation());
  // The shape was read as 0 above, before this field existed. That empty answer must not be kept,
  // or the new field would go unseen.
  imp->getPartDataRecord()->addDataField(shapeName(L"SweptShape_Rectangular"));
  EXPECT_EQ(imp->getCrossSectionShape(), static_cast<std::int32_t>(PnSweptShape::eRectangular));
  // Once a name has been read, its shape outlives the field, so removing the field does not bring
  // back 0.
  imp->removePartDataField(PnContextId::eSweptShape, 0);
  EXPECT_EQ(imp->getCrossSectionShape(), static_cast<std::int32_t>(PnSweptShape::eRectangular));
}

TEST_F(PipeMeasuresTest, SectionOffsetsAlongEachAxis) {
  struct Case {
    const char* name;
    EvCurveSet shape;
    double wall;
    OxGeVector3d direction;
    // In the order of the outputs: inner top, inner bottom, outer top, outer bottom, measured from
    // the centre line. The outer values are the inner ones plus the wall, such as 0.4 + 0.05 =
    // 0.45.
    double expected[4];
  };
  const std::vector<Case> cases = {
      {"circle along Z", circle(0.8), 50, OxGeVector3d::kZAxis, {0.4, -0.4, 0.45, -0.45}},
      {"circle along X", circle(0.8), 50, OxGeVector3d::kXAxis, {0.4, -0.4, 0.45, -0.45}},
      {"circle along (1,1,0)", circle(0.8), 50, OxGeVector3d(1, 1, 0), {0.4, -0.4, 0.45, -0.45}},
      {"rectangle along Z", rectangle(1.2, 0.6), 100, OxGeVector3d::kZAxis, {0.6, -0.6, 0.7, -0.7}},
      {"rectangle along Y", rectangle(1.2, 0.6), 100, OxGeVector3d::kYAxis, {0.6, -0.6, 0.7, -0.7}},
      {"rectangle along X", rectangle(1.2, 0.6), 100, OxGeVector3d::kXAxis, {0.3, -0.3, 0.4, -0.4}},
      {"rectangle along (1,1,0)", rectangle(1.2, 0.6), 100, OxGeVector3d(1, 1, 0), {0.3, -0.3, 0.4, -0.4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The wall is stored in millimetres and the shape is in drawing units. For the rectangle, Z
    // and Y give half its X extent, 0.6, while X and the slanting direction give half its Y
    // extent, 0.3.
    const OxDbObjectId id = sizedPipe({0, 0, 5}, {10, 0, 5}, {mm(L"WallThickness", c.wall)}, &c.shape);
    EvReadScope<PnDbPipe> pipe(id);
    double got[4] = {};
    ASSERT_EQ(pipe->getSectionOffsets(c.direction, got[0], got[1], got[2], got[3]), Oxad::eOk);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-7) << i;
    // The marker 9 shows that kind 7 really writes 0 and does not just leave the value alone.
    double offset = 9;
    EXPECT_EQ(pipe->getSectionElevationOffset(7, c.direction, offset), Oxad::eOk);
    EXPECT_EQ(offset, 0.0);
  }
  const OxDbObjectId bare = addPipe({0, 0, 5}, {10, 0, 5});
  EvReadScope<PnDbPipe> pipe(bare);
  // A pipe without a cross-section is refused, and the marker in the last output shows that it was
  // not written.
  double got[4] = {1, 2, 3, 4};
  EXPECT_EQ(pipe->getSectionOffsets(OxGeVector3d::kZAxis, got[0], got[1], got[2], got[3]), Oxad::eNothingToChooseFrom);
  EXPECT_EQ(got[3], 4.0);
}

// The offsets are kept between draws: a new cross-section of the definition, another
// definition and the undoing of a change each show at once.
TEST_F(PipeMeasuresTest, KeptSectionOffsetsFollowTheDefinitionAndItsUndoing) {
  const EvCurveSet small = circle(0.8);
  const OxDbObjectId id = sizedPipe({0, 0, 5}, {10, 0, 5}, {mm(L"WallThickness", 50)}, &small);
  // Opens the pipe afresh on each call and returns the outer top, which is half the diameter plus
  // the wall: 0.8 / 2 + 0.05 = 0.45.
  const auto outerTop = [&] {
    EvReadScope<PnDbPipe> pipe(id);
    double got[4] = {};
    EXPECT_EQ(pipe->getSectionOffsets(OxGeVector3d::kZAxis, got[0], got[1], got[2], got[3]), Oxad::eOk);
    return got[2];
  };
  EXPECT_NEAR(outerTop(), 0.45, 1e-7);
  // Nothing has changed since the first call, so offsets kept from it must give the same answer.
  EXPECT_NEAR(outerTop(), 0.45, 1e-7);
  OxDbObjectId definition;
  {
    EvReadScope<PnDbPipe> pipe(id);
    definition = pipe->getPartDefId();
  }
  const EvCurveSet large = circle(1.2);
  // The temporary scope closes the definition at the end of this statement. Only the definition
  // changes, not the pipe, yet the next call must give 1.2 / 2 + 0.05 = 0.65.
  EvWriteScope<PnDbNetworkPartDef>(definition)->getViewDefForWrite()->setShape(&large);
  EXPECT_NEAR(outerTop(), 0.65, 1e-7);
  const EvCurveSet other = circle(0.4);
  // This pipe is made only for its definition, whose outer top is 0.4 / 2 + 0.05 = 0.25.
  const OxDbObjectId second = sizedPipe({0, 0, 5}, {10, 0, 5}, {mm(L"WallThickness", 50)}, &other);
  OxDbObjectId otherDefinition;
  {
    EvReadScope<PnDbPipe> source(second);
    otherDefinition = source->getPartDefId();
  }
  OxDbTransactionManager* transactions = db.transactionManager();
  transactions->startTransaction();
  setDefinition(id, otherDefinition);
  EXPECT_NEAR(outerTop(), 0.25, 1e-7);
  // The abort puts back the first definition without another call to setDefinition, so offsets
  // kept during the transaction must be dropped here too.
  transactions->abortTransaction();
  EXPECT_NEAR(outerTop(), 0.65, 1e-7);
  // The same change outside a transaction: the 0.65 kept since the abort must give way to 0.25
  // again.
  setDefinition(id, otherDefinition);
  EXPECT_NEAR(outerTop(), 0.25, 1e-7);
}

TEST_F(PipeMeasuresTest, PointsAtAParameterSitOnTheWallsOfThePlanOutlines) {
  const EvCurveSet shape = circle(0.8);
  const OxDbObjectId id = sizedPipe({0, 0, 5}, {10, 0, 5}, {mm(L"WallThickness", 50)}, &shape);
  EvReadScope<PnDbPipe> pipe(id);
  // The pipe runs along +X, so in plan its left wall is at positive y and its right wall at
  // negative y.
  const std::unique_ptr<EvProfile> outer = pipe->getOuterWallPlanOutline(OxGeVector3d::kZAxis);
  const std::unique_ptr<EvProfile> inner = pipe->getInnerWallPlanOutline(OxGeVector3d::kZAxis);
  ASSERT_NE(outer, nullptr);
  ASSERT_NE(inner, nullptr);
  EXPECT_NEAR(outer->extents().maxPoint().y, 0.45, 1e-9);
  EXPECT_NEAR(inner->extents().minPoint().y, -0.4, 1e-9);
  // Kinds 2 and 3 are the outer and inner wall on the left, 4 and 5 the same on the right, and 1
  // is the centre line. Parameter 0.5 of a pipe 10 long puts each point at x = 5.
  const struct {
    int kind;
    double y;
  } cases[] = {{2, 0.45}, {3, 0.4}, {4, -0.45}, {5, -0.4}, {1, 0.0}};
  for (const auto& c : cases) {
    OxGePoint3d point;
    OxGeVector3d added;
    ASSERT_EQ(pipe->getPointAtParam(0.5, point, c.kind, OxGeVector3d::kZAxis, &added), Oxad::eOk);
    EXPECT_NEAR(point.distanceTo({5, c.y, 5}), 0.0, 1e-9) << c.kind;
  }
}

TEST_F(PipeMeasuresTest, CrossingPointsOfASectionLine) {
  const EvCurveSet shape = circle(0.8);
  const OxDbObjectId id = sizedPipe(
      {0, 0, 10}, {20, 0, 8},
      {mm(L"PipeInnerDiameter", 800), mm(L"WallThickness", 50), shapeName(L"SweptShape_Circular")}, &shape);
  EvReadScope<PnDbPipe> pipe(id);
  const auto polyline = [](std::initializer_list<OxGePoint2d> points) {
    auto line = std::make_unique<OxDbPolyline>();
    int i = 0;
    for (const OxGePoint2d& p : points) line->addVertexAt(i++, p);
    return line;
  };
  std::vector<OxGePoint3d> points;
  int kind = 0;
  // The pipe falls 2 over 20, or 0.1 for each unit, so the crossing at x = 5 has elevation 10 -
  // 0.5 = 9.5.
  EXPECT_EQ(pipe->getCrossingPoints(*polyline({{5, -3}, {5, 3}}), points, kind), Oxad::eOk);
  EXPECT_EQ(kind, PnImpPipe::kCrossesCentreline);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_NEAR(points[0].distanceTo({5, 0, 9.5}), 0.0, 1e-9);

  // The call does not empty the list, so it must be cleared before it is used again.
  points.clear();
  // This line runs beside the centre line at 0.1, inside the inner half width of 0.4, and never
  // meets it. The pipe then answers with its midpoint.
  pipe->getCrossingPoints(*polyline({{-1, 0.1}, {21, 0.1}}), points, kind);
  EXPECT_EQ(kind, PnImpPipe::kCrossesAlong);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_NEAR(points[0].distanceTo({10, 0, 9}), 0.0, 1e-9);

  // A miss adds nothing, but with a point already in the list the kind is not kNoCrossing. Only an
  // empty list, as in the next call, lets the caller rely on the kind.
  std::vector<OxGePoint3d> before{{1, 2, 3}};
  pipe->getCrossingPoints(*polyline({{30, -3}, {30, 3}}), before, kind);
  EXPECT_EQ(before.size(), 1u);
  EXPECT_NE(kind, PnImpPipe::kNoCrossing);
  std::vector<OxGePoint3d> none;
  pipe->getCrossingPoints(*polyline({{30, -3}, {30, 3}}), none, kind);
  EXPECT_EQ(kind, PnImpPipe::kNoCrossing);
  EXPECT_TRUE(none.empty());
}

TEST_F(PipeMeasuresTest, StationsAndOffsetsAlongAReferenceLine) {
  auto pipe = straight({0, -5, 4}, {20, 5, 2});
  OxDbPolyline line;
  line.addVertexAt(0, {0, 0});
  line.addVertexAt(1, {20, 0});
  OxGePoint3d point(5, 3, 0);
  double station = -1, offset = 0;
  // Starts as true so that the false expected below has to be written by the call.
  bool outside = true;
  EXPECT_EQ(pipe->getStationOffsetToLine(line, point, station, offset, &outside), Oxad::eOk);
  EXPECT_NEAR(station, 5, kTight);
  // Offsets are negative to the left of the line's direction and positive to the right. The last
  // argument may be null when the caller does not need it.
  EXPECT_NEAR(offset, -3, kTight);
  EXPECT_FALSE(outside);
  point = OxGePoint3d(5, -3, 0);
  pipe->getStationOffsetToLine(line, point, station, offset, nullptr);
  EXPECT_NEAR(offset, 3, kTight);
  // A point high above the line keeps its plan offset.
  point = OxGePoint3d(5, -3, 98);
  pipe->getStationOffsetToLine(line, point, station, offset, nullptr);
  EXPECT_NEAR(offset, 3, kTight);

  // Past the line's end at x = 20. The point is moved in place to the nearest point of the pipe,
  // its end (20, 5), because the projection falls at 1.08 of the pipe's length. The station is
  // left unwritten, so the marker -1 stays.
  point = OxGePoint3d(24, 1, 0);
  station = -1;
  EXPECT_EQ(pipe->getStationOffsetToLine(line, point, station, offset, &outside), Oxad::eOk);
  EXPECT_TRUE(outside);
  EXPECT_EQ(station, -1);
  EXPECT_NEAR(point.x, 20, 1e-9);
  // Moved onto the pipe at (20, 5, 2): 5 to the left of the line's end, in plan.
  EXPECT_NEAR(offset, -5, 1e-9);

  // A reference line with a third vertex is refused, even though the added part goes straight on.
  line.addVertexAt(2, {30, 0});
  EXPECT_EQ(pipe->getStationOffsetToLine(line, point, station, offset, nullptr), Oxad::eInvalidInput);
}

TEST_F(PipeMeasuresTest, AnEdgeSubentityIsThe3dChordOrThePlanArc) {
  const OxDbFullSubentPath edge(OxDbObjectId::kNull, OxDbSubentId(OxDb::kEdgeSubentType, 1));
  auto pipe = straight({0, 0, 20}, {-60, 80, 18});
  const std::unique_ptr<OxDbCurve> line = pipe->getSubentityCurve(edge);
  // Only borrowed from the smart pointer above, which has to outlive it.
  const OxDbLine* asLine = OxDbLine::cast(line.get());
  ASSERT_NE(asLine, nullptr);
  EXPECT_EQ(asLine->startPoint(), OxGePoint3d(0, 0, 20));
  EXPECT_EQ(asLine->endPoint(), OxGePoint3d(-60, 80, 18));
  EXPECT_EQ(pipe->getSubentityCurve(OxDbFullSubentPath(OxDbObjectId::kNull, OxDbSubentId(OxDb::kFaceSubentType, 1))),
            nullptr);
  // The same pipe is turned into a curved one. Its arc is flat at elevation 0, although the ends
  // are at 7 and 5.
  makeCurved(*pipe, {20, 0, 7}, {-20, 0, 5}, 1.0);
  const std::unique_ptr<OxDbCurve> arc = pipe->getSubentityCurve(edge);
  const OxDbArc* asArc = OxDbArc::cast(arc.get());
  ASSERT_NE(asArc, nullptr);
  EXPECT_NEAR(asArc->radius(), 20, kTight);
  EXPECT_NEAR(asArc->center().z, 0, kTight);
}

TEST_F(PipeMeasuresTest, BearingOfThePlanChord) {
  EXPECT_NEAR(straight({0, 0, 0}, {0, 5, 0})->getBearing(), kPi / 2, kTight);
  // A vertical pipe has no direction in plan, and its bearing is defined as exactly 0.
  EXPECT_EQ(straight({1, 1, 0}, {1, 1, 5})->getBearing(), 0.0);
}

TEST_F(PipeMeasuresTest, AuditReportsAnInvalidProfileAndFixesItOnlyWhenAsked) {
  auto pipe = straight({0, 0, 5}, {10, 0, 4});
  spoilProfile(*pipe);
  // Without an invalid profile to begin with, the audits below would prove nothing.
  ASSERT_FALSE(pipe->geometry().isProfileValid());
  OxDbAuditInfo report(false);
  EXPECT_EQ(pipe->audit(&report), Oxad::eLeftErrorsUnfixed);
  EXPECT_EQ(report.numErrors(), 1);
  // The error is counted but not repaired, and the profile must still be invalid after a
  // report-only audit.
  EXPECT_EQ(report.numFixes(), 0);
  EXPECT_FALSE(pipe->geometry().isProfileValid());
  OxDbAuditInfo fixing(true);
  EXPECT_EQ(pipe->audit(&fixing), Oxad::eFixedAllErrors);
  EXPECT_EQ(fixing.numFixes(), 1);
  EXPECT_TRUE(pipe->geometry().isProfileValid());
  // A further audit of the same pipe finds nothing, which shows that the fix was made to the
  // profile and not only counted.
  OxDbAuditInfo again(true);
  EXPECT_EQ(pipe->audit(&again), Oxad::eOk);
  EXPECT_EQ(again.numErrors(), 0);
}

TEST_F(PipeMeasuresTest, SlopeHoldsMoveOnlyTheOtherEnd) {
  auto pipe = straight({0, 0, 10}, {30, 40, 9});
  // The plan length is 50, so a slope of 0.01 is a difference of 0.5.
  const double slope = 0.01;
  EXPECT_TRUE(pipe->setSlopeHoldStart(&slope));
  EXPECT_EQ(pipe->getStartPoint(), OxGePoint3d(0, 0, 10));
  EXPECT_NEAR(pipe->getEndPoint().distanceTo({30, 40, 10.5}), 0.0, kTight);
  // The free end is again placed above the held one: the end stays at 10.5 and the start moves to
  // 11.
  EXPECT_TRUE(pipe->setSlopeHoldEnd(&slope));
  EXPECT_NEAR(pipe->getEndPoint().z, 10.5, kTight);
  EXPECT_NEAR(pipe->getStartPoint().distanceTo({0, 0, 11}), 0.0, kTight);
}

TEST_F(PipeMeasuresTest, AMirrorTurnsTheBulgeAndARotationKeepsIt) {
  PnImpPipe pipe;
  makeCurved(pipe, {20, 0, 7}, {-20, 0, 5}, 1.0);
  pipe.transformBy(OxGeMatrix3d::rotation(0.7, OxGeVector3d::kZAxis));
  EXPECT_NEAR(pipe.geometry().getBulge(), 1.0, kTight);
  // The mirror acts on the pipe as already rotated. It reverses the sense of turning, so the bulge
  // changes its sign and keeps its size.
  pipe.transformBy(OxGeMatrix3d::mirroring(OxGePlane(OxGePoint3d::kOrigin, OxGeVector3d::kXAxis)));
  EXPECT_NEAR(pipe.geometry().getBulge(), -1.0, kTight);
}
