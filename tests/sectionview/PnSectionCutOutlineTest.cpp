// Cut outlines in a section view: pipe walls stretched by the crossing angle, a pipe along the section, structure rectangles; label ratios and anchor points on them.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "land/PnDbAlignment.h"
#include "land/PnDbSampleLineGroup.h"
#include "ox/OxGeExtents2d.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "sectionview/PnSectionCutOutline.h"
#include "sectionview/PnSectionCutTestSupport.h"

namespace {

// Checks where and how large a cut part is drawn in a section view, and what labels and anchors
// measure against that drawing. A test sets the view, gets a cut record by recomputing from
// geometry or by storing one by hand, then asks the section for the outline and compares view
// coordinates. The fixtures build on each other: outlines first, then label geometry on one fixed
// structure, then anchor definitions on that same structure.
constexpr double kPi = std::numbers::pi;

double outlineWidth(const EvPlanOutline& outline) {
  const OxGeExtents2d box = outline.extents();
  return box.maxPoint().x - box.minPoint().x;
}
double outlineHeight(const EvPlanOutline& outline) {
  const OxGeExtents2d box = outline.extents();
  return box.maxPoint().y - box.minPoint().y;
}

class CutOutline : public pntest::SectionCutDrawing {
protected:
  void SetUp() override {
    SectionCutDrawing::SetUp();
    setLine({{-50, 0, 0}}, {{50, 0, 0}});
  }
  // A pipe of inner diameter 0.8 (wall 0.1) crossing the line at (10, 0, 5) at the angle
  // (from +x, counter-clockwise), 40 long.
  OxDbObjectId crossingPipe(double angle) {
    // Half the length either way, so the crossing stays at x 10 whatever the angle. At 3 degrees
    // the pipe spans x from about -10 to 30, still inside the line's -50 to 50.
    const OxGeVector3d half(20 * std::cos(angle), 20 * std::sin(angle), 0);
    const OxGePoint3d at(10, 0, 5);
    const OxDbObjectId id = addPipe(at - half, at + half, circularPipeDefinition(0.8, 0.1));
    stylePipe(id);
    addToNetwork(id, true);
    return id;
  }
  // A structure without a body, 1.5 across and 4 high.
  OxDbObjectId bodilessStructure() {
    const OxDbObjectId definition = addDefinitionOf(
        L"Bodiless", L"Structure_Domain", L"Struct_General",
        {pntest::textField(L"StructBoundingShape", L"BoundingShape_Cylinder"), mm(L"StructDiameter", 1500),
         mm(L"StructHeight", 4000)});
    return addStructure({0, 0, 30}, 0.0, 30, 26, definition);
  }
};

TEST_F(CutOutline, APipeCrossedAtASlantIsStretchedAcrossUpToTheCap) {
  setView({0, 0, 0}, -60, 60, 0, 2.0);
  struct Case {
    const char* name;
    double degrees;
    double width;
  };
  const std::vector<Case> cases = {
      {"90 degrees", 90, 0.8},
      {"45 degrees", 45, 1.1314},
      {"6 degrees", 6, 7.6534},
      {"3 degrees: capped", 3, 0.8 * 11.4737},
      {"177 degrees: capped", 177, 0.8 * 11.4737},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OxDbObjectId pipe = crossingPipe(c.degrees * kPi / 180);
    recompute();
    const auto cut = outlineOf(pipe);
    ASSERT_TRUE(cut.placed);
    EXPECT_EQ(cut.kind, PnSectionPartCut::kPipe);
    ASSERT_TRUE(cut.innerValid);
    EXPECT_NEAR(outlineWidth(cut.inner), c.width, 1e-3);
    // The vertical factor 2 scales heights alone: inner 0.8 becomes 1.6, outer 0.8 + 2 * 0.1
    // becomes 2.0, whatever the angle.
    EXPECT_NEAR(outlineHeight(cut.inner), 1.6, 1e-3);
    EXPECT_NEAR(outlineHeight(cut.outer), 2.0, 1e-3);
    // Placed about the cut point's view position: offset 10 past -60, elevation 5 times 2.
    EXPECT_TRUE(cut.viewPosition.isEqualTo({70, 10, 0}));
    const OxGeExtents2d box = cut.inner.extents();
    EXPECT_NEAR((box.minPoint().x + box.maxPoint().x) / 2, 70, 1e-3);
    // Taken from the outer wall: 10 plus and minus half of 2.0. The inner wall would give 10.8 and
    // 9.2.
    EXPECT_NEAR(cut.top.y, 11.0, 1e-3);
    EXPECT_NEAR(cut.bottom.y, 9.0, 1e-3);
    EXPECT_NEAR(cut.middle.y, 10.0, 1e-3);
    {
      PnOpenedObject<PnDbNetworkPartBase> part(pipe, OxDb::kForWrite);
      part->erase();
    }
  }
}

// The pipe really meets the line at 45 degrees, so the stored direction, almost parallel to the
// pipe, is what decides here. Without a usable angle there is no stretch to apply: the call
// succeeds, but the outline is unplaced and keeps its height of 0.8 despite the factor 2.
TEST_F(CutOutline, ACrossingAlongTheLineDirectionIsNotPlaced) {
  setView({0, 0, 0}, -60, 60, 0, 2.0);
  const double angle = kPi / 4;
  const OxDbObjectId pipe = crossingPipe(angle);
  // The record's direction a hair off the pipe's own.
  const double off = angle + 1e-12;
  storeCut(pipe, PnSectionPartCut::kPipe, {10, 0, 5}, 10, {std::cos(off), std::sin(off), 0},
           PnSectionCutPoint::kCrossesCentreline);
  const auto cut = outlineOf(pipe);
  EXPECT_FALSE(cut.placed);
  // The profiles stay as the pipe gives them.
  EXPECT_NEAR(outlineWidth(cut.inner), 0.8, 1e-3);
  EXPECT_NEAR(outlineHeight(cut.inner), 0.8, 1e-3);
}

// A pipe lying in the section gives no stretched profile. Its inner wall is one ring of four
// corners, along the top from start to end and back along the bottom.
TEST_F(CutOutline, APipeAlongTheSectionShowsItsRunBetweenItsEnds) {
  setView({0, 0, 0}, -60, 60, 0, 3.0);
  const OxDbObjectId pipe = addPipe({-3, 0, 10}, {3, 0, 9}, circularPipeDefinition(0.8, 0.1));
  addToNetwork(pipe, true);
  recompute();
  const auto cut = outlineOf(pipe);
  ASSERT_TRUE(cut.placed);
  ASSERT_EQ(cut.inner.rings().size(), 1u);  // the run only, no profile beside it
  const auto& corners = cut.inner.rings()[0].vertices();
  ASSERT_EQ(corners.size(), 4u);
  // Start at offset -3, z 10; end at 3, z 9; half the inner height 0.4 times 3 about them.
  EXPECT_TRUE(corners[0].point.isEqualTo({57, 31.2}));
  // At the end the view x is 3 + 60 = 63 and the middle is 9 * 3 = 27, so the edges are 27 plus
  // and minus 1.2. Corners are compared by index, so their order matters too.
  EXPECT_TRUE(corners[1].point.isEqualTo({63, 28.2}));
  EXPECT_TRUE(corners[2].point.isEqualTo({63, 25.8}));
  EXPECT_TRUE(corners[3].point.isEqualTo({57, 28.8}));
  EXPECT_NEAR(outlineHeight(cut.outer), 3.0 + 1.5 * 2, 1e-9);
}

TEST_F(CutOutline, AStructureWithoutItsAlignedOutlineShowsItsSizeBelowItsRim) {
  setView({0, 0, 0}, -30, 30, 0, 2.0);
  const OxDbObjectId structure = bodilessStructure();
  storeCut(structure, PnSectionPartCut::kStructure, {0, 0, 30}, 0, {-1, 0, 0});
  const auto cut = outlineOf(structure);
  ASSERT_TRUE(cut.placed);
  EXPECT_TRUE(cut.viewPosition.isEqualTo({30, 60, 0}));
  const OxGeExtents2d box = cut.outer.extents();
  // Station 0 lies 30 past the low offset, and half of 1.5 either way gives 29.25 and 30.75;
  // widths are not scaled. The record's elevation 30 times 2 puts the rim at y 60, and the height
  // 4 times 2 hangs below it down to 52.
  EXPECT_NEAR(box.minPoint().x, 29.25, 1e-9);
  EXPECT_NEAR(box.maxPoint().x, 30.75, 1e-9);
  EXPECT_NEAR(box.minPoint().y, 52, 1e-9);
  EXPECT_NEAR(box.maxPoint().y, 60, 1e-9);
  EXPECT_TRUE(cut.middle.isEqualTo({30, 56, 0}));
  EXPECT_FALSE(cut.innerValid);
}

// A wrong index or a missing point gives an error status, whereas a cut beyond the view's offsets
// succeeds and is merely unplaced. A caller has to test both the status and the placed flag.
TEST_F(CutOutline, FailuresOfTheRecordTheSampleLineAndTheView) {
  const OxDbObjectId structure = bodilessStructure();
  // Not cut: no record, and none computed.
  outlineOf(structure, Oxad::eInvalidIndex);
  storeCut(structure, PnSectionPartCut::kStructure, {0, 0, 30}, 0, {-1, 0, 0});
  outlineOf(structure, Oxad::eInvalidIndex, 1);
  // The slot stays in the list but holds no point, which is told apart from an index out of range.
  imp()->partCuts()[structure]->cutPoints[0].reset();
  outlineOf(structure, Oxad::eKeyNotFound);
  // Outside the view's offsets: computed, not placed.
  storeCut(structure, PnSectionPartCut::kStructure, {0, 0, 30}, 80, {1, 0, 0});
  EXPECT_FALSE(outlineOf(structure).placed);
}

// The second call finds a ring already there and adds none, so repeated calls do not stack
// rectangles.
TEST(StructureViewExtents, TheStandInRectangleIsAddedOnlyToAnEmptyOutline) {
  EvPlanOutline outline;
  getStructureViewExtents(OxDbObjectId(), outline);
  ASSERT_EQ(outline.rings().size(), 1u);
  EXPECT_TRUE(outline.extents().minPoint().isEqualTo({-0.5, -0.5}));
  getStructureViewExtents(OxDbObjectId(), outline);
  EXPECT_EQ(outline.rings().size(), 1u);
}

TEST(OutlineVerticalExtremes, TopAndBottomOnTheVerticalThroughThePoint) {
  EvPlanOutline outline;
  // Two wide and four high about (5, 3): x 4 to 6, y 1 to 5. The vertical at x 5.5 meets y 1 and
  // 5, the middle is 3, and z 7 is carried over from the point.
  outline.addRectangle(2, 4, 0, {5, 3});
  OxGePoint3d top, middle, bottom;
  findOutlineVerticalExtremes(outline, {5.5, 2, 7}, top, middle, bottom);
  EXPECT_TRUE(top.isEqualTo({5.5, 5, 7}));
  EXPECT_TRUE(bottom.isEqualTo({5.5, 1, 7}));
  EXPECT_TRUE(middle.isEqualTo({5.5, 3, 7}));
  // Beside the outline nothing is met: all three stay the point.
  findOutlineVerticalExtremes(outline, {20, 2, 7}, top, middle, bottom);
  EXPECT_TRUE(top.isEqualTo({20, 2, 7}));
  EXPECT_TRUE(middle.isEqualTo({20, 2, 7}));
}

// The structure of 1.5 by 4 at F = 1: view position (30, 60), outline y 56..60, centre (30, 58).
class LabelGeometry : public CutOutline {
protected:
  void SetUp() override {
    CutOutline::SetUp();
    setView({0, 0, 0}, -30, 30, 0, 1.0);
    structure = bodilessStructure();
    // View y 60 comes from the elevation in this record, not from the structure's own level of 30.
    storeCut(structure, PnSectionPartCut::kStructure, {0, 0, 60}, 0, {-1, 0, 0});
  }
  // Google Test allows ASSERT macros only in functions returning void, so the helpers that return
  // a value check the status with EXPECT.
  PnImpSectionPipeNetwork::LabelGeometry labelAt(const OxGePoint2d& point) {
    PnImpSectionPipeNetwork::LabelGeometry result;
    PnOpenedObject<PnDbSectionPipeNetwork> section(sectionId, OxDb::kForRead);
    EXPECT_EQ(section->getPartLabelGeometry(structure, 0, viewId, point, result), Oxad::eOk);
    return result;
  }
  OxGePoint3d anchorAt(const OxGeVector2d& direction, double ratio) {
    OxGePoint3d point;
    PnOpenedObject<PnDbSectionPipeNetwork> section(sectionId, OxDb::kForRead);
    EXPECT_EQ(section->getPartAnchorPoint(structure, 0, viewId, direction, ratio, point), Oxad::eOk);
    return point;
  }
  OxDbObjectId structure;
};

// Both distances run from the outline's centre, one to the label and one to the outline along the
// same direction. To the side the outline is half of 1.5 away, 0.75; upward it is half of 4, 2.0.
TEST_F(LabelGeometry, ADraggedLabelMeasuresAgainstTheOutline) {
  struct Case {
    const char* name;
    OxGePoint2d label;
    bool inside;
    double labelDistance;
    double outlineDistance;
    OxGeVector3d direction;
  };
  const std::vector<Case> cases = {
      {"halfway to the side", {30.375, 58}, true, 0.375, 0.75, {1, 0, 0}},
      {"outside", {32, 58}, false, 2.0, 0.75, {1, 0, 0}},
      {"upward inside", {30, 59}, true, 1.0, 2.0, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = labelAt(c.label);
    EXPECT_EQ(result.inside, c.inside);
    EXPECT_NEAR(result.labelDistance, c.labelDistance, 1e-9);
    EXPECT_NEAR(result.outlineDistance, c.outlineDistance, 1e-9);
    EXPECT_TRUE(result.direction.isEqualTo(c.direction));
    EXPECT_TRUE(result.centre.isEqualTo({30, 58, 0}));
  }
  const auto centre = labelAt({30, 58});
  EXPECT_TRUE(centre.inside);
  EXPECT_EQ(centre.labelDistance, 0.0);
}

// The point is the centre plus ratio times the distance to the outline, with the ratio held to
// 0..1. Upward that distance is 2: 0.5 gives y 59, 1.7 counts as 1 and stops at 60, -0.2 counts as
// 0 and stays at 58.
TEST_F(LabelGeometry, TheAnchorPointRunsFromTheCentreTowardsTheOutline) {
  EXPECT_TRUE(anchorAt({0, 1}, 0.5).isEqualTo({30, 59, 0}));
  EXPECT_TRUE(anchorAt({0, 1}, 1.7).isEqualTo({30, 60, 0}));
  EXPECT_TRUE(anchorAt({0, 2}, -0.2).isEqualTo({30, 58, 0}));
  EXPECT_TRUE(anchorAt({1, 0}, 1.0).isEqualTo({30.75, 58, 0}));
  // Where the structure drawing put its label is the start, measured to the outline kept.
  auto kept = std::make_unique<PnSectionStructureOutline>();
  kept->labelPoint = {40, 10, 0};
  kept->outline.addRectangle(4, 4, 0, {40, 10});
  // Keyed by view and structure together. The map owns the entry from here on, and the anchor is
  // measured on it instead of on the outline from the cut record.
  imp()->structureOutlineCache()[{viewId, structure}] = std::move(kept);
  EXPECT_TRUE(anchorAt({1, 0}, 0.0).isEqualTo({40, 10, 0}));
  EXPECT_TRUE(anchorAt({1, 0}, 0.5).isEqualTo({41, 10, 0}));
}

TEST_F(LabelGeometry, AnOutlineNotPlacedGivesNoGeometry) {
  // Station 80 is beyond this view's high offset of 30. Label and anchor calls turn an unplaced
  // outline into an error, since there is nothing to measure against.
  storeCut(structure, PnSectionPartCut::kStructure, {0, 0, 60}, 80, {1, 0, 0});
  PnOpenedObject<PnDbSectionPipeNetwork> section(sectionId, OxDb::kForRead);
  PnImpSectionPipeNetwork::LabelGeometry result;
  EXPECT_EQ(section->getPartLabelGeometry(structure, 0, viewId, {30, 58}, result), Oxad::eInvalidInput);
  OxGePoint3d point;
  EXPECT_EQ(section->getPartAnchorPoint(structure, 0, viewId, {0, 1}, 0.5, point), Oxad::eInvalidInput);
}

// Section anchors on that structure: the definition a drag makes, the point a definition gives.
class SectionAnchor : public LabelGeometry {
protected:
  PnFeatureAnchorDefinition definition(double ratio, const OxGeVector3d& direction) {
    PnFeatureAnchorDefinition made;
    PnOpenedObject<PnDbSectionPipeNetwork> section(sectionId, OxDb::kForRead);
    EXPECT_EQ(section->getPartAnchorDefinition(ratio, direction, PnvObjectPath::of(structure), 0,
                                               PnvObjectPath::of(viewId), made),
              Oxad::eOk);
    return made;
  }
  // The sample line's group follows an alignment running +x at y = `y`.
  void alignmentAt(double y) {
    // Each object is referred to by the id it gets when appended, so the alignment comes before
    // the group and the group before the line. A repeated call points the line at the newest
    // group.
    auto* alignment = new PnDbAlignment;
    ASSERT_EQ(alignment->setGeometry({{-100, y}, {100, y}}, 0.0), Oxad::eOk);
    OxDbObjectId alignmentId;
    ASSERT_EQ(oxdbAppendToModelSpace(&db, alignment, alignmentId), Oxad::eOk);
    alignment->close();
    auto* group = new PnDbSampleLineGroup;
    ASSERT_EQ(group->setAlignmentId(alignmentId), Oxad::eOk);
    OxDbObjectId groupId;
    ASSERT_EQ(oxdbAppendToModelSpace(&db, group, groupId), Oxad::eOk);
    group->close();
    PnOpenedObject<PnDbSampleLine> line(lineId, OxDb::kForWrite);
    ASSERT_EQ(line->setGroupId(groupId), Oxad::eOk);
  }
};

// The ratio is label distance over outline distance, held to at most 1: 0.375 / 0.75 = 0.5, while
// 2.0 / 0.75 = 2.67 is stored as 1. At the centre both ratio and direction become zero.
TEST_F(SectionAnchor, ADraggedLabelGivesTheRatioOfItsDistanceToTheOutlines) {
  struct Case {
    const char* name;
    OxGePoint3d drag;
    double ratio;
    OxGeVector3d direction;
  };
  const std::vector<Case> cases = {
      {"halfway", {30.375, 58, 0}, 0.5, {1, 0, 0}},
      {"outside", {32, 58, 0}, 1.0, {1, 0, 0}},
      {"at the centre", {30, 58, 0}, 0.0, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from a ratio and direction that none of the cases expects, so a value left unchanged
    // would show.
    PnFeatureAnchorDefinition anchor = definition(0.2, {0, 1, 0});
    const PnvObjectPath referenced = anchor.reference();
    PnOpenedObject<PnDbSectionPipeNetwork> section(sectionId, OxDb::kForRead);
    ASSERT_EQ(section->updateAnchorFromLocation(c.drag, anchor), Oxad::eOk);
    double ratio = -1.0;
    ASSERT_TRUE(anchor.getReal(0x02001026, ratio));
    EXPECT_NEAR(ratio, c.ratio, 1e-9);
    OxGeVector3d direction;
    ASSERT_TRUE(anchor.getVector(0x09001055, direction));
    EXPECT_TRUE(direction.isEqualTo(c.direction));
    EXPECT_EQ(anchor.reference(), referenced);
  }
}

TEST_F(SectionAnchor, TheAnchorLocationFollowsRatioAndDirection) {
  PnOpenedObject<PnDbSectionPipeNetwork> section(sectionId, OxDb::kForRead);
  PnDbSectionPipeNetwork::AnchorLocation location;
  ASSERT_EQ(section->getAnchorLocation(definition(0.5, {0, 1, 0}), location), Oxad::eOk);
  EXPECT_TRUE(location.point.isEqualTo({30, 59, 0}));
  EXPECT_TRUE(location.direction.isEqualTo(OxGeVector3d::kXAxis));
  EXPECT_EQ(location.state, 1u);
  // A stored ratio past 1 counts as 1.
  PnFeatureAnchorDefinition far = definition(0.5, {0, 1, 0});
  far.setReal(0x02001026, 1.7);
  ASSERT_EQ(section->getAnchorLocation(far, location), Oxad::eOk);
  EXPECT_TRUE(location.point.isEqualTo({30, 60, 0}));
  PnFeatureAnchorDefinition other = far;
  other.setKind(0x6000);
  EXPECT_EQ(section->getAnchorLocation(other, location), Oxad::eInvalidInput);
  EXPECT_EQ(section->updateAnchorFromLocation({30, 58, 0}, other), Oxad::eInvalidInput);
}

// Offsets are positive to the right of the alignment's direction. With the alignment at y 1.8 the
// structure at y 0 is on its right and the offset is 1.8; at y -1.8 it is on the left and the
// offset is -1.8.
TEST_F(SectionAnchor, TheOffsetSideAlongTheGroupsAlignment) {
  struct Case {
    const char* name;
    double alignmentY;
    const wchar_t* text;
  };
  // The structure stands at (0, 0): right of an alignment at y 1.8 running +x.
  const std::vector<Case> cases = {{"right", 1.8, L"Right"}, {"left", -1.8, L"Left"}, {"on it", 0.0, L""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    alignmentAt(c.alignmentY);
    PnOpenedObject<PnDbSectionPipeNetwork> section(sectionId, OxDb::kForRead);
    PnAttribute offset(0x0205B12F);
    ASSERT_TRUE(section->getAnchorAttribute(offset, definition(0.5, {1, 0, 0})));
    EXPECT_NEAR(offset.realValue(), std::fabs(c.alignmentY) * (c.alignmentY > 0 ? 1 : -1), 1e-9);
    PnAttribute side(0x1805B133);
    // Preset so that the empty text expected on the alignment is seen to be written, not left
    // over.
    side.setText(L"unset");
    ASSERT_TRUE(section->getAnchorAttribute(side, definition(0.5, {1, 0, 0})));
    EXPECT_EQ(side.text(), c.text);
  }
  // The cut point's elevation, and the part anchored.
  PnOpenedObject<PnDbSectionPipeNetwork> section(sectionId, OxDb::kForRead);
  PnAttribute centre(0x0205A153);
  ASSERT_TRUE(section->getAnchorAttribute(centre, definition(0.5, {1, 0, 0})));
  EXPECT_DOUBLE_EQ(centre.realValue(), 60.0);
  PnAttribute part(0x0F05D130);
  ASSERT_TRUE(section->getAnchorAttribute(part, definition(0.5, {1, 0, 0})));
  EXPECT_EQ(part.objectIdValue(), structure);
}

}  // namespace

namespace {

// A row of pipes across a long line, each cut once: every pipe whose cut lies within the
// view's offsets gets its walls placed there, from the records of the last recompute; the
// others lie outside the view.
TEST_F(CutOutline, EveryPipeOfARowCutWithinTheViewGetsItsWallsPlaced) {
  setLine({{-1, 0, 0}}, {{61, 0, 0}});
  setView({0, 0, 0}, -5, 40, 0, 1.0);
  std::vector<OxDbObjectId> pipes;
  for (int i = 0; i < 120; ++i) {
    const double x = i * 0.5;
    const OxDbObjectId id = addPipe({x, -5, 10}, {x, 5, 10}, circularPipeDefinition(0.6, 0.05));
    stylePipe(id);
    addToNetwork(id, true);
    pipes.push_back(id);
  }
  recompute();
  for (std::size_t i = 0; i < pipes.size(); ++i) {
    SCOPED_TRACE(i);
    const auto cut = outlineOf(pipes[i]);
    const double station = static_cast<double>(i) * 0.5;
    EXPECT_DOUBLE_EQ(cut.station, station);
    // The high offset is inclusive: pipe 80 at station 40.0 is placed, pipe 81 at 40.5 is not. The
    // station is filled in either way.
    EXPECT_EQ(cut.placed, station <= 40.0);
    if (!cut.placed) continue;
    ASSERT_TRUE(cut.innerValid && cut.outerValid);
    // A square crossing is not stretched: 0.6 plus two walls of 0.05 gives 0.7.
    EXPECT_NEAR(outlineWidth(cut.outer), 0.7, 1e-3);
    EXPECT_NEAR((cut.outer.extents().minPoint().x + cut.outer.extents().maxPoint().x) / 2, station + 5, 1e-3);
  }
}

}  // namespace
