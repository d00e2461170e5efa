// PnSectionLabelAttributesTest.cpp — what section labels answer: stations and names along their own or the
// section pipe network's alignment, sides, styles, the ids they accept and list, and requests handed on to
// the anchored structure.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "labels/PnDbPipeSectionLabel.h"
#include "labels/PnDbStructureSectionLabel.h"
#include "labels/PnImpPartSectionLabel.h"
#include "labels/PnLabelIds.h"
#include "labels/PnLabelTestSupport.h"
#include "land/PnDbAlignment.h"
#include "land/PnDbSectionView.h"
#include "ox/OxDbAuditInfo.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnvObjectReference.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnAttributeTypeInfoEntityId.h"
#include "win/WinGuid.h"
#include "sectionview/PnSectionNetworkTestSupport.h"

namespace {

namespace Id = PnLabelId;

// A structure that keeps the label framework's record it was last asked with.
class RecordingStructure : public PnDbStructure {
public:
  using PnDbStructure::getAttribute;
  // The context pointer is cast without a check, so a caller that passes a non-null context must
  // pass a PnLandLabelRequest. A null context leaves the last record in place. The answer itself
  // still comes from PnDbStructure, so the label gets what a plain structure would give.
  int getAttribute(PnAttribute& attribute, void* context) const override {
    if (context != nullptr) asked = *static_cast<const PnLandLabelRequest*>(context);
    return PnDbStructure::getAttribute(attribute, context);
  }
  // Mutable because getAttribute is const and has to write it.
  mutable PnLandLabelRequest asked;
};

// A section pipe network whose sample line group follows "Main" (along x, station 0 at
// x = -100); a pipe from (10, 0) to (20, 2) and a structure at (30, -4), each with a
// section label in one view; a second alignment "Other" along y = 10 stationed from 500.
class SectionLabelAttributes : public pntest::SectionNetworkDrawing {
protected:
  // The order matters. The group needs mainId, the section needs the group's sample line and the
  // network, and addLabel reads sectionId and viewId, so the labels come last. A fatal failure in
  // here makes gtest skip the test body.
  void SetUp() override {
    SectionNetworkDrawing::SetUp();
    mainId = addAlignment(L"Main", 0.0, 0.0);
    // Both alignments begin at x = -100, so a point's station is the start station plus x + 100.
    // At x = 10 that is 110 along "Main" and 500 + 110 = 610 along "Other".
    otherId = addAlignment(L"Other", 10.0, 500.0);
    networkId = addNetwork(L"Trunk");
    pipeId = addPipe({10, 0, 5}, {20, 2, 4});
    structureId = addStructure({30, -4, 5}, 0.0, 5.0, 2.0);
    // Giving the group mainId is what makes "Main" the section pipe network's alignment. The
    // labels get no alignment of their own here, so they fall back on this one until a test calls
    // setOwnAlignment.
    const OxDbObjectId groupId = addGroup(L"Group", mainId);
    sectionId = addSection(addSampleLine(L"Line", groupId), networkId);
    OxDbObjectId view;
    ASSERT_EQ(oxdbAppendToModelSpace(&db, new PnDbSectionView, view), Oxad::eOk);
    viewId = view;
    pipeStyle = labeltest::addLabelStyle(&db, Id::kPipeSectionLabelStyle, L"Pipe Section", {{0}});
    structureStyle = labeltest::addLabelStyle(&db, Id::kStructureLabelStyle, L"Structure Section", {{0}});
    pipeLabel = addLabel<PnDbPipeSectionLabel>(pipeId, pipeStyle);
    structureLabel = addLabel<PnDbStructureSectionLabel>(structureId, structureStyle);
  }
  OxDbObjectId addAlignment(const std::wstring& name, double y, double start) {
    return labeltest::addStraightAlignment(&db, name, y, start);
  }
  // Creates a label of the given class in the fixture's section and view and returns its id, or a
  // null id on failure. It uses EXPECT and not ASSERT because gtest's fatal assertions can't be
  // used in a function that returns a value.
  template <class Label>
  OxDbObjectId addLabel(const OxDbObjectId& partId, const OxDbObjectId& styleId) {
    PnSectionLabelCreation args;
    args.styleId = styleId;
    args.sectionId = sectionId;
    args.partId = partId;
    args.viewId = viewId;
    args.database = &db;
    // The tests open the label again by its id, for reading or for writing, so the pointer
    // returned by create serves here just to fetch that id.
    args.closeAfter = true;
    Label* label = Label::create(args);
    EXPECT_NE(label, nullptr);
    return label != nullptr ? label->objectId() : OxDbObjectId();
  }
  // The ASSERT inside ends this helper and not the calling test, which goes on with the label's
  // alignment unchanged if the call fails.
  template <class Label>
  void setOwnAlignment(const OxDbObjectId& labelId, const OxDbObjectId& alignmentId) {
    EvWriteScope<Label> label(labelId);
    ASSERT_EQ(label->setReferenceAlignment(PnvObjectReference::fromId(alignmentId)), Oxad::eOk);
  }
  // The value of the id as the label answers it (`answered` the bin's answer).
  template <class Label>
  static PnAttribute ask(const OxDbObjectId& labelId, std::uint32_t id, int& answered, double start = -7.0) {
    EvReadScope<Label> label(labelId);
    PnAttribute value(id);
    // A real value is seeded before the request, so a test can tell a label that wrote nothing
    // from one that wrote 0. The seed is -7 by default, a number that none of the expected
    // stations or offsets has.
    if (value.kind() == PnAttribute::eReal) value.setRealValue(start);
    answered = label->getAttribute(value, nullptr);
    return value;
  }
  // Returns the id of an alignment that did exist and is now erased. The id isn't null, so a label
  // accepts it as its own alignment and fails later, when it tries to use it.
  OxDbObjectId erasedAlignment() {
    const OxDbObjectId id = addAlignment(L"Gone", -20.0, 0.0);
    EvWriteScope<PnDbAlignment> alignment(id);
    EXPECT_EQ(alignment->erase(), Oxad::eOk);
    return id;
  }

