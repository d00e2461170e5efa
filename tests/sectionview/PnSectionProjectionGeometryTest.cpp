// Where a projected pipe or structure lies in a section view: segments, anchors, view points and the outline hit test.
#include <gtest/gtest.h>

#include <cmath>

#include "PnSectionProjectionTestSupport.h"

namespace {

using pntest::SectionProjectionDrawing;

// Checks the positions computed for pipes and structures projected into a section view, and for a
// pipe's ends along a sample line. Most tests use a pipe drawn from (10, 50) to (30, 40), so
// expected points follow from its slope and the parameter t. They vary the view's frame, style or
// graph items and compare the results. Failing queries are given preset outputs, which have to
// come back unchanged.
constexpr double kTol = 1e-9;

void expectNear(const OxGePoint3d& actual, const OxGePoint3d& expected, double tolerance = 1e-4) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}
// Vectors are compared as points, so both overloads share the same three checks.
void expectNear(const OxGeVector3d& actual, const OxGeVector3d& expected, double tolerance = 1e-4) {
  expectNear(OxGePoint3d(actual.x, actual.y, actual.z), OxGePoint3d(expected.x, expected.y, expected.z), tolerance);
}

class ProjectionGeometry : public SectionProjectionDrawing {
protected:
  // A pipe of outer radius 0.5 whose ends project to (10, 50) and (30, 40) in a view at
  // the origin (or the other way round).
  // The view draws elevations at its style's factor (1 without a style), so the ends'
  // elevations are divided by it.
  OxDbObjectId projectedPipe(const OxDbObjectId& view, bool reversed = false, double factor = 1.0) {
    // Half of 0.8 plus the wall of 0.1 gives the outer radius of 0.5 that the wall anchors are
    // measured with.
    const OxDbObjectId definition = circularPipeDefinition(0.8, 0.1);
    // The ends lie on opposite sides of the sample line, at y = 5 and y = -3, and neither value
    // shows in the projection. With a factor of 2 the elevation 50 is stored as 25 and drawn at 50
    // again.
    const OxGePoint3d a(10, 5, 50 / factor);
    const OxGePoint3d b(30, -3, 40 / factor);
    return projectInto(reversed ? addPipe(b, a, definition) : addPipe(a, b, definition), {view});
  }
  static Oxad::ErrorStatus anchor(const OxDbObjectId& projection, const OxDbObjectId& view, double t,
                                  std::uint32_t kind, OxGePoint3d& point, OxGeVector3d& direction,
                                  OxGeVector3d& offset) {
    PnOpenedObject<Part> part(projection, OxDb::kForRead);
    return part->getPipeAnchorPoint(view, t, kind, point, direction, offset);
  }
  // The view's own exaggeration, by which it draws when its style gives no factor.
  static void setExaggeration(const OxDbObjectId& viewId, double exaggeration) {
    PnOpenedObject<PnDbSectionView> view(viewId, OxDb::kForWrite);
    // The whole frame is read, changed in one value and written back, so its other values stay as
    // they were.
    PnLandSectionViewFrame frame = view->frame();
    frame.verticalExaggeration = exaggeration;
    ASSERT_EQ(view->setFrame(frame), Oxad::eOk);
  }
  // A style that opens but holds no vertical factor, given to the view.
  void giveStyleWithoutFactor(const OxDbObjectId& viewId) {
    auto* style = new PnDbProfileViewStyle;
    OxDbObjectId styleId;
    ASSERT_EQ(db.addOxDbObject(styleId, style), Oxad::eOk);
    style->close();
    PnOpenedObject<PnDbSectionView> view(viewId, OxDb::kForWrite);
    ASSERT_EQ(view->setStyleId(styleId), Oxad::eOk);
  }
};

