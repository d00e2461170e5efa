// PnProfileLabelPlacementTest.cpp — where pipe, crossing and structure profile labels stand in their view:
// the dimension drag and its span, the display transform, the pipe's span and dimension anchor, anchor
// frames, and the structure label's anchor, drop, move and reset.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "PnLabelTestSupport.h"
#include "ev/EvOpenScope.h"
#include "ev/EvPlanOutline.h"
#include "ev/EvReferenceCollector.h"
#include "labels/PnDbCrossingPipeProfileLabel.h"
#include "labels/PnDbPipeProfileLabel.h"
#include "labels/PnDbStructureProfileLabel.h"
#include "labels/PnImpPipeProfileLabel.h"
#include "labels/PnImpStructureProfileLabel.h"
#include "labels/PnLabelIds.h"
#include "land/PnDbAlignment.h"
#include "land/PnDbLabelStyle.h"
#include "land/PnDbProfileView.h"
#include "land/PnDbProfileViewStyle.h"
#include "ox/OxDbBlockReference.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDictionary.h"
#include "ox/OxDbProxyEntity.h"
#include "ox/OxDbUtil.h"
#include "ox/OxGiClipBoundary.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnPipeBodiesTestSupport.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "pnv/PnvAnchorPosition.h"
#include "pnv/PnvDrawingSettings.h"
#include "pnv/PnvStyleScale.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"
#include "profileview/PnImpGraphProfileNetworkPart.h"
#include "profileview/PnProfilePartTestSupport.h"
#include "structure/PnDbGravityPressureConstraintBase.h"
#include "structure/PnDbStructure.h"
#include "structure/PnImpStructure.h"

namespace {

namespace Id = PnLabelId;

// A constraint that takes records as they are given.
class TiedParts : public PnDbGravityPressureConstraintBase {
public:
  // Skips the checks a real constraint would make, so a test can tie a part to a structure by
  // filling in a record by hand. The base class reads the record back from its own list, which is
  // why it has to go in through recordsForWrite.
  Oxad::ErrorStatus addConnection(const ConnectionRecord& record) override {
    recordsForWrite().push_back(record);
    return Oxad::eOk;
  }
};

using Part = PnDbGraphProfileNetworkPart;
using PartImp = PnImpGraphProfileNetworkPart;
using PipeImp = PnImpPipeProfileLabelBase;
using StructureImp = PnImpStructureProfileLabel;

// A profile view over stations 0 to 100 and elevations 0 to 50 drawn from (0, 20): its
// extents run from y 20 to 70. A pipe at elevation 15 (drawn at y 35) from station 10 to
// 40, and a structure drawn at (70, 40) with a square outline of half-size 4.
class ProfileLabelPlacement : public pntest::PipeBodiesDrawing {
protected:
  // The order matters because later objects store ids of earlier ones: the view needs alignmentId,
  // and the structure's placement and the labels need viewId. The styles come last, before the
  // scale is set to 1 so that a dimension value of 2 means 2 drawing units in tests that leave the
  // scale alone.
  void SetUp() override {
    pntest::PipeBodiesDrawing::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone, so without this check
    // the code below would go on with a database that was not set up.
    if (HasFatalFailure()) return;
    auto* alignment = new PnDbAlignment;
    alignment->setGeometry({{0, 0}, {100, 0}}, 0.0);
    ASSERT_EQ(oxdbAppendToModelSpace(&db, alignment, alignmentId), Oxad::eOk);
    alignment->close();
    viewId = addView();
    // The pipe runs along the alignment, so its x values are its stations. Elevation 15 over the
    // graph origin at y 20 gives the y of 35 that the tests expect.
    pipePart = pntest::addProfilePartFor(db, addPipe({10, 0, 15}, {40, 0, 15}));
    structureId = addStructure({70, 0, 20}, 0.0, 20, 10);
    structurePart = pntest::addProfilePartFor(db, structureId);
    {
      EvWriteScope<Part> part(structurePart);
      // The placement is given outright instead of being computed from the structure, so the tests
      // can count on round numbers. The outline reaches y 44 straight above the placement at y 40,
      // and positions along a label ray are fractions of that distance of 4. The inner scope
      // closes the part again before labels read it.
      ASSERT_EQ(part->setPlacement(viewId, kPlacement,
                                   std::make_unique<EvPlanOutline>(std::vector<EvPlanRing>{
                                       EvPlanRing::rectangle({66, 36}, {74, 44})})),
                Oxad::eOk);
    }
    pipeStyle = labeltest::addLabelStyle(&db, Id::kPipeLabelStyle, L"Pipe", {{Id::kDimensionAnchorCode}});
    structureStyle = labeltest::addLabelStyle(&db, Id::kStructureLabelStyle, L"Structure", {{0}});
    setScale(1.0);
  }
  // Elevation 0 is drawn at y 20 and elevation 50 at y 70, with stations 0 to 100 on x from 0. The
  // new id is returned after the view is closed, so a caller can open it in the mode it needs.
  OxDbObjectId addView() {
    auto* view = new PnDbProfileView;
    view->setAlignment(alignmentId);
    PnLandStationElevationGraph graph;
    graph.origin = OxGePoint2d(0, 20);
    view->setGraph(graph, 100.0, 50.0);
    view->setStyleId(PnDbProfileViewStyle::obtain(&db, 1.0, false));
    OxDbObjectId id;
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns an id.
    EXPECT_EQ(oxdbAppendToModelSpace(&db, view, id), Oxad::eOk);
    view->close();
    return id;
  }
  // The stored setting is divided by the unit factor so that a label's drawingScale gives back the
  // number passed in here, as the first test checks with 0.5. A scale of 0 is stored as 0, which
  // the drag test relies on.
  void setScale(double scale) {
    // The label's scale is the drawing's scale in drawing units per paper unit.
    ASSERT_TRUE(PnvDrawingSettings::setReal(&db, PnvDrawingSettings::kDrawingSettingsNode,
                                            PnvDrawingSettings::kDrawingScale,
                                            scale / PnvStyleScale::getUnitFactor(&db, 0)));
  }
  // Adds a new label on each call and returns its id, so tests that loop over cases do not carry a
  // dragged value or an option from one case into the next. The default option 1 with value 0
  // leaves the label on the pipe itself.
  OxDbObjectId pipeLabel(int option = 1, double value = 0.0) {
    return PnDbPipeProfileLabel::create(pipeStyle, pipePart, {}, viewId, {}, kPipePosition, &db, option, value, false);
  }
  OxDbObjectId structureLabel(double position = 0.5, const OxGeVector3d& direction = OxGeVector3d(0, 1, 0),
                              int option = 1, double value = 0.0) {
    // The position is a fraction of the way from the structure's placement to its outline along
    // the direction. The defaults, half way and straight up, match the definition that
    // structureAnchor(0.5, up) builds, so tests can compare a label with the part's own answer.
    return PnDbStructureProfileLabel::create(structureStyle, structurePart, {}, viewId, {}, position, direction, &db,
                                             option, value, false);
  }
  template <class Imp, class Label>
  static Imp& imp(EvWriteScope<Label>& label) {
    // The reference points into the implementation of the open label, so it must not be used after
    // the write scope that was passed in has ended.
    return *Imp::cast(label->implementation());
  }
  // The profile-view part's own placement of the structure anchor for a side.
  PnvAnchorPosition structureSide(const PnFeatureAnchorDefinition& anchor, std::uint32_t side) {
    // Asks the part directly, bypassing the label, to get an expected value that does not depend
    // on the label code under test. Just validity and point are carried over, so results should be
    // compared on those two and not on flags or flow points.
    const EvReadScope<Part> part(structurePart);
    Part::AnchorPosition found;
    part->getStructurePlacementInView(anchor, side, found);
    PnvAnchorPosition position;
    position.valid = found.valid;
    position.point = found.point;
    return position;
  }
  PnFeatureAnchorDefinition structureAnchor(double position, OxGeVector3d direction) {
    // The part builds the definition, including its view id, so the tests do not have to know
    // which parameters it stores. The scope closes on return, before a label opens the part again.
    const EvReadScope<Part> part(structurePart);
    PnFeatureAnchorDefinition anchor;
    EXPECT_EQ(part->getStructureAnchorDefinition(position, direction, viewId, anchor), Oxad::eOk);
    return anchor;
  }

