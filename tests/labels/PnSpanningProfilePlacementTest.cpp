// PnSpanningProfilePlacementTest.cpp — spanning pipe profile labels in a real profile view: the view transform
// with a layout's viewport, dragging, the pipes' segments, anchor frames, the drawing of the spanned pipes, and how
// the label follows external references, audits and copies its view.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PnSpanningLabelSupport.h"
#include "ev/EvReferenceCollector.h"
#include "ev/EvStreamOxad.h"
#include "labels/PnDbSpanningPipeProfileLabel.h"
#include "labels/PnDbViewSpanningPipeProfileLabel.h"
#include "labels/PnImpSpanningPipeProfileLabel.h"
#include "land/PnDbAlignment.h"
#include "land/PnDbProfileView.h"
#include "land/PnDbProfileViewStyle.h"
#include "land/PnLandAnchorFrame.h"
#include "land/PnLandAnchorRequest.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbBlockReference.h"
#include "ox/OxDbBlockTable.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbIdMapping.h"
#include "ox/OxDbTransactionManager.h"
#include "ox/OxGeLineSeg3d.h"
#include "ox/OxGiClipBoundary.h"
#include "ox/OxGiDisplayList.h"
#include "parts/PnImpNetworkPartBase.h"
#include "pipe/PnPipeAttributeIds.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "profileview/PnProfilePartTestSupport.h"

namespace {

namespace Id = PnLabelId;
using Label = PnDbSpanningPipeProfileLabel;
using Imp = PnImpSpanningPipeProfileLabel;

// A profile view over stations 0 to 100 and elevations 0 to 50 drawn from (0, 20). Pipe P
// runs from station 10 to 40 at elevation 15 (drawn at y 35); pipe R from station 90 back
// to 60 at the same elevation, so that the view draws it from its end to its start.
class SpanningProfileInView : public spantest::SpanDrawing {
protected:
  void SetUp() override {
    SpanDrawing::SetUp();
    auto* alignment = new PnDbAlignment;
    // The alignment runs along the x axis from station 0, so the station of a point on it equals
    // its x. This lets the tests give pipe positions and stations with the same numbers.
    alignment->setGeometry({{0, 0}, {100, 0}}, 0.0);
    ASSERT_EQ(oxdbAppendToModelSpace(&db, alignment, alignmentId), Oxad::eOk);
    alignment->close();
    view = addView(db.modelSpaceId());
    p = pipe(L"P", {10, 0, 15}, {40, 0, 15});
    r = pipe(L"R", {90, 0, 15}, {60, 0, 15});
    vp = pntest::addProfilePartFor(db, p);
    vr = pntest::addProfilePartFor(db, r);
  }
  OxDbObjectId addView(const OxDbObjectId& blockId) {
    auto* made = new PnDbProfileView;
    made->setAlignment(alignmentId);
    PnLandStationElevationGraph graph;
    graph.origin = OxGePoint2d(0, 20);
    // The graph spans 100 in station and 50 in elevation and starts at (0, 20), so a point is
    // drawn at x = station and y = 20 + elevation. Elevation 15 comes out at y 35.
    made->setGraph(graph, 100.0, 50.0);
    made->setStyleId(PnDbProfileViewStyle::obtain(&db, 1.0, false));
    OxDbObjectId id;
    EvWriteScope<OxDbBlockTableRecord> block(blockId);
    EXPECT_EQ(block->appendOxDbEntity(id, made), Oxad::eOk);
    // The view is closed once it has been appended, so that labels and tests can open it through
    // its id.
    made->close();
    return id;
  }
  // The view and the feature are given without a path, so both count as objects of this drawing.
  // Tests that need one reached through a block reference set the path afterwards or call create
  // themselves.
  OxDbObjectId labelInView(const std::vector<OxDbObjectId>& pipes, const OxDbObjectId& feature) {
    double ratio = 0.5;
    return Label::create(style, pipes, {}, view, {}, feature, {}, ratio, &db, 1, 0.0, false);
  }
  static Imp& imp(EvWriteScope<Label>& label) { return *Imp::cast(label->implementation()); }
  OxDbObjectId addBlockReference(const OxGePoint3d& at) {
    auto* insert = new OxDbBlockReference(at, db.modelSpaceId());
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, insert, id), Oxad::eOk);
    insert->close();
    return id;
  }
  // A block standing for another drawing.
  OxDbObjectId addExternalBlock(OxDbDatabase* drawing) {
    EvWriteScope<OxDbBlockTable> table(db.blockTableId());
    auto* block = new OxDbBlockTableRecord;
    // The counter gives each block a name of its own, since one test adds two such blocks to the
    // same table.
    static int count = 0;
    block->setName(L"XREF" + std::to_wstring(++count));
    // The drawing passed here decides whose block it is. One test passes the label's own drawing
    // to get a block that only looks external.
    block->setXrefDatabase(drawing);
    OxDbObjectId id;
    EXPECT_EQ(table->add(id, block), Oxad::eOk);
    block->close();
    return id;
  }

  OxDbObjectId alignmentId;
  OxDbObjectId view;
  OxDbObjectId p, r, vp, vr;
};