TEST_F(ProjectionGeometry, APipeSegmentRunsBetweenItsEndsOffsetsAndElevations) {
  const OxDbObjectId view = addView({0, 0, 7});
  const OxDbObjectId projection = projectedPipe(view);
  PnOpenedObject<Part> part(projection, OxDb::kForRead);
  OxGePoint3d start;
  OxGePoint3d end;
  ASSERT_EQ(part->getPipeProjectionSegment(view, start, end), Oxad::eOk);
  // The z of 7 comes from the view's origin, not from the pipe.
  expectNear(start, {10, 50, 7});
  expectNear(end, {30, 40, 7});
  double t = -1.0;
  // (20, 45) is halfway between the ends, hence t = 0.5. One unit higher, the point is no longer
  // on the segment.
  EXPECT_TRUE(part->isPointOnPipeProjection(view, {20, 45, 7}, t));
  EXPECT_NEAR(t, 0.5, kTol);
  EXPECT_FALSE(part->isPointOnPipeProjection(view, {20, 46, 7}, t));
  OxGePoint3d closest;
  // The unbounded line would give t = 1.4 for this point: (30 * 20 + 10 * 10) / 500. The result is
  // held to the segment, so the end (30, 40) is the closest point.
  part->getClosestPointOnPipeProjection(view, {40, 40, 7}, closest);
  expectNear(closest, {30, 40, 7});
  // A structure query of a pipe, and a view that does not open, answer 3.
  OxGePoint3d point;
  double offset = 0.0;
  OxGeVector3d direction;
  EXPECT_EQ(part->projectPartLocation(view, point, offset, direction), Oxad::eInvalidInput);
  // The id of a sample line stands in for a view that does not open as one.
  EXPECT_EQ(part->getPipeProjectionSegment(sampleLineId, start, end), Oxad::eInvalidInput);
}

TEST_F(ProjectionGeometry, AnEndTheViewCannotConvertLeavesTheOutputsAlone) {
  const OxDbObjectId view = addView();
  {
    // The view spans offsets 0 to 20 only: the end at offset 30 does not convert.
    PnOpenedObject<PnDbSectionView> v(view, OxDb::kForWrite);
    PnLandSectionViewFrame frame = v->frame();
    frame.offsetHigh = 20.0;
    ASSERT_EQ(v->setFrame(frame), Oxad::eOk);
  }
  const OxDbObjectId projection = projectedPipe(view);
  PnOpenedObject<Part> part(projection, OxDb::kForRead);
  OxGePoint3d start(1, 2, 3);
  OxGePoint3d end(4, 5, 6);
  // The start at offset 10 would convert, yet it is not written either: both ends have to succeed
  // before any output changes.
  EXPECT_EQ(part->getPipeProjectionSegment(view, start, end), Oxad::eInvalidInput);
  expectNear(start, {1, 2, 3});
  expectNear(end, {4, 5, 6});
  OxGePoint3d point(7, 7, 7);
  OxGeVector3d direction(1, 1, 1);
  OxGeVector3d offset(2, 2, 2);
  // The anchor at t = 0.5 would lie at offset 20, but it is found from the two ends, and the one
  // at offset 30 fails.
  EXPECT_EQ(part->getPipeAnchorPoint(view, 0.5, Imp::kCentrelineAnchor, point, direction, offset),
            Oxad::eInvalidInput);
  expectNear(point, {7, 7, 7});
}

