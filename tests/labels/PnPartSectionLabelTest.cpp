// PnPartSectionLabelTest.cpp — the view, part and cut index of section labels, anchor 0 in step, filing and erase.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "labels/PnDbPipeSectionLabel.h"
#include "labels/PnDbStructureSectionLabel.h"
#include "labels/PnLabelIds.h"
#include "network/PnNetworkSlots.h"
#include "sectionview/PnSectionLabelSlots.h"
#include "labels/PnImpPartSectionLabel.h"
#include "land/PnDbSectionView.h"
#include "ox/OxDbBlockReference.h"
#include "ox/OxDbBlockTable.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbFileFiler.h"
#include "ox/OxDbMemoryFiler.h"
#include "ox/OxDbAuditInfo.h"
#include "ev/EvDelegate.h"
#include "ev/EvReferenceCollector.h"
#include "frame/PnNetworkServices.h"
#include "frame/PnServiceLookup.h"
#include "ox/OxDbViewport.h"
#include "ox/OxGiClipBoundary.h"
#include "pnv/PnvDrawingSettings.h"
#include "sectionview/PnSectionNetworkTestSupport.h"

namespace {

using LabelImp = PnImpPartSectionLabel;

// Builds a small pipe network, a section through it and one pipe section label, then checks how
// that label stores its view, part and cut index and copies them into its anchor 0. The fixture
// shares object ids rather than pointers, so a test opens the label, acts on it and lets the scope
// close it before a helper opens it again. Later tests create labels through creators and slots,
// write and read records, and send erase and external reference events. SectionLabelPlacement
// extends the fixture with a known view frame for the dimension, reset and display transform
// tests.
class PartSectionLabel : public pntest::SectionNetworkDrawing {
protected:
  // gtest calls this before the body of each test, so a test starts with a fresh drawing and can
  // change the label freely. An ASSERT that fails here ends SetUp and the test body is skipped.
  void SetUp() override {
    SectionNetworkDrawing::SetUp();
    networkId = addNetwork(L"Trunk");
    pipeId = addPipe({0, 0, 0}, {10, 0, 0});
    otherPipeId = addPipe({0, 5, 0}, {10, 5, 0});
    const OxDbObjectId groupId = addGroup(L"Group");
    sectionId = addSection(addSampleLine(L"Line", groupId), networkId);
    viewId = appendView();
    otherViewId = appendView();
    auto* label = new PnDbPipeSectionLabel;
    ASSERT_EQ(oxdbAppendToModelSpace(&db, label, labelId), Oxad::eOk);
    PnOpenedObject<PnDbPipeSectionLabel> open(labelId, OxDb::kForWrite);
    // The label is bound to its section first, then given view and part; the anchor comes last,
    // computed by the section from the same part, view and cut index 0. That way label and anchor
    // 0 agree when a test begins.
    ASSERT_EQ(open->setFeature(sectionId, {}, nullptr, false), Oxad::eOk);
    EXPECT_TRUE(open->setViewReference(viewId, false));
    EXPECT_TRUE(open->setPartReference(pipeId, false));
    PnFeatureAnchorDefinition anchor;
    {
      PnOpenedObject<Section> section(sectionId, OxDb::kForRead);
      // Ratio 0.5, direction along x and cut index 0 are the anchor's starting values. The section
      // is opened for read in its own block and is closed again before the anchor is stored.
      ASSERT_EQ(section->getPartAnchorDefinition(0.5, {1, 0, 0}, PnvObjectPath::of(pipeId), 0,
                                                 PnvObjectPath::of(viewId), anchor),
                Oxad::eOk);
    }
    ASSERT_EQ(open->setAnchorDefinition(0, anchor, false), Oxad::eOk);
  }
  // Uses EXPECT because ASSERT cannot be used in a function that returns a value; on failure the
  // caller gets whatever id the append left.
  OxDbObjectId appendView() {
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, new PnDbSectionView, id), Oxad::eOk);
    return id;
  }
  // Anchor 0's reference value of the id (null when missing).
  OxDbObjectId anchorObject(std::uint32_t id) {
    PnOpenedObject<PnDbPipeSectionLabel> open(labelId, OxDb::kForRead);
    PnFeatureAnchorDefinition anchor;
    PnvObjectReference value;
    // A missing anchor and a missing reference both give a null id, so a comparison with a real id
    // fails in either case.
    if (!open->getAnchorDefinition(0, anchor) || !anchor.getReference(id, value)) return {};
    return value.id();
  }
  std::int32_t anchorCutIndex() {
    PnOpenedObject<PnDbPipeSectionLabel> open(labelId, OxDb::kForRead);
    PnFeatureAnchorDefinition anchor;
    // Starting at -1 keeps a missing anchor or value apart from the valid cut index 0.
    std::int32_t index = -1;
    if (open->getAnchorDefinition(0, anchor)) anchor.getInt(LabelImp::kCutIndexId, index);
    return index;
  }
  // Overwrites anchor 0's view value, to see whether a setter writes it again.
  void spoilAnchorView() {
    // Goes through setAnchorDefinition, so the label's own view reference still names viewId while
    // anchor 0 names otherViewId. The two stay different until a setter writes the anchor again.
    PnOpenedObject<PnDbPipeSectionLabel> open(labelId, OxDb::kForWrite);
    PnFeatureAnchorDefinition anchor;
    ASSERT_TRUE(open->getAnchorDefinition(0, anchor));
    anchor.setReference(LabelImp::kViewReferenceId, PnvObjectReference::fromId(otherViewId));
    ASSERT_EQ(open->setAnchorDefinition(0, anchor, false), Oxad::eOk);
  }

  OxDbObjectId networkId, pipeId, otherPipeId, sectionId, viewId, otherViewId, labelId;
};