TEST_F(SpanningProfileInView, ALayoutLabelOfAModelSpaceViewTakesTheViewportsTransformAndRectangle) {
  const OxDbObjectId viewportId = labeltest::addHalfSizeLayoutViewport(db);
  ASSERT_FALSE(viewportId.isNull());
  OxDbObjectId viewBlock;
  {
    EvWriteScope<OxDbBlockTable> table(db.blockTableId());
    // A named block that is neither model space nor a layout. A view inside it is not seen
    // directly through the viewport, so the viewport's transform must not be used for it.
    auto* block = new OxDbBlockTableRecord;
    block->setName(L"VIEWS");
    ASSERT_EQ(table->add(viewBlock, block), Oxad::eOk);
    block->close();
  }
  const OxDbObjectId viewInBlock = addView(viewBlock);
  struct Case {
    const char* what;
    bool onLayout;
    OxDbObjectId view;
    bool applied;
  };
  const Case cases[] = {{"a model-space label of its own drawing's view", false, view, false},
                        {"a layout label of a model-space view", true, view, true},
                        {"a layout label of a view inside a block", true, viewInBlock, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* made = new Label;
    OxDbObjectId id;
    {
      EvWriteScope<OxDbBlockTableRecord> owner(c.onLayout ? db.paperSpaceId() : db.modelSpaceId());
      ASSERT_EQ(owner->appendOxDbEntity(id, made), Oxad::eOk);
      made->close();
    }
    EvWriteScope<Label> label(id);
    label->setViewId(c.view);
    // The viewport is set in all three cases, so having one is not enough. What decides is that
    // the label lies on a layout and the view in model space.
    imp(label).setViewportId(viewportId);
    // The matrix starts as a shift, so finding the identity afterwards shows that it was reset
    // when no transform applies, and not merely left alone.
    OxGeMatrix3d matrix = OxGeMatrix3d::translation(OxGeVector3d(1, 2, 3));
    OxGiClipBoundary clip;
    EXPECT_EQ(imp(label).computeViewTransform(matrix, clip), c.applied);
    if (!c.applied) {
      EXPECT_TRUE(matrix.isEqualTo(OxGeMatrix3d::kIdentity));
      EXPECT_TRUE(clip.isEmpty());
      continue;
    }
    labeltest::expectHalfSizeViewport(matrix, clip);
    EXPECT_TRUE(clip.normal.isEqualTo(OxGeVector3d::kZAxis));
  }
}

TEST_F(SpanningProfileInView, DraggingAnchorsOnTheNearestPipeInTheViewTheFirstListedOfEquallyNearOnes) {
  struct Case {
    const char* what;
    std::vector<OxDbObjectId> pipes;
    OxGePoint3d point;
    OxDbObjectId feature;
  };
  // (50, 35) lies 10 from P's end and 10 from R's end in the view.
  const Case cases[] = {{"equally near, P listed first", {vp, vr}, {50, 35, 0}, vp},
                        {"equally near, R listed first", {vr, vp}, {50, 35, 0}, vr},
                        {"nearer to R", {vp, vr}, {70, 36, 0}, vr},
                        {"a stray id is passed over", {alignmentId, vr}, {20, 35, 0}, vr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every label starts out anchored on P, so the cases that end on R show a real change of
    // feature.
    const OxDbObjectId id = labelInView(c.pipes, vp);
    ASSERT_FALSE(id.isNull());
    EvWriteScope<Label> label(id);
    PnFeatureAnchorDefinition anchor;
    EXPECT_EQ(imp(label).dragToPoint(nullptr, c.point, anchor), Oxad::eOk);
    EXPECT_EQ(label->getFeatureId(), c.feature);
    EXPECT_EQ(anchor.referencedObject().id(), c.feature);
    const PnFeatureLabelComponent* first = imp(label).component(0);
    ASSERT_NE(first, nullptr);
    // The new anchor has to reach three places: the label's feature, the definition handed back to
    // the caller and the label's own first component.
    EXPECT_EQ(first->anchor.referencedObject().id(), c.feature) << "the component takes the new anchor";
  }
  // No pipe of the label lies in the view: nothing changes.
  const OxDbObjectId none = labelInView({alignmentId}, vp);
  EvWriteScope<Label> label(none);
  PnFeatureAnchorDefinition anchor;
  EXPECT_EQ(imp(label).dragToPoint(nullptr, {50, 35, 0}, anchor), Oxad::eOk);
  EXPECT_EQ(label->getFeatureId(), vp);
}

TEST_F(SpanningProfileInView, AReversedPipesSegmentRunsFromItsSecondViewPointToItsFirst) {
  const OxDbObjectId id = labelInView({vp, vr}, vp);
  // The label is opened afresh on every call, so the lambda can be used again after the view's
  // path has been changed in a scope of its own.
  const auto segments = [&] {
    EvWriteScope<Label> label(id);
    std::vector<std::pair<OxGePoint3d, OxGePoint3d>> ends;
    const std::unique_ptr<PnvCurvePlacement> placement = imp(label).buildSpanCurves(nullptr);
    EXPECT_NE(placement, nullptr);
    // EXPECT does not stop the lambda, and ASSERT cannot be used where a value is returned, so a
    // missing placement is caught here before it is used.
    if (placement == nullptr) return ends;
    for (const auto& curve : placement->curves()) {
      const auto* segment = dynamic_cast<const OxGeLineSeg3d*>(curve.get());
      EXPECT_NE(segment, nullptr);
      if (segment != nullptr) ends.emplace_back(segment->startPoint(), segment->endPoint());
    }
    return ends;
  };
  // The curves come in the order of the label's list, one for each pipe. The view draws R from
  // station 60 to 90, but its segment has to follow the pipe's own direction, from 90 to 60.
  auto ends = segments();
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_TRUE(ends[0].first.isEqualTo({10, 35, 0}) && ends[0].second.isEqualTo({40, 35, 0})) << "P as drawn";
  EXPECT_TRUE(ends[1].first.isEqualTo({90, 35, 0}) && ends[1].second.isEqualTo({60, 35, 0}))
      << "R from the view's second point (its start) to the first";
  // Seen through a block reference, the segments come through its transform.
  const OxDbObjectId insert = addBlockReference({0, 100, 0});
  {
    EvWriteScope<Label> label(id);
    // The label holds this view already. The reference is emptied first so that the view can be
    // given again with the block reference on its path.
    label->setViewId(OxDbObjectId::kNull);
    label->setViewId(view, {insert}, &db);
  }
  ends = segments();
  ASSERT_EQ(ends.size(), 2u);
  // The block reference stands at (0, 100), so y 35 becomes 135. R's direction stays the same.
  EXPECT_TRUE(ends[1].first.isEqualTo({90, 135, 0}) && ends[1].second.isEqualTo({60, 135, 0}));
}

TEST_F(SpanningProfileInView, AnAnchorFrameFollowsTheFeatureInTheViewMovedByTheDragOrTheOffset) {
  const OxDbObjectId id = labelInView({vp, vr}, vp);
  PnLandAnchorRequest request;
  request.active = true;
  request.kind = PnLandAnchorRequest::kPlaceComponent;
  request.subKind = 10;
  // Each call opens the label, reads one frame and closes it again. The offset and the dragged
  // location are set between calls in separate scopes.
  const auto frameOf = [&] {
    EvWriteScope<Label> label(id);
    std::uint32_t code = Id::kDefaultAnchorCode;
    PnLandAnchorFrame frame;
    EXPECT_EQ(imp(label).getAnchorFrame(code, request, frame), Oxad::eOk);
    return frame.origin;
  };
  // The label was made with ratio 0.5, and P is drawn from x 10 to 40, so the anchor lies at 10 +
  // 0.5 * 30 = 25.
  const OxGePoint3d anchored = frameOf();
  EXPECT_NEAR(anchored.x, 25.0, 1e-9) << "halfway along P in the view";
  {
    EvWriteScope<Label> label(id);
    ASSERT_EQ(label->setOffset(0, OxGeVector3d(1, 2, 0)), Oxad::eOk);
  }
  EXPECT_TRUE(frameOf().isEqualTo(anchored + OxGeVector3d(1, 2, 0))) << "moved by the offset";
  {
    EvWriteScope<Label> label(id);
    // The dragged location is a point in the drawing, not a shift. The frame lands exactly on (30,
    // 60), so the offset of (1, 2) set before is not added on top.
    ASSERT_EQ(label->setDraggedLocation(0, OxGePoint3d(30, 60, 0), OxDbObjectId::kNull), Oxad::eOk);
  }
  EXPECT_TRUE(frameOf().isEqualTo({30, 60, 0})) << "dragged: D - U from where the anchor lies";
  // The same request with another sub-kind is refused, and the preset flags show that the frame is
  // not written to on the way.
  request.subKind = 2;
  EvWriteScope<Label> label(id);
  std::uint32_t code = Id::kDefaultAnchorCode;
  PnLandAnchorFrame frame;
  frame.flags = 0x5A;
  EXPECT_EQ(imp(label).getAnchorFrame(code, request, frame), Oxad::eInvalidInput) << "another request";
  EXPECT_EQ(frame.flags, 0x5A);
}

TEST_F(SpanningProfileInView, TheSpannedPipesAreDrawnInEveryViewShowingThemOnlyWhenTheLabelAsks) {
  // The second view has the same graph and the same place as the first, so P is drawn twice at the
  // same coordinates. It is the number of lines that shows both views were visited.
  const OxDbObjectId second = addView(db.modelSpaceId());
  for (const OxDbObjectId& shownIn : {view, second}) {
    // A pipe has to know the views that show it, and the drawing goes by these ids. P gets both
    // views and R just the first, which gives 2 + 1 = 3 lines.
    PnOpenedObject<PnDbNetworkPart> part(p, OxDb::kForWrite);
    ASSERT_EQ(part->addProfileViewId(shownIn), Oxad::eOk);
  }
  {
    PnOpenedObject<PnDbNetworkPart> part(r, OxDb::kForWrite);
    ASSERT_EQ(part->addProfileViewId(view), Oxad::eOk);
  }
  const OxDbObjectId id = labelInView({vp, vr}, vp);
  const auto lines = spantest::spannedPipeLines<Label, PnDbViewSpanningPipeProfileLabel>(id);
  ASSERT_EQ(lines.size(), 3u) << "P in both views, R in one";
  // These lines go from the view's first point to its second, so R runs from 60 to 90. That is the
  // opposite of its segment from buildSpanCurves, which follows the pipe.
  EXPECT_TRUE(lines.back().points.front().isEqualTo({60, 35, 0}));
  EXPECT_TRUE(lines.back().points.back().isEqualTo({90, 35, 0}));
}

TEST_F(SpanningProfileInView, ExternalReferenceEventsEraseALabelWhoseViewIsGoneAndUpdateItOtherwise) {
  OxDbDatabase other;
  const OxDbObjectId blockId = addExternalBlock(&other);
  // A block that stands for the label's own drawing: its view is never the block's to take.
  const OxDbObjectId selfBlock = addExternalBlock(&db);
  struct Case {
    const char* what;
    int kind;
    bool viewInOtherDrawing;
    bool erased;
    bool updated;
    bool self = false;
  };
  // The same block stands on the path in all but the self case, so it is the drawing of the view
  // that decides for unloading and loading. Kind 5 goes by the block on the path instead, and so
  // updates the label even though the view is this drawing's.
  const Case cases[] = {
      {"unloaded, the view was the other drawing's", 2, true, true, false},
      {"unloaded, the view is this drawing's", 2, false, false, false},
      {"unloaded, a block of this drawing itself", 2, false, false, false, true},
      {"path changed, the view was behind the block", 6, true, true, false},
      {"loaded", 1, true, false, true},
      {"loaded, the view is this drawing's", 1, false, false, false},
      {"reloaded", 3, true, false, true},
      {"resolved, the block on the view's path", 5, false, false, true},
      {"ignored", 4, true, false, false},
      {"another kind", 7, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const OxDbObjectId block = c.self ? selfBlock : blockId;
    // Every case needs a label of its own, because some events erase it.
    const OxDbObjectId id = labelInView({vp}, vp);
    {
      EvWriteScope<Label> label(id);
      label->setViewId(OxDbObjectId::kNull);
      // The view id stays null, so there is no view to open. The label has to judge by the path
      // and the drawing it was given.
      label->setViewId(OxDbObjectId::kNull, {block}, c.viewInOtherDrawing ? &other : &db);
      // Setting the view marks the graphics as modified. The mark is cleared so that a later one
      // can come from the event alone.
      label->recordGraphicsModified(false);
    }
    // The label is open just for reading during the event. The handler has to raise the open state
    // to erase or update the label, and put it back afterwards.
    EvReadScope<Label> label(id);
    Imp::cast(label->implementation())->referenceChanged(c.kind, block);
    EXPECT_EQ(label->isErased(), c.erased);
    EXPECT_EQ(label->isGraphicsModified(), c.updated);
    EXPECT_FALSE(label->isWriteEnabled()) << "the open state is restored";
  }
}

TEST_F(SpanningProfileInView, TheAuditEmptiesAViewReferenceWhoseObjectIsGoneForGoodWhenFixing) {
  OxDbTransactionManager* transactions = db.transactionManager();
  // Aborting the transaction that made the view takes the view back completely. The id stays
  // non-null but names nothing, which is the state the audit looks for.
  transactions->startTransaction();
  const OxDbObjectId gone = addView(db.modelSpaceId());
  transactions->abortTransaction();
  const OxDbObjectId insert = addBlockReference({0, 0, 0});
  struct Case {
    const char* what;
    OxDbObjectId view;
    std::vector<OxDbObjectId> path;
    bool fix;
    Oxad::ErrorStatus status;
    int found;
    bool emptied;
  };
  // An error is counted whether or not it may be repaired, but the reference is emptied just when
  // fixing is on. A view reached through a block is not examined at all, even though the same id
  // is gone and fixing is on.
  const Case cases[] = {{"a view that is there", view, {}, true, Oxad::eOk, 0, false},
                        {"gone, reported", gone, {}, false, Oxad::eLeftErrorsUnfixed, 1, false},
                        {"gone, fixed", gone, {}, true, Oxad::eFixedAllErrors, 1, true},
                        {"behind a block: left to its drawing", gone, {insert}, true, Oxad::eOk, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const OxDbObjectId id = labelInView({vp}, vp);
    EvWriteScope<Label> label(id);
    // Emptied first, because the label was made with the view that the first case sets again.
    label->setViewId(OxDbObjectId::kNull);
    c.path.empty() ? label->setViewId(c.view) : label->setViewId(c.view, c.path, &db);
    OxDbAuditInfo info(c.fix);
    EXPECT_EQ(imp(label).audit(&info), c.status);
    EXPECT_EQ(info.numErrors(), c.found);
    EXPECT_EQ(info.numFixes(), c.emptied ? 1 : 0);
    EXPECT_EQ(label->getViewId().isNull(), c.emptied);
  }
}

TEST_F(SpanningProfileInView, AReferenceConditionIsAViewOrFeatureReachedThroughBlockReferences) {
  const OxDbObjectId insert = addBlockReference({0, 0, 0});
  struct Case {
    const char* what;
    std::vector<OxDbObjectId> viewPath;
    std::vector<OxDbObjectId> featurePath;
    bool condition;
  };
  const Case cases[] = {{"view and feature of this drawing", {}, {}, false},
                        {"the view behind a block reference", {insert}, {}, true},
                        {"the feature behind a block reference", {}, {insert}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double ratio = 0.5;
    // The feature's path can be given at creation, while the view's path is put in afterwards.
    // Each case has a path on one side at most, so each condition is tested by itself.
    const OxDbObjectId id = Label::create(style, {vp}, {}, view, {}, vp, c.featurePath, ratio, &db, 1, 0.0, false);
    EvWriteScope<Label> label(id);
    if (!c.viewPath.empty()) {
      label->setViewId(OxDbObjectId::kNull);
      label->setViewId(view, c.viewPath, &db);
    }
    EXPECT_EQ(imp(label).hasExternalReferenceState(), c.condition);
  }
}

TEST_F(SpanningProfileInView, ACopyTogetherWithItsViewRefersToTheViewsCopy) {
  const OxDbObjectId id = labelInView({vp}, vp);
  struct Case {
    const char* what;
    bool withView;
  };
  for (const Case& c : {Case{"the label alone keeps its view", false}, Case{"with the view, the copy's", true}}) {
    SCOPED_TRACE(c.what);
    std::vector<OxDbObjectId> copied{id};
    // The reference is redirected to a copy just when the view belongs to the same cloning. Copied
    // alone, the label goes on naming the original view.
    if (c.withView) copied.push_back(view);
    OxDbIdMapping map;
    ASSERT_EQ(db.deepCloneObjects(copied, db.modelSpaceId(), map), Oxad::eOk);
    // The pair starts with the original's id as its key, and compute fills in the id of the copy
    // as its value.
    OxDbIdPair pair(id);
    ASSERT_TRUE(map.compute(pair));
    OxDbObjectId expected = view;
    if (c.withView) {
      OxDbIdPair viewPair(view);
      ASSERT_TRUE(map.compute(viewPair));
      expected = viewPair.value();
    }
    // The copy is checked through its own id. The original keeps its view, so the second round can
    // copy it again from the same starting state.
    EvReadScope<Label> copy(pair.value());
    ASSERT_TRUE(copy.isOpen());
    EXPECT_EQ(copy->getViewId(), expected);
    EXPECT_NE(copy->getViewId(), OxDbObjectId::kNull);
  }
}

TEST_F(SpanningProfileInView, ReferencesEndWithTheViewAndItsStyle) {
  const OxDbObjectId id = labelInView({vp}, vp);
  EvReadScope<Label> label(id);
  EvReferenceCollector collector;
  Imp::cast(label->implementation())->collectReferences(collector);
  const std::vector<OxDbObjectId> ids = collector.idsOf(EvReferenceCollector::kThird);
  // Checked before the indexing below, since the size is unsigned and subtracting 2 from a shorter
  // list would wrap around.
  ASSERT_GE(ids.size(), 2u);
  EvReadScope<PnDbProfileView> shown(view);
  // The order matters here: the view comes second to last and its style last, after whatever the
  // label collects for its parts.
  EXPECT_EQ(ids[ids.size() - 2], view);
  EXPECT_EQ(ids.back(), shown->styleId());
}

TEST_F(SpanningProfileInView, TheStationGettersTakeTheAlignmentGivenOrElseEachPipesOwn) {
  // P's own reference alignment starts 5 further on.
  auto* shifted = new PnDbAlignment;
  // This alignment starts at x 5 with station 0, so P's start at x 10 has station 10 - 5 = 5 on
  // it. On the alignment passed explicitly the same point has station 10, which tells the two
  // sources apart.
  shifted->setGeometry({{5, 0}, {105, 0}}, 0.0);
  OxDbObjectId shiftedId;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, shifted, shiftedId), Oxad::eOk);
  shifted->close();
  {
    EvWriteScope<PnDbNetworkPart> part(p);
    PnAttribute reference(PnPipeAttributeId::kReferenceAlignment);
    reference.setObjectIdValue(shiftedId);
    // Setting P's own alignment must not affect the next two getters, because an alignment given
    // by the caller comes first.
    ASSERT_EQ(part->setAttribute(reference, nullptr), 1);
  }
  const OxDbObjectId id = labelInView({vp}, vp);
  EvReadScope<Label> label(id);
  double station = -1.0;
  ASSERT_EQ(label->getSpanStartStation(PnvObjectReference::fromId(alignmentId), station), Oxad::eOk);
  EXPECT_NEAR(station, 10.0, 1e-9);
  ASSERT_EQ(label->getSpanEndStation(PnvObjectReference::fromId(alignmentId), station), Oxad::eOk);
  EXPECT_NEAR(station, 40.0, 1e-9);
  // The null reference leaves the choice to the pipe, so the station is now measured on the
  // shifted alignment.
  ASSERT_EQ(label->getSpanStartStation(PnvObjectReference(), station), Oxad::eOk);
  EXPECT_NEAR(station, 5.0, 1e-9) << "the null reference: P's own alignment";
}

TEST_F(SpanningProfileInView, AChangedStyleReanchorsOnlyALabelAnchoredAsAProfilePipe) {
  const OxDbObjectId anchored = labelInView({vp}, vp);
  const OxDbObjectId planKind = labelInView({vp}, vp);
  {
    // Both labels are made alike. This one is then given the plain pipe anchor kind, which is the
    // sole difference when the style changes.
    EvWriteScope<Label> label(planKind);
    PnFeatureAnchorDefinition anchor;
    ASSERT_TRUE(label->getFirstAnchorDefinition(anchor));
    anchor.setKind(Id::kPipeAnchorKind);
    ASSERT_EQ(label->setAnchorDefinition(0, anchor, true), Oxad::eOk);
  }
  // Neither label is touched directly after this point. The new code has to reach the first one
  // through the style both were created with, while the second keeps the default.
  spantest::changeStyleAnchor(style, 0x0800B637);
  for (const auto& [id, code] : {std::pair{anchored, 0x0800B637u}, std::pair{planKind, Id::kDefaultAnchorCode}}) {
    EvReadScope<Label> label(id);
    std::uint32_t held = 0;
    label->getAnchorCode(held);
    EXPECT_EQ(held, code);
  }
}

// The run A - S - B - T - C, each part drawn by a view part of its own; the structures
// know the view parts that draw them, as the profile view's parts do.
class SpanningProfileRun : public spantest::SpanDrawing {
protected:
  // The pipes lie end to end from x 0 to 30, with S at 10 and T at 20. B is linked to both
  // structures and C to T alone, so cutting B from T parts C from the start of the run.
  void SetUp() override {
    SpanDrawing::SetUp();
    a = pipe(L"A", {0, 0, 10}, {10, 0, 9});
    b = pipe(L"B", {10, 0, 9}, {20, 0, 8});
    c = pipe(L"C", {20, 0, 8}, {30, 0, 7});
    s = structure(L"S", 10.0);
    t = structure(L"T", 20.0);
    link(a, s);
    link(b, s);
    link(b, t);
    link(c, t);
    // Each pair holds a pointer to the member to fill in, because the pairs themselves are copies
    // and assigning to an id inside one would be lost.
    for (const auto& [part, viewPart] : {std::pair{a, &va}, std::pair{b, &vb}, std::pair{c, &vc}, std::pair{s, &vs},
                                         std::pair{t, &vt}})
      *viewPart = pntest::addProfilePartFor(db, part);
    // These pairs copy vs and vt, so this loop has to follow the one that sets them. It gives each
    // structure the way back to its view part, by which a changed structure is matched to the
    // label's list.
    for (const auto& [part, viewPart] : {std::pair{s, vs}, std::pair{t, vt}})
      PnImpNetworkPartBase::cast(PnDbNetworkPartBase::cast(part.stub()->object)->implementation())
          ->setProfileViewPartId(viewPart);
  }
  OxDbObjectId a, b, c, s, t, va, vb, vc, vs, vt;
};

TEST_F(SpanningProfileRun, AStructureThatStopsJoiningIsDroppedWithWhatWasReachedOnlyThroughIt) {
  double ratio = 0.5;
  // Creation stores the full run, so whatever is missing at the end was dropped by the walk.
  const OxDbObjectId id = Label::create(style, {va, vb, vc}, {vs, vt}, {}, {}, va, {}, ratio, &db, 1, 0.0, false);
  {
    // C and T stay linked to each other. The walk from A goes through S to B and ends there, so
    // neither T nor C is reached even though their own link is intact.
    PnOpenedObject<PnDbNetworkPart> pipe(b, OxDb::kForWrite);
    ASSERT_EQ(pipe->disconnectFrom(t), Oxad::eOk);
  }
  {
    // T changes: the view part that draws it is listed, so the label walks its run.
    EvWriteScope<Label> label(id);
    // The label is left open for reading, so the handler must obtain write access itself before it
    // drops the view parts.
    label->downgradeOpen();
    EvReadScope<PnDbNetworkPart> structure(t);
    // T sends the notice and is itself dropped by the walk that follows. It is matched while its
    // view part is still listed, before the lists are cut down.
    label->onReferencedObjectChanged(structure.get(), PnDbFeatureLabel::kReasonModified);
  }
  // Opened anew after the inner block has closed the label, so that the lists are read in their
  // final state.
  EvReadScope<Label> label(id);
  std::vector<OxDbObjectId> pipes;
  std::vector<OxDbObjectId> structures;
  label->getPipes(pipes);
  label->getStructures(structures);
  EXPECT_EQ(pipes, (std::vector<OxDbObjectId>{va, vb})) << "C was reached only through T";
  EXPECT_EQ(structures, (std::vector<OxDbObjectId>{vs})) << "T no longer joins B";
}

}  // namespace