  OxDbObjectId mainId, otherId, networkId, pipeId, structureId, sectionId, viewId;
  OxDbObjectId pipeStyle, structureStyle, pipeLabel, structureLabel;
};

TEST_F(SectionLabelAttributes, StationsAndNamesFollowTheOwnAlignmentOrTheSectionNetworks) {
  int answered = 0;
  // Without an alignment of its own: the section pipe network's (the group's "Main").
  EXPECT_NEAR(ask<PnDbPipeSectionLabel>(pipeLabel, Id::kPipeStartStation, answered).realValue(), 110.0, 1e-9);
  EXPECT_EQ(answered, 1);
  // The pipe ends at (20, 2), and its station is measured along x: 20 + 100 = 120. The 2 in y goes
  // into the offset alone.
  EXPECT_NEAR(ask<PnDbPipeSectionLabel>(pipeLabel, Id::kPipeEndStation, answered).realValue(), 120.0, 1e-9);
  EXPECT_NEAR(ask<PnDbPipeSectionLabel>(pipeLabel, Id::kPipeEndOffset, answered).realValue(), -2.0, 1e-9)
      << "left of the alignment is negative";
  EXPECT_EQ(ask<PnDbPipeSectionLabel>(pipeLabel, Id::kReferenceAlignmentName, answered).text(), L"Main");
  EXPECT_NEAR(ask<PnDbStructureSectionLabel>(structureLabel, Id::kStructureStation, answered).realValue(), 130.0, 1e-9);
  EXPECT_EQ(answered, 1);
  // Its own alignment, once set.
  setOwnAlignment<PnDbPipeSectionLabel>(pipeLabel, otherId);
  // The same start point (10, 0) now gives 500 + 110 = 610. It lies 10 below the line y = 10,
  // which is the right-hand side when going along +x, so the offset expected below is +10.
  EXPECT_NEAR(ask<PnDbPipeSectionLabel>(pipeLabel, Id::kPipeStartStation, answered).realValue(), 610.0, 1e-9);
  EXPECT_EQ(ask<PnDbPipeSectionLabel>(pipeLabel, Id::kReferenceAlignmentName, answered).text(), L"Other");
  EXPECT_NEAR(ask<PnDbPipeSectionLabel>(pipeLabel, Id::kPipeStartOffset, answered).realValue(), 10.0, 1e-9);
}

TEST_F(SectionLabelAttributes, TheLabelsTextsShowTheirCutPartsValues) {
  {
    // The inner block ends the write access to the pipe before the label has to read the pipe's
    // name.
    EvWriteScope<PnDbPipe> pipe(pipeId);
    ASSERT_EQ(pipe->setName(EvRmCString(L"Pipe 7")), Oxad::eOk);
  }
  EvReadScope<PnDbPipeSectionLabel> label(pipeLabel);
  PnAttribute name = PnAttribute::forKind(PnAttribute::eString);
  name.setId(PnCommonAttribute::kName);
  ASSERT_EQ(label->getAttribute(name, nullptr), 1);
  EXPECT_EQ(name.text(), L"Pipe 7") << "the part's name, not the section pipe network's";
  // The label base's own values stay its own.
  PnAttribute dragged(Id::kDragged);
  // Seeded with true, so the 0 expected below proves that the label wrote its own dragged state
  // and didn't just leave the value alone.
  dragged.setBoolValue(true);
  ASSERT_EQ(label->getAttribute(dragged, nullptr), 1);
  EXPECT_EQ(dragged.intValue(), 0);
}

// An own alignment that can't be opened doesn't send the label back to the network's "Main". The
// ids then fail in different ways: the name and the start station are refused with 0, while the
// equation station counts as answered and keeps the caller's value.
TEST_F(SectionLabelAttributes, AnUnresolvableOwnAlignmentGivesNoNameAndLeavesAStation) {
  setOwnAlignment<PnDbPipeSectionLabel>(pipeLabel, erasedAlignment());
  int answered = -1;
  const PnAttribute name = ask<PnDbPipeSectionLabel>(pipeLabel, Id::kReferenceAlignmentName, answered);
  EXPECT_EQ(answered, 0);
  EXPECT_EQ(name.text(), L"");
  // The seed of 42 is what shows that nothing was written, because the return value of 1 looks the
  // same as a normal answer.
  const PnAttribute station = ask<PnDbPipeSectionLabel>(pipeLabel, Id::kEquationStation, answered, 42.0);
  EXPECT_EQ(answered, 1);
  EXPECT_EQ(station.realValue(), 42.0) << "the station is left untouched";
  ask<PnDbPipeSectionLabel>(pipeLabel, Id::kPipeStartStation, answered);
  EXPECT_EQ(answered, 0) << "no station along an alignment that cannot be had";
}

// Audits the same label twice. The first pass may only report, so it counts one error and leaves
// the reference in place, which is why the second pass still finds something to fix.
TEST_F(SectionLabelAttributes, AFixingAuditClearsAnUnresolvableOwnAlignment) {
  setOwnAlignment<PnDbStructureSectionLabel>(structureLabel, erasedAlignment());
  OxDbAuditInfo checking(false);
  {
    EvWriteScope<PnDbStructureSectionLabel> open(structureLabel);
    EXPECT_EQ(open->audit(&checking), Oxad::eLeftErrorsUnfixed);
  }
  EXPECT_EQ(checking.numErrors(), 1);
  OxDbAuditInfo fixing(true);
  // This scope stays open to the end of the test, so the reference is read back from the very
  // object that was repaired.
  EvWriteScope<PnDbStructureSectionLabel> open(structureLabel);
  EXPECT_EQ(open->audit(&fixing), Oxad::eFixedAllErrors);
  EXPECT_EQ(fixing.numFixes(), 1);
  PnvObjectReference reference;
  // The call returns true even though the reference is now null, so a caller has to test the
  // reference itself and not the return value.
  EXPECT_TRUE(open->getReferenceAlignment(reference));
  EXPECT_TRUE(reference.isNull()) << "cleared";
}

TEST_F(SectionLabelAttributes, AStructureLabelOfAnErasedStructureReportsNoStation) {
  {
    EvWriteScope<PnDbStructure> structure(structureId);
    ASSERT_EQ(structure->erase(), Oxad::eOk);
  }
  // The side id is asked along with the two others although its value isn't a real. For such a
  // value the return of 0 is the whole check, and the seed is compared only where the kind is
  // eReal.
  for (const std::uint32_t id : {Id::kStructureStation, Id::kStructureStationOffset, Id::kStructureStationOffsetSide}) {
    int answered = -1;
    const PnAttribute value = ask<PnDbStructureSectionLabel>(structureLabel, id, answered);
    EXPECT_EQ(answered, 0) << std::hex << id;
    if (value.kind() == PnAttribute::eReal) {
      EXPECT_EQ(value.realValue(), -7.0) << "the base was not asked";
    }
  }
}

TEST_F(SectionLabelAttributes, OffsetsGiveTheirSideText) {
  int answered = 0;
  // The structure lies 4 right of "Main".
  const PnAttribute side = ask<PnDbStructureSectionLabel>(structureLabel, Id::kStructureStationOffsetSide, answered);
  EXPECT_EQ(answered, 1);
  EXPECT_FALSE(side.text().empty());
  // The pipe starts at (10, 0), exactly on "Main". The request still counts as answered, with an
  // empty text.
  const PnAttribute onLine = ask<PnDbPipeSectionLabel>(pipeLabel, Id::kPipeStartOffsetSide, answered);
  EXPECT_EQ(answered, 1);
  EXPECT_EQ(onLine.text(), L"") << "an offset of 0 has no side";
  // The pipe ends at (20, 2), to the left of "Main", while the structure at y = -4 lies to the
  // right, so the two texts must differ.
  const PnAttribute right = ask<PnDbPipeSectionLabel>(pipeLabel, Id::kPipeEndOffsetSide, answered);
  EXPECT_NE(right.text(), side.text()) << "the two sides read apart";
}

// Stations and styles belong to one class each, while the alignment, the view and the labelled
// part are accepted by both. A new id for a section label should get a row in the table that says
// which classes take it.
TEST_F(SectionLabelAttributes, EachClassAcceptsItsOwnIdsAndRefusesTheOthers) {
  const struct {
    std::uint32_t id;
    bool pipe;
    bool structure;
  } cases[] = {
      {Id::kPipeStartStation, true, false},       {Id::kPipeEndStation, true, false},
      {Id::kStructureStation, false, true},       {Id::kPipeSectionLabelStyle, true, false},
      {Id::kStructureLabelStyle, false, true},    {Id::kReferenceAlignmentXref, true, true},
      {PnDbPartSectionLabel::kViewAttr, true, true}, {Id::kLabelledPart, true, true},
  };
  EvReadScope<PnDbPipeSectionLabel> pipe(pipeLabel);
  EvReadScope<PnDbStructureSectionLabel> structure(structureLabel);
  for (const auto& c : cases) {
    EXPECT_EQ(pipe->acceptsAttribute(c.id), c.pipe) << std::hex << c.id;
    EXPECT_EQ(structure->acceptsAttribute(c.id), c.structure) << std::hex << c.id;
  }
  std::vector<std::uint32_t> ids;
  structure->listAttributeIds(ids);
  // The comparison covers the order as well as the ids. Accepting and listing are separate:
  // kStructureStation is accepted in the table above but isn't in this list.
  EXPECT_EQ(ids, (std::vector<std::uint32_t>{Id::kLabelledPart, PnDbPartSectionLabel::kViewAttr, Id::kStructureLabelStyle,
                                             Id::kDragged, Id::kFirstLabelOption, Id::kSecondLabelOption,
                                             Id::kReferenceAlignmentXref, Id::kDimensionAnchorOption,
                                             Id::kDimensionAnchorValue}));
}

TEST_F(SectionLabelAttributes, TheStyleIsSetByNameOrIdAndAnUnknownNameClearsIt) {
  EvWriteScope<PnDbStructureSectionLabel> label(structureLabel);
  PnAttribute byName = PnAttribute::forKind(PnAttribute::eString);
  byName.setId(Id::kStyleByName);
  // The unknown name goes first. The call returns 1 although no style was found, so the caller
  // learns of the miss only from the null style id. The valid name after it shows that the style
  // can be set again from that cleared state.
  byName.setText(L"No Such Style");
  EXPECT_EQ(label->setAttribute(byName, nullptr), 1);
  EXPECT_TRUE(label->getStyleId().isNull());
  byName.setText(L"Structure Section");
  EXPECT_EQ(label->setAttribute(byName, nullptr), 1);
  EXPECT_EQ(label->getStyleId(), structureStyle);
  PnAttribute style(Id::kStructureLabelStyle);
  ASSERT_EQ(label->getAttribute(style, nullptr), 1);
  EXPECT_EQ(style.objectIdValue(), structureStyle);
  // The view is set through the bin as well.
  PnAttribute view(PnDbPartSectionLabel::kViewAttr);
  // The id used here is an alignment's, which is enough because the label stores the id it is
  // given without asking what kind of object it names.
  view.setObjectIdValue(otherId);
  EXPECT_EQ(label->setAttribute(view, nullptr), 1);
  EXPECT_EQ(label->getViewReferenceId(), otherId);
}

TEST_F(SectionLabelAttributes, DelegatedRequestsGoToTheAnchoredStructure) {
  // Component 1 is anchored on another structure: a request of index 1 is answered by it.
  const OxDbObjectId otherStructure = addStructure({60, 0, 5}, 0.0, 5.0, 2.0);
  // The two structures need different names, since the name in the answer is how the test tells
  // which of them was asked. std::pair deduces a plain pointer for both literals, so the pairs
  // have one type despite their different lengths.
  for (const auto& [id, name] : {std::pair{structureId, L"MH 9"}, std::pair{otherStructure, L"MH 10"}}) {
    EvWriteScope<PnDbStructure> structure(id);
    ASSERT_EQ(structure->setName(EvRmCString(name)), Oxad::eOk);
  }
  {
    PnFeatureAnchorDefinition anchor;
    {
      // The section is open for reading just while it fills in the anchor, which outlives the
      // block. It is closed again before the label is opened for writing.
      EvReadScope<PnDbSectionPipeNetwork> section(sectionId);
      ASSERT_EQ(section->getPartAnchorDefinition(0.5, {1, 0, 0}, PnvObjectPath::of(otherStructure), 0,
                                                 PnvObjectPath::of(viewId), anchor),
                Oxad::eOk);
    }
    EvWriteScope<PnDbStructureSectionLabel> label(structureLabel);
    ASSERT_EQ(label->setAnchorDefinition(1, anchor, false), Oxad::eOk);
  }
  // Component 2 is anchored on a structure that keeps the record it is asked with.
  auto* recording = new RecordingStructure;
  OxDbObjectId recordingId;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, recording, recordingId), Oxad::eOk);
  {
    PnFeatureAnchorDefinition anchor;
    {
      EvReadScope<PnDbSectionPipeNetwork> section(sectionId);
      ASSERT_EQ(section->getPartAnchorDefinition(0.5, {1, 0, 0}, PnvObjectPath::of(recordingId), 0,
                                                 PnvObjectPath::of(viewId), anchor),
                Oxad::eOk);
    }
    EvWriteScope<PnDbStructureSectionLabel> label(structureLabel);
    ASSERT_EQ(label->setAnchorDefinition(2, anchor, false), Oxad::eOk);
  }
  EvReadScope<PnDbStructureSectionLabel> label(structureLabel);
  PnLandLabelRequest request;
  // The index picks the label component whose anchor names the structure to ask. Index 1 leads to
  // otherStructure and index 2, used further down, to the recording one.
  request.index = 1;
  request.kind = PnLandLabelRequest::kDelegated;
  // 7 is simply a number that can be recognised again: it has to turn up as the kind of the record
  // that reaches the structure.
  request.innerKind = 7;
  request.active = 1;
  request.subKind = 10;
  PnAttribute name = PnAttribute::forKind(PnAttribute::eString);
  name.setId(PnCommonAttribute::kName);
  EXPECT_EQ(label->getAttribute(name, request), 1);
  EXPECT_EQ(name.text(), L"MH 10") << "the structure of the request's anchor answers";
  // Not active, another kind, or another sub-kind: the label answers (its own part's name).
  for (auto change : {+[](PnLandLabelRequest& r) { r.active = 0; }, +[](PnLandLabelRequest& r) { r.kind = 0x22C; },
                      +[](PnLandLabelRequest& r) { r.subKind = 2; }}) {
    // Each pass starts from a fresh copy and changes one field, so each of the three conditions is
    // shown to stop the handing on by itself. The plus sign before each lambda turns it into a
    // function pointer, which gives the three a common type for the list.
    PnLandLabelRequest other = request;
    change(other);
    PnAttribute asked = PnAttribute::forKind(PnAttribute::eString);
    asked.setId(PnCommonAttribute::kName);
    EXPECT_EQ(label->getAttribute(asked, other), 1);
    EXPECT_EQ(asked.text(), L"MH 9");
  }
  // The record the structure is asked with: the attribute id, inner kind 0, the request's
  // inner kind as its kind, active, sub-kind 1.
  {
    PnLandLabelRequest toRecording = request;
    toRecording.index = 2;
    PnAttribute asked = PnAttribute::forKind(PnAttribute::eString);
    asked.setId(PnCommonAttribute::kName);
    // The return value is ignored because this step is about the record the structure receives,
    // which is read back from the reopened object below.
    label->getAttribute(asked, toRecording);
    EvReadScope<PnDbStructure> structure(recordingId);
    const auto* recorded = dynamic_cast<const RecordingStructure*>(structure.get());
    ASSERT_NE(recorded, nullptr);
    PnLandLabelRequest expected;
    // The index changes its meaning on the way: in the caller's request it is the component, 2,
    // and in the structure's record it is the attribute id asked for. The sub-kind changes too,
    // from 10 to 1.
    expected.index = PnCommonAttribute::kName;
    expected.kind = 7;
    expected.active = 1;
    expected.subKind = 1;
    EXPECT_EQ(recorded->asked, expected);
  }
  // The label's own ids are never handed on.
  PnAttribute style(Id::kStructureLabelStyle);
  // The request is the same one that was handed on for the name, so the attribute id also takes
  // part in the decision.
  ASSERT_EQ(label->getAttribute(style, request), 1);
  EXPECT_EQ(style.objectIdValue(), structureStyle);
  // A listing lists the structure's ids as delegated requests of the index.
  PnLandLabelRequest listing;
  listing.kind = PnLandLabelRequest::kListing;
  listing.active = 1;
  listing.subKind = 1;
  listing.index = 1;
  std::vector<PnLandLabelRequest> entries;
  ASSERT_EQ(label->listDelegatedRequests(nullptr, entries, listing), Oxad::eOk);
  std::vector<std::uint32_t> structureIds;
  {
    // The expected ids come from the structure itself, so the test holds whatever ids a structure
    // lists.
    EvReadScope<PnDbStructure> structure(otherStructure);
    structure->listAttributeIds(structureIds);
  }
  // Fatal on purpose, because the loop below indexes structureIds by the positions in entries.
  ASSERT_EQ(entries.size(), structureIds.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const PnLandLabelRequest& entry = entries[i];
    // In a delegated entry the attribute id sits in innerKind and the index is the component. In
    // the label's own listing, checked at the end, the attribute id sits in index instead.
    EXPECT_EQ(entry.innerKind, structureIds[i]);
    EXPECT_EQ(entry.kind, PnLandLabelRequest::kDelegated);
    EXPECT_EQ(entry.index, 1u);
    EXPECT_EQ(entry.active, 1);
    EXPECT_EQ(entry.subKind, 1);
  }
  // Any other listing: the label's own ids.
  entries.clear();
  listing.subKind = 3;
  ASSERT_EQ(label->listDelegatedRequests(nullptr, entries, listing), Oxad::eOk);
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.front().index, Id::kLabelledPart);
}

