// PnSpanningProfileLabelTest.cpp — spanning pipe profile labels: their lists of view parts and their view, their
// record, the walk through the parts the view parts stand for, their run values and bin, creation and reactions.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "PnSpanningLabelSupport.h"
#include "ev/EvDelegate.h"
#include "frame/PnNetworkServices.h"
#include "frame/PnServiceLookup.h"
#include "labels/PnDbSpanningPipeProfileLabel.h"
#include "labels/PnDbViewSpanningPipeProfileLabel.h"
#include "labels/PnImpSpanningPipeProfileLabel.h"
#include "ev/EvReferenceCollector.h"
#include "ev/PnDbDispRep.h"
#include "pnv/PnvVersionReports.h"
#include "ox/OxDbBlockReference.h"
#include "land/PnLandAnchorFrame.h"
#include "land/PnLandAnchorRequest.h"
#include "ox/OxDbMemoryFiler.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "parts/PnImpNetworkPartBase.h"
#include "pipe/PnPipeAttributeIds.h"
#include "profileview/PnProfilePartTestSupport.h"

namespace {

namespace A = PnPipeAttributeId;
namespace Id = PnLabelId;
using Label = PnDbSpanningPipeProfileLabel;
using spantest::SpanDrawing;

// Pipes A and B joined through structure S, each drawn by a view part of its own.
class SpanningProfile : public SpanDrawing {
protected:
  // A falls from 10 to 9 and B from 9 to 8, and B starts at the point where A ends, so the whole
  // run drops by 2. Both pipes are linked to S, which gives the chain A - S - B that the walk
  // tests cut and follow.
  void SetUp() override {
    SpanDrawing::SetUp();
    a = pipe(L"A", {0, 0, 10}, {10, 0, 9});
    b = pipe(L"B", {10, 0, 9}, {20, 0, 8});
    s = structure(L"S", 10.0);
    link(a, s);
    link(b, s);
    // Labels list these view parts, not the pipes and the structure themselves, so each test can
    // change a network part and check what the label makes of it through the view part.
    va = pntest::addProfilePartFor(db, a);
    vb = pntest::addProfilePartFor(db, b);
    vs = pntest::addProfilePartFor(db, s);
  }
  // The label gets no view here: the view id is null and its path is empty. The feature is passed
  // apart from the lists, so a test can anchor a label on a view part that neither list holds, as
  // the run value test does with va.
  OxDbObjectId profileLabel(const std::vector<OxDbObjectId>& pipes, const std::vector<OxDbObjectId>& structures,
                            const OxDbObjectId& feature) {
    double ratio = 0.5;
    return Label::create(style, pipes, structures, OxDbObjectId::kNull, {}, feature, {}, ratio, &db, 1, 0.0, false);
  }
  // The read scope ends with the function. Tests that change the label close their own write scope
  // in an inner block before they call this.
  static std::vector<OxDbObjectId> pipesOf(const OxDbObjectId& id) {
    std::vector<OxDbObjectId> ids;
    EvReadScope<Label> open(id);
    open->getPipes(ids);
    return ids;
  }
  static std::vector<OxDbObjectId> structuresOf(const OxDbObjectId& id) {
    std::vector<OxDbObjectId> ids;
    EvReadScope<Label> open(id);
    open->getStructures(ids);
    return ids;
  }
  OxDbObjectId a, b, s, va, vb, vs;
};

TEST_F(SpanningProfile, AddsTakeOnlyViewPartsOfTheirKindOnceAndRemovePartTakesFromThePipesFirst) {
  const OxDbObjectId id = profileLabel({va}, {}, va);
  ASSERT_FALSE(id.isNull());
  EvWriteScope<Label> open(id);
  struct Case {
    bool pipe;
    OxDbObjectId part;
  };
  // The first three calls go to the pipe list and the last to the structure list. None may change
  // its list, so the pipes stay at the one view part given at creation and the structures stay
  // empty.
  for (const Case& c : {Case{true, vs}, Case{true, va}, Case{true, a}, Case{false, va}}) {
    c.pipe ? open->addPipe(c.part) : open->addStructure(c.part);
  }
  std::vector<OxDbObjectId> ids;
  open->getPipes(ids);
  EXPECT_EQ(ids, (std::vector<OxDbObjectId>{va})) << "a structure's view part, a listed one, a pipe itself: refused";
  // The vector still holds va from the call above, so an empty result also shows that the getter
  // replaces the contents instead of appending to them.
  open->getStructures(ids);
  EXPECT_TRUE(ids.empty()) << "a pipe's view part is no structure's";
  open->addPipe(vb);
  // The same view part is added twice and must be listed once.
  open->addStructure(vs);
  open->addStructure(vs);
  open->getStructures(ids);
  EXPECT_EQ(ids, (std::vector<OxDbObjectId>{vs}));
  // Unlike addStructure, setStructures takes the list as it is, so vb, a pipe's view part, gets
  // in. It now stands in both lists, which is what lets the next call show that removePart takes
  // it from the pipes and leaves the structures alone.
  ASSERT_EQ(open->setStructures({vs, vb}), Oxad::eOk);
  EXPECT_TRUE(open->removePart(vb));
  open->getPipes(ids);
  EXPECT_EQ(ids, (std::vector<OxDbObjectId>{va}));
  open->getStructures(ids);
  EXPECT_EQ(ids, (std::vector<OxDbObjectId>{vs, vb}));
}

TEST_F(SpanningProfile, TheViewIdChangesOnlyWhenItDiffersAndAPathKeepsItsWay) {
  // Alignments are enough here because the setter stores an id without asking what kind of object
  // it names.
  const OxDbObjectId view = addLandObject<PnDbAlignment>(L"stands for a view");
  const OxDbObjectId other = addLandObject<PnDbAlignment>(L"another");
  auto* insert = new OxDbBlockReference(OxGePoint3d(0, 0, 0), db.modelSpaceId());
  OxDbObjectId insertId;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, insert, insertId), Oxad::eOk);
  insert->close();
  const OxDbObjectId id = profileLabel({va}, {}, va);
  EvWriteScope<Label> open(id);
  auto* imp = PnImpSpanningPipeProfileLabel::cast(open->implementation());
  EXPECT_TRUE(open->setViewId(view, {insertId}, &db));
  EXPECT_EQ(imp->viewReference().path(), (std::vector<OxDbObjectId>{insertId}));
  // Clears the mark left by the first setViewId, so that the check two lines down sees just what
  // the repeated call does.
  open->recordGraphicsModified(false);
  EXPECT_FALSE(open->setViewId(view)) << "the id it holds";
  EXPECT_FALSE(open->isGraphicsModified()) << "and no notice";
  EXPECT_TRUE(open->setViewId(other, {insertId}, &db));
  EXPECT_EQ(open->getViewId(), other);
  EXPECT_EQ(imp->viewReference().path(), (std::vector<OxDbObjectId>{insertId})) << "only the id replaced";
  EXPECT_TRUE(open->isGraphicsModified());
}

