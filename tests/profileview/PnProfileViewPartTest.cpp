// Profile views and the profile-view part: the view's drawing points, pipe ends and structure points in a view, label positions, markers, filing.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <limits>

#include "ev/EvDelegate.h"
#include "frame/PnNetworkServices.h"
#include "frame/PnServiceLookup.h"
#include "land/PnDbProfile.h"
#include "land/PnDbProfileView.h"
#include "land/PnDbProfileViewStyle.h"
#include "land/PnLandProfileViewDraw.h"
#include "ox/OxGiDisplayList.h"
#include "win/WinText.h"
#include "network/PnNetworkTestSupport.h"
#include "pipe/PnPipeBodiesTestSupport.h"
#include "ox/OxDbDxfTextFiler.h"
#include "ox/OxDbMemoryFiler.h"
#include "pnv/PnAttribute.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"

namespace {

using Imp = PnImpGraphProfileNetworkPart;

// Origin (1000, 500) at station 0, datum 90, horizontal scale 1, exaggeration 5.
PnLandStationElevationGraph standardGraph() {
  PnLandStationElevationGraph graph;
  graph.origin = OxGePoint2d(1000, 500);
  graph.startStation = 0.0;
  graph.datumElevation = 90.0;
  // Station s and elevation z therefore draw at (1000 + s, 500 + (z - 90) * 5): station 10 at 98.6
  // gives (1010, 543). Changing any of these numbers shifts the expected points in the tests
  // below.
  graph.verticalExaggeration = 5.0;
  return graph;
}

// Compares the drawn position alone; z is the elevation of the view and is checked separately
// where it matters.
void expectPoint(const OxGePoint3d& actual, double x, double y) {
  EXPECT_NEAR(actual.x, x, 1e-9);
  EXPECT_NEAR(actual.y, y, 1e-9);
}

// An alignment along the x axis from station 0 to 100.
OxDbObjectId addStraightAlignment(OxDbDatabase& db) {
  auto* alignment = new PnDbAlignment;
  // A model point's x is its station here and its y merely the offset, so parts at different y but
  // equal x draw at the same place in a view.
  alignment->setGeometry({{0, 0}, {100, 0}}, 0.0);
  OxDbObjectId id;
  // EXPECT and not ASSERT, because gtest's fatal assertions need a function that returns void.
  EXPECT_EQ(oxdbAppendToModelSpace(&db, alignment, id), Oxad::eOk);
  return id;
}

// A view along the alignment at drawing elevation 7.
OxDbObjectId addProfileView(OxDbDatabase& db, const OxDbObjectId& alignmentId, const PnLandStationElevationGraph& graph,
                            double length = 100.0, double height = 20.0) {
  auto* view = new PnDbProfileView;
  view->setAlignment(alignmentId);
  view->setGraph(graph, length, height);
  // An elevation other than 0 lets a test tell a point placed at the view's height from one whose
  // z was never set.
  view->setElevation(7.0);
  OxDbObjectId id;
  EXPECT_EQ(oxdbAppendToModelSpace(&db, view, id), Oxad::eOk);
  return id;
}

// A free function, so the pipe section fixture, which does not derive from ProfileViewPart, can
// use it too.
OxDbObjectId addProfilePart(OxDbDatabase& db, const OxDbObjectId& networkPartId) {
  auto* part = new PnDbGraphProfileNetworkPart;
  part->setNetworkPartId(networkPartId);
  OxDbObjectId id;
  EXPECT_EQ(oxdbAppendToModelSpace(&db, part, id), Oxad::eOk);
  return id;
}

// Sets up the alignment but no view, because the tests need views of different graphs, extents and
// items.
class ProfileViewPart : public pntest::NetworkDrawing {
protected:
  void SetUp() override {
    pntest::NetworkDrawing::SetUp();
    m_alignmentId = addStraightAlignment(db);
  }

  OxDbObjectId addView(const PnLandStationElevationGraph& graph, double length = 100.0, double height = 20.0) {
    return addProfileView(db, m_alignmentId, graph, length, height);
  }
  OxDbObjectId addPartFor(const OxDbObjectId& networkPartId) { return addProfilePart(db, networkPartId); }
  static const Imp& imp(const PnDbGraphProfileNetworkPart& part) { return *Imp::cast(part.implementation()); }
  static Imp& imp(PnDbGraphProfileNetworkPart& part) { return *Imp::cast(part.implementation()); }