TEST_F(ProjectionGeometry, PipeAnchorsLieOnTheSegmentAndWallKindsShiftUpwards) {
  struct Case {
    const char* name;
    bool reversed;
    double factor;
    std::uint32_t kind;
    OxGePoint3d point;
    OxGeVector3d direction;
    OxGeVector3d offset;
    // The view's own exaggeration, and what its style holds.
    double exaggeration = 1.0;
    enum class Style { kFactor, kWithoutFactor, kNone } style = Style::kFactor;
  };
  using Style = Case::Style;
  // The drawn pipe runs by (20, -10), which has the unit direction (2u, -u) and the upward normal
  // (u, 2u).
  const double u = 1.0 / std::sqrt(5.0);  // 0.4472
  // At t = 0.25 the point is (10 + 5, 50 - 2.5) = (15, 47.5), or (25, 42.5) when the pipe runs the
  // other way. A wall anchor adds the normal times 0.5 times the factor: (u, 2u) for a factor of 2
  // and (u/2, u) for 1. Reversing the pipe flips the direction but not the shift, so the outer top
  // stays above.
  const Case cases[] = {
      {"centreline", false, 2.0, Imp::kCentrelineAnchor, {15, 47.5, 0}, {2 * u, -u, 0}, {0, 0, 0}},
      {"outer top, factor 2", false, 2.0, Imp::kOuterTopAnchor, {15 + u, 47.5 + 2 * u, 0}, {2 * u, -u, 0}, {u, 2 * u, 0}},
      {"outer top, projected the other way", true, 2.0, Imp::kOuterTopAnchor, {25 + u, 42.5 + 2 * u, 0},
       {-2 * u, u, 0}, {u, 2 * u, 0}},
      {"outer bottom", false, 2.0, Imp::kOuterBottomAnchor, {15 - u, 47.5 - 2 * u, 0}, {2 * u, -u, 0}, {-u, -2 * u, 0}},
      {"factor -1 counts 1", false, -1.0, Imp::kOuterTopAnchor, {15 + u / 2, 47.5 + u, 0}, {2 * u, -u, 0},
       {u / 2, u, 0}},
      // Only the style's factor shifts a wall: the view's own exaggeration never does.
      {"a style without the factor counts 1", false, 0.0, Imp::kOuterTopAnchor, {15 + u / 2, 47.5 + u, 0},
       {2 * u, -u, 0}, {u / 2, u, 0}, 3.0, Style::kWithoutFactor},
      {"no style counts 1", false, 0.0, Imp::kOuterTopAnchor, {15 + u / 2, 47.5 + u, 0}, {2 * u, -u, 0},
       {u / 2, u, 0}, 3.0, Style::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OxDbObjectId view = addView();
    setExaggeration(view, c.exaggeration);
    if (c.style == Style::kFactor) setVerticalFactor(view, c.factor);
    if (c.style == Style::kWithoutFactor) giveStyleWithoutFactor(view);
    // The view draws elevations at this factor.
    const double drawn = c.style == Style::kFactor ? c.factor : c.exaggeration;
    // Dividing by the factor in use keeps the drawn ends the same in every case. With an
    // exaggeration of 3, the first end is stored at 50 / 3 and drawn at 50, so only the wall shift
    // can differ.
    const OxDbObjectId projection = projectedPipe(view, c.reversed, drawn);
    OxGePoint3d point;
    OxGeVector3d direction;
    // Preset to nines, so the centreline case passes only if a zero offset is really written.
    OxGeVector3d offset{9, 9, 9};
    ASSERT_EQ(anchor(projection, view, 0.25, c.kind, point, direction, offset), Oxad::eOk);
    expectNear(point, c.point);
    expectNear(direction, c.direction);
    expectNear(offset, c.offset);
  }
}

TEST_F(ProjectionGeometry, AViewLaidOutInGraphItemsConvertsThroughTheFirstItemHoldingTheOffset) {
  const OxDbObjectId view = addView();
  {
    PnOpenedObject<PnDbSectionView> v(view, OxDb::kForWrite);
    // This item draws offset x at 1000 + x, the next one at 2000 + (x - 20). Both accept offset
    // 20, so their order decides which of them is used there.
    PnLandSectionGraphItem left{0, 20, 0, 100, {1000, 0}, 1.0};
    PnLandSectionGraphItem right{20, 100, 0, 100, {2000, 0}, 1.0};
    ASSERT_EQ(v->setGraphItems({left, right}, true), Oxad::eOk);
  }
  const OxDbObjectId projection = projectedPipe(view);
  OxGePoint3d point;
  OxGeVector3d direction;
  OxGeVector3d offset;
  // At t = 0.5 the offset is 20, the boundary the two items share.
  ASSERT_EQ(anchor(projection, view, 0.5, Imp::kCentrelineAnchor, point, direction, offset), Oxad::eOk);
  // Offset 20 is drawn at 1000 + 20 by the left item; the right one would have given 2000.
  expectNear(point, {1020, 45, 0});
  // The anchor's offset is 25, so the right item converts both ends, even the start at offset 10,
  // which lies outside its own range of 20 to 100.
  ASSERT_EQ(anchor(projection, view, 0.75, Imp::kCentrelineAnchor, point, direction, offset), Oxad::eOk);
  expectNear(point, {2005, 42.5, 0});  // the right item: (1990, 50) to (2010, 40)
  // Laid out without the items the view's own conversion holds.
  {
    PnOpenedObject<PnDbSectionView> v(view, OxDb::kForWrite);
    ASSERT_EQ(v->setGraphItems({}, false), Oxad::eOk);
  }
  ASSERT_EQ(anchor(projection, view, 0.5, Imp::kCentrelineAnchor, point, direction, offset), Oxad::eOk);
  expectNear(point, {20, 45, 0});
}

TEST_F(ProjectionGeometry, AStructuresViewPointsKeepTheCallersZ) {
  const OxDbObjectId view = addView();
  const OxDbObjectId projection = projectInto(addStructure({50, 3, 100}, 0.0, 100, 95), {view});
  PnOpenedObject<Part> part(projection, OxDb::kForRead);
  OxGePoint3d onLine;
  double offset = 0.0;
  OxGeVector3d direction;
  ASSERT_EQ(part->projectPartLocation(view, onLine, offset, direction), Oxad::eOk);
  // The structure stands 3 off the sample line and is moved squarely onto it, to (50, 0), which is
  // 50 along the line.
  expectNear(onLine, {50, 0, 0});
  EXPECT_NEAR(offset, 50.0, kTol);
  expectNear(direction, {1, 0, 0});
  // Only x and y are replaced. The presets 7 and -3 must survive in the two calls, which give the
  // structure's upper elevation 100 and its sump elevation 95.
  OxGePoint3d point(0, 0, 7);
  ASSERT_EQ(part->getStructureViewPoint(view, point), Oxad::eOk);
  expectNear(point, {50, 100, 7});
  OxGePoint3d sump(0, 0, -3);
  ASSERT_EQ(part->getStructureSumpViewPoint(view, sump), Oxad::eOk);
  expectNear(sump, {50, 95, -3});
  // A pipe query of a structure answers 3 and leaves the outputs.
  OxGePoint3d start(1, 2, 3);
  OxGePoint3d end(4, 5, 6);
  EXPECT_EQ(part->getPipeProjectionSegment(view, start, end), Oxad::eInvalidInput);
  expectNear(start, {1, 2, 3});
}

TEST_F(ProjectionGeometry, TheHitTestMeasuresAPointAgainstTheCachedOutline) {
  const OxDbObjectId view = addView();
  const OxDbObjectId other = addView();
  const OxDbObjectId projection = projectInto(addStructure({50, 3, 100}, 0.0, 100, 95), {view, other});
  const OxGePoint3d c(50, 100, 0);
  {
    PnOpenedObject<Part> part(projection, OxDb::kForWrite);
    // Only this view gets a cached point and outline. The other view shows the same structure but
    // has no placement, which the last check relies on.
    ASSERT_EQ(part->setPlacement(view, c, square({c.x, c.y}, 1.5)), Oxad::eOk);
  }
  struct Case {
    const char* name;
    OxGePoint3d q;
    bool inside;
    double distance;
    double reach;
    OxGeVector3d direction;
  };
  // Distance and reach are both measured from the cached point, the reach to the outline in the
  // direction of the tested point. At 0.75 the point is within the reach of 1.5; at 3 it is
  // beyond, and the distance is still 3, not the 1.5 left after the outline. On the cached point
  // itself there is no direction to measure along, so the direction keeps its preset and the reach
  // reads -1.
  const Case cases[] = {
      {"the cached point itself", c, true, 0.0, -1.0, {7, 7, 7}},
      {"inside", {c.x + 0.75, c.y, 0}, true, 0.75, 1.5, {1, 0, 0}},
      {"beyond the far side", {c.x + 3, c.y, 0}, false, 3.0, 1.5, {1, 0, 0}},
  };
  PnOpenedObject<Part> part(projection, OxDb::kForRead);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Starts as the opposite of the expected answer, so a call that leaves it unwritten fails.
    bool inside = !k.inside;
    OxGeVector3d direction{7, 7, 7};
    double distance = -1.0;
    double reach = -1.0;
    OxGePoint3d cached;
    ASSERT_EQ(part->hitTestStructureOutline(view, k.q, inside, direction, distance, reach, cached), Oxad::eOk);
    EXPECT_EQ(inside, k.inside);
    EXPECT_NEAR(distance, k.distance, kTol);
    EXPECT_NEAR(reach, k.reach, kTol);
    expectNear(direction, k.direction);
    expectNear(cached, c);
  }
  bool inside = true;
  OxGeVector3d direction;
  double distance = 0.0;
  double reach = 0.0;
  OxGePoint3d cached;
  EXPECT_EQ(part->hitTestStructureOutline(other, c, inside, direction, distance, reach, cached), Oxad::eInvalidInput);
  EXPECT_TRUE(inside) << "nothing is written without a placement";
}

