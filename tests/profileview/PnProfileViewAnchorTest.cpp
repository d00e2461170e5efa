// Label anchors of profile-view parts: definitions, positions, moving an anchor to a point, crossing pipes and the attribute bin.
#include <gtest/gtest.h>

#include <algorithm>

#include "land/PnDbAlignment.h"
#include "land/PnDbProfileView.h"
#include "land/PnDbProfileViewStyle.h"
#include "ox/OxDbUtil.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnPipeBodiesTestSupport.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"
#include "profileview/PnProfilePartTestSupport.h"

namespace {

using Part = PnDbGraphProfileNetworkPart;
using Imp = PnImpGraphProfileNetworkPart;

// Point codes for the pipe and crossing anchor definitions. By the expected values below, the
// first adds no offset and the second lowers the anchor by the outer radius.
constexpr std::uint32_t kCentreline = 0x0800B174;
constexpr std::uint32_t kOutsideBottom = 0x0800B177;

// Origin (1000, 500) at station 0, datum 90, horizontal scale 1, exaggeration 5.
PnLandStationElevationGraph standardGraph() {
  // With these values a point is drawn at x = 1000 + station and y = 500 + (elevation - 90) * 5,
  // so station 30 at elevation 99 lands on (1030, 545). The literal coordinates in the tests below
  // come from this mapping, so changing a value here means recalculating them.
  PnLandStationElevationGraph graph;
  graph.origin = OxGePoint2d(1000, 500);
  graph.datumElevation = 90.0;
  graph.verticalExaggeration = 5.0;
  return graph;
}

// Adds a straight alignment and one profile view to the pipe drawing. The tests create their own
// pipes, structures and parts and ask those parts for positions in m_viewId.
class ProfileAnchors : public pntest::PipeBodiesDrawing {
protected:
  void SetUp() override {
    pntest::PipeBodiesDrawing::SetUp();
    auto* alignment = new PnDbAlignment;
    // The alignment runs along the x axis from station 0, so the world x of a point on it is its
    // station, and a pipe crosses it where the pipe's y passes 0.
    alignment->setGeometry({{0, 0}, {100, 0}}, 0.0);
    // The alignment must be appended before the view is built, because the append supplies the id
    // that setAlignment needs. A failed ASSERT in SetUp also keeps the test body from running.
    ASSERT_EQ(oxdbAppendToModelSpace(&db, alignment, m_alignmentId), Oxad::eOk);
    auto* view = new PnDbProfileView;
    view->setAlignment(m_alignmentId);
    view->setGraph(standardGraph(), 100.0, 20.0);
    // Offsets are drawn at the exaggeration of the view's style, as the parts draw them.
    view->setStyleId(PnDbProfileViewStyle::obtain(&db, kStyleExaggeration, false));
    ASSERT_EQ(oxdbAppendToModelSpace(&db, view, m_viewId), Oxad::eOk);
  }
  // Apart from the graph's 5, so that a test tells which one was read.
  static constexpr double kStyleExaggeration = 4.0;
  OxDbObjectId addPartFor(const OxDbObjectId& networkPartId) { return pntest::addProfilePartFor(db, networkPartId); }
  // A structure part with a square placement of half-size 2 around P = (1025, 550).
  OxDbObjectId addPlacedStructurePart() {
    // The square is handed over ready-made, so expected anchor values follow from its sides at x
    // 1023 and 1027 and y 548 and 552, not from the structure's elevations.
    const OxDbObjectId partId = addPartFor(addStructure({25, 0, 102}, 0.0, 102, 98));
    PnOpenedObject<Part> part(partId, OxDb::kForWrite);
    auto square = std::make_unique<EvPlanOutline>(std::vector<EvPlanRing>{EvPlanRing::rectangle({1023, 548}, {1027, 552})});
    EXPECT_EQ(part->setPlacement(m_viewId, kPlacement, std::move(square)), Oxad::eOk);
    return partId;
  }

