// Sample lines and section views: offsets from the centre, section coordinates, the spatial index of what a segment meets.
#include <gtest/gtest.h>

#include <vector>

#include "ev/EvStreamOxad.h"
#include "land/PnDbSampleLine.h"
#include "land/PnDbSectionView.h"
#include "land/PnLandSectionPartIndex.h"
#include "land/PnLandSectionServices.h"
#include "land/PnLandSectionViewFrame.h"
#include "land/PnLandViewServices.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbLine.h"
#include "ox/OxDbUtil.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGeLine3d.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGePoint2d.h"
#include "pnv/PnvDrawingSettings.h"

namespace {

// A sample line bent at its centre (10, 0): left to (0, 0), right to (10, 5) and (20, 5).
class SectionView : public ::testing::Test {
protected:
  // The frame covers the sample line exactly, from offset -10 to 15, and elevations 90 to 110 at
  // fivefold height. A section is thus 25 wide and 20 * 5 = 100 high, with its lower left corner
  // at (100, 200). The expected numbers below follow from these values.
  void SetUp() override {
    auto* line = new PnDbSampleLine;
    ASSERT_EQ(line->setGeometry({{0, 0}}, {10, 0}, {{10, 5}, {20, 5}}), Oxad::eOk);
    ASSERT_EQ(oxdbAppendToModelSpace(&db, line, lineId), Oxad::eOk);
    frame.location = {100, 200, 0};
    frame.offsetLow = -10;
    frame.offsetHigh = 15;
    frame.elevationLow = 90;
    frame.elevationHigh = 110;
    frame.verticalExaggeration = 5;
  }
  // Uses EXPECT because the fatal ASSERT macros of googletest return without a value and can't be
  // used in a function that returns one.
  OxDbObjectId addLine(const OxGePoint3d& from, const OxGePoint3d& to) {
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, new OxDbLine(from, to), id), Oxad::eOk);
    return id;
  }

  OxDbDatabase db;
  OxDbObjectId lineId;
  PnLandSectionViewFrame frame;
};

TEST_F(SectionView, OffsetsRunAlongTheLineFromItsCentre) {
  PnDbSampleLine* line = nullptr;
  ASSERT_EQ(oxdbOpenObject(line, lineId, OxDb::kForRead), Oxad::eOk);
  EXPECT_EQ(line->segmentCount(), 3);
  // Distances are summed outwards from the centre, which is vertex 1: 10 to the left gives -10,
  // and to the right 5 and then 5 + 10 = 15.
  EXPECT_DOUBLE_EQ(line->offsetOfVertex(0), -10.0);
  EXPECT_DOUBLE_EQ(line->offsetOfVertex(1), 0.0);
  EXPECT_DOUBLE_EQ(line->offsetOfVertex(2), 5.0);
  EXPECT_DOUBLE_EQ(line->offsetOfVertex(3), 15.0);
  OxGeExtents3d box;
  ASSERT_EQ(line->getGeomExtents(box), Oxad::eOk);
  EXPECT_TRUE(box.maxPoint().isEqualTo({20, 5, 0}));
  line->close();
  PnDbSampleLine degenerate;
  // The right vertex coincides with the centre, which would make a leg of no length and no
  // direction.
  EXPECT_EQ(degenerate.setGeometry({}, {3, 3}, {{3, 3}}), Oxad::eInvalidInput);
}

// The expected x is the offset less the frame's low offset, and the expected y the height above
// the low elevation times the exaggeration. The location of the view isn't part of it; the
// transform adds that.
struct PointCase {
  const char* name;
  int segment;
  OxGePoint3d point;
  double elevation;
  OxGePoint2d expected;
};

