// The section projection part's life: views attaching and detaching it, erase, audit, transforms, grips, attributes and the class's objects.
#include <gtest/gtest.h>

#include <string>

#include "PnSectionProjectionTestSupport.h"
#include <algorithm>

#include "ev/EvReferenceCollector.h"
#include "ev/EvRelationshipManager.h"
#include "ox/OxEditor.h"
#include "ox/OxRxPublishedService.h"
#include "ox/OxDbLine.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeRequest.h"
#include "pnv/PnFixedRealValue.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "pnv/PnBaseServices.h"
#include "pnv/PnvClassRecords.h"
#include "land/PnDbAlignment.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxEdCommandLine.h"
#include "ox/OxGeMatrix3d.h"
#include "sectionview/PnViewPartUtilities.h"
#include "style/PnDbPipeStyle.h"

namespace {

using pntest::SectionProjectionDrawing;

// Tests that register the class's attribute ids undo it, so that every test starts
// without them whatever ran before in the process.
class ProjectionPartLife : public SectionProjectionDrawing {
protected:
  // TearDown also runs when an ASSERT has ended the test early, so the registration is undone in
  // that case as well.
  void TearDown() override {
    PnvClassRecords::unregisterClass(PnDbSectionProjectionNetworkPart::desc());
    SectionProjectionDrawing::TearDown();
  }
};

TEST_F(ProjectionPartLife, AViewReportingThePartAttachedTwiceListsItOnceAndAsksForARedrawEachTime) {
  const OxDbObjectId pipeId = addPipe({10, 0, 50}, {30, 0, 40});
  const OxDbObjectId view = addView();
  const OxDbObjectId projection = projectInto(pipeId, {view});
  // Projecting may already have asked for redraws, so the count is compared with this starting
  // value instead of a fixed number.
  const std::uint32_t before = updateRequests(projection);
  // The view already lists the part. Reporting it again leaves the network part's view list as it
  // was but still raises the update count by one.
  attach(view, projection);
  EXPECT_EQ(viewsOf(pipeId), std::vector<OxDbObjectId>{view});
  EXPECT_EQ(updateRequests(projection), before + 1);
  // The network part refuses the view the second time.
  PnOpenedObject<PnDbNetworkPart> pipe(pipeId, OxDb::kForWrite);
  // Calling the network part directly shows what the second attach runs into: the duplicate is
  // refused with eInvalidInput. The part has to take that as harmless and go on to its redraw
  // request.
  EXPECT_EQ(pipe->addSectionViewId(view), Oxad::eInvalidInput);
}

TEST_F(ProjectionPartLife, AViewThatDoesNotListThePartChangesNothing) {
  const OxDbObjectId pipeId = addPipe({10, 0, 50}, {30, 0, 40});
  const OxDbObjectId first = addView();
  const OxDbObjectId other = addView();
  const OxDbObjectId projection = projectInto(pipeId, {first});
  const std::uint32_t before = updateRequests(projection);
  {
    // The other view tells the part of a change while not listing it.
    PnOpenedObject<PnDbSectionView> view(other, OxDb::kForRead);
    PnOpenedObject<Part> part(projection, OxDb::kForRead);
    // The attach notice is delivered by hand for a view whose own list lacks the part. The part
    // must check that list before it acts; trusting the notice alone would add the other view to
    // the pipe and raise the update count. The const_cast is needed because the part is opened for
    // read and the handler is not const.
    const_cast<Part*>(part.get())->handleRelatedObject(view.get(), PnDbSectionView::kAttached, 0, nullptr);
  }
  EXPECT_EQ(viewsOf(pipeId), std::vector<OxDbObjectId>{first});
  EXPECT_EQ(updateRequests(projection), before);
}

TEST_F(ProjectionPartLife, DetachingOneOfTwoViewsKeepsThePartAndDetachingTheLastErasesIt) {
  const OxDbObjectId structureId = addStructure({50, 3, 100}, 0.0, 100, 95);
  const OxDbObjectId a = addView();
  const OxDbObjectId b = addView({200, 0, 0});
  const OxDbObjectId projection = projectInto(structureId, {a, b});
  ASSERT_EQ(viewsOf(structureId), (std::vector<OxDbObjectId>{a, b}));
  {
    // Both views get a placement first, so that the detaching below can be seen to remove the
    // right entry from the map as well as from the view list.
    PnOpenedObject<Part> part(projection, OxDb::kForWrite);
    ASSERT_EQ(part->setPlacement(a, {50, 100, 0}, square({50, 100}, 1.5)), Oxad::eOk);
    ASSERT_EQ(part->setPlacement(b, {250, 100, 0}, square({250, 100}, 1.5)), Oxad::eOk);
  }
  detach(a, projection);
  EXPECT_FALSE(projection.isErased());
  EXPECT_EQ(viewsOf(structureId), std::vector<OxDbObjectId>{b});
  // The placement goes together with the view. Views a and b start with one entry each; after a is
  // detached only the entry keyed by b is left, matching the structure's view list.
  ASSERT_EQ(imp(projection).placements().size(), 1u);
  EXPECT_EQ(imp(projection).placements().begin()->first, b);
  // With b gone the structure lists no view, and the part erases itself.
  detach(b, projection);
  EXPECT_TRUE(projection.isErased());
  EXPECT_TRUE(viewsOf(structureId).empty());
  PnOpenedObject<PnDbNetworkPart> structure(structureId, OxDb::kForRead);
  // The link from the structure back to its projection part is cleared too, so the structure does
  // not keep the id of an erased object.
  EXPECT_FALSE(structure->getSectionProjectionPartId().isValid());
}

TEST_F(ProjectionPartLife, ErasingTheViewDetachesThePart) {
  const OxDbObjectId pipeId = addPipe({10, 0, 50}, {30, 0, 40});
  const OxDbObjectId a = addView();
  const OxDbObjectId b = addView();
  const OxDbObjectId projection = projectInto(pipeId, {a, b});
  // No detach is called here: erasing the view has to reach the part by itself and have the same
  // effect as detaching one of two views.
  erase(a);
  EXPECT_EQ(viewsOf(pipeId), std::vector<OxDbObjectId>{b});
  EXPECT_FALSE(projection.isErased());
}

TEST_F(ProjectionPartLife, ErasingThePartEmptiesTheNetworkPartsViewList) {
  const OxDbObjectId pipeId = addPipe({10, 0, 50}, {30, 0, 40});
  const OxDbObjectId a = addView();
  const OxDbObjectId b = addView();
  const OxDbObjectId projection = projectInto(pipeId, {a, b});
  // The reverse direction: both sides of the link are cleaned up, the pipe's list of views and the
  // list of parts kept by the view.
  erase(projection);
  EXPECT_TRUE(viewsOf(pipeId).empty());
  PnOpenedObject<PnDbSectionView> view(a, OxDb::kForRead);
  std::vector<OxDbObjectId> shown;
  view->getPartIds(shown);
  EXPECT_TRUE(shown.empty());
}

TEST_F(ProjectionPartLife, MovesRotationsScalesAndGripsChangeNothing) {
  const OxDbObjectId pipeId = addPipe({10, 0, 50}, {30, 0, 40});
  const OxDbObjectId projection = projectInto(pipeId, {addView()});
  // Opened for write, so the refusals below cannot be put down to the open mode.
  PnOpenedObject<Part> part(projection, OxDb::kForWrite);
  for (const OxGeMatrix3d& xform : {OxGeMatrix3d::translation({5, 0, 0}),
                                    OxGeMatrix3d::rotation(1.0, OxGeVector3d::kZAxis, OxGePoint3d::kOrigin),
                                    OxGeMatrix3d::scaling(2.0, OxGePoint3d::kOrigin)})
    EXPECT_EQ(part->transformBy(xform), Oxad::eInvalidInput);
  EXPECT_EQ(part->getNetworkPartId(), pipeId);
  // The point put in beforehand shows that getGripPoints empties the list it is given instead of
  // merely adding nothing to it.
  std::vector<OxGePoint3d> points{{1, 1, 1}};
  EXPECT_EQ(part->getGripPoints(points), Oxad::eOk);
  EXPECT_TRUE(points.empty());
  EXPECT_EQ(part->moveGripPointsAt({0}, {1, 0, 0}), Oxad::eNotImplemented);
  EXPECT_EQ(part->getOsnapPoints(points), Oxad::eNoResult);
}

TEST_F(ProjectionPartLife, AttributesAreAnsweredForTheShownPart) {
  const OxDbObjectId pipeId = addPipe({10, 0, 50}, {30, 0, 40});
  {
    // The name is written to the pipe only. When the projection part later answers with this text,
    // it can only have come through the network part it shows.
    PnAttribute name = PnAttribute::forKind(PnAttribute::eString);
    name.setId(PnCommonAttribute::kName);
    name.setText(L"Pipe (7)");
    ASSERT_EQ(writeAttribute(pipeId, name), 1);
  }
  const OxDbObjectId projection = projectInto(pipeId, {addView()});
  PnOpenedObject<Part> part(projection, OxDb::kForRead);
  // The reference to the shown part.
  PnAttribute reference(Part::kNetworkPartReferenceId);
  // getAttribute returns 1 when the value was answered and 0 when it was not. This reference is
  // the part's own link to the pipe.
  EXPECT_EQ(part->getAttribute(reference, nullptr), 1);
  EXPECT_EQ(reference.objectIdValue(), pipeId);
  // The name is the shown part's.
  PnAttribute name = PnAttribute::forKind(PnAttribute::eString);
  name.setId(PnCommonAttribute::kName);
  EXPECT_EQ(part->getAttribute(name, nullptr), 1);
  EXPECT_EQ(name.text(), L"Pipe (7)");
  // The start point of a pipe anchor is never answered here, though the pipe would.
  PnAttribute start(Part::kPipeStartPointId);
  // This id must be stopped before the request is passed on to the shown pipe, otherwise the
  // pipe's answer would come back as the part's.
  EXPECT_EQ(part->getAttribute(start, nullptr), 0);
  EXPECT_TRUE(part->isPipe());
  EXPECT_FALSE(part->isStructure());
  EXPECT_EQ(part->getPartClass(), PnDbPipe::desc());
  std::vector<std::uint32_t> ids;
  part->listAttributeIds(ids);
  // No class ids are registered in this test, so the list falls back to the name and the
  // description.
  EXPECT_EQ(ids, (std::vector<std::uint32_t>{PnCommonAttribute::kName, PnCommonAttribute::kDescription}));
}

// ----- Label anchors ------------------------------------------------------------------------

class ProjectionPartAnchors : public SectionProjectionDrawing {
protected:
  // Sets up what the anchor definitions below can point at: the named pipe, the projection part
  // showing it, and a plain line that belongs to neither family of parts.
  void SetUp() override {
    SectionProjectionDrawing::SetUp();
    pipeId = addPipe({10, 0, 50}, {30, 0, 40});
    PnAttribute name = PnAttribute::forKind(PnAttribute::eString);
    name.setId(PnCommonAttribute::kName);
    name.setText(L"Pipe (7)");
    ASSERT_EQ(writeAttribute(pipeId, name), 1);
    projection = projectInto(pipeId, {addView()});
    auto* line = new OxDbLine({0, 0, 0}, {1, 0, 0});
    ASSERT_EQ(oxdbAppendToModelSpace(&db, line, lineId), Oxad::eOk);
    line->close();
  }
  // Without withKind the definition keeps the kind it was constructed with, which the cases below
  // use as a definition without a kind.
  static PnFeatureAnchorDefinition definitionOf(const OxDbObjectId& owner, bool withKind) {
    PnFeatureAnchorDefinition definition;
    definition.setOwner(owner);
    if (withKind) definition.setKind(Part::kPipeAnchorKind);
    return definition;
  }
  static PnAttribute nameAttribute() {
    PnAttribute name = PnAttribute::forKind(PnAttribute::eString);
    name.setId(PnCommonAttribute::kName);
    return name;
  }