  OxDbObjectId m_alignmentId;
};

TEST_F(ProfileViewPart, TheViewDrawsStationsAndElevationsAndInvertsThem) {
  PnLandStationElevationGraph graph = standardGraph();
  const OxDbObjectId plain = addView(graph);
  graph.rightToLeft = true;
  // The horizontal scale stretches both directions and the exaggeration comes on top for
  // elevations: station 40 lies 80 to the left of the origin, and elevation 101 lies 11 * 2 * 5 =
  // 110 above it.
  graph.horizontalScale = 2.0;
  const OxDbObjectId mirrored = addView(graph);
  {
    PnOpenedObject<PnDbProfileView> view(plain, OxDb::kForRead);
    OxGePoint2d point;
    bool inside = false;
    ASSERT_EQ(view->stationElevationToPoint(40, 101, point, &inside), Oxad::eOk);
    EXPECT_TRUE(inside);
    EXPECT_NEAR(point.x, 1040, 1e-9);
    EXPECT_NEAR(point.y, 555, 1e-9);
    double station = 0, elevation = 0;
    // The way back for y = 543 is (543 - 500) / 5 + 90 = 98.6.
    ASSERT_EQ(view->pointToStationElevation(OxGePoint2d(1010, 543), station, elevation, inside), Oxad::eOk);
    EXPECT_NEAR(station, 10, 1e-9);
    EXPECT_NEAR(elevation, 98.6, 1e-9);
    EXPECT_TRUE(inside);
    // Past the view's end: converted, flagged outside.
    ASSERT_EQ(view->pointToStationElevation(OxGePoint2d(1200, 543), station, elevation, inside), Oxad::eOk);
    EXPECT_FALSE(inside);
    EXPECT_EQ(view->location(), OxGePoint3d(1000, 500, 7));
  }
  {
    PnOpenedObject<PnDbProfileView> view(mirrored, OxDb::kForRead);
    OxGePoint2d point;
    ASSERT_EQ(view->stationElevationToPoint(40, 101, point), Oxad::eOk);
    EXPECT_NEAR(point.x, 1000 - 80, 1e-9);
    EXPECT_NEAR(point.y, 500 + 11 * 2 * 5, 1e-9);
    double station = 0, elevation = 0;
    bool inside = false;
    ASSERT_EQ(view->pointToStationElevation(point, station, elevation, inside), Oxad::eOk);
    EXPECT_NEAR(station, 40, 1e-9);
    EXPECT_NEAR(elevation, 101, 1e-9);
  }
  // A view that rejects outside points refuses them both ways.
  PnOpenedObject<PnDbProfileView> view(plain, OxDb::kForWrite);
  ASSERT_EQ(view->setRejectOutside(true), Oxad::eOk);
  // The negative start values show that a refused conversion leaves its results alone.
  OxGePoint2d point(-1, -1);
  // Station 150 lies past the end at 100; before the view rejected outside points, a conversion
  // past the end succeeded and was merely flagged.
  EXPECT_EQ(view->stationElevationToPoint(150, 100, point), Oxad::eInvalidInput);
  EXPECT_EQ(point, OxGePoint2d(-1, -1));
  double station = -1, elevation = -1;
  bool inside = true;
  // y = 400 would be elevation 70, below the datum of 90. The flag is still set to false although
  // station and elevation are not written.
  EXPECT_EQ(view->pointToStationElevation(OxGePoint2d(1000, 400), station, elevation, inside), Oxad::eInvalidInput);
  EXPECT_FALSE(inside);
  EXPECT_EQ(station, -1);
}

TEST_F(ProfileViewPart, AProfileInterpolatesElevationsBetweenItsStations) {
  const OxDbObjectId id = addLandObject<PnDbProfile>(L"Ground");
  PnOpenedObject<PnDbProfile> profile(id, OxDb::kForWrite);
  // Station 5 after station 10 breaks the rising order that interpolation between neighbours
  // relies on, so the vertices are refused.
  EXPECT_EQ(profile->setVertices({{0, 100}, {10, 100}, {5, 90}}), Oxad::eInvalidInput);
  ASSERT_EQ(profile->setVertices({{0, 100}, {10, 104}, {30, 94}}), Oxad::eOk);
  double z = -1;
  // Both end stations count as inside. Between vertices the elevation runs straight: station 20 is
  // halfway from 104 down to 94 and gives 99.
  for (const auto& [station, expected] : {std::pair{0.0, 100.0}, {5.0, 102.0}, {10.0, 104.0}, {20.0, 99.0}, {30.0, 94.0}}) {
    ASSERT_TRUE(profile->elevationAt(station, z)) << station;
    EXPECT_NEAR(z, expected, 1e-9) << station;
  }
  z = -1;
  // Off either end there is no extrapolation: the call answers false and leaves z as it was.
  EXPECT_FALSE(profile->elevationAt(-0.1, z));
  EXPECT_FALSE(profile->elevationAt(30.1, z));
  EXPECT_EQ(z, -1);
}

TEST_F(ProfileViewPart, TheViewDrawsItsFrameGridAndProfilesClippedToItsStations) {
  // Stations 0..100, elevations 90..110: grid every 25 stations and 5 elevation units.
  const OxDbObjectId viewId = addView(standardGraph());
  const OxDbObjectId groundId = addLandObject<PnDbProfile>(L"Ground");
  {
    PnOpenedObject<PnDbProfile> ground(groundId, OxDb::kForWrite);
    // The first and last vertices lie outside stations 0 to 100, so both ends of the drawn line
    // have to be cut at interpolated points.
    ASSERT_EQ(ground->setVertices({{-20, 100}, {50, 104}, {150, 96}}), Oxad::eOk);
  }
  OxGiDisplayList list;
  {
    PnOpenedObject<PnDbProfileView> view(viewId, OxDb::kForRead);
    // The null id among the profiles is skipped without making the drawing fail; the single
    // profile line counted below confirms it.
    ASSERT_TRUE(PnLandProfileViewDraw::draw(*view.get(), {groundId, OxDbObjectId::kNull}, 25.0, 5.0, list));
  }
  std::vector<const OxGiPrimitive*> frame;
  std::vector<const OxGiPrimitive*> grid;
  std::vector<const OxGiPrimitive*> profiles;
  std::vector<const OxGiPrimitive*> labels;
  for (const OxGiPrimitive& primitive : list.primitives()) {
    // Text is sorted out before the colour is looked at, because the labels share the frame's
    // colour and would otherwise be counted as frames.
    if (primitive.kind == OxGiPrimitive::Kind::eText) {
      labels.push_back(&primitive);
      continue;
    }
    switch (primitive.traits.color.colorIndex()) {
      case PnLandProfileViewDraw::kFrameColor: frame.push_back(&primitive); break;
      case PnLandProfileViewDraw::kGridColor: grid.push_back(&primitive); break;
      case PnLandProfileViewDraw::kProfileColor: profiles.push_back(&primitive); break;
      default: ADD_FAILURE() << "unexpected colour";
    }
  }
  ASSERT_EQ(frame.size(), 1u);
  EXPECT_TRUE(frame[0]->closed);
  ASSERT_EQ(frame[0]->points.size(), 4u);
  expectPoint(frame[0]->points[0], 1000, 500);
  expectPoint(frame[0]->points[2], 1100, 600);
  EXPECT_EQ(frame[0]->points[0].z, 7.0);
  // Inner lines only: stations 25, 50, 75 and elevations 95, 100, 105.
  EXPECT_EQ(grid.size(), 6u);
  // Labels of every grid station and elevation, the frame's edges included, outside the
  // frame: stations under it, elevations left of it.
  ASSERT_EQ(labels.size(), 10u);
  for (const OxGiPrimitive* label : labels)
    EXPECT_TRUE(label->position.y < 500.0 || label->position.x < 1000.0) << winToUtf8(label->text);
  // The third label is station 50 after 0 and 25, so the station labels come first and in rising
  // order.
  EXPECT_EQ(labels[2]->text, L"50");
  EXPECT_EQ(labels[2]->traits.color.colorIndex(), PnLandProfileViewDraw::kFrameColor);
  // The ground from the view's first to its last station, through the vertex at 50.
  ASSERT_EQ(profiles.size(), 1u);
  ASSERT_EQ(profiles[0]->points.size(), 3u);
  // The line climbs 4 over the 70 stations from -20 to 50, and the view starts 20 of them in: 100
  // + 80 / 70 is about 101.14, which draws at y of about 555.71.
  expectPoint(profiles[0]->points[0], 1000, 500 + (100 + 4.0 * 20 / 70 - 90) * 5);
  expectPoint(profiles[0]->points[1], 1050, 570);
  // Beyond the vertex the line falls 8 over 100 stations, so at station 100 it has come down 4 to
  // elevation 100 and draws at y = 550.
  expectPoint(profiles[0]->points[2], 1100, 500 + (104 - 8.0 * 50 / 100 - 90) * 5);

  // A view with open ranges has no frame.
  const OxDbObjectId open = addView(standardGraph(), 0.0, 0.0);
  OxGiDisplayList none;
  PnOpenedObject<PnDbProfileView> view(open, OxDb::kForRead);
  EXPECT_FALSE(PnLandProfileViewDraw::draw(*view.get(), {groundId}, 25.0, 5.0, none));
  // The list has to stay empty as well, so a refusal leaves no half-drawn view behind.
  EXPECT_TRUE(none.empty());
}

// A view of absurd extent (a damaged drawing's structure at 1.2e156 gave one of 1.2e156
// stations) draws at most a few thousand grid lines each way, its steps widened by 2, 5, 10
// and on, instead of a line every 10 stations until memory runs out; one far from zero
// whose steps are below the spacing of doubles there draws no line twice.
TEST_F(ProfileViewPart, AViewOfAbsurdExtentDrawsABoundedGrid) {
  // A stationLines of 0 means that the exact count is not checked and just the bounds apply.
  struct Case {
    double start, length, height, stationStep;
    std::size_t stationLines;
  };
  // For the second case a step of 10 would give 10 000 intervals, 20 would give 5000 and 50 gives
  // 2000; without the frame's two edges that leaves 1999 lines. In the last case neighbouring
  // doubles near 1e17 lie 16 apart, so a step of 10 cannot give each line a value of its own.
  const Case cases[] = {
      {0.0, 1.2e156, 20.0, 10.0, 0},
      {0.0, 100000.0, 20.0, 10.0, 1999},  // 10 000 lines widen to a step of 50
      {1e300, 1e290, 20.0, 10.0, 0},
      {1e17, 1000.0, 20.0, 10.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    PnLandStationElevationGraph graph = standardGraph();
    graph.startStation = c.start;
    const OxDbObjectId viewId = addView(graph, c.length, c.height);
    OxGiDisplayList list;
    PnOpenedObject<PnDbProfileView> view(viewId, OxDb::kForRead);
    ASSERT_TRUE(PnLandProfileViewDraw::draw(*view.get(), {}, c.stationStep, 5.0, list));
    // Holds the drawn x of the station lines, picked out as two-point grid lines whose ends share
    // one x; elevation lines fail that test.
    std::vector<double> stations;
    for (const OxGiPrimitive& primitive : list.primitives())
      if (primitive.traits.color.colorIndex() == PnLandProfileViewDraw::kGridColor && primitive.points.size() == 2 &&
          primitive.points[0].x == primitive.points[1].x)
        stations.push_back(primitive.points[0].x);
    EXPECT_LE(stations.size(), static_cast<std::size_t>(PnLandProfileViewDraw::kMaxGridLines));
    // Lines (grid both ways and the frame) and their labels (one a line and the ends) stay bounded.
    const auto labels = static_cast<std::size_t>(std::count_if(
        list.primitives().begin(), list.primitives().end(),
        [](const OxGiPrimitive& primitive) { return primitive.kind == OxGiPrimitive::Kind::eText; }));
    // Whatever is not text is a grid line or the frame, hence the limit for two directions plus
    // one.
    EXPECT_LE(list.size() - labels, 2u * PnLandProfileViewDraw::kMaxGridLines + 1);
    EXPECT_LE(labels, 2u * PnLandProfileViewDraw::kMaxGridLines + 4);
    // Looks for equal neighbours, which is how a line drawn twice shows up when the step is lost
    // in rounding.
    EXPECT_TRUE(std::adjacent_find(stations.begin(), stations.end()) == stations.end());
    if (c.stationLines != 0) {
      EXPECT_EQ(stations.size(), c.stationLines);
      ASSERT_GE(stations.size(), 2u);
      // Measured in the drawing, but the horizontal scale is 1, so it equals the widened station
      // step.
      EXPECT_NEAR(stations[1] - stations[0], 50.0, 1e-9);
    }
  }
}

TEST_F(ProfileViewPart, APipeDrawnRightToLeftHasItsEndsSwappedAndParametersFromItsStart) {
  const OxDbObjectId viewId = addView(standardGraph());
  // The pipe starts at station 40 and ends at station 10, so the view draws it backwards. The
  // offsets of 3 and -2 from the alignment have no effect on the drawn points.
  const OxDbObjectId pipeId = addPipe({40, 3, 101}, {10, -2, 98.6});
  const OxDbObjectId partId = addPartFor(pipeId);
  PnOpenedObject<PnDbGraphProfileNetworkPart> part(partId, OxDb::kForRead);
  EXPECT_TRUE(part->isPipe());
  EXPECT_FALSE(part->isStructure());
  OxGePoint3d first, second;
  bool swapped = false;
  ASSERT_EQ(part->getPipeEndPointsInView(viewId, first, second, swapped), Oxad::eOk);
  // The first point is the one drawn further left, which is the pipe's end here; the swapped flag
  // tells a caller that needs the pipe's own direction.
  expectPoint(first, 1010, 543);
  expectPoint(second, 1040, 555);
  EXPECT_EQ(first.z, 7.0);
  EXPECT_TRUE(swapped);
  const struct {
    double parameter;
    // Parameters run from the pipe's own start whatever the drawn order: 0.25 is station 40 - 7.5
    // = 32.5 at elevation 101 - 0.6 = 100.4, which draws at (1032.5, 552).
    double x, y;
  } cases[] = {{0.0, 1040, 555}, {0.25, 1032.5, 552}, {1.0, 1010, 543}};
  for (const auto& c : cases) {
    OxGePoint3d point;
    // The offset starts at 9, 9, 9, so the zero vector found afterwards must have been written by
    // the call.
    OxGeVector3d direction, offset(9, 9, 9);
    ASSERT_EQ(part->getPointOnPipeInView(viewId, c.parameter, 0x0800B174, point, direction, offset), Oxad::eOk);
    expectPoint(point, c.x, c.y);
    EXPECT_EQ(offset, OxGeVector3d(0, 0, 0));
    EXPECT_NEAR(direction.length(), 1.0, 1e-12);
  }
  double parameter = -1;
  ASSERT_TRUE(part->isPointOnPipeInView(viewId, OxGePoint3d(1032.5, 552, 7), parameter));
  EXPECT_NEAR(parameter, 0.25, 1e-9);
  // The point has a station on the pipe but lies 8 above the drawn line, so it is not on the pipe.
  EXPECT_FALSE(part->isPointOnPipeInView(viewId, OxGePoint3d(1032.5, 560, 7), parameter));
  OxGePoint3d closest;
  // A point far past the right end gives that end and not a point on the line's extension.
  ASSERT_TRUE(part->getClosestPointOnPipeInView(viewId, OxGePoint3d(2000, 555, 7), closest));
  expectPoint(closest, 1040, 555);
  // A view that does not open; structure queries of a pipe.
  EXPECT_EQ(part->getPipeEndPointsInView(OxDbObjectId::kNull, first, second, swapped), Oxad::eInvalidInput);
  OxGePoint3d insertion(-1, -1, -1);
  // The view is good this time, but a pipe has no insertion point; the call fails and leaves the
  // caller's point unchanged.
  EXPECT_EQ(part->getStructureInsertionPointInView(viewId, insertion), Oxad::eInvalidInput);
  EXPECT_EQ(insertion, OxGePoint3d(-1, -1, -1));
}

TEST_F(ProfileViewPart, ASplitViewConvertsBothEndsThroughTheItemHoldingTheStation) {
  const OxDbObjectId viewId = addView(standardGraph());
  {
    PnOpenedObject<PnDbProfileView> view(viewId, OxDb::kForWrite);
    PnLandGraphItem left{0, 20, 90, 110, standardGraph()};
    PnLandGraphItem right{20, 100, 90, 110, standardGraph()};
    // The right item starts at x = 2000 for station 20, which leaves a wide gap in the drawing
    // between two stretches that adjoin in station.
    right.graph.origin = OxGePoint2d(2000, 500);
    right.graph.startStation = 20;
    ASSERT_EQ(view->setGraphItems({left, right}), Oxad::eOk);
  }
  const OxDbObjectId partId = addPartFor(addPipe({10, 0, 95}, {40, 0, 100}));
  PnOpenedObject<PnDbGraphProfileNetworkPart> part(partId, OxDb::kForRead);
  OxGePoint3d point;
  OxGeVector3d direction, offset;
  // Parameter 0.1: station 13, in the left item; 0.9: station 37, in the right one, whose
  // graph also draws the start (outside its range).
  ASSERT_EQ(part->getPointOnPipeInView(viewId, 0.1, 0x0800B174, point, direction, offset), Oxad::eOk);
  expectPoint(point, 1013, 500 + 5.5 * 5);
  // Station 37 at elevation 99.5 draws at (2000 + 17, 500 + 9.5 * 5). Had each end gone through
  // its own item, the line would run from 1010 to 2020 and the point would land near x = 1919,
  // inside the gap.
  ASSERT_EQ(part->getPointOnPipeInView(viewId, 0.9, 0x0800B174, point, direction, offset), Oxad::eOk);
  expectPoint(point, 2017, 500 + 9.5 * 5);
}

TEST_F(ProfileViewPart, AStructureAnswersItsInsertionAndSumpPointsInsideTheViewOnly) {
  const OxDbObjectId viewId = addView(standardGraph());
  // The rim at 102 draws at 500 + 12 * 5 = 560 and the sump at 98 at 500 + 8 * 5 = 540.
  const OxDbObjectId partId = addPartFor(addStructure({25, 4, 102}, 0.0, 102, 98));
  const OxDbObjectId farId = addPartFor(addStructure({25, 4, 150}, 0.0, 150, 98));
  PnOpenedObject<PnDbGraphProfileNetworkPart> part(partId, OxDb::kForRead);
  EXPECT_TRUE(part->isStructure());
  double station = 0, offset = 0;
  ASSERT_EQ(part->getStructureStationOffset(viewId, station, offset), Oxad::eOk);
  EXPECT_NEAR(station, 25, 1e-9);
  OxGePoint3d point;
  ASSERT_EQ(part->getStructureInsertionPointInView(viewId, point), Oxad::eOk);
  expectPoint(point, 1025, 560);
  ASSERT_EQ(part->getStructureSumpPointInView(viewId, point), Oxad::eOk);
  expectPoint(point, 1025, 540);
  // Its rim lies above the view's top: outside.
  PnOpenedObject<PnDbGraphProfileNetworkPart> far(farId, OxDb::kForRead);
  // Elevation 150 is above the view's top of 110; unlike the plain conversion, which just flags
  // such a point, this call fails.
  EXPECT_EQ(far->getStructureInsertionPointInView(viewId, point), Oxad::eInvalidInput);
  // Pipe queries of a structure.
  OxGePoint3d first, second;
  // Starts as true to show that the flag is cleared even when the call is refused for a structure.
  bool swapped = true;
  EXPECT_EQ(part->getPipeEndPointsInView(viewId, first, second, swapped), Oxad::eWrongObjectType);
  EXPECT_FALSE(swapped);
}

TEST_F(ProfileViewPart, ALabelPositionIsInsideWhereTheOutlineReachesFurther) {
  const OxDbObjectId viewId = addView(standardGraph());
  const OxDbObjectId otherView = addView(standardGraph());
  const OxDbObjectId partId = addPartFor(addStructure({25, 0, 100}, 0.0, 100, 98));
  const OxGePoint3d p(1025, 550, 7);
  {
    PnOpenedObject<PnDbGraphProfileNetworkPart> part(partId, OxDb::kForWrite);
    // The square reaches 2 units from the placement point to each side, which is the reach
    // expected below.
    auto square = std::make_unique<EvPlanOutline>(std::vector<EvPlanRing>{EvPlanRing::rectangle({1023, 548}, {1027, 552})});
    ASSERT_EQ(part->setPlacement(viewId, p, std::move(square)), Oxad::eOk);
  }
  PnOpenedObject<PnDbGraphProfileNetworkPart> part(partId, OxDb::kForRead);
  bool inside = false;
  OxGeVector3d direction;
  double distance = -1, reach = -1;
  OxGePoint3d placement;
  // From the placement to (1026, 550) the distance is 1, and the outline in that direction is met
  // after 2, so the label is inside; at (1025, 553) the distance is 3 against the same 2, so it is
  // outside.
  ASSERT_EQ(part->getStructureLabelPosition(viewId, OxGePoint2d(1026, 550), inside, direction, distance, reach, placement),
            Oxad::eOk);
  EXPECT_TRUE(inside);
  EXPECT_NEAR(distance, 1, 1e-9);
  EXPECT_NEAR(reach, 2, 1e-9);
  EXPECT_NEAR(direction.x, 1, 1e-12);
  EXPECT_NEAR(direction.y, 0, 1e-12);
  EXPECT_EQ(placement, p);
  ASSERT_EQ(part->getStructureLabelPosition(viewId, OxGePoint2d(1025, 553), inside, direction, distance, reach, placement),
            Oxad::eOk);
  EXPECT_FALSE(inside);
  EXPECT_NEAR(distance, 3, 1e-9);
  // The placement was stored for the first view alone. For another view the call fails and sets
  // distance and reach to 0, so no values of the earlier query remain.
  EXPECT_EQ(part->getStructureLabelPosition(otherView, OxGePoint2d(1026, 550), inside, direction, distance, reach,
                                            placement),
            Oxad::eInvalidInput);
  EXPECT_EQ(distance, 0);
  EXPECT_EQ(reach, 0);
}

TEST_F(ProfileViewPart, MarkersCountFromTheLastResetAndAnswerTheirViews) {
  const OxDbObjectId viewId = addView(standardGraph());
  const OxDbObjectId partId = addPartFor(addStructure({25, 0, 100}, 0.0, 100, 98));
  PnOpenedObject<PnDbGraphProfileNetworkPart> part(partId, OxDb::kForRead);
  EXPECT_EQ(part->registerMarkerView(viewId), 1u);
  OxDbObjectId found;
  ASSERT_TRUE(part->getViewForMarker(1, found));
  EXPECT_EQ(found, viewId);
  EXPECT_FALSE(part->getViewForMarker(2, found));
  const_cast<Imp&>(imp(*part)).resetMarkers();
  EXPECT_FALSE(part->getViewForMarker(1, found));
  // A reset drops the views but does not start the numbers over: the next marker is 4, so number 1
  // from before the reset is not given to the new entry.
  EXPECT_EQ(part->registerMarkerView(viewId), 4u);
}

TEST_F(ProfileViewPart, NetworkPartIdsComeFromTheProfileViewPartsOnly) {
  const OxDbObjectId pipeId = addPipe({0, 0, 0}, {10, 0, 0});
  const OxDbObjectId structureId = addStructure({25, 0, 100}, 0.0, 100, 98);
  const OxDbObjectId pipePart = addPartFor(pipeId);
  const OxDbObjectId structurePart = addPartFor(structureId);
  std::vector<OxDbObjectId> ids{OxDbObjectId::kNull};
  // The plain pipe is no profile-view part and adds nothing. The return value matches the three
  // ids handed in and not the two that were added.
  EXPECT_EQ(PnDbGraphProfileNetworkPart::getNetworkPartIds({structurePart, pipeId, pipePart}, ids), 3);
  // Results are appended in input order behind what the list already holds, so a caller who wants
  // a fresh list has to clear it first.
  EXPECT_EQ(ids, (std::vector<OxDbObjectId>{OxDbObjectId::kNull, structureId, pipeId}));
  // The list still holds three ids here, so the return value is not its length.
  EXPECT_EQ(PnDbGraphProfileNetworkPart::getNetworkPartIds({}, ids), 0);
}

// A separate fixture because these pipes need a cross-section definition; the test adds the
// alignment and the part itself.
class ProfileViewPipeSections : public pntest::PipeBodiesDrawing {};

// The offset is taken at the exaggeration of the view's style, as the parts draw; the
// view's graph here says 5 whatever the style says.
TEST_F(ProfileViewPipeSections, ASectionAnchorIsRaisedByItsOffsetAtTheViewStylesExaggeration) {
  const OxDbObjectId alignmentId = addStraightAlignment(db);
  // Half of 0.5 plus the 0.05 gives 0.3, the raise at an exaggeration of 1; a style of 3 makes it
  // 0.9.
  const OxDbObjectId pipeId = addPipe({40, 0, 101}, {10, 0, 98.6}, circularPipeDefinition(0.5, 0.05));
  const OxDbObjectId partId = addProfilePart(db, pipeId);
  PnOpenedObject<PnDbGraphProfileNetworkPart> part(partId, OxDb::kForRead);
  const struct {
    const char* name;
    bool styled;
    double styleExaggeration;
    double raised;
  } cases[] = {{"style of 3", true, 3.0, 0.9},
               {"style of 0 counts as 1", true, 0.0, 0.3},
               {"style of -2 counts as 1", true, -2.0, 0.3},
               {"no style counts as 1", false, 0.0, 0.3}};
  for (const auto& c : cases) {
    // Each case gets a view of its own, so the last one really has no style and does not inherit
    // one set in an earlier round.
    const OxDbObjectId viewId = addProfileView(db, alignmentId, standardGraph(), 100.0, 0.0);
    if (c.styled) {
      PnOpenedObject<PnDbProfileView> view(viewId, OxDb::kForWrite);
      ASSERT_EQ(view->setStyleId(PnDbProfileViewStyle::obtain(&db, c.styleExaggeration, false)), Oxad::eOk);
    }
    SCOPED_TRACE(c.name);
    OxGePoint3d centre, top;
    OxGeVector3d direction, offset;
    ASSERT_EQ(part->getPointOnPipeInView(viewId, 0.5, 0x0800B174, centre, direction, offset), Oxad::eOk);
    // Both points are taken at parameter 0.5, so the difference in y is the anchor's raise alone
    // and none of it comes from the pipe's slope.
    ASSERT_EQ(part->getPointOnPipeInView(viewId, 0.5, 0x0800B175, top, direction, offset), Oxad::eOk);
    EXPECT_NEAR(top.y - centre.y, c.raised, 1e-9);
    EXPECT_NEAR(offset.y, c.raised, 1e-9);
    // Exactly 0 although the pipe slopes: the offset goes straight up in the view and not at right
    // angles to the drawn line.
    EXPECT_EQ(offset.x, 0.0);
  }
}

TEST(PipeAnchorCodes, CodesMapToLocationKindsAndEndParameters) {
  const struct {
    std::uint32_t code;
    int kind;  // 0: not a pipe anchor code
  } cases[] = {{0x0800B174, 1}, {0x0800B175, 2}, {0x0800B178, 5}, {0x0800B179, 0}, {0x0800B630, 1},
               {0x0800B634, 5}, {0x0800B635, 1}, {0x0800B639, 5}, {0x0800B63A, 0}, {0x0800B173, 0}};
  for (const auto& c : cases) {
    // A value no kind uses, so a refused code can be seen to leave the result untouched.
    int kind = -7;
    EXPECT_EQ(PnDbPipe::getAnchorKind(c.code, kind), c.kind != 0) << std::hex << c.code;
    EXPECT_EQ(kind, c.kind != 0 ? c.kind : -7) << std::hex << c.code;
  }
  double parameter = -1;
  // A code from the run at 0x0800B630 stands for parameter 0, the pipe's start, and one from the
  // run at 0x0800B635 for parameter 1, its end. The code 0x0800B174 fixes no end and leaves the
  // parameter as it was.
  EXPECT_TRUE(PnDbPipe::getAnchorParameter(0x0800B632, parameter));
  EXPECT_EQ(parameter, 0.0);
  EXPECT_TRUE(PnDbPipe::getAnchorParameter(0x0800B639, parameter));
  EXPECT_EQ(parameter, 1.0);
  parameter = -1;
  EXPECT_FALSE(PnDbPipe::getAnchorParameter(0x0800B174, parameter));
  EXPECT_EQ(parameter, -1);
}

// --- Filing ------------------------------------------------------------------------------

class ProfileViewPartFiling : public ProfileViewPart {
protected:
  // Writes the item through its own dwgOutFields, so the hand-built records below carry items in
  // the form the loader expects for that version.
  static void writeLegacyItem(OxDbMemoryFiler& filer, std::int16_t version) {
    PnLandLegacyItem item;
    PnAttribute flag(0x0300B213);
    flag.setBoolValue(true);
    item.setAttribute(flag, nullptr);
    ASSERT_EQ(item.dwgOutFields(&filer, version), Oxad::eOk);
  }
};

TEST_F(ProfileViewPartFiling, ReopeningKeepsThePartIdAndACopyAlsoThePlacements) {
  const OxDbObjectId viewId = addView(standardGraph());
  const OxDbObjectId structureId = addStructure({25, 0, 100}, 0.0, 100, 98);
  const OxDbObjectId partId = addPartFor(structureId);
  PnOpenedObject<PnDbGraphProfileNetworkPart> part(partId, OxDb::kForWrite);
  ASSERT_EQ(part->setPlacement(viewId, {1, 2, 3}, std::make_unique<EvPlanOutline>(std::vector<EvPlanRing>{
                                                      EvPlanRing::rectangle({0, 0}, {2, 2})})),
            Oxad::eOk);
  const std::int16_t version = imp(*part).objectVersion();
  // The same fields go through both kinds of filer: the network part's id survives either way,
  // while placements travel with a copy but are left out of a file.
  for (const OxDb::FilerType type : {OxDb::kFileFiler, OxDb::kCopyFiler}) {
    OxDbMemoryFiler filer(type);
    filer.setObjectVersion(version);
    ASSERT_EQ(imp(*part).vexOutFields(&filer, version), Oxad::eOk);
    filer.reset();
    Imp copy;
    ASSERT_EQ(copy.vexInFields(&filer, version), Oxad::eOk);
    // Reading has to use up exactly what was written; a field added on one side alone would show
    // here.
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(copy.getNetworkPartId(), structureId);
    if (type == OxDb::kFileFiler) {
      EXPECT_TRUE(copy.placements().empty());
    } else {
      ASSERT_EQ(copy.placements().size(), 1u);
      const Imp::Placement& placement = copy.placements().begin()->second;
      EXPECT_EQ(copy.placements().begin()->first, viewId);
      EXPECT_EQ(placement.point, OxGePoint3d(1, 2, 3));
      ASSERT_NE(placement.outline, nullptr);
      // Compares the outlines by content, since the copy's outline is reached through a pointer of
      // its own.
      EXPECT_EQ(*placement.outline, *imp(*part).placements().begin()->second.outline);
    }
    EXPECT_TRUE(copy.legacyPipeLabels().empty());
  }
  // The exchange form is refused for drawing files both ways.
  OxDbDxfTextFiler onDisk;
  // The default text filer counts as a drawing file here, and writing and reading refuse it with
  // different status codes.
  EXPECT_EQ(imp(*part).zexOutFields(&onDisk, version), Oxad::eNotImplemented);
  EXPECT_EQ(imp(*part).zexInFields(&onDisk, version), Oxad::eBadDxfSequence);
}

TEST_F(ProfileViewPartFiling, AnOldRecordLoadsItsLabelTablesAndJoinsTheMigrationList) {
  const OxDbObjectId structureView = addView(standardGraph());
  const OxDbObjectId emptyView = addView(standardGraph());
  const OxDbObjectId pipeView = addView(standardGraph());
  const OxDbObjectId partId = addPartFor(addPipe({0, 0, 0}, {10, 0, 0}));
  PnOpenedObject<PnDbGraphProfileNetworkPart> part(partId, OxDb::kForWrite);
  Imp& target = imp(*part);
  // Builds a record field by field in the order the loader reads it: base fields, the network
  // part's id, then the structure labels and the pipe labels. Inserting or moving a write would
  // put all later reads out of step.
  const auto writeRecord = [&](OxDbMemoryFiler& filer, std::int16_t version, bool legacy) {
    filer.setObjectVersion(version);
    // The qualified call writes the base class's fields alone, so the part's own fields can be
    // laid out by hand after them.
    ASSERT_EQ(target.PnImpGraphProfileNetworkPartBase::vexOutFields(&filer, version), Oxad::eOk);
    filer.writeHardPointerId(OxDbHardPointerId(part->getNetworkPartId()));
    if (!legacy) return;
    filer.writeUInt32(2);  // structure views: two entries, then a repeat of the view
    filer.writeSoftPointerId(OxDbSoftPointerId(structureView));
    filer.writeUInt32(2);
    for (double parameter : {0.25, 0.75}) {
      filer.writeVector3d({0, 1, 0});
      filer.writeDouble(parameter);
      writeLegacyItem(filer, version);
    }
    // The repeated view's entry has to be read although it is dropped, or the pipe block behind it
    // would be read from the wrong place.
    filer.writeSoftPointerId(OxDbSoftPointerId(structureView));
    filer.writeUInt32(1);
    filer.writeVector3d({1, 0, 0});
    filer.writeDouble(0.5);
    writeLegacyItem(filer, version);
    filer.writeUInt32(2);  // pipe views: one without entries, one of a NaN position
    filer.writeSoftPointerId(OxDbSoftPointerId(emptyView));
    filer.writeUInt32(0);
    filer.writeSoftPointerId(OxDbSoftPointerId(pipeView));
    filer.writeUInt32(1);
    // Old files mark a label without a position so; the drawing-file filer writes it only
    // through the form for deliberate non-finite numbers.
    filer.writeAnyDouble(std::numeric_limits<double>::quiet_NaN());
    writeLegacyItem(filer, version);
  };
  EvDrawingRecord* record = getNetworkServices()->getDrawingRecord(&db);
  ASSERT_NE(record, nullptr);
  // The list belongs to the drawing and not to this test, so it is emptied before loading to make
  // the counts below mean this one record.
  record->clear();
  {
    OxDbMemoryFiler filer(OxDb::kFileFiler);
    writeRecord(filer, 514, true);
    filer.reset();
    ASSERT_EQ(target.vexInFields(&filer, 514), Oxad::eOk);
    EXPECT_TRUE(filer.atEnd());
  }
  ASSERT_EQ(target.legacyStructureLabels().size(), 1u);
  const auto& structures = target.legacyStructureLabels().at(structureView);
  ASSERT_EQ(structures.size(), 2u);  // the first sequence of the repeated view
  EXPECT_EQ(structures[1].parameter, 0.75);
  ASSERT_NE(structures[1].record, nullptr);
  // Two pipe views were written, but the one without entries leaves nothing in the table.
  ASSERT_EQ(target.legacyPipeLabels().size(), 1u);
  ASSERT_EQ(target.legacyPipeLabels().at(pipeView).size(), 1u);
  // The NaN written for the position comes back as 0.5, so later code gets a usable number.
  EXPECT_EQ(target.legacyPipeLabels().at(pipeView)[0].position, 0.5);
  ASSERT_EQ(record->entries().size(), 1u);
  // The record was loaded into the part that lives in db, so the entry can name its id, along with
  // the version it was read at.
  EXPECT_EQ(record->entries()[0].id, partId);
  EXPECT_EQ(record->entries()[0].version, 514);

  // From 516 on there is no block, and nothing joins the list.
  record->clear();
  {
    OxDbMemoryFiler filer(OxDb::kFileFiler);
    // Written without the label blocks; reaching the end exactly shows that the loader does not
    // look for them at this version.
    writeRecord(filer, 516, false);
    filer.reset();
    ASSERT_EQ(target.vexInFields(&filer, 516), Oxad::eOk);
    EXPECT_TRUE(filer.atEnd());
  }
  EXPECT_TRUE(record->entries().empty());
}

// The damaged count is the last thing in the record, so each entry it promises would have to be
// read from beyond the end.
TEST_F(ProfileViewPartFiling, ADamagedLabelBlockStopsAtItsCountsWithoutReadingPastTheRecord) {
  const OxDbObjectId partId = addPartFor(addPipe({0, 0, 0}, {10, 0, 0}));
  PnOpenedObject<PnDbGraphProfileNetworkPart> part(partId, OxDb::kForWrite);
  Imp& target = imp(*part);
  // One count is the largest the field can hold and the other is merely far more than the record
  // has, so the check cannot rest on spotting an extreme value.
  for (const std::uint32_t badCount : {0xFFFFFFFFu, 1000000u}) {
    OxDbMemoryFiler filer(OxDb::kFileFiler);
    filer.setObjectVersion(514);
    ASSERT_EQ(target.PnImpGraphProfileNetworkPartBase::vexOutFields(&filer, 514), Oxad::eOk);
    filer.writeHardPointerId(OxDbHardPointerId(part->getNetworkPartId()));
    filer.writeUInt32(badCount);
    filer.reset();
    // The record is damaged: the filer's error, nothing made for the count.
    EXPECT_EQ(target.vexInFields(&filer, 514), Oxad::eFilerError) << badCount;
    EXPECT_TRUE(target.legacyStructureLabels().empty());
    // The id stands ahead of the label block, so it is still read and kept although the load as a
    // whole reports an error.
    EXPECT_EQ(target.getNetworkPartId(), part->getNetworkPartId());
  }
}

}  // namespace