// Separates two kinds of repeated call. Storing the same cut index returns false and leaves anchor
// 0 alone, whereas storing the same view returns true and rewrites the anchor. The spoiled view
// value makes the difference visible.
TEST_F(PartSectionLabel, TheSettersKeepAnchorZeroInStep) {
  EXPECT_EQ(anchorObject(LabelImp::kViewReferenceId), viewId);
  EXPECT_EQ(anchorObject(LabelImp::kPartReferenceId), pipeId);
  spoilAnchorView();
  {
    PnOpenedObject<PnDbPipeSectionLabel> open(labelId, OxDb::kForWrite);
    // The fixture's anchor was made for cut index 0 and the label still has index 0, so this is a
    // repeat. If it rewrote the anchor, the spoiled view would be replaced and the next check
    // would fail.
    EXPECT_FALSE(open->setCutIndex(0)) << "the stored index changes nothing";
  }
  EXPECT_EQ(anchorObject(LabelImp::kViewReferenceId), otherViewId) << "anchor 0 untouched";
  {
    PnOpenedObject<PnDbPipeSectionLabel> open(labelId, OxDb::kForWrite);
    EXPECT_TRUE(open->setViewReference(viewId, true)) << "the same id still answers true";
  }
  EXPECT_EQ(anchorObject(LabelImp::kViewReferenceId), viewId) << "and anchor 0 is written again";
  {
    PnOpenedObject<PnDbPipeSectionLabel> open(labelId, OxDb::kForWrite);
    // A real change, 0 to 2, must reach both places: the label's own index, read here, and the
    // copy in anchor 0, read after the scope has closed the label.
    EXPECT_TRUE(open->setCutIndex(2));
    EXPECT_EQ(open->getCutIndex(), 2u);
  }
  EXPECT_EQ(anchorCutIndex(), 2);
}

// Here false does not mean "nothing changed": with anchor 0 of another kind, the label takes index
// 3 and still answers false. A caller that needs the stored value has to read getCutIndex().
TEST_F(PartSectionLabel, ACutIndexTheNetworkRefusesIsKeptButAnswersFalse) {
  PnOpenedObject<PnDbPipeSectionLabel> open(labelId, OxDb::kForWrite);
  PnFeatureAnchorDefinition other;
  // Replaces the section anchor with one of the plain feature kind that holds no part, view or cut
  // index.
  other.setKind(PnFeatureAnchorDefinition::kFeatureAnchorKind);
  ASSERT_EQ(open->setAnchorDefinition(0, other, false), Oxad::eOk);
  EXPECT_FALSE(open->setCutIndex(3));
  EXPECT_EQ(open->getCutIndex(), 3u);
}

// The path setter keeps the id but drops the path when given a different part and no database.
// Repeating the call with the same id then answers false.
TEST_F(PartSectionLabel, APathWithAnotherIdStoresTheIdAlone) {
  PnOpenedObject<PnDbPipeSectionLabel> open(labelId, OxDb::kForWrite);
  EXPECT_TRUE(open->setPartReferenceWithPath(otherPipeId, {viewId}, nullptr, false));
  OxDbObjectId id;
  // Path and status start with wrong values, a one-element path and an error, so the checks prove
  // that getPartReference writes both.
  std::vector<OxDbObjectId> path{viewId};
  Oxad::ErrorStatus status = Oxad::eInvalidInput;
  EXPECT_EQ(open->getPartReference(id, path, status), otherPipeId);
  EXPECT_EQ(status, Oxad::eOk);
  EXPECT_TRUE(path.empty());
  EXPECT_FALSE(open->setPartReferenceWithPath(otherPipeId, {viewId}, nullptr, false)) << "the same id: unchanged";
}

// The label depends on its part and its view alike: a modified notice for either leaves it in
// place, an erased notice for either erases it. The target itself is not erased; only the reason
// passed to the label says so, which lets the loop reuse the drawing.
TEST_F(PartSectionLabel, ErasingThePartOrTheViewErasesTheLabel) {
  struct Case {
    const char* what;
    bool part;
  };
  for (const Case& c : {Case{"part", true}, Case{"view", false}}) {
    SCOPED_TRACE(c.what);
    const OxDbObjectId target = c.part ? pipeId : viewId;
    {
      PnOpenedObject<PnDbPipeSectionLabel> open(labelId, OxDb::kForRead);
      EXPECT_EQ(open->onReferencedObjectChanged(PnOpenedObject<OxDbObject>(target, OxDb::kForRead).get(),
                                                PnDbFeatureLabel::kReasonModified),
                Oxad::eOk);
      EXPECT_FALSE(open->isErased()) << "a modification keeps the label";
    }
    OxDbObject* object = nullptr;
    // Opened by hand rather than through a scoped opener, because the pointer is passed to the
    // label below and must stay open until the explicit close().
    ASSERT_EQ(oxdbOpenObject(object, target, OxDb::kForRead), Oxad::eOk);
    {
      // The label is open for read only, so the handler has to gain write access to erase it and
      // then return to the read state it found. The two checks after the call cover both halves.
      PnOpenedObject<PnDbPipeSectionLabel> open(labelId, OxDb::kForRead);
      EXPECT_EQ(open->onReferencedObjectChanged(object, PnDbFeatureLabel::kReasonErased), Oxad::eOk);
      EXPECT_TRUE(open->isErased());
      EXPECT_FALSE(open->isWriteEnabled()) << "the open state is restored";
    }
    object->close();
    // The label back for the next case.
    OxDbObject* erased = nullptr;
    // The last argument asks for erased objects too; without it the label erased above could not
    // be opened. erase(false) then takes the erasure back.
    ASSERT_EQ(oxdbOpenObject(erased, labelId, OxDb::kForWrite, true), Oxad::eOk);
    erased->erase(false);
    erased->close();
  }
}