  OxDbObjectId pipeId, projection, lineId;
};

TEST_F(ProjectionPartAnchors, ALabelReadingItsAnchorIsAnsweredThroughTheDefinitionItCarries) {
  const PnFeatureAnchorDefinition own = definitionOf(projection, true);
  const PnFeatureAnchorDefinition unowned = definitionOf(OxDbObjectId(), true);
  const PnFeatureAnchorDefinition kindless = definitionOf(projection, false);
  const PnFeatureAnchorDefinition ofThePipe = definitionOf(pipeId, false);
  const PnFeatureAnchorDefinition ofALine = definitionOf(lineId, true);
  // One row for each way a request can reach the part: the mode, the definition it carries, if
  // there is one, and the return value expected from getAttribute.
  struct Case {
    const char* what;
    std::uint8_t mode;
    const PnFeatureAnchorDefinition* anchor;
    int answer;
  };
  // In the anchor mode the definition decides, and the owner matters as much as the kind. Two rows
  // lack a kind: the one owned by the projection answers 0, the one owned by the pipe answers 1
  // because the part then gives its own value. In modes 0 and 1 the definition plays no part, so
  // the kindless one that fails in the anchor mode is answered in mode 0.
  const Case cases[] = {
      {"anchor request without a definition", Part::kAnchorRequestMode, nullptr, 0},
      {"the part's own definition", Part::kAnchorRequestMode, &own, 1},
      {"a definition naming no object", Part::kAnchorRequestMode, &unowned, 1},
      {"a definition without a kind does not apply", Part::kAnchorRequestMode, &kindless, 0},
      {"another family entity's definition: the part's own value", Part::kAnchorRequestMode, &ofThePipe, 1},
      {"a definition of an object outside the family", Part::kAnchorRequestMode, &ofALine, 0},
      {"a property request ignores the definition", 0, &kindless, 1},
      {"a label request of its context", 1, nullptr, 1},
  };
  PnOpenedObject<Part> part(projection, OxDb::kForRead);
  for (const Case& c : cases) {
    PnAttributeRequest request;
    request.mode = c.mode;
    request.anchor = c.anchor;
    PnAttribute name = nameAttribute();
    EXPECT_EQ(part->getAttribute(name, request), c.answer) << c.what;
    // An unanswered request must leave the text empty, so a caller that ignores the return value
    // does not pick up a name.
    EXPECT_EQ(name.text(), c.answer != 0 ? EvRmCString(L"Pipe (7)") : EvRmCString()) << c.what;
  }
}

// A value measured at the anchor is evaluated by the framework with the definition,
// whether or not the definition has a kind, and the computed real lands in the cache.
TEST_F(ProjectionPartAnchors, AValueMeasuredAtTheAnchorIsEvaluatedWithTheDefinition) {
  constexpr std::uint32_t kMeasured = 0x2005D1F0;
  // The kind of value is encoded in the id itself. If this id did not stand for a value object,
  // the rest of the test would run without measuring anything at the anchor.
  ASSERT_EQ(PnAttribute::kindOf(kMeasured), PnAttribute::eValueObject);
  {
    PnAttribute measured(kMeasured);
    // The fixed value gives 12.5 wherever it is evaluated, so the test checks that the evaluation
    // takes place and where its result is stored, not a geometric calculation.
    measured.setValueObject(std::make_shared<pntest::FixedRealValue>(12.5));
    ASSERT_EQ(writeAttribute(pipeId, measured), 1);
  }
  PnOpenedObject<Part> part(projection, OxDb::kForRead);
  // Unlike the name request with a kindless definition of the same owner, which is not answered, a
  // value object is answered in both passes.
  for (const bool withKind : {true, false}) {
    const PnFeatureAnchorDefinition definition = definitionOf(projection, withKind);
    PnAttributeRequest request;
    request.mode = Part::kAnchorRequestMode;
    request.anchor = &definition;
    PnAttribute value(kMeasured);
    EXPECT_EQ(part->getAttribute(value, request), 1) << withKind;
    EXPECT_TRUE(value.hasValueObject()) << withKind;
    // The computed number is read from the attribute's real cache, while the value object itself
    // stays in place beside it.
    EXPECT_EQ(*value.realCacheSlot(), 12.5) << withKind;
  }
  // Not held by the shown part: not answered, the cache untouched.
  const PnFeatureAnchorDefinition definition = definitionOf(projection, true);
  // The next id after the measured one, which was never written to the pipe. The cache is preset
  // to -3.0 so that any write to it, even of zero, would be noticed.
  PnAttribute missing(kMeasured + 1);
  *missing.realCacheSlot() = -3.0;
  EXPECT_EQ(part->getAnchorAttribute(missing, definition), 0);
  EXPECT_EQ(*missing.realCacheSlot(), -3.0);
}

TEST_F(ProjectionPartLife, GetAllIdsAnswersTheLivePartsOfTheDrawing) {
  // The list starts with a null id to show that getAllIds clears it even when it finds nothing and
  // returns false.
  std::vector<OxDbObjectId> ids{OxDbObjectId()};
  EXPECT_FALSE(Part::getAllIds(ids, &db));
  EXPECT_TRUE(ids.empty());
  const OxDbObjectId first = projectInto(addPipe({10, 0, 50}, {30, 0, 40}), {addView()});
  const OxDbObjectId second = projectInto(addPipe({40, 0, 50}, {60, 0, 40}), {addView()});
  // An erased part must be left out, so of the two created only the second is returned.
  erase(first);
  EXPECT_TRUE(Part::getAllIds(ids, &db));
  EXPECT_EQ(ids, std::vector<OxDbObjectId>{second});
}

// The class's attribute-id list comes from the drawing's class record: none without
// registered ids, and once the class registers them, exactly those under the list's id.
TEST_F(ProjectionPartLife, TheAttributeIdListIsTheDrawingsClassRecord) {
  PnAttribute list;
  EXPECT_FALSE(Part::getAttributeIdList(0x0F00B45C, list, &db));
  // The ids are given in ascending order because the list read back below is compared element by
  // element.
  const std::vector<std::uint32_t> registered{0x04001005, 0x0A001003};  // in id order
  PnvClassRecords::registerClassIds(Part::desc(), registered);
  ASSERT_TRUE(Part::getAttributeIdList(0x0F00B45C, list, &db));
  // The attribute starts without an id and comes back with the list's own id, which differs from
  // the code passed in the call.
  EXPECT_EQ(list.id(), 0x0B00201AU);
  EXPECT_EQ(list.idList(), registered);
}

// Without the drawing's class record a property request lists the name and description
// and other requests nothing; with the record every request lists its ids.
TEST_F(ProjectionPartLife, RequestsListTheClassRecordsIdsOrTheNameAndDescription) {
  const OxDbObjectId projection = projectInto(addPipe({10, 0, 50}, {30, 0, 40}), {addView()});
  const auto listed = [&](std::uint8_t mode) {
    PnOpenedObject<Part> part(projection, OxDb::kForRead);
    PnAttributeRequest request;
    request.mode = mode;
    request.code = 0x0F00B45C;
    // The 7 stands for ids that a caller has already collected. It has to stay in front in each
    // answer, so getAttributeIds may append but not clear.
    std::vector<std::uint32_t> ids{7};  // appended to
    part->getAttributeIds(ids, request);
    return ids;
  };
  const std::vector<std::uint32_t> fixed{7, PnCommonAttribute::kName, PnCommonAttribute::kDescription};
  EXPECT_EQ(listed(0), fixed);
  // Without a record, mode 0 gives {7, name, description}, while modes 1, 9 and 10 return the list
  // exactly as it came in, {7}.
  for (const std::uint8_t mode : {1, 9, 10}) EXPECT_EQ(listed(mode), std::vector<std::uint32_t>{7}) << int(mode);
  const std::vector<std::uint32_t> registered{0x04001005, 0x0A001003, 0x0F05D130};
  PnvClassRecords::registerClassIds(Part::desc(), registered);
  // With the record registered, the expected list is the 7 followed by the three registered ids.
  // The fixed name and description are replaced by the record, not added to it.
  std::vector<std::uint32_t> withRecord{7};
  withRecord.insert(withRecord.end(), registered.begin(), registered.end());
  for (const std::uint8_t mode : {0, 1}) EXPECT_EQ(listed(mode), withRecord) << int(mode);
  PnOpenedObject<Part> part(projection, OxDb::kForRead);
  std::vector<std::uint32_t> all;
  // Listing without a request follows the same record, so the two ways of asking cannot disagree
  // once ids are registered.
  part->listAttributeIds(all);
  EXPECT_EQ(all, registered);
}

TEST_F(ProjectionPartLife, NetworkPartIdsAndTheElevationRangeOfAMixedList) {
  const OxDbObjectId pipeId = addPipe({10, 0, 50}, {30, 0, 40});
  const OxDbObjectId structureId = addStructure({50, 3, 100}, 0.0, 100, 95);
  const OxDbObjectId view = addView();
  const OxDbObjectId pipePart = projectInto(pipeId, {view});
  const OxDbObjectId structurePart = projectInto(structureId, {view});
  // An alignment, despite the variable's name. It is a valid object of the drawing that is not a
  // projection part, so it tests the type check where the null id tests the validity check.
  auto* line = new PnDbAlignment;
  OxDbObjectId lineId;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, line, lineId), Oxad::eOk);
  std::vector<OxDbObjectId> networkParts;
  // The alignment and the null id are passed over without stopping the walk, and the network parts
  // come out in the order of their projection parts.
  Part::getNetworkPartIdsOf({pipePart, lineId, OxDbObjectId(), structurePart}, networkParts);
  EXPECT_EQ(networkParts, (std::vector<OxDbObjectId>{pipeId, structureId}));
  double low = 0.0;
  double high = 0.0;
  double expectedLow = 0.0;
  double expectedHigh = 0.0;
  // The expected range is taken from the network parts directly. Both calls end up working on the
  // same two parts, so the results can be compared exactly, without a tolerance.
  ASSERT_EQ(PnDbNetworkPart::getElevationRange({pipeId, structureId}, expectedLow, expectedHigh), Oxad::eOk);
  ASSERT_EQ(Part::getElevationRangeOf({pipePart, lineId, OxDbObjectId(), structurePart}, low, high), Oxad::eOk);
  EXPECT_EQ(low, expectedLow);
  EXPECT_EQ(high, expectedHigh);
  // All four numbers start at 0.0. If neither call had written anything, the comparisons above
  // would still pass, and this check would fail.
  EXPECT_LT(low, high);
}