  // Half way along the pipe: station 10 + 0.5 * 30 = 25, drawn at (25, 35). The expected points of
  // the pipe tests start from there.
  double kPipePosition = 0.5;
  const OxGePoint3d kPlacement{70, 40, 0};
  OxDbObjectId alignmentId;
  OxDbObjectId viewId;
  OxDbObjectId pipePart;
  OxDbObjectId structureId;
  OxDbObjectId structurePart;
  OxDbObjectId pipeStyle;
  OxDbObjectId structureStyle;
};

TEST_F(ProfileLabelPlacement, TheFixturesPipeLabelSitsAtThirtyFiveAndTheScaleIsTheDrawings) {
  EvWriteScope<PnDbPipeProfileLabel> label(pipeLabel());
  ASSERT_TRUE(label.isOpen());
  OxGePoint3d at;
  ASSERT_EQ(label->getComponentLocation(0, at), Oxad::eOk);
  EXPECT_NEAR(at.x, 25.0, 1e-9);
  EXPECT_NEAR(at.y, 35.0, 1e-9);
  // The scale is changed while the label is open, which shows that the label looks the setting up
  // when asked and does not keep the value it was created with.
  setScale(0.5);
  EXPECT_DOUBLE_EQ(imp<PipeImp>(label).drawingScale(), 0.5);
  ASSERT_TRUE(PnvDrawingSettings::remove(&db, PnvDrawingSettings::kDrawingSettingsNode,
                                         PnvDrawingSettings::kDrawingScale));
  EXPECT_DOUBLE_EQ(imp<PipeImp>(label).drawingScale(), 1.0) << "a drawing without a scale is drawn at 1";
}

// --- Dragging the dimension and its span. --------------------------------------------------

TEST_F(ProfileLabelPlacement, DraggingChangesTheValueByTheOptionAndTheScaleAndRefusesAScaleOfZero) {
  struct Case {
    int option;
    double scale;
    double dy;
    bool moved;
    double change;
  };
  // Options 1, 4 and 5 add dy / scale to the value and option 2 subtracts it. From 10, a drag of 3
  // at scale 0.5 gives 10 + 6 = 16 for option 1, and a drag of 8 at scale 4 gives 10 - 2 = 8 for
  // option 2. A scale of 0 cannot be divided by and is refused for these four options; option 6 is
  // refused even at scale 1.
  const Case cases[] = {
      {1, 0.5, 3.0, true, 6.0},  {2, 4.0, 8.0, true, -2.0}, {4, 2.0, 3.0, true, 1.5},
      {5, 1.0, -2.0, true, -2.0}, {1, 0.0, 3.0, false, 0.0}, {2, 0.0, 3.0, false, 0.0},
      {4, 0.0, 3.0, false, 0.0}, {5, 0.0, 3.0, false, 0.0}, {6, 1.0, 3.0, false, 0.0},
  };
  for (const Case& c : cases) {
    setScale(c.scale);
    EvWriteScope<PnDbPipeProfileLabel> label(pipeLabel(c.option, 10.0));
    PipeImp& pipe = imp<PipeImp>(label);
    EXPECT_EQ(pipe.moveDimensionAnchor(0, OxGeVector3d(0, c.dy, 0), false), c.moved) << c.option << " " << c.scale;
    // On a refusal c.change is 0, so this also checks that a refused drag leaves the stored value
    // of 10 as it was.
    EXPECT_DOUBLE_EQ(pipe.dimensionValue(), 10.0 + c.change) << c.option << " " << c.scale;
    EXPECT_EQ(pipe.dimensionOption(), c.option);
  }
}

TEST_F(ProfileLabelPlacement, ALabelWithoutAnOptionTakesTheStylesAndOptionZeroStoresTheElevationThere) {
  {
    EvWriteScope<PnDbLabelStyle> style(pipeStyle);
    // The option and value differ from the label's own 1 and 10, so the results below show which
    // of the two was used.
    ASSERT_EQ(style->setDimensionAnchorDefaults(2, 7.0), Oxad::eOk);
  }
  for (const int own : {PnImpFeatureLabel::kNoDimensionOption, PnImpFeatureLabel::kStyleDimensionOption}) {
    EvWriteScope<PnDbPipeProfileLabel> label(pipeLabel(1, 10.0));
    PipeImp& pipe = imp<PipeImp>(label);
    pipe.setDimensionOption(own);
    // The style's option 2 subtracts the drag at scale 1, so 7 - 3 = 4. Had the label's own value
    // been kept as the starting point, the result would have been 10 - 3 = 7.
    ASSERT_TRUE(pipe.moveDimensionAnchor(0, OxGeVector3d(0, 3, 0), false));
    EXPECT_EQ(pipe.dimensionOption(), 2) << "the style's option becomes the label's";
    EXPECT_DOUBLE_EQ(pipe.dimensionValue(), 4.0) << "the style's value, dragged";
  }

  // Option 0: the elevation at the moved point, brought back through the block transform.
  for (const double lift : {0.0, 100.0}) {
    // The value is an elevation here and not a distance. Elevation 30 is drawn at y 50, or at y
    // 150 with the lift of 100; a drag of 4 leads to 154, which goes back through the transform to
    // 54 and so to elevation 34. Without the way back the lift would end up in the stored
    // elevation.
    EvWriteScope<PnDbPipeProfileLabel> label(pipeLabel(0, 30.0));
    PipeImp& pipe = imp<PipeImp>(label);
    pipe.setBlockTransform(OxGeMatrix3d::translation(OxGeVector3d(0, lift, 0)));
    ASSERT_TRUE(pipe.moveDimensionAnchor(0, OxGeVector3d(0, 4, 0), false)) << lift;
    EXPECT_NEAR(pipe.dimensionValue(), 34.0, 1e-9) << lift;
  }

  // No placement: the feature is no profile-view part.
  EvWriteScope<PnDbPipeProfileLabel> label(pipeLabel(1, 10.0));
  // An alignment can be opened but has no placement in the view, so there is no point to drag
  // from. The move must then answer false and keep the value of 10.
  ASSERT_EQ(label->setFeature(alignmentId, {}, nullptr, false), Oxad::eOk);
  EXPECT_FALSE(imp<PipeImp>(label).moveDimensionAnchor(0, OxGeVector3d(0, 3, 0), false));
  EXPECT_DOUBLE_EQ(imp<PipeImp>(label).dimensionValue(), 10.0);
}

TEST_F(ProfileLabelPlacement, TheDimensionSpansFromTheAnchorOrTheWholeViewThroughTheBlockTransform) {
  struct Case {
    int option;
    double lift;
    bool known;
    double first;
    double second;
  };
  // The pipe's anchor is at y 35 and the view runs from 20 to 70. Option 1 spans from the anchor
  // up to the top, option 2 from the anchor down to the bottom, and 0, 4 and 5 take the whole
  // view. Option 6 has no span and leaves the outputs alone. A lift of 10 shifts both ends, so
  // option 2 gives 45 and 30.
  const Case cases[] = {
      {2, 0.0, true, 35.0, 20.0},  {1, 0.0, true, 35.0, 70.0},  {4, 0.0, true, 20.0, 70.0},
      {0, 0.0, true, 20.0, 70.0},  {5, 0.0, true, 20.0, 70.0},  {6, 0.0, false, -1.0, -1.0},
      {4, 10.0, true, 30.0, 80.0}, {2, 10.0, true, 45.0, 30.0},
  };
  for (const Case& c : cases) {
    EvWriteScope<PnDbPipeProfileLabel> label(pipeLabel(c.option));
    PipeImp& pipe = imp<PipeImp>(label);
    pipe.setBlockTransform(OxGeMatrix3d::translation(OxGeVector3d(0, c.lift, 0)));
    // Starting both points at -1, outside the view, makes it visible which coordinates were
    // written.
    OxGePoint2d first(-1, -1);
    OxGePoint2d second(-1, -1);
    EXPECT_EQ(pipe.getDimensionLimits(0, first, second), c.known) << c.option;
    EXPECT_DOUBLE_EQ(first.y, c.first) << c.option << " " << c.lift;
    EXPECT_DOUBLE_EQ(second.y, c.second) << c.option << " " << c.lift;
    EXPECT_DOUBLE_EQ(first.x, -1.0) << "only y is written";
  }
  EvWriteScope<PnDbPipeProfileLabel> label(pipeLabel(4));
  // Option 4 needs nothing but the view's extents, so clearing the view takes away its whole
  // source: the call answers false and the points stay as they were.
  ASSERT_TRUE(label->setViewReference(OxDbObjectId::kNull));
  OxGePoint2d first(-1, -1);
  OxGePoint2d second(-1, -1);
  EXPECT_FALSE(imp<PipeImp>(label).getDimensionLimits(0, first, second));
  EXPECT_DOUBLE_EQ(first.y, -1.0);
}

// --- The display transform. ----------------------------------------------------------------

TEST_F(ProfileLabelPlacement, ALayoutLabelTakesItsViewportAndItsRectangleAPathLabelItsBlocks) {
  const OxDbObjectId viewportId = labeltest::addHalfSizeLayoutViewport(db);
  ASSERT_FALSE(viewportId.isNull());
  auto* onLayout = new PnDbPipeProfileLabel;
  OxDbObjectId layoutLabel;
  {
    // The label goes into paper space by hand, since the viewport applies to labels on a layout
    // and not to those in model space, as the second half of the test shows. The view reference is
    // set after the append, while the label is still open.
    EvWriteScope<OxDbBlockTableRecord> paper(db.paperSpaceId());
    ASSERT_EQ(paper->appendOxDbEntity(layoutLabel, onLayout), Oxad::eOk);
    ASSERT_TRUE(onLayout->setViewReference(viewId));
    onLayout->close();
  }
  {
    EvWriteScope<PnDbPipeProfileLabel> label(layoutLabel);
    PipeImp& pipe = imp<PipeImp>(label);
    pipe.setViewportId(viewportId);
    OxGeMatrix3d matrix;
    OxGiClipBoundary clip;
    EXPECT_TRUE(pipe.getDisplayTransform(matrix, clip));
    labeltest::expectHalfSizeViewport(matrix, clip);
  }

  // In model space, through two block references: B1 then B2, no clip.
  auto* first = new OxDbBlockReference;
  first->setPosition(OxGePoint3d(10, 0, 0));
  auto* second = new OxDbBlockReference;
  second->setRotation(1.5707963267948966);
  OxDbObjectId b1;
  OxDbObjectId b2;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, first, b1), Oxad::eOk);
  ASSERT_EQ(oxdbAppendToModelSpace(&db, second, b2), Oxad::eOk);
  // A translation and a rotation do not commute, so a product taken in the wrong order would fail
  // the comparison below. The product is taken before the two references are closed, as their
  // pointers must not be used afterwards.
  const OxGeMatrix3d expected = first->blockTransform() * second->blockTransform();
  first->close();
  second->close();
  EvWriteScope<PnDbPipeProfileLabel> label(pipeLabel());
  PipeImp& pipe = imp<PipeImp>(label);
  pipe.setViewportId(viewportId);  // a model-space label: the viewport does not apply
  // The path is set with a null view, then with the view, and then once more after the view was
  // cleared. The transform must come out right after this sequence and not just after a first call
  // on a fresh label.
  ASSERT_TRUE(pipe.setViewReferenceWithPath(OxDbObjectId::kNull, {b1, b2}, &db, false));
  ASSERT_TRUE(pipe.setViewReferenceWithPath(viewId, {b1, b2}, &db, false));
  pipe.setViewReference(OxDbObjectId::kNull, false);
  ASSERT_TRUE(pipe.setViewReferenceWithPath(viewId, {b1, b2}, &db, false));
  OxGeMatrix3d matrix;
  OxGiClipBoundary clip;
  EXPECT_TRUE(pipe.getDisplayTransform(matrix, clip));
  EXPECT_TRUE(matrix.isEqualTo(expected));
  EXPECT_TRUE(clip.points.empty());

  pipe.setViewReference(OxDbObjectId::kNull, false);
  // The matrix starts as something other than the identity, so the check below shows that a
  // refused call still resets it. A caller that ignores the false therefore does not draw with a
  // stale transform.
  matrix = OxGeMatrix3d::translation(OxGeVector3d(1, 2, 3));
  EXPECT_FALSE(pipe.getDisplayTransform(matrix, clip));
  EXPECT_TRUE(matrix.isEqualTo(OxGeMatrix3d::kIdentity));
}