TEST_F(ProjectionGeometry, APipesEndsArePlacedAlongTheSampleLine) {
  // The sample line ends at offset 100, so the second end lies 20 past it and the first end well
  // within it.
  const OxDbObjectId pipeId = addPipe({10, 5, 50}, {120, -3, 40});
  OxDbObjectId bare;
  // A line added without any geometry, used below for the case of too few points.
  ASSERT_EQ(oxdbAppendToModelSpace(&db, new PnDbSampleLine, bare), Oxad::eOk);
  PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
  OxGePoint3d start;
  OxGePoint3d end;
  double offsets[2] = {0, 0};
  double distances[2] = {0, 0};
  // Both flags start as the opposite of what is expected, so each of them has to be written.
  bool beyond[2] = {true, false};
  ASSERT_EQ(pipe->getSampleLineEndPositions(sampleLineId, start, end, offsets[0], offsets[1], distances[0],
                                            distances[1], &beyond[0], &beyond[1]),
            Oxad::eOk);
  // The points returned are the pipe's own ends in the drawing, not their positions on the sample
  // line.
  expectNear(start, {10, 5, 50});
  expectNear(end, {120, -3, 40});
  EXPECT_NEAR(offsets[0], 10.0, kTol);
  // The offset stops at the line's end, at 100 and not 120. The distance is then taken from that
  // end, over 20 along and 3 across, about 20.22.
  EXPECT_NEAR(offsets[1], 100.0, kTol);
  EXPECT_NEAR(distances[0], 5.0, kTol);
  EXPECT_NEAR(distances[1], std::hypot(20.0, 3.0), kTol);
  EXPECT_FALSE(beyond[0]);
  EXPECT_TRUE(beyond[1]);
  // Without flags; a line of fewer than two points, or no sample line: 3, outputs kept.
  EXPECT_EQ(pipe->getSampleLineEndPositions(sampleLineId, start, end, offsets[0], offsets[1], distances[0],
                                            distances[1]),
            Oxad::eOk);
  // The second id is that of the pipe itself, which opens but is not a sample line.
  for (const OxDbObjectId& line : {bare, pipeId}) {
    double offset = -7.0;
    EXPECT_EQ(pipe->getSampleLineEndPositions(line, start, end, offset, offsets[1], distances[0], distances[1]),
              Oxad::eInvalidInput);
    EXPECT_EQ(offset, -7.0);
  }
}

}  // namespace