TEST_F(ProjectionPartLife, ProjectionAnchorKinds) {
  struct Case {
    std::uint32_t kind;
    bool projection;
  };
  // The rows lie on both sides of the accepted kinds: 0x10000 and 0x10001 pass, 0x10002 just above
  // them does not, and neither does 0x8000.
  for (const Case& c : {Case{0x10000, true}, Case{0x10001, true}, Case{0x8000, false}, Case{0x10002, false}}) {
    // The 77 makes sure that the output is written in every case: an accepted kind is copied into
    // it, a refused one sets it to 0.
    std::uint32_t out = 77;
    EXPECT_EQ(Part::isProjectionAnchorKind(c.kind, out), c.projection) << std::hex << c.kind;
    EXPECT_EQ(out, c.projection ? c.kind : 0u) << std::hex << c.kind;
  }
}

TEST_F(ProjectionPartLife, EditableOnlyInTheWorkingDrawingsModelSpace) {
  const OxDbObjectId projection = projectInto(addPipe({10, 0, 50}, {30, 0, 40}), {addView()});
  const Imp& part = imp(projection);
  // The one combination that allows editing is set up first. Each check after it breaks a single
  // condition, and the drawing's switches are put back in between, so a refusal has only one
  // possible cause.
  oxdbHostApplicationServices()->setWorkingDatabase(&db);
  EXPECT_TRUE(part.isEditableHere(0, 0));
  EXPECT_FALSE(part.isEditableHere(PnImpEnt::kNoViewport, 0));
  EXPECT_FALSE(part.isEditableHere(0, 1));
  db.setTileMode(false);
  EXPECT_FALSE(part.isEditableHere(0, 0)) << "a paper-space layout";
  db.setTileMode(true);
  db.setXrefDatabase(true);
  EXPECT_FALSE(part.isEditableHere(0, 0)) << "an external-reference drawing's object";
  db.setXrefDatabase(false);
  // Last of the drawing's conditions, because from here on the drawing is no longer the working
  // one and every further check on the part would be refused for that reason. It also leaves no
  // working drawing set behind the test.
  oxdbHostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_FALSE(part.isEditableHere(0, 0)) << "not the working drawing";
  EXPECT_FALSE(Imp().isEditableHere(0, 0)) << "outside any drawing";
}