TEST_F(SpanningProfile, TheRecordKeepsItsSixItemsAndAFileReadOfAnExternalViewRegistersTheLabel) {
  const OxDbObjectId id = profileLabel({vb, va}, {vs}, va);
  auto* insert = new OxDbBlockReference(OxGePoint3d(0, 0, 0), db.modelSpaceId());
  OxDbObjectId insertId;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, insert, insertId), Oxad::eOk);
  insert->close();
  const OxDbObjectId view = addLandObject<PnDbAlignment>(L"stands for a view");
  {
    EvWriteScope<Label> open(id);
    open->setViewId(OxDbObjectId::kNull);
    open->setViewId(view, {insertId}, &db);
    open->setShowSpannedPipes(true);
    open->setAnchorCode(0x0800B635);
  }
  PnNetworkServices* services = getNetworkServices();
  ASSERT_NE(services, nullptr);
  // Each pass writes and reads the same label. The file pass has to come last: it leaves the
  // default anchor code in the label, while the copy and undo passes expect to find 0x0800B635
  // still there.
  for (const OxDb::FilerType type : {OxDb::kCopyFiler, OxDb::kUndoFiler, OxDb::kFileFiler}) {
    // Emptied for each pass, so that the entries counted at the end come from this read alone.
    services->getDrawingRecord(&db)->clear();
    // The label reads its own record back, so that a registration names it.
    EvWriteScope<Label> open(id);
    OxDbMemoryFiler filer(type);
    filer.setDatabase(&db);
    filer.setObjectVersion(open->objectVersion());
    auto* imp = PnImpSpanningPipeProfileLabel::cast(open->implementation());
    ASSERT_EQ(imp->vexOutFields(&filer, open->objectVersion()), Oxad::eOk);
    filer.reset();
    // The lists and the flag are blanked between writing and reading. Without this the checks
    // below would pass on the values the label still held, even if the read restored nothing.
    imp->setPipes({});
    imp->setStructures({});
    imp->setShowSpannedPipes(false);
    ASSERT_EQ(imp->vexInFields(&filer, open->objectVersion()), Oxad::eOk) << type;
    EXPECT_EQ(imp->getPipes(), (std::vector<OxDbObjectId>{vb, va}));
    EXPECT_EQ(imp->getStructures(), (std::vector<OxDbObjectId>{vs}));
    EXPECT_EQ(imp->getViewId(), view);
    EXPECT_EQ(imp->viewReference().path(), (std::vector<OxDbObjectId>{insertId}));
    EXPECT_TRUE(imp->showSpannedPipes());
    const bool fromFile = type == OxDb::kFileFiler;
    EXPECT_EQ(imp->anchorCode(), fromFile ? Id::kDefaultAnchorCode : 0x0800B635u) << "re-attached from a file only";
    // The view lies behind a block reference, so reading it from a file enters the label in the
    // drawing's record once. The copy and undo reads must leave the record empty.
    const auto& registered = services->getDrawingRecord(&db)->entries();
    EXPECT_EQ(registered.size(), fromFile ? 1u : 0u) << type;
    if (!registered.empty()) {
      EXPECT_EQ(registered.front().id, id);
    }
  }
}