// Each row sends one event kind for the block on the label's view path. Kinds 2 and 6 erase the
// label when the lost view belonged to the other drawing, kinds 1, 3 and 5 mark it for redrawing,
// and 4 and 7 leave it as it was.
TEST_F(PartSectionLabel, ExternalReferenceEventsEraseALabelWhoseViewIsGoneAndRedrawItOtherwise) {
  // A block standing for another drawing, which held the label's view (now gone: null id).
  OxDbDatabase other;
  OxDbObjectId blockId;
  {
    PnOpenedObject<OxDbBlockTable> table(db.blockTableId(), OxDb::kForWrite);
    auto* block = new OxDbBlockTableRecord;
    block->setName(L"XREF");
    // Ties the block to the other database. The label has no view id left to go by, so this link
    // is what an event handler can compare with the database stored in the label's reference.
    block->setXrefDatabase(&other);
    ASSERT_EQ(table->add(blockId, block), Oxad::eOk);
    // Adding the record to the table leaves it open, so it is closed here, before the events look
    // it up by blockId.
    block->close();
  }
  struct Case {
    const char* what;
    int kind;
    bool viewInOtherDrawing;
    bool erased;
    bool redrawn;
  };
  const Case cases[] = {
      {"unloaded, the view was the other drawing's", 2, true, true, false},
      {"unloaded, the view is this drawing's", 2, false, false, false},
      {"path changed, the view was behind the block", 6, true, true, false},
      {"loaded", 1, true, false, true},
      {"reloaded", 3, true, false, true},
      {"resolved", 5, true, false, true},
      {"ignored", 4, true, false, false},
      {"another kind", 7, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OxDbObjectId id;
    {
      // A new label per row, since some rows erase theirs.
      auto* label = new PnDbPipeSectionLabel;
      ASSERT_EQ(oxdbAppendToModelSpace(&db, label, id), Oxad::eOk);
      PnOpenedObject<PnDbPipeSectionLabel> open(id, OxDb::kForWrite);
      open->setViewReference(OxDbObjectId::kNull, false);
      // The id is null because the view is gone; what remains is the path through the block and
      // the database it belonged to. Passing &db instead gives the row where unloading the block
      // must not erase the label.
      open->setViewReferenceWithPath(OxDbObjectId::kNull, {blockId}, c.viewInOtherDrawing ? &other : &db, false);
      // The setters above may mark the graphics as changed. Clearing the mark last means that a
      // mark seen below comes from referenceChanged.
      open->recordGraphicsModified(false);
    }
    PnOpenedObject<PnDbPipeSectionLabel> open(id, OxDb::kForRead);
    dynamic_cast<LabelImp*>(open->implementation())->referenceChanged(c.kind, blockId);
    EXPECT_EQ(open->isErased(), c.erased);
    EXPECT_EQ(open->isGraphicsModified(), c.redrawn);
    EXPECT_FALSE(open->isWriteEnabled()) << "the open state is restored";
  }
}

// Writes the label at two record versions and reads it into a fresh label. Below
// kReferenceRecordVersion the anchor is first turned into the old form with plain ids, and reading
// must convert those into references and remove the plain values.
TEST_F(PartSectionLabel, BothRecordFormsReadBackAndOldAnchorsBecomeReferences) {
  for (const std::int16_t version : {std::int16_t{645}, std::int16_t{646}}) {
    SCOPED_TRACE(version);
    std::vector<std::uint8_t> bytes;
    {
      PnOpenedObject<PnDbPipeSectionLabel> open(labelId, OxDb::kForWrite);
      // Set before anchor 0 is replaced, because a changed index is also written into the anchor;
      // the old anchor should hold just the two plain ids.
      open->setCutIndex(4);
      if (version < LabelImp::kReferenceRecordVersion) {
        // An old record's anchor kept plain ids.
        PnFeatureAnchorDefinition anchor;
        ASSERT_TRUE(open->getAnchorDefinition(0, anchor));
        PnFeatureAnchorDefinition old;
        old.setKind(PnDbSectionPipeNetwork::kSectionAnchorKind);
        old.setObjectId(LabelImp::kOldViewId, viewId);
        old.setObjectId(LabelImp::kOldPartId, pipeId);
        ASSERT_EQ(open->setAnchorDefinition(0, old, false), Oxad::eOk);
        // and its reference alignment as a plain id in component 0.
        PnAttribute alignment(PnLabelId::kReferenceAlignment);
        // The pipe's id serves as the alignment: the test compares ids and does not use the object
        // as an alignment.
        alignment.setObjectIdValue(otherPipeId);
        ASSERT_TRUE(dynamic_cast<LabelImp*>(open->implementation())->setEntryValue(0, alignment));
      }
      OxDbFileFiler out(&db);
      out.setOutput(&bytes);
      // The version set on the filer selects the record form, and the reading filer below must be
      // given the same one or the fields would be taken apart differently.
      out.setObjectVersion(version);
      ASSERT_EQ(open->dwgOutFields(&out), Oxad::eOk);
    }
    // This label is never added to the drawing. Its values can therefore come from nowhere but the
    // bytes, and the label in the drawing is not touched by the reading.
    PnDbPipeSectionLabel read;
    OxDbFileFiler in(&db);
    in.setInput(bytes.data(), bytes.size());
    in.setObjectVersion(version);
    ASSERT_EQ(read.dwgInFields(&in), Oxad::eOk);
    const auto* imp = dynamic_cast<const LabelImp*>(read.implementation());
    ASSERT_NE(imp, nullptr);
    EXPECT_EQ(imp->viewReference().id(), viewId);
    EXPECT_EQ(imp->partReference().id(), pipeId);
    EXPECT_EQ(imp->cutIndex(), 4u);
    if (version < LabelImp::kReferenceRecordVersion) {
      const PnFeatureLabelComponent* component = imp->component(0);
      ASSERT_NE(component, nullptr);
      // The old values must be gone and not just doubled; otherwise a later change of view or part
      // would leave a stale plain id beside the reference.
      EXPECT_EQ(component->anchor.findValue(LabelImp::kOldViewId), nullptr);
      EXPECT_EQ(component->anchor.findValue(LabelImp::kOldPartId), nullptr);
      PnvObjectReference view, part;
      EXPECT_TRUE(component->anchor.getReference(LabelImp::kViewReferenceId, view));
      EXPECT_TRUE(component->anchor.getReference(LabelImp::kPartReferenceId, part));
      EXPECT_EQ(view.id(), viewId);
      EXPECT_EQ(part.id(), pipeId);
      PnAttribute plain(PnLabelId::kReferenceAlignment);
      // The plain entry in component 0 must no longer be found, and the same object id must answer
      // through getReferenceAlignment instead.
      EXPECT_FALSE(imp->getEntryValue(0, PnLabelId::kReferenceAlignment, plain));
      PnvObjectReference alignment;
      EXPECT_TRUE(read.getReferenceAlignment(alignment));
      EXPECT_EQ(alignment.id(), otherPipeId) << "the same object as ReferenceAlignment_Xref";
    }
    PnOpenedObject<PnDbPipeSectionLabel> open(labelId, OxDb::kForWrite);
    // Back to 0 so that setting 4 is a real change in the next pass. Anchor 0 is not restored; a
    // pass at or above kReferenceRecordVersion checks the label's own references and index, not
    // the anchor.
    open->setCutIndex(0);
  }
}

// What a creator gets: the fixture's network, part and view, and a style.
PnSectionLabelCreation creationOf(const OxDbObjectId& styleId, const OxDbObjectId& sectionId,
                                  const OxDbObjectId& partId, const OxDbObjectId& viewId, OxDbDatabase* db) {
  // Values are chosen to differ from the fixture's label, with cut index 1 against 0 and position
  // 0.25 against 0.5, so a test can tell which label it is looking at. Callers overwrite single
  // fields before use.
  PnSectionLabelCreation args;
  args.styleId = styleId;
  args.sectionId = sectionId;
  args.partId = partId;
  args.viewId = viewId;
  args.cutIndex = 1;
  args.position = 0.25;
  args.database = db;
  args.dimensionOption = 2;
  args.dimensionValue = 1.5;
  return args;
}

// Clears one of the four ids per pass, style, section, part or view, and expects both creators to
// return null. The query before and after, with null filters, shows that no pipe label was left
// behind by a refused call.
TEST_F(PartSectionLabel, CreatorsRefuseANullIdAndAddNothing) {
  const OxDbObjectId styleId = addAlignment(L"style stand-in");
  std::set<OxDbObjectId> before;
  PnDbPipeSectionLabel::getLabelsOfPart(before, {}, {}, {}, &db, false);
  for (int which = 0; which < 4; ++which) {
    SCOPED_TRACE(which);
    PnSectionLabelCreation args = creationOf(styleId, sectionId, pipeId, viewId, &db);
    (which == 0 ? args.styleId : which == 1 ? args.sectionId : which == 2 ? args.partId : args.viewId) = {};
    EXPECT_EQ(PnDbPipeSectionLabel::create(args), nullptr);
    EXPECT_EQ(PnDbStructureSectionLabel::create(args), nullptr);
  }
  std::set<OxDbObjectId> after;
  PnDbPipeSectionLabel::getLabelsOfPart(after, {}, {}, {}, &db, false);
  EXPECT_EQ(after, before);
}

// Runs the same arguments through the pipe slot and the structure slot and checks that the label's
// own fields and its anchor agree. The other pipe and the other view are used, so a value taken
// from the fixture's label would show up as a mismatch.
TEST_F(PartSectionLabel, ThroughTheSlotsANewLabelCarriesItsStyleAnchorAndReferences) {
  const OxDbObjectId styleId = addAlignment(L"style stand-in");
  struct Case {
    bool pipe;
    std::uint32_t styleAttribute;
  };
  for (const Case& c : {Case{true, 0x0F00B45C}, Case{false, 0x0F00B43C}}) {
    SCOPED_TRACE(c.pipe ? "pipe" : "structure");
    const auto create = c.pipe ? pnSectionLabelSlots().createPipeSectionLabel
                               : pnSectionLabelSlots().createStructureSectionLabel;
    // The slots are function pointers, so an unfilled one has to be caught before the call.
    ASSERT_NE(create, nullptr);
    PnDbFeatureLabel* made = create(false, styleId, sectionId, PnvObjectPath::of(otherPipeId), 1,
                                    PnvObjectPath::of(otherViewId), 0.25, {1, 0, 0}, &db, 2, 1.5, false);
    ASSERT_NE(made, nullptr);
    auto* label = PnDbPartSectionLabel::cast(made);
    ASSERT_NE(label, nullptr);
    // Works in both directions: the pipe slot must give a label that casts to the pipe class, and
    // the structure slot one that does not.
    EXPECT_EQ(c.pipe, PnDbPipeSectionLabel::cast(made) != nullptr);
    EXPECT_EQ(label->getStyleAttributeId(), c.styleAttribute);
    EXPECT_EQ(label->getStyleId(), styleId);
    EXPECT_EQ(label->getFeatureId(), sectionId);
    EXPECT_EQ(label->getPartReferenceId(), otherPipeId);
    EXPECT_EQ(label->getViewReferenceId(), otherViewId);
    EXPECT_EQ(label->getCutIndex(), 1u);
    PnFeatureAnchorDefinition anchor;
    ASSERT_TRUE(label->getAnchorDefinition(0, anchor));
    std::uint32_t kind = 0;
    EXPECT_TRUE(anchor.getKind(kind));
    EXPECT_EQ(kind, PnDbSectionPipeNetwork::kSectionAnchorKind);
    PnvObjectReference part;
    EXPECT_TRUE(anchor.getReference(LabelImp::kPartReferenceId, part));
    EXPECT_EQ(part.id(), otherPipeId);
    const auto* imp = dynamic_cast<const LabelImp*>(label->implementation());
    ASSERT_NE(imp, nullptr);
    EXPECT_EQ(imp->dimensionOption(), 2);
    EXPECT_DOUBLE_EQ(imp->dimensionValue(), 1.5);
    EXPECT_EQ(pnSectionLabelSlots().setReferenceAlignment(label, pipeId), Oxad::eOk);
    PnvObjectReference alignment;
    EXPECT_TRUE(label->getReferenceAlignment(alignment));
    EXPECT_EQ(alignment.id(), pipeId);
    // The slot hands the label back open, and everything above uses it through the raw pointer, so
    // it is closed at the end of each pass.
    label->close();
  }
}

// A null id leaves that filter out, and the ids given must match together. The last argument
// chooses between replacing the set and adding to it, and the return value says whether something
// matched.
TEST_F(PartSectionLabel, LabelsOfPartFollowTheFilters) {
  const OxDbObjectId styleId = addAlignment(L"style stand-in");
  PnSectionLabelCreation args = creationOf(styleId, sectionId, otherPipeId, viewId, &db);
  // The creator closes the label itself, so this test has no close() and uses the pointer just to
  // get the id.
  args.closeAfter = true;
  PnDbPipeSectionLabel* made = PnDbPipeSectionLabel::create(args);
  ASSERT_NE(made, nullptr);
  const OxDbObjectId otherLabelId = made->objectId();
  std::set<OxDbObjectId> ids;
  EXPECT_TRUE(PnDbPipeSectionLabel::getLabelsOfPart(ids, {}, otherPipeId, {}, &db, false));
  EXPECT_EQ(ids, (std::set<OxDbObjectId>{otherLabelId}));
  EXPECT_TRUE(PnDbPipeSectionLabel::getLabelsOfPart(ids, {}, {}, {}, &db, false));
  EXPECT_EQ(ids, (std::set<OxDbObjectId>{labelId, otherLabelId}));
  // The set held two ids before this call and holds one after it, which shows that a call without
  // appending empties the set first. The next call appends and brings the second id back.
  EXPECT_TRUE(PnDbPipeSectionLabel::getLabelsOfPart(ids, sectionId, pipeId, viewId, &db, false));
  EXPECT_EQ(ids, (std::set<OxDbObjectId>{labelId}));
  EXPECT_TRUE(PnDbPipeSectionLabel::getLabelsOfPart(ids, {}, otherPipeId, {}, &db, true)) << "appending";
  EXPECT_EQ(ids, (std::set<OxDbObjectId>{labelId, otherLabelId}));
  // Both labels name viewId, so a filter on otherViewId matches nothing and the answer is false.
  EXPECT_FALSE(PnDbPipeSectionLabel::getLabelsOfPart(ids, {}, {}, otherViewId, &db, false));
  EXPECT_FALSE(PnDbStructureSectionLabel::getLabelsOfPart(ids, {}, {}, {}, &db, false)) << "another class";
  ASSERT_NE(pnNetworkSlots().getSectionLabelsOfPart, nullptr);
  EXPECT_TRUE(pnNetworkSlots().getSectionLabelsOfPart(ids, {}, otherPipeId, {}, &db, false));
  EXPECT_EQ(ids, (std::set<OxDbObjectId>{otherLabelId})) << "through the network's slot";
}

// Fills the section's old label maps, keyed by view, then part, then cut index, and lets the
// section turn them into label objects. The map keys must come back as the new labels' view, part
// and index.
TEST_F(PartSectionLabel, ThroughTheSlotsOldSectionLabelsBecomeLabels) {
  const OxDbObjectId styleId = addAlignment(L"style stand-in");
  const OxDbObjectId alignmentId = addAlignment(L"Centreline");
  const auto legacy = [&](bool withAlignment) {
    PnSectionLegacyLabel label;
    label.ratio = 0.5;
    label.direction = {0, 1, 0};
    // The old item holds its style and alignment as attributes, set one by one. Because data is a
    // unique_ptr, the label can be moved into the map but not copied.
    label.data = std::make_unique<PnLandLegacyItem>();
    PnAttribute style(0x1000B400);
    style.setObjectIdValue(styleId);
    label.data->setAttribute(style, nullptr);
    if (withAlignment) {
      PnAttribute alignment(0x1005C10D);
      alignment.setObjectIdValue(alignmentId);
      label.data->setAttribute(alignment, nullptr);
    }
    return label;
  };
  {
    PnOpenedObject<Section> section(sectionId, OxDb::kForWrite);
    Imp& imp = impOf(*section.get());
    // Index 3 under otherViewId and otherPipeId is what the query and getCutIndex() look for
    // below. The structure label goes under pipeId at index 0, so the two cannot be mistaken for
    // each other.
    imp.legacyPipeLabels()[otherViewId][otherPipeId][3].push_back(legacy(true));
    imp.legacyStructureLabels()[otherViewId][pipeId][0].push_back(legacy(false));
    // One pipe label and one structure label make 2. The section is closed at the end of this
    // block, before the labels are queried.
    EXPECT_EQ(imp.upgradeLegacyLabels(), 2);
  }
  std::set<OxDbObjectId> pipes;
  ASSERT_TRUE(PnDbPipeSectionLabel::getLabelsOfPart(pipes, sectionId, otherPipeId, otherViewId, &db, false));
  ASSERT_EQ(pipes.size(), 1u);
  PnOpenedObject<PnDbPipeSectionLabel> pipe(*pipes.begin(), OxDb::kForRead);
  EXPECT_EQ(pipe->getCutIndex(), 3u);
  PnvObjectReference alignment;
  EXPECT_TRUE(pipe->getReferenceAlignment(alignment));
  EXPECT_EQ(alignment.id(), alignmentId);
  std::set<OxDbObjectId> structures;
  EXPECT_TRUE(PnDbStructureSectionLabel::getLabelsOfPart(structures, sectionId, pipeId, otherViewId, &db, false));
  EXPECT_EQ(structures.size(), 1u);
}

// The view spans elevations 50 to 80, drawn at y = elevation; the label stands at y 60.
class SectionLabelPlacement : public PartSectionLabel {
protected:
  // Runs the base SetUp first, since the view and label it changes are made there. With location y
  // 50 and lowest elevation 50, a drawing y equals its elevation, so expected values can be read
  // straight from coordinates.
  void SetUp() override {
    PartSectionLabel::SetUp();
    {
      PnOpenedObject<PnDbSectionView> view(viewId, OxDb::kForWrite);
      PnLandSectionViewFrame frame = view->frame();
      frame.location = {0, 50, 0};
      frame.elevationLow = 50.0;
      frame.elevationHigh = 80.0;
      ASSERT_EQ(view->setFrame(frame), Oxad::eOk);
    }
    PnOpenedObject<PnDbPipeSectionLabel> open(labelId, OxDb::kForWrite);
    // Puts the label at y 60, which is elevation 60: 10 above the bottom of the view and 20 below
    // its top.
    ASSERT_EQ(open->setDraggedLocation(0, {0, 60, 0}, {}), Oxad::eOk);
  }
  // The setting belongs to the drawing, not to the label, so a value stays in force until the next
  // call. Zero is stored as well, which the refusal rows rely on.
  void setScale(double scale) {
    ASSERT_TRUE(PnvDrawingSettings::setReal(&db, PnvDrawingSettings::kDrawingSettingsNode,
                                            PnvDrawingSettings::kDrawingScale, scale));
  }
};

// The vertical move is divided by the drawing scale and added to the value, or subtracted for
// option 2. Option 5 at scale 4 with a move of -8 gives 10 + (-8 / 4) = 8; option 2 at scale 2
// with a move of 10 gives 10 - 10 / 2 = 5. A refused move leaves option and value as they were.
TEST_F(SectionLabelPlacement, DraggingTheDimensionAnchorMovesItsValue) {
  struct Case {
    const char* what;
    int option, defaultOption;
    double value, defaultValue, scale, dy;
    bool ok;
    int wantOption;
    double wantValue;
  };
  // For option 3 the default option 2 and default value 4 take over, so a move of 1 at scale 1
  // gives 4 - 1 = 3 and the label then holds option 2. Option 0 ignores the old value and takes
  // the elevation of the moved point, 60 + 2 = 62.
  const Case cases[] = {
      {"option 5, scale 4: down 8 lowers by 2", 5, 1, 10.0, 0.0, 4.0, -8.0, true, 5, 8.0},
      {"option 1 raises", 1, 1, 10.0, 0.0, 2.0, 10.0, true, 1, 15.0},
      {"option 2 lowers", 2, 1, 10.0, 0.0, 2.0, 10.0, true, 2, 5.0},
      {"own option 3 takes the default option and value", 3, 2, 7.0, 4.0, 1.0, 1.0, true, 2, 3.0},
      {"option 0: the elevation at the moved point", 0, 1, 0.0, 0.0, 1.0, 2.0, true, 0, 62.0},
      {"option 6 is refused", 6, 1, 10.0, 0.0, 1.0, 1.0, false, 6, 10.0},
      {"option 4 with scale 0 is refused", 4, 1, 10.0, 0.0, 0.0, 1.0, false, 4, 10.0},
      {"option 1 with scale 0 is refused", 1, 1, 10.0, 0.0, 0.0, 1.0, false, 1, 10.0},
      {"option 2 with scale 0 is refused", 2, 1, 10.0, 0.0, 0.0, 1.0, false, 2, 10.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setScale(c.scale);
    PnOpenedObject<PnDbPipeSectionLabel> open(labelId, OxDb::kForWrite);
    auto* imp = dynamic_cast<LabelImp*>(open->implementation());
    ASSERT_NE(imp, nullptr);
    // Option, value and defaults are set again in every pass, so a result from the row before
    // cannot leak into this one. The label's location is not reset, and the 62 expected after four
    // earlier moves shows that moving the dimension anchor leaves it at y 60.
    imp->setDimensionOption(c.option);
    imp->setDimensionValue(c.value);
    imp->setDimensionDefaults(c.defaultOption, c.defaultValue);
    EXPECT_EQ(imp->moveDimensionAnchor(0, {0, c.dy, 0}), c.ok);
    EXPECT_EQ(imp->dimensionOption(), c.wantOption);
    EXPECT_DOUBLE_EQ(imp->dimensionValue(), c.wantValue);
  }
}

// Option 1 runs from the label at 60 up to the top at 80, option 2 from 60 down to the bottom at
// 50, and options 0 and 5 span the whole view from 50 to 80. Option 6 is refused.
TEST_F(SectionLabelPlacement, TheDimensionLineSpansByItsOption) {
  struct Case {
    int option;
    bool ok;
    double first, second;
  };
  for (const Case& c : {Case{1, true, 60, 80}, Case{2, true, 60, 50}, Case{0, true, 50, 80}, Case{5, true, 50, 80},
                        Case{6, false, -1, -1}}) {
    SCOPED_TRACE(c.option);
    PnOpenedObject<PnDbPipeSectionLabel> open(labelId, OxDb::kForWrite);
    auto* imp = dynamic_cast<LabelImp*>(open->implementation());
    imp->setDimensionOption(c.option);
    // The y of -1 lies outside the view, so the refused row can show that both points were left
    // untouched.
    OxGePoint3d first(0, -1, 0), second(0, -1, 0);
    EXPECT_EQ(imp->getDimensionLimits(0, first, second), c.ok);
    EXPECT_DOUBLE_EQ(first.y, c.first);
    EXPECT_DOUBLE_EQ(second.y, c.second);
  }
}

// Resetting puts the ratio at 0 and the direction at zero length but keeps part, view and cut
// index, so the label still points at the same cut of the same pipe.
TEST_F(SectionLabelPlacement, ResetAnchorKeepsTheTargetAndClearsTheDrag) {
  PnOpenedObject<PnDbPipeSectionLabel> open(labelId, OxDb::kForWrite);
  auto* imp = dynamic_cast<LabelImp*>(open->implementation());
  // Index 2 rather than the fixture's 0, because a reset that wrongly cleared the index would
  // otherwise go unnoticed.
  ASSERT_TRUE(imp->setCutIndex(2));
  PnAttribute flag(LabelImp::kDraggedFlagId);
  flag.setBoolValue(true);
  ASSERT_TRUE(imp->setEntryValue(0, flag));
  PnAttribute point(LabelImp::kDraggedPointId);
  ASSERT_TRUE(imp->setEntryValue(0, point));
  imp->resetAnchor(0);
  const PnFeatureLabelComponent* entry = imp->component(0);
  ASSERT_NE(entry, nullptr);
  // The ratio starts at -1 and the direction at (1, 1, 1), so the zeros found afterwards must have
  // been written by the reset.
  double ratio = -1.0;
  EXPECT_TRUE(entry->anchor.getReal(0x02001026, ratio));
  EXPECT_EQ(ratio, 0.0);
  OxGeVector3d direction(1, 1, 1);
  EXPECT_TRUE(entry->anchor.getVector(0x09001055, direction));
  EXPECT_TRUE(direction.isZeroLength());
  std::int32_t index = -1;
  EXPECT_TRUE(entry->anchor.getInt(LabelImp::kCutIndexId, index));
  EXPECT_EQ(index, 2);
  PnvObjectReference part, view;
  EXPECT_TRUE(entry->anchor.getReference(LabelImp::kPartReferenceId, part));
  EXPECT_TRUE(entry->anchor.getReference(LabelImp::kViewReferenceId, view));
  EXPECT_EQ(part.id(), pipeId);
  EXPECT_EQ(view.id(), viewId);
  PnAttribute read(LabelImp::kDraggedFlagId);
  ASSERT_TRUE(imp->getEntryValue(0, LabelImp::kDraggedFlagId, read));
  // The two drag entries end differently: the flag stays in place with the value 0, while the
  // dragged point is removed altogether.
  EXPECT_EQ(read.intValue(), 0);
  EXPECT_FALSE(imp->getEntryValue(0, LabelImp::kDraggedPointId, read));
  EXPECT_FALSE(entry->dragged);
}

TEST_F(SectionLabelPlacement, WithoutAPathThereIsNoDisplayTransform) {
  PnOpenedObject<PnDbPipeSectionLabel> open(labelId, OxDb::kForRead);
  const auto* imp = dynamic_cast<const LabelImp*>(open->implementation());
  // Starts as a translation, so the identity seen after the call proves that the matrix is written
  // even when the answer is false.
  OxGeMatrix3d matrix = OxGeMatrix3d::translation({1, 2, 3});
  EXPECT_FALSE(imp->getDisplayTransform(matrix));
  EXPECT_TRUE(matrix.isEqualTo(OxGeMatrix3d::kIdentity));
}

// Covers the two sources of a display transform: the block references on the path to the view, and
// the viewport of a label in paper space. The last part gives the model-space label a viewport as
// well and expects no effect.
TEST_F(SectionLabelPlacement, ThroughExternalReferencesAndAPaperViewportTheLabelIsMovedAndClipped) {
  // Two nested block references on the way to the view: their product in path order.
  const auto insert = [&](const OxGePoint3d& at, double rotation) {
    auto* reference = new OxDbBlockReference(at, db.modelSpaceId());
    reference->setRotation(rotation);
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, reference, id), Oxad::eOk);
    return id;
  };
  // The outer reference is rotated so that the order of the product matters. Outer times inner
  // takes the origin to about (90.4, 17.6), while the reverse order would take it to (100, 20).
  const OxDbObjectId outer = insert({100, 0, 0}, 0.5), inner = insert({0, 20, 0}, 0.0);
  {
    PnOpenedObject<PnDbPipeSectionLabel> open(labelId, OxDb::kForWrite);
    // The fixture already made viewId the label's view, so it is cleared first and the call with a
    // path stores a new id.
    open->setViewReference(OxDbObjectId::kNull, false);
    ASSERT_TRUE(open->setViewReferenceWithPath(viewId, {outer, inner}, &db, false));
  }
  OxGeMatrix3d expected;
  {
    PnOpenedObject<OxDbBlockReference> a(outer, OxDb::kForRead), b(inner, OxDb::kForRead);
    expected = a->blockTransform() * b->blockTransform();
  }
  {
    PnOpenedObject<PnDbPipeSectionLabel> open(labelId, OxDb::kForRead);
    const auto* imp = dynamic_cast<const LabelImp*>(open->implementation());
    OxGeMatrix3d matrix;
    OxGiClipBoundary clip;
    EXPECT_TRUE(imp->getDisplayTransform(matrix, clip));
    EXPECT_TRUE(matrix.isEqualTo(expected));
    EXPECT_TRUE(clip.isEmpty()) << "no viewport, no clip";
  }
  // A label in paper space of the view in model space, shown through a viewport.
  auto* viewport = new OxDbViewport;
  // The view centre (5, 0) lands on the paper centre (200, 100) and lengths double. So (6, 1), one
  // unit away in x and y, goes to (202, 102).
  ASSERT_EQ(viewport->setCenterPoint({200, 100, 0}), Oxad::eOk);
  ASSERT_EQ(viewport->setSize(80, 60), Oxad::eOk);
  ASSERT_EQ(viewport->setViewCenter({5, 0}), Oxad::eOk);
  ASSERT_EQ(viewport->setCustomScale(2.0), Oxad::eOk);
  OxDbObjectId viewportId, paperLabelId;
  {
    PnOpenedObject<OxDbBlockTableRecord> paper(db.paperSpaceId(), OxDb::kForWrite);
    ASSERT_EQ(paper->appendOxDbEntity(viewportId, viewport), Oxad::eOk);
    viewport->close();
    auto* label = new PnDbPipeSectionLabel;
    ASSERT_EQ(paper->appendOxDbEntity(paperLabelId, label), Oxad::eOk);
    EXPECT_TRUE(label->setViewReference(viewId, false));
    label->close();
  }
  const auto transformOf = [&](OxGiClipBoundary& clip) {
    PnOpenedObject<PnDbPipeSectionLabel> open(paperLabelId, OxDb::kForRead);
    OxGeMatrix3d matrix;
    // Accepts either answer, because the lambda is used with and without a viewport, but a false
    // answer must come with an empty clip.
    EXPECT_TRUE(dynamic_cast<const LabelImp*>(open->implementation())->getDisplayTransform(matrix, clip) ||
                clip.isEmpty());
    return matrix;
  };
  OxGiClipBoundary none;
  EXPECT_TRUE(transformOf(none).isEqualTo(OxGeMatrix3d::kIdentity)) << "without a viewport";
  {
    PnOpenedObject<PnDbPipeSectionLabel> open(paperLabelId, OxDb::kForWrite);
    ASSERT_EQ(open->setViewportId(viewportId), Oxad::eOk);
  }
  OxGiClipBoundary clip;
  const OxGeMatrix3d matrix = transformOf(clip);
  EXPECT_TRUE((matrix * OxGePoint3d(5, 0, 0)).isEqualTo({200, 100, 0}));
  EXPECT_TRUE((matrix * OxGePoint3d(6, 1, 0)).isEqualTo({202, 102, 0}));
  // Two points stand for the opposite corners of a rectangle. Half the size of 80 by 60 around
  // (200, 100) gives (160, 70) and (240, 130), in paper coordinates.
  ASSERT_EQ(clip.points.size(), 2u);
  EXPECT_TRUE(clip.points[0].isEqualTo({160, 70}));
  EXPECT_TRUE(clip.points[1].isEqualTo({240, 130}));
  EXPECT_FALSE(clip.frontClip || clip.backClip || clip.drawBoundary);
  // The model-space label keeps only its path's transforms, whatever viewport it names.
  {
    PnOpenedObject<PnDbPipeSectionLabel> open(labelId, OxDb::kForWrite);
    // Naming the same viewport from model space must change nothing: the matrix stays the product
    // of the path and the clip stays empty.
    ASSERT_EQ(open->setViewportId(viewportId), Oxad::eOk);
  }
  PnOpenedObject<PnDbPipeSectionLabel> open(labelId, OxDb::kForRead);
  OxGeMatrix3d modelMatrix;
  OxGiClipBoundary modelClip;
  dynamic_cast<const LabelImp*>(open->implementation())->getDisplayTransform(modelMatrix, modelClip);
  EXPECT_TRUE(modelMatrix.isEqualTo(expected));
  EXPECT_TRUE(modelClip.isEmpty());
}