// --- Pipe labels: span, dimension anchor, anchor frame. ----------------------------------------

TEST_F(ProfileLabelPlacement, ThePipesSpanRunsFromItsStartToItsEndInTheViewThroughTheBlockTransform) {
  EvWriteScope<PnDbPipeProfileLabel> label(pipeLabel());
  PipeImp& pipe = imp<PipeImp>(label);
  // The second pass shows that both ends go through the block transform: a shift of (5, 5) turns
  // (10, 35) and (40, 35) into (15, 40) and (45, 40). The 42 is an arbitrary context that has to
  // come back unchanged in the span.
  for (const OxGeVector3d& shift : {OxGeVector3d(0, 0, 0), OxGeVector3d(5, 5, 0)}) {
    pipe.setBlockTransform(OxGeMatrix3d::translation(shift));
    const std::unique_ptr<PnvSpanPlacement> span = pipe.buildSpanCurves(42);
    ASSERT_NE(span, nullptr);
    EXPECT_EQ(span->context(), 42u);
    EXPECT_EQ(span->flags(), 0);
    EXPECT_TRUE(span->first().isEqualTo(OxGePoint3d(10, 35, 0) + shift));
    EXPECT_TRUE(span->second().isEqualTo(OxGePoint3d(40, 35, 0) + shift));
  }
  // The new feature still opens as a profile-view part, but it stands for a structure and has no
  // start and end to span between. The answer is then null, so callers have to test the pointer.
  ASSERT_EQ(label->setFeature(structurePart, {}, nullptr, false), Oxad::eOk);
  EXPECT_EQ(pipe.buildSpanCurves(42), nullptr) << "a structure's part has no span";
}