TEST_F(SpanningProfile, TheListingNamesThePipesThatStillOpen) {
  const OxDbObjectId id = profileLabel({va, vb}, {vs}, va);
  // The pipe is erased but its view part va stays in the label's list. The listing has to go from
  // the view part to the pipe for the name, so A is passed over when it no longer opens.
  erase(a);
  EvReadScope<Label> open(id);
  std::wstring text;
  ASSERT_EQ(open->getSpannedPipesText(text), Oxad::eOk);
  // Each name is followed by a comma and a space, the last one too, and the structure is not
  // named.
  EXPECT_EQ(text, L"        Spanned pipes:\n          B, \n");
}

TEST_F(SpanningProfile, TheWalkFollowsThePartsTheViewPartsStandFor) {
  const OxDbObjectId id = profileLabel({va, vb}, {vs}, va);
  {
    // With all links in place the walk goes from A through S to B and reaches every listed part,
    // so both lists must come out as they went in.
    EvWriteScope<Label> open(id);
    open->updateSpannedParts();
  }
  EXPECT_EQ(pipesOf(id), (std::vector<OxDbObjectId>{va, vb}));
  EXPECT_EQ(structuresOf(id), (std::vector<OxDbObjectId>{vs}));
  {
    // Cutting B from S breaks the chain in the network while the label's lists stay as they are
    // until the next walk. That walk still reaches S from A, but finds no way on to B.
    PnOpenedObject<PnDbNetworkPart> pipe(b, OxDb::kForWrite);
    ASSERT_EQ(pipe->disconnectFrom(s), Oxad::eOk);
  }
  {
    EvWriteScope<Label> open(id);
    open->updateSpannedParts();
  }
  EXPECT_EQ(pipesOf(id), (std::vector<OxDbObjectId>{va})) << "B no longer joins S";
  EXPECT_EQ(structuresOf(id), (std::vector<OxDbObjectId>{vs}));
  // A view part in the wrong list is never a neighbour.
  const OxDbObjectId wrong = profileLabel({va, vs}, {}, va);
  {
    EvWriteScope<Label> open(wrong);
    open->updateSpannedParts();
  }
  EXPECT_EQ(pipesOf(wrong), (std::vector<OxDbObjectId>{va, vs})) << "nothing reached: unchanged";
}

