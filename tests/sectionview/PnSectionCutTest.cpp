// Section cuts: which segment a part's box meets and where across the section, the records a recompute makes, point access.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "sectionview/PnSectionCutTestSupport.h"

namespace {

// Checks how parts are found to cross a sample line and what the section keeps of it. Tests lay
// out a line, place pipes or structure boxes, and look at the result through a direct computation
// for one part, through the records a recompute makes, and through the cut point calls, which read
// a record if there is one and compute otherwise. Parts have to be added to the network before
// recompute() for records of them to appear.
constexpr double kTol = 1e-9;

class SectionCut : public pntest::SectionCutDrawing {
protected:
  // Left vertex (-8, 0), right (12, 0), the centre added: widths 8 and 12.
  void straightLine() { setLine({{-8, 0, 0}}, {{12, 0, 0}}); }
  // A V: left up to (-5, 10), right up to (5, 10), the centre at the origin.
  void bentLine() { setLine({{-5, 10, 0}}, {{5, 10, 0}}); }

  std::vector<OxDbObjectId> cutIds() const { return imp()->cutIds(); }
  // Points at the map's own record, so it holds only until that record is replaced or removed.
  // Null means the part has none.
  const PnSectionPartCut* record(const OxDbObjectId& id) const {
    const auto found = imp()->partCuts().find(id);
    return found == imp()->partCuts().end() ? nullptr : found->second.get();
  }
};

// The diagonal seen from above decides. For x 4 to 6 and y -1 to 1 it crosses the line at x 5, on
// the right side that starts at the centre, so the offset is 5. For x -3 to -1 it crosses at -2;
// offsets left of the centre are negative.
TEST_F(SectionCut, AStructureBoxMeetsTheFirstSegmentItsDiagonalCrosses) {
  straightLine();
  struct Case {
    const char* name;
    double x0, y0, dx, dy;
    bool hit;
    OxGePoint3d segmentStart;
    std::uint32_t right;
    double offset;
  };
  const std::vector<Case> cases = {
      {"right of the centre", 4, -1, 2, 2, true, {0, 0, 0}, 1, 5},
      {"left of the centre", -3, -1, 2, 2, true, {-8, 0, 0}, 0, -2},
      {"beside the line", 4, 3, 2, 1, false, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The box is the body about the location (0, 0, 10).
    const OxDbObjectId id = boxAt({0, 0, 10}, c.x0, c.y0, c.dx, c.dy);
    PnSectionSampleLineHit hit;
    {
      PnOpenedObject<PnDbSampleLine> line(lineId, OxDb::kForRead);
      PnOpenedObject<PnDbStructure> structure(id, OxDb::kForRead);
      EXPECT_EQ(PnDbSectionPipeNetwork::intersectStructureWithSampleLine(*line, *structure, hit), c.hit);
      std::unique_ptr<PnSectionPartCut> cut;
      ASSERT_EQ(imp()->computePartCut(line.get(), id, cut, -1), Oxad::eOk);
      // A miss is no error: the status is eOk and the record is null.
      EXPECT_EQ(cut != nullptr, c.hit);
    }
    PnOpenedObject<PnDbSectionPipeNetwork> section(sectionId, OxDb::kForRead);
    OxGePoint3d position;
    OxGeExtents3d extents;
    EXPECT_EQ(section->getPartSectionPosition(id, position, extents), c.hit);
    if (!c.hit) continue;
    EXPECT_TRUE(hit.segmentStart.isEqualTo(c.segmentStart));
    EXPECT_EQ(hit.rightSide, c.right);
    EXPECT_NEAR(position.x, c.offset, kTol);
    // The plane stands over the segment.
    EXPECT_NEAR(std::fabs(hit.plane.normal().y), 1.0, kTol);
  }
}

TEST_F(SectionCut, AHitOnAnInnerLegOfASideLiesAtItsOffset) {
  // Right side (5, 0) then (12, 0): a box at x 2..4 meets the first right leg.
  setLine({{-8, 0, 0}}, {{5, 0, 0}, {12, 0, 0}});
  const OxDbObjectId id = boxAt({0, 0, 10}, 2, -1, 2, 2);
  PnOpenedObject<PnDbSectionPipeNetwork> section(sectionId, OxDb::kForRead);
  OxGePoint3d position;
  OxGeExtents3d extents;
  ASSERT_TRUE(section->getPartSectionPosition(id, position, extents));
  // The box's diagonal crosses at x 3, counted from the centre along the first right leg. The y of
  // this position is an elevation, not a plan coordinate.
  EXPECT_NEAR(position.x, 3.0, kTol);
  EXPECT_NEAR(position.y, 10.0 - 2.5, kTol);  // the middle of the box's diagonal
}

// The pipe meets the V's legs at x -2.5 and 2.5, where y is 5. Its z is 9 at the centre and falls
// by 0.1 per unit of x, so the points lie at 9.25 and 8.75. The part that misses leaves neither an
// id nor a record.
TEST_F(SectionCut, RecomputeRecordsPipesAndStructuresInNetworkOrder) {
  bentLine();
  // Crosses both legs of the V, falling from z 10 to 8 along x.
  const OxDbObjectId twice = sizedPipe({-10, 5, 10}, {10, 5, 8});
  const OxDbObjectId missed = sizedPipe({-10, 20, 10}, {10, 20, 8});
  const OxDbObjectId manhole = boxAt({2.5, 5, 12}, -1, -1, 2, 2);
  addToNetwork(twice, true);
  addToNetwork(missed, true);
  addToNetwork(manhole, false);
  addToNetwork(twice, true);  // listed again: its first record stays
  recompute();

  EXPECT_EQ(cutIds(), (std::vector<OxDbObjectId>{twice, manhole}));
  const PnSectionPartCut* pipe = record(twice);
  ASSERT_NE(pipe, nullptr);
  EXPECT_EQ(pipe->partKind, PnSectionPartCut::kPipe);
  ASSERT_EQ(pipe->cutPoints.size(), 2u);
  EXPECT_NEAR(pipe->lowElevation, 8.75, 1e-6);
  EXPECT_NEAR(pipe->highElevation, 9.25, 1e-6);
  // A set leaves the order of the two points open, and rounding to 1e-6 lets the doubles be
  // compared for equality.
  std::set<double> stations;
  for (const auto& point : pipe->cutPoints) {
    EXPECT_EQ(point->crossingKind, PnSectionCutPoint::kCrossesCentreline);
    stations.insert(std::round(point->station * 1e6) / 1e6);
  }
  // Stations are measured along the legs, not along x: the crossing is halfway up a leg, about
  // 5.59 from the centre, negative on the left.
  const double half = std::hypot(2.5, 5.0);
  EXPECT_EQ(stations, (std::set<double>{-std::round(half * 1e6) / 1e6, std::round(half * 1e6) / 1e6}));

  const PnSectionPartCut* structure = record(manhole);
  ASSERT_NE(structure, nullptr);
  EXPECT_EQ(structure->partKind, PnSectionPartCut::kStructure);
  EXPECT_DOUBLE_EQ(structure->lowElevation, 7.0);  // the sump
  EXPECT_DOUBLE_EQ(structure->highElevation, 12.0);  // the rim
  ASSERT_EQ(structure->cutPoints.size(), 1u);
  // The recorded point is the structure's own location at rim level, not a point on its box.
  EXPECT_TRUE(structure->cutPoints[0]->position.isEqualTo({2.5, 5, 12}));
  EXPECT_EQ(structure->cutPoints[0]->crossingKind, PnSectionCutPoint::kNone);
  EXPECT_EQ(record(missed), nullptr);
}

// The pipe lies over the centre, where the line's two sides meet, yet it gives one point and not
// one per side. Low and high elevation agree although the pipe falls from 10 to 9.
TEST_F(SectionCut, APipeAlongTheLineHasOnePointAtItsMiddle) {
  straightLine();
  const OxDbObjectId along = sizedPipe({-3, 0, 10}, {3, 0, 9});
  addToNetwork(along, true);
  recompute();
  const PnSectionPartCut* pipe = record(along);
  ASSERT_NE(pipe, nullptr);
  ASSERT_EQ(pipe->cutPoints.size(), 1u);
  EXPECT_EQ(pipe->cutPoints[0]->crossingKind, PnSectionCutPoint::kAlongPipe);
  EXPECT_NEAR(pipe->cutPoints[0]->position.x, 0.0, 1e-9);
  EXPECT_NEAR(pipe->cutPoints[0]->position.y, 0.0, 1e-9);
  EXPECT_DOUBLE_EQ(pipe->lowElevation, pipe->highElevation);
}

// A source that is no network does not make the recompute fail, as recompute() itself expects eOk.
// The earlier records and ids stay instead of being cleared.
TEST_F(SectionCut, ANetworkThatDoesNotOpenKeepsTheRecords) {
  straightLine();
  const OxDbObjectId pipe = sizedPipe({2, -5, 10}, {2, 5, 10});
  addToNetwork(pipe, true);
  recompute();
  ASSERT_NE(record(pipe), nullptr);
  {
    // The source becomes an object that is no network.
    PnOpenedObject<PnDbSectionPipeNetwork> section(sectionId, OxDb::kForWrite);
    ASSERT_EQ(section->setSourceId(lineId), Oxad::eOk);
  }
  recompute();
  EXPECT_NE(record(pipe), nullptr);
  EXPECT_EQ(cutIds(), std::vector<OxDbObjectId>{pipe});
}

// The status for an index too high depends on the path: eInvalidInput when the point is computed,
// eInvalidIndex when it is looked up in a record.
TEST_F(SectionCut, CutPointsAreReadFromTheRecordOrComputedWithoutKeepingThem) {
  bentLine();
  const OxDbObjectId pipe = sizedPipe({-10, 5, 10}, {10, 5, 8});
  addToNetwork(pipe, true);
  // Opens and closes the section on each call, so it is not held open while the records are
  // recomputed or edited in between.
  const auto point = [&](std::uint32_t index, std::uint32_t& kind, OxGePoint3d& position) {
    PnOpenedObject<PnDbSectionPipeNetwork> section(sectionId, OxDb::kForRead);
    double station = 0.0;
    OxGeVector3d direction;
    return section->getCutPoint(index, pipe, kind, position, station, direction);
  };
  std::uint32_t kind = 0;
  OxGePoint3d position;
  // No record: the point asked for is computed, and nothing is kept.
  ASSERT_EQ(point(1, kind, position), Oxad::eOk);
  EXPECT_EQ(kind, PnSectionPartCut::kPipe);
  EXPECT_TRUE(imp()->partCuts().empty());
  EXPECT_EQ(point(2, kind, position), Oxad::eInvalidInput);

  recompute();
  OxGePoint3d stored;
  ASSERT_EQ(point(1, kind, stored), Oxad::eOk);
  EXPECT_TRUE(stored.isEqualTo(position));
  EXPECT_EQ(point(2, kind, stored), Oxad::eInvalidIndex);
  imp()->partCuts()[pipe]->cutPoints[0].reset();  // a point missing from a record read
  EXPECT_EQ(point(0, kind, stored), Oxad::eKeyNotFound);

  // A part the line does not cut has no point to give.
  const OxDbObjectId missed = sizedPipe({-10, 20, 10}, {10, 20, 8});
  PnOpenedObject<PnDbSectionPipeNetwork> section(sectionId, OxDb::kForRead);
  double station = 0.0;
  OxGeVector3d direction;
  EXPECT_EQ(section->getCutPoint(0, missed, kind, stored, station, direction), Oxad::eInvalidIndex);
  // Still 2 although the first slot was emptied above: slots are counted, not the points in them.
  EXPECT_EQ(section->getCutPointCount(pipe), 2u);
}

TEST_F(SectionCut, APartWithoutSampleLineOrOfAnotherClassIsNotCut) {
  straightLine();
  // Filled beforehand, so that null afterwards shows that the failing call cleared the output.
  std::unique_ptr<PnSectionPartCut> cut = std::make_unique<PnSectionPartCut>();
  EXPECT_EQ(imp()->computePartCut(nullptr, networkId, cut, -1), Oxad::eInvalidInput);
  EXPECT_EQ(cut, nullptr);
  PnOpenedObject<PnDbSampleLine> line(lineId, OxDb::kForRead);
  // The network is neither a pipe nor a structure. Unlike a part the line simply misses, this is
  // an error.
  EXPECT_NE(imp()->computePartCut(line.get(), networkId, cut, -1), Oxad::eOk);
  EXPECT_EQ(cut, nullptr);
}

}  // namespace