TEST(ViewPartCriterion, TheSelectorPicksTheOnlyValueCompared) {
  struct Case {
    PnViewPartCriterion a;
    PnViewPartCriterion b;
    bool same;
  };
  // Each criterion is given as kind, selector, first value and second value. Kind and selector
  // must match before a value is looked at; the selector then names the one value that counts. In
  // the first row the second values 5.0 and 9.0 differ, yet under selector 0 only 2.0 against 2.0
  // is compared and the two are the same.
  const Case cases[] = {
      {{1, 0, 2.0, 5.0}, {1, 0, 2.0, 9.0}, true},   // selector 0: second values ignored
      {{1, 0, 2.0, 5.0}, {1, 0, 3.0, 5.0}, false},  // selector 0: first values differ
      {{1, 1, 2.0, 5.0}, {1, 1, 8.0, 5.0}, true},   // selector 1: only the second values
      {{1, 1, 2.0, 5.0}, {1, 1, 2.0, 6.0}, false},
      {{1, 0, 2.0, 5.0}, {2, 0, 2.0, 5.0}, false},  // kinds differ
      {{1, 0, 2.0, 5.0}, {1, 2, 2.0, 5.0}, false},  // selectors differ
  };
  for (const Case& c : cases) EXPECT_EQ(isSameCriterion(c.a, c.b), c.same);
  EXPECT_EQ(getSubEntServicesTypeName(), PnEntityOperations::subEntServicesTypeName());
}