// --- External drawings, audit and references. ---------------------------------------------

TEST_F(PartSectionLabel, AViewReachedThroughABlockIsHandedToTheFixUpWhenReadFromAFile) {
  EvDrawingRecord* record = getNetworkServices()->getDrawingRecord(&db);
  ASSERT_NE(record, nullptr);
  OxDbObjectId block;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, new OxDbBlockReference({0, 0, 0}, db.modelSpaceId()), block), Oxad::eOk);
  struct Case {
    const char* what;
    bool viewThroughBlock, partThroughBlock;
    OxDb::FilerType filer;
    bool registered, external;
  };
  const Case cases[] = {
      {"file, the view through a block", true, false, OxDb::kFileFiler, true, true},
      {"file, both of this drawing", false, false, OxDb::kFileFiler, false, false},
      {"copy, the view through a block", true, false, OxDb::kCopyFiler, false, true},
      {"file, only the part through a block", false, true, OxDb::kFileFiler, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The record is shared by the drawing, so entries from the row before would spoil the count.
    record->clear();
    PnOpenedObject<PnDbPipeSectionLabel> label(labelId, OxDb::kForWrite);
    // Both references are cleared first, because a path setter given the id already stored may
    // treat the call as unchanged and keep the old path.
    label->setViewReference(OxDbObjectId::kNull, false);
    label->setPartReference(OxDbObjectId::kNull, false);
    label->setViewReferenceWithPath(viewId, c.viewThroughBlock ? std::vector{block} : std::vector<OxDbObjectId>{},
                                    &db, false);
    label->setPartReferenceWithPath(pipeId, c.partThroughBlock ? std::vector{block} : std::vector<OxDbObjectId>{},
                                    &db, false);
    EXPECT_EQ(label->hasExternalReferenceState(), c.external);
    // The filer type is passed to a memory filer, so the file rows behave as file reads without
    // touching a disk.
    OxDbMemoryFiler filer(c.filer);
    filer.setDatabase(&db);
    filer.setObjectVersion(PnDbPipeSectionLabel::gCurrentVersion);
    ASSERT_EQ(label->dwgOutFields(&filer), Oxad::eOk);
    // Goes back to the start, so the same label reads exactly the fields it has just written.
    filer.reset();
    ASSERT_EQ(label->dwgInFields(&filer), Oxad::eOk);
    ASSERT_EQ(record->entries().size(), c.registered ? 1u : 0u);
    if (c.registered) {
      EXPECT_EQ(record->entries()[0].id, labelId);
      EXPECT_EQ(record->entries()[0].version, PnDbPipeSectionLabel::gCurrentVersion);
    }
  }
  record->clear();
}