TEST_F(SpanningProfile, RunValuesReadThePipesViewPartsAndNeverTheStructures) {
  const OxDbObjectId onlyStructure = profileLabel({}, {vs}, va);
  EvReadScope<Label> open(onlyStructure);
  double cover = -7.0;
  EXPECT_EQ(open->getSpanEndCover(cover), Oxad::eInvalidInput) << "the end test has no pipe";
  // The name starts with text so that the check shows it is emptied when the pipe cannot be read,
  // rather than left with its old value.
  std::wstring name = L"was";
  EXPECT_EQ(open->getSpanEndPipeName(name), kPnSpanUnreadable);
  EXPECT_TRUE(name.empty());
  const OxDbObjectId run = profileLabel({va, vb}, {vs}, va);
  EvReadScope<Label> both(run);
  // The drop is taken from A's start at 10 to B's end at 8, across both pipes: 10 - 8 = 2.
  double drop = 0.0;
  EXPECT_EQ(both->getDropAcrossSpan(drop), Oxad::eOk);
  EXPECT_DOUBLE_EQ(drop, 2.0);
  int side = -1;
  EXPECT_TRUE(PnImpSpanningPipeProfileLabel::cast(both->implementation())->getRunEndConnection(side, true));
  EXPECT_EQ(side, 1) << "A's end lies on B's start";
  PnAttribute count(A::kNumberOfPipesInSpan);
  EXPECT_EQ(both->getAttribute(count, nullptr), 1);
  EXPECT_EQ(count.intValue(), 2);
  const OxDbObjectId none = profileLabel({}, {}, va);
  EvReadScope<Label> empty(none);
  PnAttribute zero(A::kNumberOfPipesInSpan);
  // The value is set to 9 first, so the 0 below must have been written by the getter. The end
  // elevation further down is preset to -7 for the same reason.
  zero.setIntValue(9);
  EXPECT_EQ(empty->getAttribute(zero, nullptr), 1);
  EXPECT_EQ(zero.intValue(), 0);
  PnAttribute endY(A::kPipeEndY);
  endY.setRealValue(-7.0);
  EXPECT_EQ(empty->getAttribute(endY, nullptr), 1) << "shown whatever its status";
  EXPECT_DOUBLE_EQ(endY.realValue(), 0.0);
  PnAttribute name2(A::kObjectNameHandle);
  EXPECT_EQ(both->getAttribute(name2, nullptr), 0) << "refused over two pipes";
  // The view parts stay listed, but neither leads to an open pipe any more. With nothing to
  // compare, the answer is that the pipes do not differ.
  erase(a);
  erase(b);
  EXPECT_FALSE(both->doSpannedPipesDiffer(PnAttribute(A::kPipeSlope), nullptr)) << "no pipe left to ask";
}

TEST_F(SpanningProfile, CreationNeedsAStyleAndAPipesViewPart) {
  double ratio = 0.5;
  // The labels present beforehand are kept for comparison, since a refused creation must add none.
  // The later check also pins the return value of getAllLabels: true just when the drawing holds a
  // label.
  std::set<OxDbObjectId> before;
  Label::getAllLabels(before, &db, false);
  EXPECT_TRUE(Label::create({}, {va}, {}, {}, {}, va, {}, ratio, &db, 1, 0.0, false).isNull());
  EXPECT_TRUE(Label::create(style, {va}, {}, {}, {}, vs, {}, ratio, &db, 1, 0.0, false).isNull())
      << "a structure's view part";
  std::set<OxDbObjectId> after;
  EXPECT_EQ(Label::getAllLabels(after, &db, false), !before.empty());
  EXPECT_EQ(before, after);
  // The pipes are given in reverse order on purpose, to show that creation neither sorts nor walks
  // them. The label is later found through va, its feature, although vb is the first pipe listed.
  const OxDbObjectId id = profileLabel({vb, va}, {vs}, va);
  EXPECT_EQ(pipesOf(id), (std::vector<OxDbObjectId>{vb, va})) << "stored as given";
  std::set<OxDbObjectId> ofFeature;
  EXPECT_TRUE(Label::getLabelsOfPart(ofFeature, va, &db, false));
  EXPECT_EQ(ofFeature, (std::set<OxDbObjectId>{id}));
}

TEST_F(SpanningProfile, AModifiedNetworkPartCountsThroughItsViewPart) {
  {
    PnOpenedObject<PnDbNetworkPart> pipe(b, OxDb::kForWrite);
    ASSERT_EQ(pipe->disconnectFrom(s), Oxad::eOk);
  }
  // The structure knows the view part that draws it, as the profile view's parts do.
  PnImpNetworkPartBase::cast(PnDbNetworkPartBase::cast(s.stub()->object)->implementation())->setProfileViewPartId(vs);
  // The label is made after the link was cut. Creation does not walk the run, so B's view part is
  // still listed until a change notice arrives.
  const OxDbObjectId id = profileLabel({va, vb}, {vs}, va);
  EXPECT_EQ(pipesOf(id).size(), 2u) << "not walked yet";
  {
    // The structure the view part stands for changes: the label walks its run.
    EvWriteScope<Label> open(id);
    // The label is open just for reading when the notice arrives, so the handler has to get write
    // access on its own before it can shorten the list.
    open->downgradeOpen();
    EvReadScope<PnDbNetworkPart> structure(s);
    open->onReferencedObjectChanged(structure.get(), PnDbFeatureLabel::kReasonModified);
  }
  EXPECT_EQ(pipesOf(id), (std::vector<OxDbObjectId>{va}));
}