TEST_F(ProjectionPartLife, RelationNoticesHandThePartsIdToTheBaseServices) {
  const OxDbObjectId pipeId = addPipe({10, 0, 50}, {30, 0, 40});
  const OxDbObjectId projection = projectInto(pipeId, {addView()});
  PnBaseServices& services = OxRxPublishedService<PnBaseServices>::object();
  // Looks the id up in the pending list anew on every call, since the list changes with each
  // notice and each ended command.
  const auto noticed = [&] {
    const auto& pending = services.pendingRelationChanges();
    return std::find(pending.begin(), pending.end(), projection) != pending.end();
  };
  EvRelationshipManager* relations = EvRelationshipManager::attach(&db);
  // The end of a command empties the pending list. Ending one here removes what creating the pipe
  // and the projection may have left, so the first check sees only the notice from relate.
  oxedEditor()->commandEnded(L"START");
  relations->relate(pipeId, projection);
  EXPECT_TRUE(noticed());
  oxedEditor()->commandEnded(L"RELATE");
  EXPECT_FALSE(noticed());
  // Undoing the relation must send a notice of its own; the list was shown to be empty just
  // before.
  relations->unrelate(pipeId, projection);
  EXPECT_TRUE(noticed());
  // Empties the list once more, so the base services, which are not owned by this test, do not
  // keep an id of a drawing about to go away.
  oxedEditor()->commandEnded(L"UNRELATE");
}