  const OxGePoint3d kPlacement{1025, 550, 0};
  OxDbObjectId m_alignmentId;
  OxDbObjectId m_viewId;
};

// A structure anchor is stored as a unit direction from P and a parameter from 0 at P to 1 on the
// outline. The position is worked out from these and the placement in the given view.
TEST_F(ProfileAnchors, StructureDefinitionsClampTheParameterAndPositionsFollowTheOutline) {
  const OxDbObjectId partId = addPlacedStructurePart();
  PnOpenedObject<Part> part(partId, OxDb::kForRead);
  const struct {
    double parameter;
    double stored;
  } clamps[] = {{2.5, 1.0}, {-1.0, 0.0}, {0.5, 0.5}};
  for (const auto& c : clamps) {
    PnFeatureAnchorDefinition definition;
    // Declared inside the loop because the call normalises it in place. A vector kept from the
    // previous pass would already have length 1 and prove nothing.
    OxGeVector3d direction(0, 2, 0);
    ASSERT_EQ(part->getStructureAnchorDefinition(c.parameter, direction, m_viewId, definition), Oxad::eOk);
    // Starts outside the range 0 to 1, so a value that was never written cannot pass for a clamped
    // one.
    double stored = -1;
    ASSERT_TRUE(definition.getReal(Imp::kParameterId, stored));
    EXPECT_EQ(stored, c.stored) << c.parameter;
    EXPECT_EQ(direction, OxGeVector3d(0, 1, 0));
    EXPECT_EQ(definition.owner(), partId);
  }
  // 0.5 along (0, 2): halfway to the outline above P.
  PnFeatureAnchorDefinition definition;
  OxGeVector3d direction(0, 2, 0);
  part->getStructureAnchorDefinition(0.5, direction, m_viewId, definition);
  Part::AnchorPosition position;
  part->getAnchorPosition(definition, position);
  ASSERT_TRUE(position.valid);
  // The outline is 2 above P in this direction, so parameter 0.5 gives 550 + 0.5 * 2 = 551. The
  // position's direction is at right angles to the upward anchor direction.
  EXPECT_EQ(position.point, OxGePoint3d(1025, 551, 0));
  EXPECT_EQ(position.direction, OxGeVector3d(1, 0, 0));
  // The bottom and top of the drawn outline.
  part->getStructurePlacementInView(definition, 0, position);
  EXPECT_TRUE(position.valid);
  EXPECT_EQ(position.point.y, 548);
  part->getStructurePlacementInView(definition, 1, position);
  EXPECT_EQ(position.point.y, 552);
  // Without a placement in the view there is no position.
  PnFeatureAnchorDefinition elsewhere;
  // The status is not checked here, since what counts is the position's valid flag once the
  // definition names no view.
  part->getStructureAnchorDefinition(0.5, direction, OxDbObjectId::kNull, elsewhere);
  Part::AnchorPosition none;
  part->getAnchorPosition(elsewhere, none);
  EXPECT_FALSE(none.valid);
}

TEST_F(ProfileAnchors, MovingAStructureAnchorToAPointKeepsItsOwner) {
  const OxDbObjectId partId = addPlacedStructurePart();
  PnOpenedObject<Part> part(partId, OxDb::kForRead);
  const OxDbObjectId label = addPipe({0, 0, 0}, {1, 0, 0});  // any other id stands for the label
  // The outline lies 2 from P. The first point is 1 to the right, giving 1 / 2 = 0.5; the second
  // is 3 above, giving 1.5, which is clamped to 1.0.
  const struct {
    OxGePoint3d point;
    double parameter;
    OxGeVector3d direction;
  } cases[] = {{{1026, 550, 0}, 0.5, {1, 0, 0}}, {{1025, 553, 0}, 1.0, {0, 1, 0}}};
  for (const auto& c : cases) {
    PnFeatureAnchorDefinition definition;
    OxGeVector3d start(1, 0, 0);
    part->getStructureAnchorDefinition(0.0, start, m_viewId, definition);
    // A fresh definition is owned by the part, so another owner is set first. The move may then
    // rewrite the parameter and direction but must leave this id alone.
    definition.setOwner(label);
    part->setAnchorFromPoint(c.point, definition);
    double parameter = -1;
    OxGeVector3d direction;
    ASSERT_TRUE(definition.getReal(Imp::kParameterId, parameter));
    ASSERT_TRUE(definition.getVector(Imp::kDirectionId, direction));
    EXPECT_DOUBLE_EQ(parameter, c.parameter);
    EXPECT_EQ(direction, c.direction);
    EXPECT_EQ(definition.owner(), label);
  }
}

TEST_F(ProfileAnchors, PipeAnchorsMeasureFromThePipesStartAndClampDraggedPoints) {
  // From station 40, z 101 to station 10, z 98.6: drawn from (1010, 543) to (1040, 555).
  const OxDbObjectId partId = addPartFor(addPipe({40, 0, 101}, {10, 0, 98.6}));
  PnOpenedObject<Part> part(partId, OxDb::kForRead);
  PnFeatureAnchorDefinition definition;
  ASSERT_EQ(part->getPipeAnchorDefinition(kCentreline, 0.25, m_viewId, definition), Oxad::eOk);
  std::uint32_t kind = 0;
  ASSERT_TRUE(definition.getKind(kind));
  EXPECT_EQ(kind, Imp::kPipeAnchor);
  Part::AnchorPosition position;
  part->getAnchorPosition(definition, position);
  ASSERT_TRUE(position.valid);
  // The pipe's flow ends come with it (the pipe answers them).
  EXPECT_EQ(position.flags, Part::AnchorPosition::kPlacedInView | Part::AnchorPosition::kExtraPointsSet);
  // A quarter of the way from the start at station 40 is station 40 - 0.25 * 30 = 32.5, at
  // elevation 101 - 0.25 * 2.4 = 100.4, drawn at y = 500 + 10.4 * 5 = 552. Measured from the other
  // end, x would be 1017.5.
  EXPECT_NEAR(position.point.x, 1032.5, 1e-9);
  EXPECT_NEAR(position.point.y, 552, 1e-9);
  // The pipe's end anchor code overrides the stored parameter.
  part->getPipeAnchorPosition(0x0800B635, definition, position);
  EXPECT_NEAR(position.point.x, 1010, 1e-9);
  // Dragged points: the parameter of the closest point, kept within the pipe.
  const struct {
    OxGePoint3d point;
    double parameter;
  } drags[] = {{{1025, 549, 0}, 0.5}, {{1100, 580, 0}, 0.0}, {{900, 500, 0}, 1.0}};
  for (const auto& d : drags) {
    part->setAnchorFromPoint(d.point, definition);
    double parameter = -1;
    ASSERT_TRUE(definition.getReal(Imp::kParameterId, parameter));
    EXPECT_NEAR(parameter, d.parameter, 1e-9) << d.point.x;
  }
}

TEST_F(ProfileAnchors, TheFlowEndsOfAPipeAnchorMoveWithItsOffset) {
  // Outside offsets of +-0.35 (inner diameter 0.6, wall 0.05), drawn at VE 5.
  const OxDbObjectId partId = addPartFor(addPipe({40, 0, 101}, {10, 0, 98.6}, circularPipeDefinition(0.6, 0.05)));
  PnOpenedObject<Part> part(partId, OxDb::kForRead);
  const auto positionAt = [&](std::uint32_t code) {
    PnFeatureAnchorDefinition definition;
    part->getPipeAnchorDefinition(code, 0.25, m_viewId, definition);
    Part::AnchorPosition position;
    part->getAnchorPosition(definition, position);
    // EXPECT rather than ASSERT, because the fatal form returns without a value and cannot be used
    // in a lambda that returns a position.
    EXPECT_TRUE(position.flags & Part::AnchorPosition::kExtraPointsSet) << std::hex << code;
    return position;
  };
  const Part::AnchorPosition centre = positionAt(kCentreline);
  const Part::AnchorPosition top = positionAt(0x0800B175);
  const Part::AnchorPosition bottom = positionAt(kOutsideBottom);
  // The lift is 0.35 * 4 = 1.4, using the style's exaggeration; the graph's 5 would give 1.75. The
  // offset is purely vertical, although the pipe slopes, so the x of the flow end stays the same.
  const struct {
    const Part::AnchorPosition& position;
    double lift;
  } cases[] = {{centre, 0.0}, {top, 0.35 * kStyleExaggeration}, {bottom, -0.35 * kStyleExaggeration}};
  for (const auto& c : cases) {
    EXPECT_NEAR(c.position.point.y - centre.point.y, c.lift, 1e-9);
    EXPECT_NEAR(c.position.firstExtra.y - centre.firstExtra.y, c.lift, 1e-9);
    EXPECT_NEAR(c.position.secondExtra.y - centre.secondExtra.y, c.lift, 1e-9);
    EXPECT_NEAR(c.position.firstExtra.x, centre.firstExtra.x, 1e-9);
  }
  // The centreline's flow ends are the pipe's ends in the view, flow first.
  const bool startFirst = centre.firstExtra.x > centre.secondExtra.x;
  EXPECT_NEAR(centre.firstExtra.distanceTo(startFirst ? OxGePoint3d(1040, 555, 0) : OxGePoint3d(1010, 543, 0)), 0.0,
              1e-9);
}

TEST_F(ProfileAnchors, OnlyAPipeCrossingTheAlignmentGivesACrossing) {
  const struct {
    OxGePoint3d start;
    OxGePoint3d end;
    std::size_t crossings;
  } cases[] = {
      {{30, -5, 99.0}, {30, 5, 99.0}, 1},   // at a right angle
      {{20, 0, 99.0}, {60, 0, 98.0}, 0},    // starts on the alignment and runs along it
      {{20, 5, 99.0}, {60, 8, 98.0}, 0},    // never meets it
  };
  for (const auto& c : cases) {
    const OxDbObjectId partId = addPartFor(addPipe(c.start, c.end));
    PnOpenedObject<Part> part(partId, OxDb::kForRead);
    // Begins with a made-up point, so the test fails if the call appends to the list or leaves it
    // untouched when there is no crossing.
    std::vector<OxGePoint3d> crossings{{1, 2, 3}};
    part->getCrossingPoints(m_viewId, crossings);
    EXPECT_EQ(crossings.size(), c.crossings) << c.start.x << "," << c.start.y;
    if (c.crossings == 1) {
      // The x and y are drawing coordinates, 1000 + 30 and 500 + 9 * 5, while z carries the
      // crossing's real elevation.
      EXPECT_EQ(crossings[0], OxGePoint3d(1030, 545, 99.0));
    }
  }
}

TEST_F(ProfileAnchors, CrossingValuesAddTheSectionOffsetsAndTheAnchorIsDrawnAtTheExaggeration) {
  // Outside offsets of +-0.35 (inner diameter 0.6, wall 0.05).
  const OxDbObjectId pipeId = addPipe({30, -5, 99.0}, {30, 5, 99.0}, circularPipeDefinition(0.6, 0.05));
  const OxDbObjectId partId = addPartFor(pipeId);
  PnOpenedObject<Part> part(partId, OxDb::kForRead);
  PnFeatureAnchorDefinition crossing;
  ASSERT_EQ(part->getCrossingPipeAnchorDefinition(kOutsideBottom, 0, m_viewId, crossing), Oxad::eOk);
  // The values are real stations and elevations, without exaggeration: the pipe crosses at station
  // 30 and elevation 99, and the outside offsets give 99 + 0.35 and 99 - 0.35.
  const struct {
    std::uint32_t id;
    double value;
  } values[] = {{0x0205A10D, 30.0}, {0x0205A10E, 99.35}, {0x0205A110, 99.0}, {0x0205A112, 98.65}};
  for (const auto& v : values) {
    PnAttribute attribute(v.id);
    ASSERT_TRUE(part->getAnchorAttribute(attribute, crossing)) << std::hex << v.id;
    EXPECT_NEAR(attribute.realValue(), v.value, 1e-9) << std::hex << v.id;
  }
  Part::AnchorPosition position;
  part->getAnchorPosition(crossing, position);
  ASSERT_TRUE(position.valid);
  // The drawn anchor does use the style's exaggeration: 545 - 0.35 * 4 = 543.6. Its z is 0, unlike
  // the points from getCrossingPoints.
  EXPECT_NEAR(position.point.y, 545 - 0.35 * kStyleExaggeration, 1e-9);
  EXPECT_EQ(position.point.z, 0.0);
  // An index past the list: answered, the value left as it was.
  PnFeatureAnchorDefinition past;
  // This pipe crosses once, so index 0 is the only one in the list. For index 1 the attribute call
  // still returns true, so a caller cannot tell from the result that no value was written; the
  // position does report itself invalid.
  part->getCrossingPipeAnchorDefinition(kCentreline, 1, m_viewId, past);
  PnAttribute station(0x0205A10D);
  station.setRealValue(-7);
  EXPECT_TRUE(part->getAnchorAttribute(station, past));
  EXPECT_EQ(station.realValue(), -7);
  part->getAnchorPosition(past, position);
  EXPECT_FALSE(position.valid);
}

// Each change below must raise the count by exactly one and move the crossing. The x shows that
// the new list is right, the count that it was not computed more often than needed.
TEST_F(ProfileAnchors, ACrossingListIsComputedOnceUntilThePipeTheViewOrItsAlignmentChanges) {
  const OxDbObjectId pipeId = addPipe({30, -5, 99.0}, {30, 5, 99.0});
  const OxDbObjectId partId = addPartFor(pipeId);
  const auto computed = [&] {
    PnOpenedObject<Part> part(partId, OxDb::kForRead);
    return Imp::cast(part->implementation())->crossingListsComputed();
  };
  const auto crossings = [&] {
    PnOpenedObject<Part> part(partId, OxDb::kForRead);
    std::vector<OxGePoint3d> list;
    // Asks three times in one opening, so the count also shows that repeated calls share one list.
    // Later calls reopen the part, and the list must outlast that too.
    for (int i = 0; i < 3; ++i) part->getCrossingPoints(m_viewId, list);
    return list;
  };
  EXPECT_EQ(crossings().size(), 1u);
  EXPECT_EQ(computed(), 1u);
  EXPECT_EQ(crossings()[0].x, 1030);
  EXPECT_EQ(computed(), 1u);
  {
    // The block ends the write access before the part is asked again. Two edits cost a single
    // computation, because the list is rebuilt on the next request and not on each change.
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForWrite);
    ASSERT_EQ(pipe->setStartPoint({40, -5, 99.0}), Oxad::eOk);
    ASSERT_EQ(pipe->setEndPoint({40, 5, 99.0}), Oxad::eOk);
  }
  EXPECT_EQ(crossings()[0].x, 1040);
  EXPECT_EQ(computed(), 2u);
  {
    PnOpenedObject<PnDbAlignment> alignment(m_alignmentId, OxDb::kForWrite);
    // The pipe at x 40 still crosses the shifted line, but the alignment now begins at station 10,
    // so the crossing is at station 50 and drawn at x 1050.
    ASSERT_EQ(alignment->setGeometry({{0, 1}, {100, 1}}, 10.0), Oxad::eOk);
  }
  EXPECT_EQ(crossings()[0].x, 1050);
  EXPECT_EQ(computed(), 3u);
  {
    PnOpenedObject<PnDbProfileView> view(m_viewId, OxDb::kForWrite);
    PnLandStationElevationGraph graph = standardGraph();
    // Only the origin changes, so station 50 is now drawn at x 0 + 50.
    graph.origin = OxGePoint2d(0, 0);
    ASSERT_EQ(view->setGraph(graph, 100.0, 20.0), Oxad::eOk);
  }
  EXPECT_EQ(crossings()[0].x, 50);
  EXPECT_EQ(computed(), 4u);
}