TEST_F(ProfileLabelPlacement, TheDimensionAnchorIsPlacedFromTheOptionAndCarriesThePipeEndsAlong) {
  EvWriteScope<PnDbPipeProfileLabel> label(pipeLabel(1, 2.0));
  PipeImp& pipe = imp<PipeImp>(label);
  PnFeatureAnchorDefinition definition;
  PnvAnchorPosition info;
  PnvAnchorPosition result;
  // The overload that takes an anchor code turns down the default code and leaves the result
  // invalid. The dimension anchor is asked for without a code on the next lines.
  EXPECT_FALSE(pipe.getAnchorPoint(0, Id::kDefaultAnchorCode, definition, info, result, 0, false));
  EXPECT_FALSE(result.valid);
  // The placement before the dimension is applied comes back in info and the moved one in result.
  // With option 1, value 2 and scale 1 the move is 2 upwards, and the flow points must move by the
  // same amount so that they keep their place relative to the anchor.
  ASSERT_TRUE(pipe.getDimensionAnchorPoint(0, definition, info, result, 0, false));
  ASSERT_TRUE(info.valid);
  EXPECT_TRUE(result.point.isEqualTo(info.point + OxGeVector3d(0, 2, 0)));
  ASSERT_NE(result.flags & PnvAnchorPosition::kFlowPointsSet, 0u) << "a pipe anchor carries the pipe's ends";
  EXPECT_TRUE(result.flowStart.isEqualTo(info.flowStart + OxGeVector3d(0, 2, 0)));
  EXPECT_TRUE(result.flowEnd.isEqualTo(info.flowEnd + OxGeVector3d(0, 2, 0)));
  // The same label with the option switched: the value of 2 is now measured downwards, so both the
  // point and the flow end change sign together.
  pipe.setDimensionOption(2);
  EXPECT_TRUE(pipe.getDimensionAnchorPoint(0, definition, info, result, 0, false));
  EXPECT_TRUE(result.point.isEqualTo(info.point - OxGeVector3d(0, 2, 0)));
  EXPECT_TRUE(result.flowEnd.isEqualTo(info.flowEnd - OxGeVector3d(0, 2, 0)));

  // A crossing anchor carries no further points: the land module's placement as it is.
  const OxDbObjectId across = pntest::addProfilePartFor(db, addPipe({20, -5, 15}, {20, 5, 15}));
  const OxDbObjectId crossingStyle =
      labeltest::addLabelStyle(&db, Id::kCrossingPipeProfileLabelStyle, L"Crossing", {{Id::kDefaultAnchorCode}});
  // Creation returns one label per crossing. This pipe runs from y -5 to 5 at station 20 and so
  // passes the alignment once, which is why exactly one label is expected.
  const std::vector<OxDbObjectId> crossings =
      PnDbCrossingPipeProfileLabel::create(crossingStyle, across, {}, viewId, {}, 0.0, &db, 1, 2.0, false);
  ASSERT_EQ(crossings.size(), 1u);
  EvWriteScope<PnDbCrossingPipeProfileLabel> crossing(crossings.front());
  PnvAnchorPosition bare;
  PnvAnchorPosition placed;
  // A value no placement here would give, so the last check shows that the answer replaces the
  // caller's flow point with the one from the bare placement instead of leaving the old one.
  placed.flowStart = OxGePoint3d(7, 7, 7);
  ASSERT_TRUE(PipeImp::cast(crossing->implementation())->getDimensionAnchorPoint(0, definition, bare, placed, 0, false));
  EXPECT_EQ(placed.flags & PnvAnchorPosition::kFlowPointsSet, 0u);
  EXPECT_TRUE(placed.point.isEqualTo(bare.point + OxGeVector3d(0, 2, 0)));
  EXPECT_TRUE(placed.flowStart.isEqualTo(bare.flowStart)) << "nothing moved along";
}