// ----- Audit ------------------------------------------------------------------------------

class ProjectionPartAudit : public SectionProjectionDrawing {
protected:
  // The caller owns the audit info and can read its counts and report lines afterwards. The part
  // is opened for write because the audit may erase it, and it is released on return, before the
  // tests look at the erased state.
  static Oxad::ErrorStatus audit(const OxDbObjectId& projection, bool fix, OxDbAuditInfo& info) {
    info.setFixErrors(fix);
    PnOpenedObject<Part> part(projection, OxDb::kForWrite);
    return part->audit(&info);
  }
};

TEST_F(ProjectionPartAudit, APartWhoseNetworkPartListsNoViewIsErasedFixingOrNot) {
  for (const bool fix : {false, true}) {
    const OxDbObjectId pipeId = addPipe({10, 0, 50}, {30, 0, 40});
    const OxDbObjectId projection = projectInto(pipeId, {addView()});
    {
      PnOpenedObject<PnDbNetworkPart> pipe(pipeId, OxDb::kForWrite);
      // The list is cleared on the pipe itself, so the part is left showing in no view at all.
      ASSERT_EQ(pipe->clearSectionViewIds(), Oxad::eOk);
    }
    OxDbAuditInfo info;
    // The erasure does not depend on the fix flag, and the status is eOk in both passes instead of
    // telling of an error left or fixed.
    EXPECT_EQ(audit(projection, fix, info), Oxad::eOk);
    EXPECT_TRUE(projection.isErased()) << fix;
  }
}

