// A pipe against things outside it: compass words, stations and offsets along alignments, crossings with them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "land/PnDbAlignment.h"
#include "land/PnDbBaseline.h"
#include "network/PnNetworkTestSupport.h"
#include "parts/PnNetworkPartAttributeIds.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnCompassDirection.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnPipeBaseHelper.h"
#include "pnv/PnAttribute.h"

namespace {

// Pins down where a pipe lies relative to things outside it: the compass word for a direction, its
// station and offset on an alignment or baseline, and the points where these cross it. The fixture
// PipeStations builds alignments and pipes in one drawing, and place() sends a single point
// through the pipe's query and gathers all the outputs. Offsets are measured in plan, negative to
// the left of the direction of travel. An alignment has a limited range that the pipe has to work
// around, while a baseline's last leg runs on past its end, so the two give different answers for
// a point beyond the end.
constexpr double kPi = std::numbers::pi;
constexpr double kDegree = kPi / 180.0;

// Angles run counterclockwise from east, and each word owns a sector 45 degrees wide centred on
// its direction, so the borders lie at 22.5, 67.5 and so on. The cases just beside a border prove
// it: 67.4 is still northeast, 67.6 is north. Angles need not be normalised: 5/4 pi lies above a
// half turn, and -157.6 is the same as 202.4, just short of the border at 202.5, hence west.
TEST(PipeCompass, EachAngleGetsTheWordOfItsSector) {
  namespace R = PnCompassResource;
  const struct {
    double angle;
    int word;
  } cases[] = {
      {0, R::kEast},           {kPi / 4, R::kNorthEast},   {kPi / 2, R::kNorth},      {3 * kPi / 4, R::kNorthWest},
      {kPi, R::kWest},         {-kPi / 2, R::kSouth},      {5 * kPi / 4, R::kSouthWest}, {-kPi / 4, R::kSouthEast},
      {67.6 * kDegree, R::kNorth}, {67.4 * kDegree, R::kNorthEast}, {22.6 * kDegree, R::kNorthEast},
      {22.4 * kDegree, R::kEast},  {-157.6 * kDegree, R::kWest},   {-112.6 * kDegree, R::kSouthWest},
  };
  for (const auto& c : cases) EXPECT_EQ(compassDirectionResource(c.angle), c.word) << c.angle / kDegree;
  EvRmCString text;
  // The text comes back both as the return value and in the argument, so both are compared.
  EXPECT_EQ(std::wstring(getCompassDirectionText(text, 5 * kPi / 4)), L"Southwest");
  EXPECT_EQ(std::wstring(text), L"Southwest");
}

class PipeStations : public pntest::NetworkDrawing {
protected:
  // The vertices are plan points and startStation is the station of the first one, so a point's
  // station is startStation plus the length travelled along the legs. EXPECT is used because an
  // ASSERT can't stand in a function that returns a value.
  OxDbObjectId addAlignmentAlong(const std::vector<OxGePoint2d>& vertices, double startStation) {
    const OxDbObjectId id = addAlignment(L"Centre");
    PnOpenedObject<PnDbAlignment> alignment(id, OxDb::kForWrite);
    EXPECT_EQ(alignment->setGeometry(vertices, startStation), Oxad::eOk);
    return id;
  }
  // Station and offset start at -1 rather than 0, as 0 is a genuine answer in the tests below.
  struct Placed {
    Oxad::ErrorStatus status = Oxad::eOk;
    OxGePoint3d point;
    double station = -1;
    double offset = -1;
    bool outside = false;
  };
  // The point goes in and may come out changed: the query moves it along the pipe when it lies
  // beyond the alignment. The caller's own point stays as it was, because the query works on the
  // copy in the result.
  static Placed place(const OxDbObjectId& pipeId, const OxDbObjectId& alignmentId, const OxGePoint3d& point) {
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
    Placed placed;
    placed.point = point;
    placed.status = pipe->getStationOffsetOnAlignment(alignmentId, placed.point, placed.station, placed.offset,
                                                      &placed.outside);
    return placed;
  }
};

// The legs are 30 and 40 long, so with a start station of 100 the range is 100 to 170. The point
// (10, 2) is 10 along the first leg, giving 110. The point (31, 20) is 30 + 20 along, giving 150,
// and lies 1 to the right of the leg that runs north, hence the positive offset.
TEST_F(PipeStations, TheAlignmentAnswersStationsOnlyWithinItsRange) {
  const OxDbObjectId id = addAlignmentAlong({{0, 0}, {30, 0}, {30, 40}}, 100);
  PnOpenedObject<PnDbAlignment> alignment(id, OxDb::kForRead);
  double station = -1, offset = 0;
  ASSERT_EQ(alignment->getStationOffset(10, 2, station, offset, 1e-6), Oxad::eOk);
  EXPECT_NEAR(station, 110, 1e-9);
  EXPECT_NEAR(offset, -2, 1e-9);  // left of the direction of travel
  ASSERT_EQ(alignment->getStationOffset(31, 20, station, offset, 1e-6), Oxad::eOk);
  EXPECT_NEAR(station, 150, 1e-9);
  EXPECT_NEAR(offset, 1, 1e-9);
  // Before the start and past the end: refused, the outputs untouched.
  EXPECT_EQ(alignment->getStationOffset(-1, 1, station, offset, 1e-6), Oxad::eInvalidInput);
  EXPECT_EQ(alignment->getStationOffset(30, 41, station, offset, 1e-6), Oxad::eInvalidInput);
  // Still the 150 of the last successful call, as neither refusal wrote to it.
  EXPECT_NEAR(station, 150, 1e-9);
  double end = 0;
  ASSERT_EQ(alignment->getEndStation(end), Oxad::eOk);
  EXPECT_NEAR(end, 170, 1e-9);
  OxGePoint3d point;
  OxGeVector3d direction;
  // Station 160 is 60 along: the whole first leg of 30 and 30 of the second. The direction is the
  // unit vector of that leg.
  ASSERT_EQ(alignment->getPointAtStation(160, point, direction), Oxad::eOk);
  EXPECT_NEAR(point.distanceTo({30, 30, 0}), 0, 1e-9);
  EXPECT_NEAR((direction - OxGeVector3d(0, 1, 0)).length(), 0, 1e-12);
  EXPECT_EQ(alignment->getPointAtStation(170.5, point, direction), Oxad::eInvalidInput);
}

// The pipe starts 10 before the alignment does. A point outside the range gets the station of the
// nearer end, and is moved to where the perpendicular to the alignment at that end meets the pipe.
// Here that is x = 0, which is 10 of the pipe's 30 in plan, so a third of its fall of 1 is taken
// off the elevation 3.
TEST_F(PipeStations, AnEndBeyondTheAlignmentTakesTheNearerEndAndMovesOntoThePipe) {
  const OxDbObjectId alignment = addAlignmentAlong({{0, 0}, {50, 0}}, 100);
  const OxDbObjectId pipe = addPipe({-10, 5, 3}, {20, 5, 2});
  const Placed start = place(pipe, alignment, {-10, 5, 3});
  ASSERT_EQ(start.status, Oxad::eOk);
  EXPECT_NEAR(start.station, 100, 1e-9);
  // Unsigned for a point outside the range: the pipe lies left of the alignment, where a point
  // within the range gets -5, as the other end shows.
  EXPECT_NEAR(start.offset, 5, 1e-9);
  EXPECT_TRUE(start.outside);
  EXPECT_NEAR(start.point.distanceTo({0, 5, 3 - 1.0 / 3}), 0, 1e-6);
  // Within the range: the alignment's own answer, the point kept.
  const Placed end = place(pipe, alignment, {20, 5, 2});
  ASSERT_EQ(end.status, Oxad::eOk);
  EXPECT_NEAR(end.station, 120, 1e-9);
  EXPECT_NEAR(end.offset, -5, 1e-9);
  EXPECT_FALSE(end.outside);
  // Compared exactly, without a tolerance, since a point within the range must not be recomputed.
  EXPECT_EQ(end.point, OxGePoint3d(20, 5, 2));
  // Beyond both ends of a V and equally far from them: the start's station.
  const OxDbObjectId across = addPipe({5, 20, 3}, {5, 0, 2});
  const OxDbObjectId vee = addAlignmentAlong({{0, 10}, {5, 0}, {10, 10}}, 0);
  // The point (5, 20) is equally far from (0, 10) and (10, 10), and the tie goes to the start. The
  // first leg runs in direction (1, -2), so its perpendicular through (0, 10) runs in direction
  // (2, 1) and meets the pipe's x = 5 at y = 12.5. That is 7.5 of 20 along the pipe, so the
  // elevation is 3 - 0.375 = 2.625.
  const Placed middle = place(across, vee, {5, 20, 3});
  ASSERT_EQ(middle.status, Oxad::eOk);
  EXPECT_TRUE(middle.outside);
  EXPECT_NEAR(middle.station, 0, 1e-9);
  EXPECT_NEAR(middle.point.distanceTo({5, 12.5, 2.625}), 0, 1e-9);

  // Both ends at once, and the ends' own questions, which need the range.
  PnOpenedObject<PnDbPipe> opened(pipe, OxDb::kForRead);
  OxGePoint3d a, b;
  double stations[2], offsets[2];
  // Each flag starts as the opposite of its expected value, so a flag the call leaves alone fails
  // the test.
  bool flags[2] = {false, true};
  ASSERT_EQ(opened->getStationOffsets(alignment, a, b, stations[0], stations[1], offsets[0], offsets[1], &flags[0],
                                      &flags[1]),
            Oxad::eOk);
  EXPECT_TRUE(flags[0]);
  EXPECT_FALSE(flags[1]);
  EXPECT_NEAR(a.x, 0, 1e-9);
  double station = 0, offset = 0;
  // These two have no flag to report an end outside the range, so they answer false for it instead
  // of giving the nearer end's station.
  EXPECT_FALSE(opened->getStartStationOffset(station, offset, alignment));
  EXPECT_TRUE(opened->getEndStationOffset(station, offset, alignment));
  EXPECT_NEAR(station, 120, 1e-9);
}

TEST_F(PipeStations, ANullIdTheReferenceAlignmentOrAnotherObjectAnswerAsTheyMust) {
  const OxDbObjectId alignment = addAlignmentAlong({{0, 0}, {50, 0}}, 100);
  const OxDbObjectId pipe = addPipe({10, 5, 3}, {20, 5, 2});
  // A null id stands for the pipe's own reference alignment, and this pipe has none yet, so there
  // is nothing to measure against.
  EXPECT_EQ(place(pipe, OxDbObjectId::kNull, {10, 5, 3}).status, Oxad::eInvalidInput);
  EXPECT_EQ(place(pipe, addNetwork(L"Storm"), {10, 5, 3}).status, Oxad::eWrongObjectType);
  double station = 0, offset = 0;
  {
    // This read opening is kept to its own block so that it is over before the attribute is
    // written below.
    PnOpenedObject<PnDbPipe> opened(pipe, OxDb::kForRead);
    EXPECT_FALSE(opened->getStartStationOffset(station, offset, OxDbObjectId::kNull));
  }
  PnAttribute reference(PnNetworkPartAttribute::kReferenceAlignment);
  reference.setObjectIdValue(alignment);
  ASSERT_EQ(writeAttribute(pipe, reference), 1);
  PnOpenedObject<PnDbPipe> opened(pipe, OxDb::kForRead);
  // The same call with a null id now succeeds, because the reference alignment written above takes
  // its place: 10 along from station 100, 5 to the left.
  EXPECT_TRUE(opened->getStartStationOffset(station, offset, OxDbObjectId::kNull));
  EXPECT_NEAR(station, 110, 1e-9);
  EXPECT_NEAR(offset, -5, 1e-9);
}

TEST_F(PipeStations, ACurvedPipeCrossesAnAlignmentTwiceAtItsOwnElevations) {
  // Half a circle of radius 10 about the origin from (10,0) to (-10,0), falling from 10 to 6.
  auto* curved = new PnDbPipe;
  curved->setEntityType(PnPipeBaseHelper::kCurvedPipe);
  // A bulge is the tangent of a quarter of the arc's angle, so 1.0 is a half turn. Being positive
  // it runs counterclockwise, through (0, 10), and the alignment at y = 5 therefore cuts it twice.
  ASSERT_EQ(curved->setCurvePt1Pt2Bulge({10, 0, 10}, {-10, 0, 6}, 1.0), Oxad::eOk);
  OxDbObjectId pipe;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, curved, pipe), Oxad::eOk);
  const OxDbObjectId alignment = addAlignmentAlong({{-20, 5}, {20, 5}}, 0);
  PnOpenedObject<PnDbPipe> opened(pipe, OxDb::kForRead);
  std::vector<OxGePoint3d> points;
  ASSERT_EQ(opened->getAlignmentCrossings(alignment, 0, points), Oxad::eOk);
  ASSERT_EQ(points.size(), 2u);
  const double x = std::sqrt(75.0);
  // At 30 and 150 degrees of the half turn: a sixth and five sixths of the fall.
  std::sort(points.begin(), points.end(), [](const OxGePoint3d& p, const OxGePoint3d& q) { return p.x > q.x; });
  EXPECT_NEAR(points[0].distanceTo({x, 5, 10 - 4.0 / 6}), 0, 1e-9);
  EXPECT_NEAR(points[1].distanceTo({-x, 5, 10 - 20.0 / 6}), 0, 1e-9);
  // A miss adds nothing; an id that is no alignment is refused.
  points.clear();
  EXPECT_EQ(opened->getAlignmentCrossings(addAlignmentAlong({{-20, 30}, {20, 30}}, 0), 0, points), Oxad::eOk);
  EXPECT_TRUE(points.empty());
  EXPECT_EQ(opened->getAlignmentCrossings(OxDbObjectId::kNull, 0, points), Oxad::eInvalidInput);
}