TEST_F(ProfileLabelPlacement, AnchorFramesServeOnlyViewRequestsAndFollowTheUsersMove) {
  EvWriteScope<PnDbPipeProfileLabel> label(pipeLabel());
  PipeImp& pipe = imp<PipeImp>(label);
  std::uint32_t code = Id::kDefaultAnchorCode;
  PnLandAnchorRequest request;
  request.kind = PnLandAnchorRequest::kPlaceComponent;
  request.active = true;
  struct Refused {
    std::uint32_t kind;
    bool active;
    std::uint8_t subKind;
  };
  // The kind, the active flag and the sub-kind are each able to refuse a request: a different
  // kind, an inactive request, and a sub-kind of 2. The sub-kinds that are answered in this test
  // are 1 and 10.
  for (const Refused& r : {Refused{0x22B, true, 1}, Refused{0x138, false, 1}, Refused{0x138, true, 2}}) {
    PnLandAnchorRequest other = request;
    other.kind = r.kind;
    other.active = r.active;
    other.subKind = r.subKind;
    // Filled in beforehand so that a refused request can be seen to leave the caller's frame
    // alone, including its valid flag.
    PnvAnchorPosition untouched;
    untouched.valid = true;
    untouched.point = OxGePoint3d(9, 9, 9);
    EXPECT_EQ(pipe.getAnchorFrame(code, other, untouched), Oxad::eInvalidInput) << r.kind;
    EXPECT_TRUE(untouched.valid && untouched.point.isEqualTo(OxGePoint3d(9, 9, 9)));
  }

  PnvAnchorPosition evaluated;
  // Nothing has been dragged yet, so this gives the plain evaluated frame at the middle of the
  // pipe, the starting point for the sums below.
  request.subKind = 10;
  ASSERT_EQ(pipe.getAnchorFrame(code, request, evaluated), Oxad::eOk);
  ASSERT_TRUE(evaluated.valid);
  EXPECT_TRUE(evaluated.point.isEqualTo(OxGePoint3d(25, 35, 0)));

  // A drag offset is added to the newly evaluated frame, through the block transform.
  pipe.componentForWrite(0)->offset = OxGeVector3d(1, 2, 0);
  pipe.setBlockTransform(OxGeMatrix3d::translation(OxGeVector3d(0, 10, 0)));
  PnvAnchorPosition offset;
  request.subKind = 1;
  ASSERT_EQ(pipe.getAnchorFrame(code, request, offset), Oxad::eOk);
  EXPECT_TRUE(offset.point.isEqualTo(OxGePoint3d(26, 47, 0)));
  // A dragged location moves it by the location minus the framework's own anchor point.
  pipe.setBlockTransform(OxGeMatrix3d::kIdentity);
  // The move is (30, 60) - (25, 35) = (5, 25), which brings the frame to exactly (30, 60). The
  // offset of (1, 2) is still stored in the component but must not be added on top, or the result
  // would be (31, 62).
  pipe.componentForWrite(0)->dragged = true;
  pipe.componentForWrite(0)->draggedLocation = OxGePoint3d(30, 60, 0);
  PnvAnchorPosition dragged;
  ASSERT_EQ(pipe.getAnchorFrame(code, request, dragged), Oxad::eOk);
  EXPECT_TRUE(dragged.point.isEqualTo(OxGePoint3d(30, 60, 0)));

  // A code without point index gets the label base's default frame.
  std::uint32_t dimension = Id::kDimensionAnchorCode;
  PnvAnchorPosition fallback;
  EXPECT_EQ(pipe.getAnchorFrame(dimension, request, fallback), pipe.defaultAnchorFrame(0, evaluated));

  // A crossing index past the list: answered, not valid.
  auto* made = new PnDbCrossingPipeProfileLabel;
  OxDbObjectId crossingId;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, made, crossingId), Oxad::eOk);
  made->close();
  EvWriteScope<PnDbCrossingPipeProfileLabel> crossing(crossingId);
  PnFeatureAnchorDefinition past;
  {
    const EvReadScope<Part> part(pipePart);
    // The part builds a definition for index 5 without looking at how many crossings there are.
    // The index is tested against the list when the frame is evaluated, so a stale index shows up
    // there and not here.
    ASSERT_EQ(part->getCrossingPipeAnchorDefinition(Id::kDefaultAnchorCode, 5, viewId, past), Oxad::eOk);
  }
  ASSERT_EQ(crossing->setFeature(pipePart, {}, nullptr, false), Oxad::eOk);
  ASSERT_EQ(crossing->setAnchorDefinition(0, past, false), Oxad::eOk);
  PnvAnchorPosition none;
  none.valid = true;
  // The status is eOk although there is no such crossing, so callers must look at the valid flag
  // too. The flag was set to true above to show that the call clears it.
  EXPECT_EQ(PipeImp::cast(crossing->implementation())->getAnchorFrame(code, request, none), Oxad::eOk);
  EXPECT_FALSE(none.valid);
}