TEST_F(ProfileAnchors, TheBinListsTheCrossingIdsFirstAndAnswersTheNetworkPart) {
  const OxDbObjectId pipeId = addPipe({30, -5, 99.0}, {30, 5, 99.0});
  const OxDbObjectId partId = addPartFor(pipeId);
  PnOpenedObject<Part> part(partId, OxDb::kForRead);
  std::vector<std::uint32_t> ids;
  part->getAttributeIds(ids, 1, Part::kProfilePartContextCode);
  // Fatal on purpose: the next check reads up to begin() + 7, which would run past the end of a
  // shorter list.
  ASSERT_GE(ids.size(), 7u);
  EXPECT_EQ(std::vector<std::uint32_t>(ids.begin(), ids.begin() + 7),
            (std::vector<std::uint32_t>{0x0205A10D, 0x0205A10E, 0x0205A10F, 0x0205A110, 0x0205A111, 0x0205A112,
                                        0x0428012C}));
  EXPECT_TRUE(std::none_of(ids.begin(), ids.end(),
                           [](std::uint32_t id) { return PnAttribute::kindOf(id) == PnAttribute::eValueObject; }));
  std::vector<std::uint32_t> other;
  part->getAttributeIds(other, 1, 0x0F00B43B);
  EXPECT_TRUE(other.empty());
  part->getAttributeIds(other, 0, 0);
  EXPECT_EQ(other, std::vector<std::uint32_t>{PnCommonAttribute::kName});

  PnAttribute reference(Part::kNetworkPartReferenceId);
  ASSERT_EQ(part->getAttribute(reference, nullptr), 1);
  EXPECT_EQ(reference.objectIdValue(), pipeId);
  // The network part's own values come through.
  PnAttribute name(PnCommonAttribute::kName);
  PnOpenedObject<PnDbNetworkPartBase> pipe(pipeId, OxDb::kForRead);
  PnAttribute expected(PnCommonAttribute::kName);
  // The names are compared only if the pipe itself answers the attribute; the part must then
  // answer too, with the same text.
  if (pipe->getAttribute(expected, nullptr) != 0) {
    ASSERT_NE(part->getAttribute(name, nullptr), 0);
    EXPECT_EQ(name.text(), expected.text());
  }
  // Markers of a new part start at 1; the view's override gives the style drawn under one.
  const std::uint32_t marker = part->registerMarkerView(m_viewId);
  EXPECT_EQ(marker, 1u);
  EXPECT_EQ(part->getAttributeClass(), PnDbPipe::desc());
  // Starts as a non-null id, so the null result below must have been written by the call. Marker
  // 99 was never registered, yet the status is still eOk.
  OxDbObjectId styleId = m_viewId;
  ASSERT_EQ(part->getStyleIdForMarker(99, styleId), Oxad::eOk);
  EXPECT_TRUE(styleId.isNull());  // the pipe has no style of its own
  {
    PnOpenedObject<PnDbProfileView> view(m_viewId, OxDb::kForWrite);
    // The override is keyed by the pipe's id, not the part's. The alignment's id merely serves as
    // a recognisable style id. The marker was registered before this, so the style has to be
    // looked up when asked for.
    ASSERT_EQ(view->setStyleOverride(pipeId, {true, m_alignmentId}), Oxad::eOk);
  }
  ASSERT_EQ(part->getStyleIdForMarker(marker, styleId), Oxad::eOk);
  EXPECT_EQ(styleId, m_alignmentId);
}

// Needs no drawing, since the check is static. The kinds include the neighbours on both sides of
// the range 0x7000 to 0x7002, and a rejected kind must overwrite the initial 99 with 0.
TEST(ProfileAnchorKinds, OnlyTheThreeProfileKindsAreProfileAnchors) {
  for (const std::uint32_t kind : {0x6FFFu, 0x7000u, 0x7001u, 0x7002u, 0x7003u, 0x900Cu}) {
    std::uint32_t out = 99;
    const bool profile = kind >= 0x7000 && kind <= 0x7002;
    EXPECT_EQ(Part::isProfileAnchorKind(kind, out), profile) << std::hex << kind;
    EXPECT_EQ(out, profile ? kind : 0u);
  }
}

}  // namespace