TEST_F(SectionLabelAttributes, DescriptionsOfferTheSectionViewsAndMeasureStationsAlongTheStationAlignment) {
  // The fixture's view shows the sample line "SL-9"; a second one shows none (no name).
  {
    EvWriteScope<PnDbSectionView> view(viewId);
    ASSERT_EQ(view->setSampleLine(addSampleLine(L"SL-9", addGroup(L"Other group"))), Oxad::eOk);
  }
  OxDbObjectId unnamed;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, new PnDbSectionView, unnamed), Oxad::eOk);
  std::unique_ptr<PnAttributeTypeInfo> shown;
  {
    EvReadScope<PnDbPipeSectionLabel> pipe(pipeLabel);
    // The description is a separate object owned by the unique_ptr, so the checks below can use it
    // after the label is closed.
    shown = pipe->getAttributeTypeInfo(PnDbPartSectionLabel::kViewAttr);
  }
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->displayNameResource(), PnDbPartSectionLabel::kViewDisplayName);
  EXPECT_EQ(shown->displayNameModule(), L"PnLand130");
  EXPECT_EQ(shown->classFilter(), PnDbSectionView::desc());
  const auto* views = dynamic_cast<const PnAttributeTypeInfoEntityId*>(shown.get());
  ASSERT_NE(views, nullptr);
  // The order is part of the check: the fixture's view was added first. The view without a sample
  // line is still offered, with an empty text.
  EXPECT_EQ(views->choices(), (std::vector<PnAttributeTypeInfoEntityId::Choice>{{viewId, L"SL-9"}, {unnamed, L""}}));
  // Stations are shown with the section pipe network's alignment when the label has none
  // of its own, and with its own otherwise.
  const auto stationLine = [&](const OxDbObjectId& labelId, std::uint32_t id) {
    // Opened through the common base class, so one lambda serves pipe and structure labels alike.
    EvReadScope<PnDbPartSectionLabel> label(labelId);
    const auto info = label->getAttributeTypeInfo(id);
    const auto* station = dynamic_cast<const PnAttributeTypeInfoDerivedStation*>(info.get());
    // A null id stands for a missing description as well as for one of another type, since a
    // dynamic_cast of a null pointer gives null. Neither can match the alignments expected below.
    return station != nullptr ? station->referenceLine() : OxDbObjectId();
  };
  EXPECT_EQ(stationLine(pipeLabel, Id::kPipeStartStation), mainId);
  EXPECT_EQ(stationLine(structureLabel, Id::kStructureStation), mainId);
  setOwnAlignment<PnDbPipeSectionLabel>(pipeLabel, otherId);
  EXPECT_EQ(stationLine(pipeLabel, Id::kPipeEndStation), otherId);
}

// The labels asked here are temporaries that were never added to a database, so the id depends on
// the class alone. The second pipe label, a different object, must give the same one.
TEST_F(SectionLabelAttributes, EachClassHasItsOwnComClassId) {
  WinGuid pipe, structure, again;
  EXPECT_EQ(PnDbPipeSectionLabel().subGetClassID(pipe), Oxad::eOk);
  EXPECT_EQ(PnDbStructureSectionLabel().subGetClassID(structure), Oxad::eOk);
  EXPECT_FALSE(pipe == structure);
  EXPECT_EQ(PnDbPipeSectionLabel().subGetClassID(again), Oxad::eOk);
  EXPECT_TRUE(again == pipe);
  WinGuid untouched;
  EXPECT_EQ(PnDbPartSectionLabel().subGetClassID(untouched), Oxad::eNotApplicable) << "the base has none";
}

}  // namespace