// The frame of the pipe's start is asked while the label's own anchor lies past the pipe's
// end, outside a view that refuses such points: the framework cannot place that anchor.
TEST_F(ProfileLabelPlacement, ADraggedLabelKeepsItsEvaluatedFrameWhenItsOwnAnchorCannotBePlaced) {
  {
    EvWriteScope<PnDbProfileView> view(viewId);
    // The view must refuse points outside its stations for this test to work, because it is this
    // refusal that leaves the own anchor at station 130 without a placement.
    ASSERT_EQ(view->setRejectOutside(true), Oxad::eOk);
  }
  EvWriteScope<PnDbPipeProfileLabel> label(pipeLabel());
  PipeImp& pipe = imp<PipeImp>(label);
  // The frame is asked for a different anchor than the label's own, so the two can be told apart:
  // one is evaluated for the frame, the other serves as the base from which the drag is measured.
  std::uint32_t start = PnDbPipe::kStartAnchor;
  PnLandAnchorRequest request;
  request.kind = PnLandAnchorRequest::kPlaceComponent;
  request.active = true;
  request.subKind = 1;
  PnFeatureLabelComponent& entry = *pipe.componentForWrite(0);
  entry.dragged = true;
  entry.draggedLocation = OxGePoint3d(30, 60, 0);
  entry.offset = OxGeVector3d(1, 2, 0);
  struct Case {
    double ownPosition;
    OxGePoint3d frame;
  };
  // At 0.5 the own anchor is (25, 35): the frame at the start (10, 35) moves by (5, 25).
  // At 4.0 (station 130 of a view ending at 100) it has none: neither that move nor the
  // offset applies.
  for (const Case& c : {Case{0.5, OxGePoint3d(15, 60, 0)}, Case{4.0, OxGePoint3d(10, 35, 0)}}) {
    entry.anchor.setReal(PartImp::kParameterId, c.ownPosition);
    PnvAnchorPosition own;
    // Evaluation answers eOk in both cases; just the valid flag tells that the anchor could not be
    // placed. This confirms the precondition before the frame itself is asked for.
    ASSERT_EQ(pipe.evaluateDefinition(entry.anchor, own), Oxad::eOk);
    EXPECT_EQ(own.valid, c.ownPosition < 1.0) << c.ownPosition;
    PnvAnchorPosition frame;
    ASSERT_EQ(pipe.getAnchorFrame(start, request, frame), Oxad::eOk) << c.ownPosition;
    EXPECT_TRUE(frame.valid);
    EXPECT_TRUE(frame.point.isEqualTo(c.frame)) << c.ownPosition << ": " << frame.point.x << ", " << frame.point.y;
  }
}

// A feature that does not open as a profile-view part: the label base's frame, whose status
// is that of the failed opening.
TEST_F(ProfileLabelPlacement, AFrameOfAFeatureOfAnotherClassOrAProxyIsTheLabelBasesWithTheOpeningsStatus) {
  OxDbObjectId proxyId;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, new OxDbProxyEntity, proxyId), Oxad::eOk);
  EvWriteScope<PnDbPipeProfileLabel> label(pipeLabel());
  PipeImp& pipe = imp<PipeImp>(label);
  std::uint32_t code = Id::kDefaultAnchorCode;
  PnLandAnchorRequest request;
  request.kind = PnLandAnchorRequest::kPlaceComponent;
  request.active = true;
  request.subKind = 10;
  struct Case {
    const char* what;
    OxDbObjectId feature;
    Oxad::ErrorStatus status;
  };
  // The two features fail to open for different reasons, so the check can tell whether the real
  // status of the opening is passed on or a fixed error is returned.
  for (const Case& c : {Case{"a structure", structureId, Oxad::eNotThatKindOfClass},
                        Case{"a proxy", proxyId, Oxad::eWasProxy}}) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(label->setFeature(c.feature, {}, nullptr, false), Oxad::eOk);
    PnvAnchorPosition frame;
    frame.valid = true;
    EXPECT_EQ(pipe.getAnchorFrame(code, request, frame), c.status);
    EXPECT_FALSE(frame.valid);
    PnvAnchorPosition base;
    // The same status from a direct call of the base's frame shows that the pipe label adds no
    // status of its own on this path.
    EXPECT_EQ(pipe.defaultAnchorFrame(0, base), c.status);
  }
}

// --- Structure labels. ---------------------------------------------------------------------------