TEST_F(SpanningProfile, TheViewTransformComposesTheBlockReferencesOfTheViewsPathInOrder) {
  const OxDbObjectId view = addLandObject<PnDbAlignment>(L"stands for a view");
  const auto insertAt = [&](const OxGePoint3d& at) {
    auto* insert = new OxDbBlockReference(at, db.modelSpaceId());
    OxDbObjectId insertId;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, insert, insertId), Oxad::eOk);
    if (insertId.isValid()) {
      // The rotation makes the order of composition matter, as two plain shifts would give the
      // same result either way. With it, B1 x B2 carries the origin to about (3.56, 2.63), while
      // B2 x B1 would carry it to about (4.39, 5.40).
      insert->setRotation(0.5);
      insert->close();
    }
    return insertId;
  };
  const OxDbObjectId b1 = insertAt({5, 0, 0});
  const OxDbObjectId b2 = insertAt({0, 3, 0});
  const OxDbObjectId id = profileLabel({va}, {}, va);
  auto* imp = PnImpSpanningPipeProfileLabel::cast(PnDbFeatureLabel::cast(id.stub()->object)->implementation());
  OxGeMatrix3d matrix;
  {
    EvWriteScope<Label> open(id);
    open->setViewId(view);
  }
  EXPECT_FALSE(imp->computeViewTransform(matrix)) << "a view of the drawing itself";
  EXPECT_TRUE(matrix.isEqualTo(OxGeMatrix3d::kIdentity));
  {
    EvWriteScope<Label> open(id);
    // The label already holds this view, and setViewId reports no change for an id it holds. The
    // reference is emptied first so that the same view can be given again, this time with a path.
    open->setViewId(OxDbObjectId::kNull);
    open->setViewId(view, {b1, b2}, &db);
  }
  EXPECT_TRUE(imp->computeViewTransform(matrix));
  OxGeMatrix3d expected;
  {
    EvReadScope<OxDbBlockReference> first(b1);
    EvReadScope<OxDbBlockReference> second(b2);
    expected = first->blockTransform() * second->blockTransform();
  }
  EXPECT_TRUE(matrix.isEqualTo(expected)) << "B1 x B2";
}

TEST_F(SpanningProfile, PlacementAnswersNothingWithoutAViewAndNotTheDimensionCode) {
  const OxDbObjectId id = profileLabel({va, vb}, {vs}, va);
  auto* imp = PnImpSpanningPipeProfileLabel::cast(PnDbFeatureLabel::cast(id.stub()->object)->implementation());
  EvWriteScope<Label> open(id);
  PnFeatureAnchorDefinition anchor;
  EXPECT_EQ(imp->dragToPoint(nullptr, {15, 0, 0}, anchor), Oxad::eOk);
  EXPECT_EQ(open->getFeatureId(), va) << "no view: unchanged";
  EXPECT_EQ(imp->buildSpanCurves(nullptr), nullptr) << "no view: no segment";
  PnLandAnchorRequest request;
  request.active = true;
  request.kind = PnLandAnchorRequest::kPlaceComponent;
  request.subKind = 1;
  PnLandAnchorFrame frame;
  // The flags get a recognisable value so that a refused request which had already begun to fill
  // in the frame would be noticed.
  frame.flags = 0x5A;
  std::uint32_t code = Id::kDimensionAnchorCode;
  EXPECT_EQ(imp->getAnchorFrame(code, request, frame), Oxad::eInvalidInput);
  EXPECT_EQ(frame.flags, 0x5A) << "untouched";
}

TEST_F(SpanningProfile, ReferencesNameEachViewPartWithThePartItStandsFor) {
  const OxDbObjectId id = profileLabel({va}, {vs}, va);
  EvReadScope<Label> open(id);
  EvReferenceCollector collector;
  PnImpSpanningPipeProfileLabel::cast(open->implementation())->collectReferences(collector);
  const std::vector<OxDbObjectId> ids = collector.idsOf(EvReferenceCollector::kThird);
  // The label lists just va and vs. The pipe and the structure are collected because each view
  // part is followed to the part it stands for.
  for (const OxDbObjectId& expected : {va, a, vs, s})
    EXPECT_NE(std::find(ids.begin(), ids.end(), expected), ids.end());
  EXPECT_LT(std::find(ids.begin(), ids.end(), va), std::find(ids.begin(), ids.end(), a)) << "each view part first";
}