TEST_F(SectionView, SectionPointsAreOffsetAndExaggeratedElevation) {
  PnDbSampleLine* line = nullptr;
  ASSERT_EQ(oxdbOpenObject(line, lineId, OxDb::kForRead), Oxad::eOk);
  const PointCase cases[] = {
      {"left end", 0, {0, 0, 0}, 90, {0, 0}},
      {"centre", 1, {10, 0, 0}, 100, {10, 50}},
      {"beside the leg, taken to its foot", 1, {12, 2.5, 0}, 92, {12.5, 10}},
      {"right segment", 2, {15, 5, 0}, 110, {20, 100}},
  };
  EvStreamOxad stream;
  for (const PointCase& c : cases) {
    // The state names the segment being drawn, and the point is projected onto that leg. On
    // segment 1 the point (12, 2.5) has its foot at (10, 2.5), offset 2.5, so x = 2.5 + 10 = 12.5.
    // Elevation 92 gives y = (92 - 90) * 5 = 10.
    stream.setSectionState(frame.stateFor(*line, c.segment));
    OxGePoint2d section;
    ASSERT_EQ(PnLandSectionServices::getSectionPoint(stream, c.point, c.elevation, section), Oxad::eOk) << c.name;
    EXPECT_NEAR(section.x, c.expected.x, 1e-9) << c.name;
    EXPECT_NEAR(section.y, c.expected.y, 1e-9) << c.name;
  }
  // The loop ended on segment 2, so the state is set anew for the queries that follow.
  stream.setSectionState(frame.stateFor(*line, 1));
  double y = 0.0;
  ASSERT_EQ(PnLandSectionServices::getSectionElevation(stream, 91.0, y), Oxad::eOk);
  // (91 - 90) * 5.
  EXPECT_DOUBLE_EQ(y, 5.0);
  OxGeMatrix3d xform;
  ASSERT_EQ(PnLandSectionServices::getSectionTransform(stream, xform), Oxad::eOk);
  // The transform moves section coordinates to the place of the view: (1, 2) plus (100, 200).
  EXPECT_TRUE(OxGePoint3d(1, 2, 0).transformBy(xform).isEqualTo({101, 202, 0}));
  // The lower corner starts at -1 because its expected value is 0, so a call that didn't write it
  // would be noticed.
  double x0 = -1, y0 = -1, x1 = 0, y1 = 0;
  ASSERT_EQ(PnLandSectionServices::getSectionExtents(stream, x0, y0, x1, y1), Oxad::eOk);
  EXPECT_DOUBLE_EQ(x0, 0.0);
  EXPECT_DOUBLE_EQ(y0, 0.0);
  EXPECT_DOUBLE_EQ(x1, 25.0);
  EXPECT_DOUBLE_EQ(y1, 100.0);
  OxGeLine3d sectionLine;
  ASSERT_EQ(PnLandSectionServices::getSectionLine(stream, sectionLine), Oxad::eOk);
  EXPECT_TRUE(sectionLine.direction().isEqualTo(OxGeVector3d::kYAxis));
  line->close();

  // A stream that draws no section view answers every query with a failure.
  EvStreamOxad plain;
  OxGePoint2d section;
  OxGePoint3d a, b;
  EXPECT_EQ(PnLandSectionServices::getSectionPoint(plain, {0, 0, 0}, 0, section), Oxad::eNotApplicable);
  EXPECT_EQ(PnLandSectionServices::getSectionElevation(plain, 0, y), Oxad::eNotApplicable);
  EXPECT_EQ(PnLandSectionServices::getSectionTransform(plain, xform), Oxad::eNotApplicable);
  EXPECT_EQ(PnLandSectionServices::getSectionExtents(plain, x0, y0, x1, y1), Oxad::eNotApplicable);
  EXPECT_EQ(PnLandSectionServices::getSectionLine(plain, sectionLine), Oxad::eNotApplicable);
  EXPECT_FALSE(PnLandSectionServices::getCurrentSegment(plain, a, b));
  EXPECT_FALSE(PnLandSectionServices::viewHidesObject(plain, lineId));
}

// Entities are found by their boxes and come back in the order in which they were added. The
// second query shows this: at x = 5.5 and y from 2.5 up it touches no leg of the sample line, yet
// the line is listed because its box spans (0, 0) to (20, 5).
TEST_F(SectionView, TheIndexFindsWhatASegmentMeetsAndIsRebuiltOnlyAfterAChange) {
  const OxDbObjectId across = addLine({5, -1, 0}, {5, 1, 0});
  const OxDbObjectId beside = addLine({5, 2, 0}, {6, 3, 0});
  // Its box spans x 8 to 9.5 and y 1.5 to 3. The first query runs along y = 0 and the second along
  // x = 5.5, so neither may return it.
  const OxDbObjectId diagonalBox = addLine({8, 1.5, 0}, {9.5, 3, 0});  // its box misses the segment too
  PnLandSectionPartIndex index;
  const std::vector<OxDbObjectId> met = index.entitiesMeeting(db, {0, 0, 0}, {10, 0, 0});
  EXPECT_EQ(met, (std::vector<OxDbObjectId>{lineId, across}));
  EXPECT_EQ(index.entitiesMeeting(db, {5.5, 2.5, 0}, {5.5, 10, 0}), (std::vector<OxDbObjectId>{lineId, beside}));
  EXPECT_EQ(index.buildCount(), 1) << "queries of an unchanged drawing reuse the index";
  // Appending an entity makes the index stale. The next query must rebuild it, or the new line
  // would be missing from the answer.
  const OxDbObjectId later = addLine({2, -3, 0}, {2, 3, 0});
  EXPECT_EQ(index.entitiesMeeting(db, {0, 0, 0}, {10, 0, 0}), (std::vector<OxDbObjectId>{lineId, across, later}));
  EXPECT_EQ(index.buildCount(), 2);
  (void)diagonalBox;
}