TEST_F(ProfileLabelPlacement, TheStructureAnchorAsksThePlacementCodeOfTheOptionAndMovesAndResets) {
  const PnFeatureAnchorDefinition stored = structureAnchor(0.5, OxGeVector3d(0, 1, 0));
  struct Case {
    int own;
    std::uint32_t side;  // the profile-view part's placement asked
  };
  // Option and part placement go together as follows: without an option side 0 is asked, with
  // option 2 side 1, and with options 3 and 4 side 2. Option 4 then replaces the height with the
  // view's top, 20 + 50 = 70, so it is compared with that number.
  const Case cases[] = {
      {PnImpFeatureLabel::kNoDimensionOption, 0}, {2, 1}, {3, 2}, {4, 2}};
  for (const Case& c : cases) {
    EvWriteScope<PnDbStructureProfileLabel> label(structureLabel());
    StructureImp& structure = imp<StructureImp>(label);
    structure.setDimensionOption(c.own);
    PnvAnchorPosition anchor;
    PnvAnchorPosition placement;
    EXPECT_FALSE(structure.getStructureLabelAnchor(0, Id::kDefaultAnchorCode, PnFeatureAnchorDefinition(), anchor,
                                                   placement, 0, false));
    // The definition passed in is empty, yet the result matches the stored one: the label takes
    // the anchor from its own component. The overload with an anchor code, called just before,
    // turns down the default code.
    ASSERT_TRUE(structure.getStructureLabelAnchor(0, PnFeatureAnchorDefinition(), anchor, placement, 0, false))
        << c.own;
    const PnvAnchorPosition side = structureSide(stored, c.side);
    ASSERT_TRUE(side.valid);
    if (c.own != 4) {
      EXPECT_TRUE(placement.point.isEqualTo(side.point)) << c.own;  // value 0: not moved
    } else {
      EXPECT_NEAR(placement.point.y, 70.0, 1e-9) << "option 4 ends at the view's top";
    }
    // The anchor is the side 2 placement whatever the option is; the option affects the placement
    // alone.
    EXPECT_TRUE(anchor.point.isEqualTo(structureSide(stored, 2).point));
  }

  EvWriteScope<PnDbStructureProfileLabel> label(structureLabel());
  StructureImp& structure = imp<StructureImp>(label);
  ASSERT_TRUE(structure.moveStructureLabel(0, OxGeVector3d(2, 3, 0)));
  OxGePoint3d at;
  ASSERT_EQ(structure.componentLocation(0, at), Oxad::eOk);
  EXPECT_TRUE(at.isEqualTo(structureSide(stored, 2).point + OxGeVector3d(2, 3, 0)));

  // The reset: position 0.0, no direction, the view as context, the referenced object kept.
  PnFeatureLabelComponent* entry = structure.componentForWrite(0);
  // The reference is given a value of its own here so that the check at the end can tell a kept
  // reference from one that was rebuilt with the rest of the definition.
  entry->anchor.setReferencedObject(PnvObjectReference::fromId(alignmentId));
  // The dragged state is held in three places: the component's flag, the flag attribute and the
  // point attribute. All three are set so that a reset which forgets one of them fails.
  entry->dragged = true;
  PnAttribute flag(PnDbFeatureLabel::kDraggedAttr);
  flag.setBoolValue(true);
  structure.setEntryValue(0, flag);
  PnAttribute point(PnDbFeatureLabel::kDraggedPointAttr);
  point.setPointValue(OxGePoint3d(1, 2, 3));
  structure.setEntryValue(0, point);
  ASSERT_TRUE(structure.resetStructureLabelComponent(0));
  const PnFeatureAnchorDefinition& reset = structure.component(0)->anchor;
  // Both outputs start with values the reset cannot produce, so a getter that finds nothing is not
  // mistaken for a position of 0 or a direction of zero length.
  double position = -1;
  OxGeVector3d direction(9, 9, 9);
  OxDbObjectId shownIn;
  EXPECT_TRUE(reset.getReal(PartImp::kParameterId, position));
  EXPECT_EQ(position, 0.0);
  EXPECT_TRUE(reset.getVector(PartImp::kDirectionId, direction));
  EXPECT_TRUE(direction.isZeroLength());
  EXPECT_TRUE(reset.getObjectId(PartImp::kViewId, shownIn));
  EXPECT_EQ(shownIn, viewId);
  EXPECT_EQ(reset.referencedObject().id(), alignmentId);
  PnAttribute read(PnDbFeatureLabel::kDraggedAttr);
  ASSERT_TRUE(structure.getEntryValue(0, PnDbFeatureLabel::kDraggedAttr, read));
  EXPECT_FALSE(read.boolValue());
  // The two attributes are reset differently: the flag stays as an entry with the value false,
  // while the point's entry is gone altogether.
  EXPECT_FALSE(structure.getEntryValue(0, PnDbFeatureLabel::kDraggedPointAttr, read));
  EXPECT_FALSE(structure.component(0)->dragged);
  EXPECT_TRUE(structure.component(0)->offset.isZeroLength());
}

TEST_F(ProfileLabelPlacement, TheAnchorInTheViewChoosesTheSideFromTheDirectionAtExactlyOne) {
  struct Case {
    double position;
    OxGeVector3d direction;
    std::uint32_t side;
  };
  // Sides 0 and 1 need both a position of exactly 1.0 and a vertical direction, up for 0 and down
  // for 1. Half way up, or at 1.0 but sideways, the answer is side 2. A position that is nearly
  // 1.0 through rounding would therefore change the side.
  const Case cases[] = {
      {1.0, OxGeVector3d(0, -1, 0), 1},
      {1.0, OxGeVector3d(0, 1, 0), 0},
      {0.5, OxGeVector3d(0, 1, 0), 2},
      {1.0, OxGeVector3d(1, 0, 0), 2},
  };
  EvWriteScope<PnDbStructureProfileLabel> label(structureLabel());
  StructureImp& structure = imp<StructureImp>(label);
  for (const Case& c : cases) {
    const PnFeatureAnchorDefinition anchor = structureAnchor(c.position, c.direction);
    PnvAnchorPosition info;
    ASSERT_EQ(structure.getAnchorInView(anchor, info), Oxad::eOk);
    const PnvAnchorPosition side = structureSide(anchor, c.side);
    EXPECT_TRUE(info.valid);
    EXPECT_TRUE(info.point.isEqualTo(side.point)) << c.position << " side " << c.side;
  }
  // The three sides are told apart in this view.
  const PnFeatureAnchorDefinition half = structureAnchor(0.5, OxGeVector3d(0, 1, 0));
  // If the part gave the same point for these sides, the comparisons in the loop would pass
  // whichever side was chosen.
  EXPECT_FALSE(structureSide(half, 0).point.isEqualTo(structureSide(half, 1).point));
  EXPECT_FALSE(structureSide(half, 0).point.isEqualTo(structureSide(half, 2).point));

  // A null feature reached through another drawing.
  ASSERT_EQ(label->setFeature(OxDbObjectId::kNull, {viewId}, &db, false), Oxad::eOk);
  PnvAnchorPosition info;
  EXPECT_EQ(structure.getAnchorInView(half, info), Oxad::eNothingToChooseFrom);
  ASSERT_EQ(label->setFeature(OxDbObjectId::kNull, {}, &db, false), Oxad::eOk);
  EXPECT_EQ(structure.getAnchorInView(half, info), Oxad::eNullObjectId);
}