TEST_F(ProjectionPartAudit, ABadNetworkPartReferenceIsErasedWhenFixing) {
  for (const bool fix : {false, true}) {
    const OxDbObjectId pipeId = addPipe({10, 0, 50}, {30, 0, 40});
    const OxDbObjectId projection = projectInto(pipeId, {addView()});
    {
      PnOpenedObject<Part> part(projection, OxDb::kForWrite);
      // Points the part at an object that is no network part. The setter accepts the id, so
      // finding the mismatch is left to the audit.
      ASSERT_EQ(part->setNetworkPartId(sampleLineId), Oxad::eOk);
    }
    OxDbAuditInfo info;
    // Without fixing, the error is reported as left and the part stays. With fixing, the part is
    // erased and the answer is eOk, not eFixedAllErrors as when a wrong view id is dropped.
    EXPECT_EQ(audit(projection, fix, info), fix ? Oxad::eOk : Oxad::eLeftErrorsUnfixed);
    EXPECT_EQ(projection.isErased(), fix);
  }
}

TEST_F(ProjectionPartAudit, AListedIdThatIsNoSectionViewIsReportedAndDroppedWhenFixing) {
  for (const bool fix : {false, true}) {
    const OxDbObjectId pipeId = addPipe({10, 0, 50}, {30, 0, 40});
    const OxDbObjectId view = addView();
    const OxDbObjectId projection = projectInto(pipeId, {view});
    {
      PnOpenedObject<PnDbNetworkPart> pipe(pipeId, OxDb::kForWrite);
      // The network part takes the id without checking what it refers to, which is how a wrong
      // entry can get into its list.
      ASSERT_EQ(pipe->addSectionViewId(sampleLineId), Oxad::eOk);
    }
    OxDbAuditInfo info;
    // Here the part survives the repair, because a valid view remains in the list after the wrong
    // id is dropped. With fixing the list goes from {view, sampleLineId} to {view}; without it the
    // list stays as it is.
    EXPECT_EQ(audit(projection, fix, info), fix ? Oxad::eFixedAllErrors : Oxad::eLeftErrorsUnfixed);
    // The error is counted and reported once in both passes; only the number of fixes follows the
    // flag.
    EXPECT_EQ(info.numErrors(), 1);
    EXPECT_EQ(info.numFixes(), fix ? 1 : 0);
    ASSERT_EQ(info.reportLines().size(), 1u);
    EXPECT_NE(info.reportLines().front().find(PnDbSectionView::desc()->name()), std::wstring::npos);
    EXPECT_EQ(viewsOf(pipeId), fix ? std::vector<OxDbObjectId>{view} : (std::vector<OxDbObjectId>{view, sampleLineId}));
    EXPECT_FALSE(projection.isErased());
  }
}

TEST_F(ProjectionPartAudit, ACleanPartAnswersTheBaseStatus) {
  const OxDbObjectId projection = projectInto(addPipe({10, 0, 50}, {30, 0, 40}), {addView()});
  OxDbAuditInfo info;
  // Fixing is switched on, so a check that wrongly objected to a sound part would change it or
  // raise the error count.
  EXPECT_EQ(audit(projection, true, info), Oxad::eOk);
  EXPECT_EQ(info.numErrors(), 0);
  EXPECT_FALSE(projection.isErased());
}

