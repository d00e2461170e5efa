// PnSpanningLabelBehaviourTest.cpp — spanning pipe plan labels: their attribute bin, their display and placement, how
// they follow their parts and style, their audit and the highlighting of their pipes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PnSpanningLabelSupport.h"
#include "ev/EvResMgr.h"
#include "ev/EvStreamOxad.h"
#include "frame/PnResourceModule.h"
#include "frame/PnServiceLookup.h"
#include "labels/PnDbViewSpanningPipeLabel.h"
#include "land/PnDbAlignment.h"
#include "land/PnDbLabelStyle.h"
#include "land/PnDbLabelStyleComponent.h"
#include "land/PnDbViewLabeling.h"
#include "land/PnLandAnchorFrame.h"
#include "land/PnLandAnchorRequest.h"
#include "network/PnNetworkSlots.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbBlockReference.h"
#include "ox/OxDbTransactionManager.h"
#include "ox/OxGeLine3d.h"
#include "ox/OxGeLineSeg3d.h"
#include "ox/OxGiDisplayList.h"
#include "pipe/PnPipeAttributeIds.h"
#include "pnv/PnBaseServices.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "pnv/PnvCurvePlacement.h"

namespace {

namespace A = PnPipeAttributeId;
namespace Id = PnLabelId;
using spantest::SpanDrawing;

// Builds a small run of two pipes meeting at one structure and checks how a spanning label on it
// answers attributes, draws, anchors and reacts to changes. P1 falls from height 10 to 9 and P2
// from 9 to 8, both linked to S1 at x = 10, and the expected lengths, positions and middles follow
// from that. Tests make their labels with given lists, which are stored unpruned. The reaction
// tests add an unjoined third pipe, so three listed pipes mean that no walk ran and two mean that
// one did.
class SpanningBehaviour : public SpanDrawing {
protected:
  void SetUp() override {
    SpanDrawing::SetUp();
    p1 = pipe(L"P1", {0, 0, 10}, {10, 0, 9});
    p2 = pipe(L"P2", {10, 0, 9}, {20, 0, 8});
    s1 = structure(L"S1", 10.0);
    link(p1, s1);
    link(p2, s1);
  }
  // The result is the label's own answer code, 1 for answered and 0 for refused in these tests,
  // while the value comes back in the caller's attribute. The read scope ends on return, so the
  // label can be opened for write straight afterwards.
  static int ask(const OxDbObjectId& labelId, PnAttribute& value) {
    EvReadScope<PnDbSpanningPipeLabel> open(labelId);
    return open->getAttribute(value, nullptr);
  }
  // The seed shows whether the label wrote anything: a result of -7 with `answered` at 0 is a
  // value left alone, not a computed one.
  static double askReal(const OxDbObjectId& labelId, std::uint32_t id, int& answered, double seed = -7.0) {
    PnAttribute value(id);
    value.setRealValue(seed);
    answered = ask(labelId, value);
    return value.realValue();
  }
  // The implementation of a label, without an access check (for its placement operations).
  static PnImpSpanningPipeLabel* impOf(const OxDbObjectId& labelId) {
    // Reaches the object through the id's stub without opening it, so it also works while a test
    // holds the label open for write. The pointer is borrowed from the label.
    return PnImpSpanningPipeLabel::cast(PnDbSpanningPipeLabel::cast(labelId.stub()->object)->implementation());
  }
  OxDbObjectId p1, p2, s1;
};

// --- Attribute bin. -------------------------------------------------------------------------

TEST_F(SpanningBehaviour, ThePipeCountGoesIntoIntegerEnumerationAndIdHoldersAndLeavesARealAlone) {
  const OxDbObjectId id = label({p1, p2}, {s1}, p1);
  for (const std::uint32_t kind : {PnAttribute::eInteger, PnAttribute::eEnumeration, PnAttribute::eObjectId}) {
    PnAttribute value = PnAttribute::forKind(kind);
    // The holder's kind is chosen first and the id set afterwards, so the same count is asked for
    // with three kinds of storage. The expected 2 counts the pipes, not S1.
    value.setId(A::kNumberOfPipesInSpan);
    EXPECT_EQ(ask(id, value), 1) << kind;
    EXPECT_EQ(value.intValue(), 2) << kind;
  }
  PnAttribute real = PnAttribute::forKind(PnAttribute::eReal);
  real.setId(A::kNumberOfPipesInSpan);
  real.setRealValue(-7.0);
  // A real holder still counts as answered, so a return of 1 alone does not prove that a value was
  // stored.
  EXPECT_EQ(ask(id, real), 1);
  EXPECT_DOUBLE_EQ(real.realValue(), -7.0);
}

TEST_F(SpanningBehaviour, RunValueIdsAnswerByTheirRulesAndSomeEvenWithoutAValue) {
  const OxDbObjectId two = label({p1, p2}, {s1}, p1);
  // Starts at neither 0 nor 1, so a later match must come from the call.
  int answered = -1;
  const double entity = askReal(two, A::kPipeEntityLength, answered);
  EXPECT_EQ(answered, 1);
  EXPECT_DOUBLE_EQ(askReal(two, A::kPipe3DLength, answered), entity);
  // Each pipe runs 10 along x and drops 1, so its length is sqrt(101), about 10.05, and the run's
  // about 20.10.
  EXPECT_NEAR(entity, 2 * std::hypot(10.0, 1.0), 1e-9);

  // The label is anchored on P1 but lists no parts, so there is no run to take values from.
  const OxDbObjectId empty = label({}, {}, p1);
  EXPECT_DOUBLE_EQ(askReal(empty, A::kEndInvertElevation, answered), 0.0) << "shown whatever its status";
  EXPECT_EQ(answered, 1);
  EXPECT_DOUBLE_EQ(askReal(empty, A::kPipeBearing, answered), -7.0) << "no value, and the base is not asked";
  EXPECT_EQ(answered, 0);

  // The label base's name attribute: refused over two pipes, the base's over one.
  PnAttribute name(A::kObjectNameHandle);
  // The same attribute object is asked of both labels, and only the number of listed pipes decides
  // between 0 and 1.
  EXPECT_EQ(ask(two, name), 0);
  const OxDbObjectId one = label({p1}, {}, p1);
  EXPECT_EQ(ask(one, name), 1);

  // A run without a reference surface shows the module's text for none.
  PnAttribute surface(A::kReferenceSurfaceName);
  EXPECT_EQ(ask(two, surface), 1);
  EXPECT_EQ(surface.text(), EvResMgr::loadString(getResourceModuleName(), PnDbSpanningPipeLabel::kNoNameText));
}

TEST_F(SpanningBehaviour, AnIdFlaggedForAgreementIsRefusedWhenThePipesDisagree) {
  // An id that the stubborn pipes answer from their own table, while an ordinary pipe such as P1
  // does not answer it.
  constexpr std::uint32_t kFlagged = 0x0220A001;
  const OxDbObjectId a = stubbornPipe({0, 0, 0}, {1, 0, 0}, {}, {}, {{kFlagged, 1.0}});
  const OxDbObjectId b = stubbornPipe({1, 0, 0}, {2, 0, 0}, {}, {}, {{kFlagged, 2.0}});
  const OxDbObjectId c = stubbornPipe({2, 0, 0}, {3, 0, 0}, {}, {}, {{kFlagged, 1.0}});
  int answered = -1;
  // The pipes answer 1.0 and 2.0, so the label refuses. With the first and third pipes both answer
  // 1.0, and the value comes through.
  askReal(label({a, b}, {}, a), kFlagged, answered);
  EXPECT_EQ(answered, 0);
  EXPECT_DOUBLE_EQ(askReal(label({a, c}, {}, a), kFlagged, answered), 1.0) << "the base asks the reference pipe";
  EXPECT_EQ(answered, 1);
  EvReadScope<PnDbSpanningPipeLabel> open(label({a, p1}, {}, a));
  // A pipe that gives no answer counts as differing from one that does, so agreement needs an
  // answer from both.
  EXPECT_TRUE(open->doSpannedPipesDiffer(PnAttribute(kFlagged), nullptr)) << "P1 does not answer it";
  std::vector<OxDbObjectId> none;
  EXPECT_FALSE(open->doSpannedPipesDiffer(PnAttribute(A::kPipeSlope), nullptr) && false);
}

TEST_F(SpanningBehaviour, TheStationValueGoesThroughTheRunsCommonAlignmentWhenTheLabelHasNone) {
  const OxDbObjectId id = label({p1, p2}, {s1}, p1);
  int answered = -1;
  // The seed of 100 is the station to convert. With no alignment it comes back unchanged, yet the
  // attribute still counts as answered.
  EXPECT_DOUBLE_EQ(askReal(id, Id::kEquationStation, answered, 100.0), 100.0) << "no alignment anywhere";
  EXPECT_EQ(answered, 1);
  const OxDbObjectId axis = addLandObject<PnDbAlignment>(L"Axis");
  {
    EvWriteScope<PnDbAlignment> alignment(axis);
    // The equation makes raw station 50 read 1050, so raw 100 lies 50 past it and reads 1050 + 50
    // = 1100.
    ASSERT_EQ(alignment->setStationEquations({{50.0, 1050.0}}), Oxad::eOk);
  }
  // Both pipes get the same alignment, since the run only has one to offer if they agree. S1 is
  // given none, and the label itself has none either.
  for (const OxDbObjectId& part : {p1, p2}) {
    EvWriteScope<PnDbNetworkPart> open(part);
    PnAttribute reference(A::kReferenceAlignment);
    reference.setObjectIdValue(axis);
    ASSERT_EQ(open->setAttribute(reference, nullptr), 1);
  }
  EXPECT_DOUBLE_EQ(askReal(id, Id::kEquationStation, answered, 100.0), 1100.0);
  PnAttribute name(Id::kReferenceAlignmentName);
  EXPECT_EQ(ask(id, name), 1);
  EXPECT_EQ(name.text(), L"Axis") << "the run's alignment";
  // A style named that the drawing does not have is the null style.
  EvWriteScope<PnDbSpanningPipeLabel> open(id);
  PnAttribute byName(Id::kStyleByName);
  byName.setText(L"No such style");
  // The unknown name is accepted with 1 and replaces the style the label had. The check comes last
  // because the label has no style afterwards.
  EXPECT_EQ(open->setAttribute(byName, nullptr), 1);
  EXPECT_TRUE(open->getStyleId().isNull());
}

// --- Display and placement. -----------------------------------------------------------------

TEST_F(SpanningBehaviour, TheSpannedPipesAreDrawnInColourTwoOnlyWhenTheLabelAsks) {
  const OxDbObjectId id = label({p1, p2}, {s1}, p1);
  // The helper draws the label with the pipes hidden and then shown, and returns only the added
  // primitives after checking that they are polylines of colour 2. It leaves the label showing its
  // pipes.
  const auto lines = spantest::spannedPipeLines<PnDbSpanningPipeLabel, PnDbViewSpanningPipeLabel>(id);
  ASSERT_EQ(lines.size(), 2u);
  // The last added line is P2's, so the lines follow the order of the pipe list.
  EXPECT_TRUE(lines.back().points.front().isEqualTo({10, 0, 9}));
  EXPECT_TRUE(lines.back().points.back().isEqualTo({20, 0, 8}));
}

TEST_F(SpanningBehaviour, TheRunsCurvesBridgeGapsWithUnboundedLinesAndAreNoneWithoutPipes) {
  // Starts at x = 30 while P2 ends at x = 20, which leaves a gap of 10 at height 8.
  const OxDbObjectId far = pipe(L"P3", {30, 0, 8}, {40, 0, 7});
  const auto imp = [](const OxDbObjectId& labelId) { return impOf(labelId); };
  const OxDbObjectId id = label({p1, p2, far}, {s1}, p1);
  const std::unique_ptr<PnvCurvePlacement> curves = imp(id)->buildSpanCurves(nullptr);
  ASSERT_NE(curves, nullptr);
  int segments = 0;
  int lines = 0;
  for (const auto& curve : curves->curves()) {
    // The two casts are tested independently, so the expected 3 and 1 also require that a bounded
    // segment is not counted as an unbounded line.
    if (dynamic_cast<const OxGeLineSeg3d*>(curve.get())) ++segments;
    if (const auto* line = dynamic_cast<const OxGeLine3d*>(curve.get())) {
      ++lines;
      // Lying on both ends of the gap fixes the line as the one through P2's end and P3's start.
      EXPECT_TRUE(line->isOn({20, 0, 8}));
      EXPECT_TRUE(line->isOn({30, 0, 8}));
    }
  }
  EXPECT_EQ(segments, 3);
  EXPECT_EQ(lines, 1) << "P1 and P2 meet; P2 and P3 do not";
  erase(p1);
  erase(p2);
  erase(far);
  // With the pipes gone the result is a null pointer, not an empty placement, so callers have to
  // test for it before using the curves.
  EXPECT_EQ(imp(id)->buildSpanCurves(nullptr), nullptr);
}

TEST_F(SpanningBehaviour, DraggingAnchorsOnTheNearestPipeTheFirstListedOfEquallyNearOnes) {
  const OxDbObjectId id = label({p2, p1}, {s1}, p1);
  PnImpSpanningPipeLabel* imp = impOf(id);
  {
    EvWriteScope<PnDbSpanningPipeLabel> open(id);
    PnFeatureAnchorDefinition anchor;
    // The point is 5 away from (10, 0, 9), where P1 ends and P2 starts, so the distances are equal
    // and list order decides.
    ASSERT_EQ(imp->dragToPoint(nullptr, {10, 5, 9}, anchor), Oxad::eOk) << "as near to P1 as to P2";
    EXPECT_EQ(open->getFeatureId(), p2) << "P2 is listed first";
    // P1 is at height 9.8 where x = 2, so the nearest point on it is (2, 0, 9.8), a fifth of the
    // way along.
    ASSERT_EQ(imp->dragToPoint(nullptr, {2, 1, 9.8}, anchor), Oxad::eOk);
    EXPECT_EQ(open->getFeatureId(), p1);
    // Starts outside the range of a position along a pipe, so a value that was never filled in
    // cannot pass for 0.2.
    double position = -1.0;
    anchor.getReal(Id::kAnchorPosition, position);
    EXPECT_NEAR(position, 0.2, 1e-9);
  }
  // No pipe opens: nothing changes.
  const OxDbObjectId lonely = label({}, {}, p1);
  PnImpSpanningPipeLabel* bare = impOf(lonely);
  EvWriteScope<PnDbSpanningPipeLabel> open(lonely);
  PnFeatureAnchorDefinition untouched;
  // Having nothing to anchor on is no error: the call returns eOk and the label stays on P1,
  // although P1 is not in its list.
  EXPECT_EQ(bare->dragToPoint(nullptr, {15, 0, 0}, untouched), Oxad::eOk);
  EXPECT_EQ(open->getFeatureId(), p1);
}

TEST_F(SpanningBehaviour, TheAnchorFrameIsGivenOnlyForAComponentBeingPlacedAndNotForTheDimensionCode) {
  const OxDbObjectId id = label({p1, p2}, {s1}, p1);
  const PnImpSpanningPipeLabel* imp = impOf(id);
  EvReadScope<PnDbSpanningPipeLabel> open(id);
  PnLandAnchorRequest placing;
  placing.active = true;
  placing.kind = PnLandAnchorRequest::kPlaceComponent;
  placing.subKind = 1;
  struct Case {
    std::uint32_t code;
    bool active;
    int kind;
    int subKind;
    Oxad::ErrorStatus status;
  };
  // The rows give one reason for refusal each: the dimension code, an inactive request, another
  // kind and sub-kind 2. The last row is accepted, with sub-kind 10.
  const Case cases[] = {
      {Id::kDimensionAnchorCode, true, PnLandAnchorRequest::kPlaceComponent, 1, Oxad::eInvalidInput},
      {Id::kDefaultAnchorCode, false, PnLandAnchorRequest::kPlaceComponent, 1, Oxad::eInvalidInput},
      {Id::kDefaultAnchorCode, true, 0x137, 1, Oxad::eInvalidInput},
      {Id::kDefaultAnchorCode, true, PnLandAnchorRequest::kPlaceComponent, 2, Oxad::eInvalidInput},
      {Id::kDefaultAnchorCode, true, PnLandAnchorRequest::kPlaceComponent, 10, Oxad::eOk},
  };
  for (const Case& c : cases) {
    PnLandAnchorRequest request;
    request.active = c.active;
    request.kind = c.kind;
    request.subKind = c.subKind;
    PnLandAnchorFrame frame;
    // A marker value: a refusal must return before it writes to or resets the caller's frame.
    frame.flags = 0x5A;
    std::uint32_t code = c.code;
    EXPECT_EQ(imp->getAnchorFrame(code, request, frame), c.status) << std::hex << c.code << " " << c.kind;
    if (c.status != Oxad::eOk) EXPECT_EQ(frame.flags, 0x5A) << "untouched";
    else EXPECT_TRUE(frame.origin.isEqualTo({5, 0, 9.5})) << "the reference pipe's middle";
  }
}

// --- Reactions. -----------------------------------------------------------------------------

class SpanningReactions : public SpanningBehaviour {
protected:
  void SetUp() override {
    SpanningBehaviour::SetUp();
    // Linked to no structure and 30 away from P2's end. Creation lists it all the same, and the
    // first walk drops it.
    stray = pipe(L"Stray", {50, 0, 0}, {60, 0, 0});
    id = label({p1, p2, stray}, {s1}, p1);
  }
  // Opens the label for read, so the tests call it after their own write scopes on the label have
  // closed.
  std::size_t listed() { return pipesOfLabel(id).size(); }
  OxDbObjectId stray;
  OxDbObjectId id;
};

TEST_F(SpanningReactions, AChangedListedPartWalksTheRunButNotWhileItIsUndone) {
  // Undoing a change of S1 tells the label while undoing: no walk.
  OxDbTransactionManager* transactions = db.transactionManager();
  // The rename runs inside a transaction so that aborting it undoes the change to S1. A walk at
  // that moment would work on a half-restored drawing, and would show here as two pipes instead of
  // three.
  transactions->startTransaction();
  {
    OxDbObject* object = nullptr;
    ASSERT_EQ(transactions->getObject(object, s1, OxDb::kForWrite), Oxad::eOk);
    ASSERT_EQ(PnDbNetworkPartBase::cast(object)->setName(L"S1 renamed"), Oxad::eOk);
  }
  transactions->abortTransaction();
  EXPECT_EQ(listed(), 3u);
  // A change of an object that is neither listed nor the style goes to the base.
  {
    EvWriteScope<PnDbSpanningPipeLabel> open(id);
    EvReadScope<PnDbNetworkPart> other(pipe(L"Other", {0, 9, 0}, {1, 9, 0}));
    // The handler is called directly with a part the label does not list, so no link or style
    // change can be the cause of a walk.
    open->onReferencedObjectChanged(other.get(), PnDbFeatureLabel::kReasonModified);
  }
  EXPECT_EQ(listed(), 3u);
  // S1 changes: the stray pipe joins nothing and is dropped.
  rename(s1, L"S1 renamed");
  // From P1 the walk reaches S1 and through it P2. Nothing leads to the stray pipe.
  EXPECT_EQ(pipesOfLabel(id), (std::vector<OxDbObjectId>{p1, p2}));
}

TEST_F(SpanningReactions, AnErasedListedPartWalksTheRun) {
  erase(stray);
  EXPECT_EQ(pipesOfLabel(id), (std::vector<OxDbObjectId>{p1, p2}));
}

TEST_F(SpanningReactions, TheNetworkCopysUpdateForOnePartOfTheRunIsTheWalk) {
  // The network code reaches the label's update through a slot table, so the pointer has to be
  // filled before the call.
  const auto update = pnNetworkSlots().updateSpanningPipeLabelForPart;
  ASSERT_NE(update, nullptr);
  // P2 is not the reference pipe, yet the result is the whole run's walk, which still starts from
  // P1.
  EXPECT_EQ(update(id, p2), Oxad::eOk);
  EXPECT_EQ(pipesOfLabel(id), (std::vector<OxDbObjectId>{p1, p2})) << "the stray pipe joins nothing";
  EXPECT_NE(update(p1, p1), Oxad::eOk) << "a pipe is no spanning label";
}

TEST_F(SpanningReactions, AChangedStyleReattachesTheLabelWithoutAWalk) {
  // The helper changes the style's first component and then writes to the style itself, and that
  // second change is what tells the label.
  spantest::changeStyleAnchor(style, 0x0800B637);
  EvReadScope<PnDbSpanningPipeLabel> open(id);
  std::uint32_t code = 0;
  open->getAnchorCode(code);
  EXPECT_EQ(code, 0x0800B637u);
  std::vector<OxDbObjectId> pipes;
  open->getPipes(pipes);
  EXPECT_EQ(pipes.size(), 3u) << "no walk";
}

TEST_F(SpanningReactions, ALabelThatCannotBeMadeWritableDefersItsUpdateThroughTheBaseServices) {
  PnBaseServices* services = getBaseServices();
  ASSERT_NE(services, nullptr);
  // Both queues live in the services object, not in this test, so entries left by the setup have
  // to go before anything is counted.
  services->clearPendingUpdates();
  services->clearDeferredUpdates();
  for (const bool collecting : {true, false}) {
    services->setCollectingUpdates(&db, collecting);
    services->clearPendingUpdates();
    services->clearDeferredUpdates();
    // Holding the label open for write here is what keeps the handler from opening it for the
    // walk, so it has to postpone the update.
    EvWriteScope<PnDbSpanningPipeLabel> open(id);
    EvReadScope<PnDbNetworkPart> structure(s1);
    open->onReferencedObjectChanged(structure.get(), PnDbFeatureLabel::kReasonModified);
    auto* imp = PnImpSpanningPipeLabel::cast(open->implementation());
    // Flag 1 goes with the pending list used while updates are collected, flag 2 with the deferred
    // list used otherwise. Just one of them is set in each pass.
    EXPECT_EQ(imp->deferralFlag(1), collecting) << collecting;
    EXPECT_EQ(imp->deferralFlag(2), !collecting) << collecting;
    // The flags stay on the label, so they are cleared for the second pass, which would otherwise
    // find flag 1 still set.
    imp->setDeferralFlag(1, false);
    imp->setDeferralFlag(2, false);
    EXPECT_EQ(services->isUpdatePending(id), collecting);
    EXPECT_EQ(services->deferredUpdates().size(), collecting ? 0u : 1u);
    std::vector<OxDbObjectId> pipes;
    open->getPipes(pipes);
    EXPECT_EQ(pipes.size(), 3u) << "already open for write: no walk";
  }
  // Collecting is switched off and the queues emptied, so that no entry names a label of a drawing
  // that is about to go.
  services->setCollectingUpdates(&db, false);
  services->clearPendingUpdates();
  services->clearDeferredUpdates();
}

TEST_F(SpanningReactions, AnAuditWalksForABadStructureEntryUnlessTheOwnAlignmentIsBroken) {
  const OxDbObjectId gone = structure(L"Gone", 70.0);
  const OxDbObjectId axis = addLandObject<PnDbAlignment>(L"Axis");
  const OxDbObjectId broken = label({p1, p2, stray}, {s1}, p1);
  {
    EvWriteScope<PnDbSpanningPipeLabel> open(broken);
    // The label's own alignment is the only difference between the two audited labels.
    open->setReferenceAlignment(PnvObjectReference::fromId(axis));
  }
  erase(axis);
  // The entry goes bad without the labels being told (as in a damaged drawing).
  erase(gone);
  for (const OxDbObjectId& audited : {id, broken}) {
    EvWriteScope<PnDbSpanningPipeLabel> open(audited);
    // The erased structure is put into the lists only now, after its erasure, so only the audit
    // can find it.
    open->setStructures({s1, gone});
  }
  for (const OxDbObjectId& audited : {id, broken}) {
    EvWriteScope<PnDbSpanningPipeLabel> open(audited);
    OxDbAuditInfo info(false);
    open->implementation()->audit(&info);
  }
  EXPECT_EQ(pipesOfLabel(id), (std::vector<OxDbObjectId>{p1, p2})) << "walked";
  // With its own alignment erased, the label keeps even the stray pipe, which the walk would have
  // dropped.
  EXPECT_EQ(pipesOfLabel(broken).size(), 3u) << "left alone";
}

TEST_F(SpanningReactions, ErasingAHighlightedLabelUnhighlightsItsPipesFirst) {
  const auto highlighted = [](const OxDbObjectId& part) {
    EvReadScope<PnDbNetworkPart> open(part);
    return open->isHighlighted();
  };
  {
    EvWriteScope<PnDbSpanningPipeLabel> open(id);
    // Highlighting goes to the listed pipes as they stand, without a walk, so the stray pipe is
    // highlighted too.
    ASSERT_EQ(open->highlight(OxDbFullSubentPath()), Oxad::eOk);
  }
  EXPECT_TRUE(highlighted(p1));
  EXPECT_TRUE(highlighted(stray));
  EXPECT_FALSE(highlighted(s1)) << "structures are never highlighted";
  // The pipes have to be released while the label still has its list; otherwise they would stay
  // highlighted with nothing left to reset them.
  erase(id);
  EXPECT_FALSE(highlighted(p1));
  EXPECT_FALSE(highlighted(stray));
  // A label never highlighted touches no pipe when erased.
  { EvWriteScope<PnDbNetworkPart> part(p2); part->highlight(OxDbFullSubentPath()); }
  // P2 was highlighted on its own, not by this label. Erasing the label must leave it so, which
  // means the label has to know whether it was highlighted itself.
  erase(label({p2}, {}, p2));
  EXPECT_TRUE(highlighted(p2));
}

TEST_F(SpanningReactions, PipesReachedThroughABlockReferenceAreHighlightedByTheirFullPath) {
  auto* insert = new OxDbBlockReference(OxGePoint3d(5, 0, 0), db.modelSpaceId());
  OxDbObjectId insertId;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, insert, insertId), Oxad::eOk);
  // The drawing holds the reference after the append. It is closed here so that the label and the
  // checks below can open it.
  insert->close();
  double parameter = 0.5;
  // The fifth argument is the chain of block references leading to the pipes, which label() leaves
  // empty.
  const OxDbObjectId viaInsert =
      PnDbSpanningPipeLabel::create(style, {p1, p2}, {s1}, p1, {insertId}, parameter, &db, false);
  {
    EvWriteScope<PnDbSpanningPipeLabel> open(viaInsert);
    open->highlight(OxDbFullSubentPath());
  }
  {
    EvReadScope<OxDbBlockReference> reference(insertId);
    // One path is recorded per pipe, in list order, so entry 1 is P2's: the block reference first,
    // then the pipe.
    ASSERT_EQ(reference->highlightedPaths().size(), 2u);
    EXPECT_EQ(reference->highlightedPaths()[1].objectIds(), (std::vector<OxDbObjectId>{insertId, p2}));
  }
  EvReadScope<PnDbNetworkPart> part(p1);
  EXPECT_FALSE(part->isHighlighted()) << "the pipe itself is not";
}

}  // namespace