TEST_F(PipeStations, BaselinesGiveStationsByTheirProjectionsAndCrossingsComeFromTheirPath) {
  // Makes a baseline along the vertices whose stations begin at 0, adds it to the model space and
  // returns its id.
  const auto baselineOf = [&](std::vector<OxGePoint2d> vertices) {
    auto* baseline = new PnDbBaseline;
    baseline->setPath(std::move(vertices), 0.0);
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, baseline, id), Oxad::eOk);
    return id;
  };
  const OxDbObjectId straightLine = baselineOf({{0, 0}, {20, 0}});
  const OxDbObjectId pipe = addPipe({0, -5, 4}, {20, 5, 2});
  PnOpenedObject<PnDbPipe> opened(pipe, OxDb::kForRead);
  const struct {
    OxDbObjectId baseline;
    OxGePoint3d point;
    double station;
    double offset;
  } cases[] = {
      {straightLine, {5, 3, 50}, 5, -3},    // left of the baseline: negative, plan distances
      {straightLine, {5, -3, 50}, 5, 3},
      {straightLine, {20, 3, 50}, 20, 3},   // the foot at an end: unsigned
      {straightLine, {24, 1, 50}, 24, 1},   // beyond the end: on the line run on, unsigned
      // The last leg run on passes nearer than any leg: its station, unsigned.
      {baselineOf({{0, 0}, {10, 0}, {10, 20}, {0, 20}, {0, 10}}), {0.5, 4, 0}, 56, 0.5},
  };
  for (const auto& c : cases) {
    OxGePoint3d point = c.point;
    double station = -1, offset = -1;
    // Starts true to prove that the call clears it. It is cleared even for the point at 24, beyond
    // the baseline's length of 20, since a baseline has no outside.
    bool outside = true;
    ASSERT_EQ(opened->getStationOffsetToBaseline(c.baseline, point, station, offset, &outside), Oxad::eOk);
    EXPECT_NEAR(station, c.station, 1e-9) << c.point.x << ", " << c.point.y;
    EXPECT_NEAR(offset, c.offset, 1e-9) << c.point.x << ", " << c.point.y;
    EXPECT_FALSE(outside);
  }
  OxGePoint3d point;
  double station = 0, offset = 0;
  EXPECT_EQ(opened->getStationOffsetToBaseline(OxDbObjectId::kNull, point, station, offset), Oxad::eInvalidInput);
  EXPECT_EQ(opened->getStationOffsetToBaseline(addNetwork(L"Storm"), point, station, offset), Oxad::eWrongObjectType);
  OxGePoint3d a, b;
  double stations[2], offsets[2];
  ASSERT_EQ(opened->getEndStationOffsetsToBaseline(straightLine, a, b, stations[0], stations[1], offsets[0], offsets[1]),
            Oxad::eOk);
  EXPECT_NEAR(offsets[0], 5, 1e-9);
  EXPECT_NEAR(offsets[1], 5, 1e-9);  // both feet at the ends: unsigned

  // The baseline's path crosses the pipe once, at its middle.
  PnOpenedObject<PnDbBaseline> path(straightLine, OxDb::kForRead);
  std::vector<OxGePoint3d> crossings;
  int kind = 0;
  // The pipe runs from (0, -5, 4) to (20, 5, 2), so it meets y = 0 halfway, at x = 10, and takes
  // the mean of its end elevations, 3. The elevation comes from the pipe and not from the path.
  ASSERT_EQ(opened->getCrossingPointsOfPath(path.get(), crossings, kind), Oxad::eOk);
  ASSERT_EQ(crossings.size(), 1u);
  EXPECT_NEAR(crossings[0].distanceTo({10, 0, 3}), 0, 1e-9);
  EXPECT_EQ(opened->getCrossingPointsOfPath(nullptr, crossings, kind), Oxad::eInvalidInput);
}

}  // namespace