// The audit counts an error only when the view id can no longer lead to an object of this drawing.
// An erased view still can, and a view behind a block belongs to another drawing, so both rows
// expect a clean result and an unchanged reference.
TEST_F(PartSectionLabel, TheAuditClearsAViewReferenceWhoseViewIsGoneWhenFixing) {
  // A view made in an aborted transaction is gone for good; an erased one can come back
  // with an undo, so its reference is kept.
  OxDbTransactionManager* transactions = db.transactionManager();
  // Aborting undoes the append, which leaves an id that is not null but has no object behind it.
  // That is the case the audit has to tell apart from the erased view below.
  transactions->startTransaction();
  const OxDbObjectId goneViewId = appendView();
  transactions->abortTransaction();
  {
    PnOpenedObject<PnDbSectionView> view(otherViewId, OxDb::kForWrite);
    ASSERT_EQ(view->erase(), Oxad::eOk);
  }
  struct Case {
    const char* what;
    OxDbObjectId view;
    bool throughBlock, fix;
    Oxad::ErrorStatus want;
    int found, fixed;
    bool cleared;
  };
  const Case cases[] = {
      {"a view of the drawing", viewId, false, true, Oxad::eOk, 0, 0, false},
      {"an erased view is kept for undo", otherViewId, false, true, Oxad::eOk, 0, 0, false},
      {"a view gone for good, reported", goneViewId, false, false, Oxad::eLeftErrorsUnfixed, 1, 0, false},
      {"a view gone for good, fixed", goneViewId, false, true, Oxad::eFixedAllErrors, 1, 1, true},
      {"a view of another drawing is no error", goneViewId, true, true, Oxad::eOk, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PnOpenedObject<PnDbPipeSectionLabel> label(labelId, OxDb::kForWrite);
    label->setViewReference(OxDbObjectId::kNull, false);
    const OxDbObjectId shown = c.view;
    if (c.throughBlock)
      label->setViewReferenceWithPath(shown, {pipeId}, &db, false);
    else
      label->setViewReference(shown, false);
    // Cleared after the setters, so a mark found later comes from the audit, which redraws the
    // label only in the row where it clears the reference.
    label->recordGraphicsModified(false);
    // The flag decides between reporting and repairing. For the same lost view, false gives one
    // error and no repair with the reference kept, and true gives one of each with the reference
    // set to null.
    OxDbAuditInfo info(c.fix);
    EXPECT_EQ(label->audit(&info), c.want);
    EXPECT_EQ(info.numErrors(), c.found);
    EXPECT_EQ(info.numFixes(), c.fixed);
    EXPECT_EQ(label->getViewReferenceId().isNull(), c.cleared);
    EXPECT_EQ(label->isGraphicsModified(), c.cleared);
  }
}

// View and part must be collected as references of the third kind, and the style of the view as
// one of the first kind, although the label reaches that style only through its view.
TEST_F(PartSectionLabel, TheReferencesNameTheViewThePartAndTheViewsStyle) {
  OxDbObjectId styleId;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, new PnDbSectionView, styleId), Oxad::eOk);  // any object serves as a style
  {
    PnOpenedObject<PnDbSectionView> view(viewId, OxDb::kForWrite);
    ASSERT_EQ(view->setStyleId(styleId), Oxad::eOk);
  }
  PnOpenedObject<PnDbPipeSectionLabel> label(labelId, OxDb::kForRead);
  EvReferenceCollector collector;
  dynamic_cast<const LabelImp*>(label->implementation())->collectReferences(collector);
  const std::vector<OxDbObjectId> third = collector.idsOf(EvReferenceCollector::kThird);
  EXPECT_NE(std::find(third.begin(), third.end(), viewId), third.end());
  EXPECT_NE(std::find(third.begin(), third.end(), pipeId), third.end());
  const std::vector<OxDbObjectId> first = collector.idsOf(EvReferenceCollector::kFirst);
  // Checked before back(), which has no defined result on an empty vector.
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.back(), styleId) << "the view's style comes last";
}

}  // namespace