// The frame walks the segments of the line, asks the index what each one meets and calls back per
// entity with the stream set to that segment. The first line crosses segment 0 at (5, 0), and the
// second crosses segment 1 at (10, 2), hence the starts (0, 0) and (10, 0).
TEST_F(SectionView, AViewDrawsEachSegmentWithWhatItMeets) {
  const OxDbObjectId first = addLine({5, -1, 0}, {5, 1, 0});
  const OxDbObjectId second = addLine({9, 2, 0}, {11, 2, 0});
  // A hidden entity is still handed to the callback and counted. Whether to leave it out is up to
  // the callback, which can ask the stream.
  frame.hiddenIds = {second};
  PnDbSampleLine* line = nullptr;
  ASSERT_EQ(oxdbOpenObject(line, lineId, OxDb::kForRead), Oxad::eOk);
  PnLandSectionPartIndex index;
  EvStreamOxad stream;
  // What the stream answers during a call is copied here, because its section state is gone once
  // drawParts() returns.
  struct Call {
    OxDbObjectId id;
    OxGePoint3d start;
    bool hidden;
  };
  std::vector<Call> calls;
  const std::size_t count = frame.drawParts(db, *line, index, stream, [&](const OxDbEntity& entity) {
    OxGePoint3d a, b;
    // A failing ASSERT here leaves the lambda and not the test, so the entry would be missing and
    // the count of calls[] short.
    ASSERT_TRUE(PnLandSectionServices::getCurrentSegment(stream, a, b));
    calls.push_back({entity.objectId(), a, PnLandSectionServices::viewHidesObject(stream, entity.objectId())});
  });
  line->close();
  // The box of the sample line meets its own segments as well, but the line isn't drawn as a part
  // of its own view. That leaves two.
  ASSERT_EQ(count, 2u);
  EXPECT_EQ(calls[0].id, first);
  EXPECT_TRUE(calls[0].start.isEqualTo({0, 0, 0}));
  EXPECT_FALSE(calls[0].hidden);
  EXPECT_EQ(calls[1].id, second);
  EXPECT_TRUE(calls[1].start.isEqualTo({10, 0, 0}));
  EXPECT_TRUE(calls[1].hidden) << "the view's hidden ids travel with the stream";
  EXPECT_EQ(stream.sectionState(), nullptr) << "cleared after the view";
}

TEST_F(SectionView, AViewKeepsItsSampleLineAndFrameUnderItsOwnId) {
  // Sample line and frame are set while the view has no id yet.
  auto* view = new PnDbSectionView;
  ASSERT_EQ(view->setSampleLine(lineId), Oxad::eOk);
  ASSERT_EQ(view->setFrame(frame), Oxad::eOk);
  OxDbObjectId viewId;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, view, viewId), Oxad::eOk);
  PnDbSectionView* opened = nullptr;
  ASSERT_EQ(oxdbOpenObject(opened, viewId, OxDb::kForRead), Oxad::eOk);
  EXPECT_EQ(opened->sampleLineId(), lineId);
  const PnLandSectionViewFrame kept = opened->frame();
  // The stored frame was given before the view had an id, so frame() must answer with the id that
  // the view got when it was appended.
  EXPECT_EQ(kept.viewId, viewId);
  EXPECT_TRUE(kept.location.isEqualTo(frame.location));
  EXPECT_DOUBLE_EQ(kept.verticalExaggeration, 5.0);
  opened->close();
  // The database owns the view, so the pointer outlives close(). What ends is the right to change
  // it.
  EXPECT_EQ(opened->setFrame(frame), Oxad::eNotOpenForWrite);
}

}  // namespace

namespace {

// Plotted sizes of section views are taken at the drawing scale of the drawing interface:
// the drawn drawing's settings value, never the view's annotation scale.
TEST(LandViewServices, TheDrawingScaleOfAStreamIsItsDrawingsSettingOrOne) {
  EXPECT_DOUBLE_EQ(PnLandViewServices::getDrawingScale(nullptr), 1.0);
  EvStreamOxad bare;
  // The style scale differs from every expected answer, so a mix-up of the two scales would show
  // up as 4.
  bare.setStyleScale(4.0);
  EXPECT_DOUBLE_EQ(PnLandViewServices::getDrawingScale(&bare), 1.0) << "a stream without drawing";
  OxDbDatabase db;
  EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
  stream.setStyleScale(4.0);
  EXPECT_DOUBLE_EQ(PnLandViewServices::getDrawingScale(&stream), 1.0) << "a drawing without the setting";
  // Stored values of zero and below count as no setting and give 1. The first pair is spelled out
  // so that the element type of the list can be deduced for the others.
  for (const auto& [stored, answered] : {std::pair{250.0, 250.0}, {0.0, 1.0}, {-5.0, 1.0}}) {
    ASSERT_TRUE(PnvDrawingSettings::setReal(&db, PnvDrawingSettings::kDrawingSettingsNode,
                                            PnvDrawingSettings::kDrawingScale, stored));
    EXPECT_DOUBLE_EQ(PnLandViewServices::getDrawingScale(&stream), answered) << stored;
  }
}

}  // namespace