TEST_F(ProfileLabelPlacement, DroppingOnTheRayAnchorsThereBesideItAtItsEndWithTheRestAsOffset) {
  // The label ray runs from the structure's placement (70, 40) towards the point, to the outline.
  struct Case {
    OxGePoint3d point;
    double position;
    OxGeVector3d offset;
  };
  // The outline lies 4 above the placement. A drop at y 41 is 1 / 4 = 0.25 of the way and needs no
  // offset. A drop at y 45 is past the outline, so the position stops at 1.0 and the remaining 1
  // becomes the offset. For (72, 48) the remainder is (72, 48) - (71, 44) = (1, 4).
  const Case cases[] = {
      {{70, 41, 0}, 0.25, {0, 0, 0}},
      {{70, 45, 0}, 1.0, {0, 1, 0}},
      {{72, 48, 0}, 1.0, {1, 4, 0}},  // along (1, 4): the outline is met at (71, 44)
  };
  for (const Case& c : cases) {
    EvWriteScope<PnDbStructureProfileLabel> label(structureLabel());
    StructureImp& structure = imp<StructureImp>(label);
    // A copy, because dragToPoint rewrites the component's anchor. The alignment is set on the
    // copy alone, so finding it in the stored anchor afterwards shows that the reference was taken
    // over from the definition passed in.
    PnFeatureAnchorDefinition anchor = structure.component(0)->anchor;
    anchor.setReferencedObject(PnvObjectReference::fromId(alignmentId));
    ASSERT_EQ(structure.dragToPoint(0, c.point, anchor), Oxad::eOk);
    const PnFeatureAnchorDefinition& stored = structure.component(0)->anchor;
    double position = -1;
    ASSERT_TRUE(stored.getReal(PartImp::kParameterId, position));
    EXPECT_NEAR(position, c.position, 1e-9) << c.point.y;
    EXPECT_TRUE(structure.component(0)->offset.isEqualTo(c.offset)) << c.point.y;
    EXPECT_EQ(stored.referencedObject().id(), alignmentId) << "the referenced object is kept";
  }
  EvWriteScope<PnDbStructureProfileLabel> label(structureLabel());
  StructureImp& structure = imp<StructureImp>(label);
  PnFeatureAnchorDefinition anchor = structure.component(0)->anchor;
  EXPECT_EQ(structure.dragToPoint(-1, OxGePoint3d(70, 45, 0), anchor), Oxad::eInvalidInput);

  // Moving to a point on the ray re-anchors there and answers false; off it the label
  // base places the label at the point.
  structure.componentForWrite(0)->dragged = true;
  // The point is 2 / 4 = 0.5 of the way to the outline. The false does not mean failure: the label
  // was re-anchored and its dragged state cleared, so callers must not treat it as an unchanged
  // label.
  EXPECT_FALSE(structure.moveLabelToPoint(0, OxGePoint3d(70, 42, 0)));
  double position = -1;
  ASSERT_TRUE(structure.component(0)->anchor.getReal(PartImp::kParameterId, position));
  EXPECT_NEAR(position, 0.5, 1e-9);
  EXPECT_FALSE(structure.component(0)->dragged);
  PnAttribute dragged(PnDbFeatureLabel::kDraggedAttr);
  ASSERT_TRUE(structure.getEntryValue(0, PnDbFeatureLabel::kDraggedAttr, dragged));
  EXPECT_FALSE(dragged.boolValue());
  EXPECT_TRUE(structure.moveLabelToPoint(0, OxGePoint3d(70, 50, 0)));
  ASSERT_TRUE(structure.component(0)->anchor.getReal(PartImp::kParameterId, position));
  // Compared exactly and not with a tolerance, since the choice of side depends on a position of
  // exactly 1.0.
  EXPECT_EQ(position, 1.0);
  OxGePoint3d at;
  ASSERT_EQ(structure.componentLocation(0, at), Oxad::eOk);
  EXPECT_TRUE(at.isEqualTo(OxGePoint3d(70, 50, 0)));
}

TEST_F(ProfileLabelPlacement, TheStructuresDimensionReachesFromItsPlacementToTheViewsEdge) {
  struct Case {
    int option;
    std::uint32_t side;
    double second;
  };
  const PnFeatureAnchorDefinition stored = structureAnchor(0.5, OxGeVector3d(0, 1, 0));
  // The first end is the part's own placement, side 0 for option 1 and side 1 for option 2. The
  // second end is the edge of the view in the direction the option measures, the top at 70 or the
  // bottom at 20.
  for (const Case& c : {Case{1, 0, 70.0}, Case{2, 1, 20.0}}) {
    EvWriteScope<PnDbStructureProfileLabel> label(structureLabel(0.5, OxGeVector3d(0, 1, 0), c.option));
    OxGePoint2d first(-1, -1);
    OxGePoint2d second(-1, -1);
    ASSERT_TRUE(imp<StructureImp>(label).getDimensionLimits(0, first, second));
    EXPECT_DOUBLE_EQ(first.y, structureSide(stored, c.side).point.y) << c.option;
    EXPECT_DOUBLE_EQ(second.y, c.second);
  }
  // Option 0: the part profile label's whole view.
  EvWriteScope<PnDbStructureProfileLabel> label(structureLabel(0.5, OxGeVector3d(0, 1, 0), 0));
  OxGePoint2d first(-1, -1);
  OxGePoint2d second(-1, -1);
  ASSERT_TRUE(imp<StructureImp>(label).getDimensionLimits(0, first, second));
  EXPECT_DOUBLE_EQ(first.y, 20.0);
  EXPECT_DOUBLE_EQ(second.y, 70.0);
}

TEST_F(ProfileLabelPlacement, AStructureLabelDependsOnThePartsTiedToItsStructure) {
  const OxDbObjectId tied = addPipe({80, 0, 15}, {90, 0, 15});
  EvWriteScope<PnDbStructureProfileLabel> label(structureLabel());
  // Collected before the constraint exists, as a baseline: the test then does not depend on how
  // many references a part profile label reports by itself.
  EvReferenceCollector before;
  imp<StructureImp>(label).collectReferences(before);
  {
    // The dictionary has to be created while the structure is open for write. That scope is closed
    // first, and the structure is then opened for read to get the dictionary's id.
    EvWriteScope<PnDbStructure> structure(structureId);
    ASSERT_EQ(structure->createExtensionDictionary(), Oxad::eOk);
  }
  {
    EvReadScope<PnDbStructure> structure(structureId);
    EvWriteScope<OxDbDictionary> dictionary(structure->extensionDictionary());
    auto* constraint = new TiedParts;
    constraint->addConnection({1, tied, 0});
    OxDbObjectId id;
    // The constraint is found through this key in the structure's extension dictionary, so it must
    // be the one the label looks under. After setAt the object belongs to the database and has to
    // be closed, not deleted.
    ASSERT_EQ(dictionary->setAt(PnDbGravityPressureConstraintBase::kDictionaryKey, constraint, id), Oxad::eOk);
    constraint->close();
  }
  EvReferenceCollector collector;
  imp<StructureImp>(label).collectReferences(collector);
  // One more entry than before, with the earlier ones in the same order and the tied pipe last.
  // The pipe is added once and the structure's own references are not pulled in with it.
  ASSERT_EQ(collector.entries().size(), before.entries().size() + 1);
  for (std::size_t k = 0; k < before.entries().size(); ++k)
    EXPECT_EQ(collector.entries()[k].id, before.entries()[k].id) << "the part profile label's first";
  EXPECT_EQ(collector.entries().back().id, tied);
}

}  // namespace