// ----- Listing and references ----------------------------------------------------------------

TEST_F(ProjectionPartLife, TheListingPrintsTheDescriptionAsText) {
  const OxDbObjectId pipeId = addPipe({10, 0, 50}, {30, 0, 40});
  {
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForWrite);
    // The text contains sequences that printf-style output would treat as conversions. It has to
    // be printed as data; used as a format string it would come out altered or read arguments that
    // were never passed.
    ASSERT_EQ(pipe->setDescriptionText(L"100% %s %n pipe"), Oxad::eOk);
  }
  const OxDbObjectId projection = projectInto(pipeId, {addView()});
  std::wstring printed;
  // The sink writes to a local string by reference, so the previous sink has to be put back before
  // this test ends.
  const auto previous = OxEdCommandLine::setCaptureSink([&](const std::wstring& text) { printed += text; });
  {
    PnOpenedObject<Part> part(projection, OxDb::kForRead);
    part->list();
  }
  OxEdCommandLine::setCaptureSink(previous);
  // The newlines belong to the expected text: the description must stand on a line of its own,
  // with nothing else printed on that line.
  EXPECT_NE(printed.find(L"\n100% %s %n pipe\n"), std::wstring::npos) << std::string(printed.begin(), printed.end());
}

TEST_F(ProjectionPartLife, ReferencesAreThePartItsStyleAndItsViews) {
  const OxDbObjectId pipeId = addPipe({10, 0, 50}, {30, 0, 40});
  const OxDbObjectId style = PnDbPipeStyle::getDefaultStyleId(&db, true);
  {
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForWrite);
    // The style is set on the pipe, not on the projection part. The part has to look it up through
    // its network part when it collects its references.
    ASSERT_EQ(pipe->setStyleId(style), Oxad::eOk);
  }
  const OxDbObjectId a = addView();
  const OxDbObjectId b = addView();
  const OxDbObjectId projection = projectInto(pipeId, {a, b});
  EvReferenceCollector collector;
  PnOpenedObject<Part> part(projection, OxDb::kForRead);
  part->collectReferences(collector);
  // Each kind of reference goes into its own group: the network part first, that part's style
  // second, and the views third, in the order in which they were added.
  EXPECT_EQ(collector.idsOf(EvReferenceCollector::kFirst), std::vector<OxDbObjectId>{pipeId});
  EXPECT_EQ(collector.idsOf(EvReferenceCollector::kSecond), std::vector<OxDbObjectId>{style});
  EXPECT_EQ(collector.idsOf(EvReferenceCollector::kThird), (std::vector<OxDbObjectId>{a, b}));
}

TEST_F(ProjectionPartLife, TheClassIdComesFromItsResourceText) {
  const OxDbObjectId projection = projectInto(addPipe({10, 0, 50}, {30, 0, 40}), {addView()});
  PnOpenedObject<Part> part(projection, OxDb::kForRead);
  // Two separate calls must give the same id. The comparison with a default WinGuid is needed as
  // well, because two ids that were both left unset would also be equal.
  WinGuid first;
  WinGuid second;
  ASSERT_EQ(part->subGetClassID(first), Oxad::eOk);
  ASSERT_EQ(part->subGetClassID(second), Oxad::eOk);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, WinGuid());
  EXPECT_EQ(part->getTypeName(), L"PnGraphRegionEntity:PN_SECTION_PROJECTION_NETWORK_PART");
}

TEST_F(ProjectionPartLife, RequestMarkersAreAnsweredForLabelRequestsOfTheAnsweredType) {
  const OxDbObjectId projection = projectInto(addPipe({10, 0, 50}, {30, 0, 40}), {addView()});
  PnOpenedObject<Part> part(projection, OxDb::kForRead);
  struct Case {
    EvRequestRecord request;
    std::int64_t answer;
  };
  // Only the first two rows are answered, and the answer is the record's first field, 99. They
  // share 42 in the second field and 1 in the third, with 1 or 10 in the fourth. Each other row
  // changes one of these, the third to 0, the second to 41 or the fourth to 2, and gets 0.
  const Case cases[] = {
      {{99, 42, 1, 1}, 99}, {{99, 42, 1, 10}, 99}, {{99, 42, 0, 1}, 0}, {{99, 41, 1, 1}, 0}, {{99, 42, 1, 2}, 0}};
  for (const Case& c : cases) EXPECT_EQ(part->getRequestMarker(c.request), c.answer);
}

}  // namespace