TEST_F(SpanningProfile, ARunOfFiftyThousandViewPartsIsPrunedOnTheDefaultStack) {
  // The parts form one chain of 25000 pipes and 25000 structures. A walk that called itself for
  // each neighbour would go 50000 calls deep here, so the walk has to keep its own list of parts
  // still to visit.
  constexpr int kPipes = 25000;
  std::vector<OxDbObjectId> pipeParts{va};
  std::vector<OxDbObjectId> structureParts{vs};
  OxDbObjectId previous = s;
  for (int i = 0; i < kPipes - 1; ++i) {
    const OxDbObjectId next = addPipe({double(i) + 20, 0, 0}, {double(i) + 21, 0, 0}, pipeDefinition());
    const OxDbObjectId structure = addStructure({double(i) + 21, 0, 0}, 0.0, 1.0, 0.0, structureDefinition());
    // Each new pipe is tied to the last structure and to a new one, which lengthens the chain by
    // two parts. The links alone make neighbours: the first added pipe starts at x 20 although S
    // stands at x 10.
    link(next, previous);
    link(next, structure);
    pipeParts.push_back(pntest::addProfilePartFor(db, next));
    structureParts.push_back(pntest::addProfilePartFor(db, structure));
    previous = structure;
  }
  std::vector<OxDbObjectId> listed = pipeParts;
  listed.push_back(vb);  // B is joined to S too, but listed last; a stray view part follows
  listed.push_back(pntest::addProfilePartFor(db, pipe(L"Stray", {-9, 0, 0}, {-8, 0, 0})));
  const OxDbObjectId id = profileLabel(listed, structureParts, va);
  {
    EvWriteScope<Label> open(id);
    open->updateSpannedParts();
  }
  // B is reached early, straight from S, yet must stay at the end. Pruning keeps the order of the
  // label's list, not the order in which the walk meets the parts.
  std::vector<OxDbObjectId> kept = pipeParts;
  kept.push_back(vb);
  EXPECT_EQ(pipesOf(id), kept) << "only the stray view part is dropped";
}

TEST_F(SpanningProfile, TheRepresentationReadsVersionsFromOneTwentySevenToTheCurrent) {
  using Rep = PnDbViewSpanningPipeProfileLabel;
  struct Case {
    std::int16_t version;
    Oxad::ErrorStatus status;
    int older;
    int newer;
  };
  // Version 100 lies below the oldest readable one and is refused without a report, one above the
  // current is refused and counted as newer, and 127 is read and counted as older.
  const Case cases[] = {{100, Oxad::eUnsupportedVersion, 0, 0},
                        {static_cast<std::int16_t>(Rep::gCurrentVersion + 5), Oxad::eUnsupportedVersion, 0, 1},
                        {127, Oxad::eOk, 1, 0}};
  for (const Case& c : cases) {
    // Every case has a drawing of its own because the reports are counted per drawing, so the
    // counts start from zero.
    OxDbDatabase drawing;
    OxDbMemoryFiler filer(OxDb::kFileFiler);
    filer.setDatabase(&drawing);
    Rep written;
    written.PnDbDispRep::dwgOutFields(&filer);
    filer.writeInt16(c.version);
    filer.reset();
    Rep read;
    EXPECT_EQ(read.dwgInFields(&filer), c.status) << c.version;
    EXPECT_EQ(PnvVersionReports::countsOf(&drawing).older, c.older) << c.version;
    EXPECT_EQ(PnvVersionReports::countsOf(&drawing).newer, c.newer) << c.version;
  }
}

TEST_F(SpanningProfile, ACountLargerThanTheRecordStopsTheReadWithoutReservingIt) {
  PnImpFeatureLabel base;
  OxDbMemoryFiler filer(OxDb::kCopyFiler);
  filer.setDatabase(&db);
  ASSERT_EQ(base.PnImpFeatureLabel::vexOutFields(&filer, Label::getCurrentVersion()), Oxad::eOk);
  PnvObjectReference().dwgOutFields(&filer);
  // The count promises 2147483647 pipes, but one id follows. The read has to fail at the end of
  // the record, with at most that one id taken, and must not set aside room for the promised
  // number beforehand.
  filer.writeUInt32(0x7FFFFFFF);
  filer.writeSoftPointerId(va);
  filer.reset();
  PnImpSpanningPipeProfileLabel read;
  EXPECT_NE(read.vexInFields(&filer, Label::getCurrentVersion()), Oxad::eOk);
  EXPECT_LE(read.getPipes().size(), 1u);
}

}  // namespace
