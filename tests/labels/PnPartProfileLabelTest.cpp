// PnPartProfileLabelTest.cpp — the view reference of part profile labels: its setters and its filing in the
// old and the current record, with the conversion of old records.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ev/EvOpenScope.h"
#include "labels/PnDbPipeProfileLabel.h"
#include "labels/PnImpPartProfileLabel.h"
#include "labels/PnLabelIds.h"
#include "labels/PnLabelReferenceAlignment.h"
#include "land/PnDbAlignment.h"
#include "land/PnDbProfileView.h"
#include "land/PnLandExternalDrawings.h"
#include "ox/OxDbBlockReference.h"
#include "ox/OxDbBlockTable.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbMemoryFiler.h"
#include "ox/OxDbUtil.h"
#include "ox/OxDbDxfBagFiler.h"
#include "frame/PnNetworkServices.h"
#include "frame/PnServiceLookup.h"
#include "ev/EvDelegate.h"
#include "labels/PnDbStructureProfileLabel.h"
#include "pnv/PnAttributeTypeInfoEntityId.h"
#include <string>

namespace {

namespace Id = PnLabelId;
using Imp = PnImpPartProfileLabel;

// Gives each test a drawing with two profile views, a block reference and an alignment. Tests keep
// ids and open the objects for as long as they need them, since a handler under test may have to
// open a label for write itself.
class PartProfileLabels : public ::testing::Test {
protected:
  void SetUp() override {
    // The order counts: the last test expects the drawing's views to be offered as view first and
    // otherView second.
    view = addEntity(new PnDbProfileView);
    otherView = addEntity(new PnDbProfileView);
    block = addEntity(new OxDbBlockReference);
    alignment = addEntity(new PnDbAlignment);
  }
  // The drawing takes the entity over, and closing it here leaves it free to be opened by id. A
  // failed append is reported, but the test goes on with the id as it stands.
  OxDbObjectId addEntity(OxDbEntity* entity) {
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, entity, id), Oxad::eOk);
    entity->close();
    return id;
  }
  OxDbObjectId addLabel() {
    auto* label = new PnDbPipeProfileLabel;
    return addEntity(label);
  }
  // Writes the implementation at the version and reads it back into a new one.
  void fileThrough(const Imp& written, std::int16_t version, Imp& read) {
    // The record does not tell its version, so writer and reader are given the same number. An
    // ASSERT that fails in here leaves this helper only; the calling test continues.
    OxDbMemoryFiler filer(OxDb::kCopyFiler);
    filer.setDatabase(&db);
    ASSERT_EQ(written.vexOutFields(&filer, version), Oxad::eOk);
    filer.reset();
    ASSERT_EQ(read.vexInFields(&filer, version), Oxad::eOk);
  }

  OxDbDatabase db;
  OxDbObjectId view;
  OxDbObjectId otherView;
  OxDbObjectId block;
  OxDbObjectId alignment;
};

TEST_F(PartProfileLabels, TheViewSettersKeepAnEqualIdAPathOnlyOverANullOne) {
  const OxDbObjectId labelId = addLabel();
  // Held for write throughout, as the setters change the label. The implementation is fetched
  // beside it to read the change count, which shows whether a setter touched the label at all.
  EvWriteScope<PnDbPipeProfileLabel> label(labelId);
  auto* imp = Imp::cast(label->implementation());
  ASSERT_NE(imp, nullptr);

  EXPECT_TRUE(label->setViewReference(view));
  const std::uint32_t changes = imp->changeCount();
  EXPECT_FALSE(label->setViewReference(view)) << "the stored id again";
  EXPECT_EQ(imp->changeCount(), changes) << "an unchanged reference is not marked modified";

  // Over a non-null id a path is not taken over: the other id is stored alone.
  EXPECT_FALSE(label->setViewReferenceWithPath(view, {block}, nullptr));
  // The id differs, so this counts as a change, but {block} is dropped: the result equals a
  // reference made from the id alone.
  EXPECT_TRUE(label->setViewReferenceWithPath(otherView, {block}, nullptr));
  EXPECT_EQ(label->getViewReference(), PnvObjectReference::fromId(otherView));
  EXPECT_GT(imp->changeCount(), changes);

  // Over a null id the reference takes id, path and the label's database.
  EXPECT_TRUE(label->setViewReference(OxDbObjectId()));
  // The same call that was refused as unchanged further up now succeeds and keeps its path,
  // because the id before it is null. The database argument is null, and the label's own is filled
  // in.
  EXPECT_TRUE(label->setViewReferenceWithPath(view, {block}, nullptr));
  const PnvObjectReference stored = label->getViewReference();
  EXPECT_EQ(stored.id(), view);
  EXPECT_EQ(stored.path(), std::vector<OxDbObjectId>{block});
  EXPECT_EQ(stored.database(), &db);

  // The reference form answers whether it changed, and keeps the equal-id rule.
  EXPECT_FALSE(label->setReferenceObject(stored));
  // Here the id does change, from view to otherView, whereas the stored reference given back to
  // the label just before changes nothing.
  EXPECT_TRUE(label->setReferenceObject(PnvObjectReference::fromId(otherView)));
  EXPECT_EQ(label->getViewReferenceId(), otherView);
}

// Files one implementation at both versions and compares what is read back as well as how long the
// records are.
TEST_F(PartProfileLabels, Version643WritesAnIdWhere644WritesTheRecordBothReadTheSameReference) {
  Imp written;
  written.setViewReference(view, false);
  PnFeatureLabelComponent* component = written.componentForWrite(0);
  component->hasAnchor = true;
  component->anchor.setKind(Id::kPipeProfileAnchorKind);

  std::size_t sizes[2] = {};
  const std::int16_t versions[2] = {643, 644};
  for (int i = 0; i < 2; ++i) {
    OxDbMemoryFiler filer(OxDb::kCopyFiler);
    filer.setDatabase(&db);
    ASSERT_EQ(written.vexOutFields(&filer, versions[i]), Oxad::eOk);
    filer.reset();
    // Taken right after the rewind, when nothing has been read yet, so it is the length of the
    // whole record.
    sizes[i] = filer.bytesLeft();
    Imp read;
    ASSERT_EQ(read.vexInFields(&filer, versions[i]), Oxad::eOk);
    // The view was set without a path, so the bare id of version 643 loses nothing and both
    // versions give the same reference.
    EXPECT_EQ(read.viewReference(), PnvObjectReference::fromId(view)) << versions[i];
  }
  // The reference record files a path count before the object.
  EXPECT_GT(sizes[1], sizes[0]);
}

// The old layout is built by hand: each anchor holds the view as a plain object id, and component
// 0 holds the reference alignment as an attribute entry. Reading at 643 has to turn both into
// references.
TEST_F(PartProfileLabels, ReadingA643RecordConvertsTheAnchorsAndTheReferenceAlignment) {
  Imp written;
  written.setViewReference(view, false);
  for (int index = 0; index < 2; ++index) {
    PnFeatureLabelComponent* component = written.componentForWrite(index);
    component->hasAnchor = true;
    component->anchor.setObjectId(Imp::kOldAnchorViewId, view);
  }
  PnAttribute old(Id::kReferenceAlignment);
  old.setObjectIdValue(alignment);
  ASSERT_TRUE(written.setEntryValue(0, old));

  Imp read;
  fileThrough(written, 643, read);
  ASSERT_EQ(read.componentCount(), 2);
  for (int index = 0; index < 2; ++index) {
    const PnFeatureAnchorDefinition& anchor = read.component(index)->anchor;
    // Conversion moves the value. The old entry must be gone, not merely accompanied by the new
    // one, or the anchor would name its view twice.
    EXPECT_EQ(anchor.findValue(Imp::kOldAnchorViewId), nullptr) << index;
    PnvObjectReference reference;
    ASSERT_TRUE(anchor.getReference(Imp::kAnchorViewReference, reference)) << index;
    EXPECT_EQ(reference.id(), view);
  }
  PnAttribute value(0);
  // The old entry is removed from the component as well; the alignment is now reached through
  // PnLabelReferenceAlignment, as a reference instead of an id.
  EXPECT_FALSE(read.getEntryValue(0, Id::kReferenceAlignment, value));
  PnvObjectReference own;
  ASSERT_TRUE(PnLabelReferenceAlignment::getReferenceAlignmentAttribute(read, 0, own));
  EXPECT_EQ(own.id(), alignment);

  // A current record is read as it stands.
  Imp current;
  // Same source, other version: the entries in the old form survive, which shows that the
  // conversion hangs on the version given to the reader and not on what the record contains.
  fileThrough(written, 644, current);
  EXPECT_NE(current.component(0)->anchor.findValue(Imp::kOldAnchorViewId), nullptr);
  EXPECT_TRUE(current.getEntryValue(0, Id::kReferenceAlignment, value));
}

TEST_F(PartProfileLabels, TheLabelGoesWithItsViewAndWithAViewOfABlockThatIsGone) {
  struct Case {
    const char* what;
    bool throughBlock;  // the view reached through the block, its id gone
    // A reason of PnDbFeatureLabel for a notice about the view, otherwise the event kind passed to
    // referenceChanged.
    int reason;
    bool viewNotice;  // a notice about the view itself, else an external-reference event
    bool erased;
  };
  // A view that is merely modified keeps the label and an erased one takes it along. Of the three
  // event kinds tried with the block, only kind 6 erases the label, and only because no view can
  // be found through that block any more.
  const Case cases[] = {
      {"view modified", false, PnDbFeatureLabel::kReasonModified, true, false},
      {"view erased", false, PnDbFeatureLabel::kReasonErased, true, true},
      {"kind 4 is ignored", true, 4, false, false},
      {"kind 6, view of the block gone", true, 6, false, true},
      {"kind 1 leaves the label", true, 1, false, false},
  };
  for (const Case& c : cases) {
    // A label for each row, since some rows erase theirs.
    const OxDbObjectId labelId = addLabel();
    {
      EvWriteScope<PnDbPipeProfileLabel> label(labelId);
      if (c.throughBlock) {
        ASSERT_TRUE(label->setViewReference(OxDbObjectId()));
        // The stored id is null at this point, so the path is kept even though the new id is null
        // too. The label is left with {block} as its only way to the view.
        ASSERT_TRUE(label->setViewReferenceWithPath(OxDbObjectId(), {block}, &db));
      } else {
        ASSERT_TRUE(label->setViewReference(view));
      }
    }
    {
      EvReadScope<PnDbPipeProfileLabel> label(labelId);
      // The handlers are called while the label is open for read only, so one that erases or
      // changes the label has to get write access by itself.
      auto* open = const_cast<PnDbPipeProfileLabel*>(label.get());
      if (c.viewNotice) {
        EvReadScope<PnDbProfileView> shown(view);
        EXPECT_EQ(open->onReferencedObjectChanged(shown.get(), c.reason), Oxad::eOk) << c.what;
      } else {
        Imp::cast(open->implementation())->referenceChanged(c.reason, block);
      }
    }
    // Asked after the scope above has closed the label.
    EXPECT_EQ(labelId.isErased(), c.erased) << c.what;
  }
}

// The counterpart of the kind 6 row above: here the block leads to the label's own alignment and
// not to its view, so the label must survive and store the reference again.
TEST_F(PartProfileLabels, KindSixForTheOwnAlignmentsBlockStoresItAgain) {
  const OxDbObjectId labelId = addLabel();
  {
    EvWriteScope<PnDbPipeProfileLabel> label(labelId);
    ASSERT_EQ(label->setReferenceAlignment(PnvObjectReference(alignment, {block}, &db)), Oxad::eOk);
  }
  EvReadScope<PnDbPipeProfileLabel> label(labelId);
  auto* imp = Imp::cast(const_cast<PnDbPipeProfileLabel*>(label.get())->implementation());
  // The revision is compared before and after, because the stored alignment may well look the same
  // afterwards while the write still has to take place.
  const std::uint64_t before = label->revision();
  imp->referenceChanged(6, block);
  EXPECT_NE(label->revision(), before);
  EXPECT_FALSE(labelId.isErased());
  EXPECT_TRUE(label->isReadEnabled() && !label->isWriteEnabled()) << "the open is given back";
}

TEST_F(PartProfileLabels, ExchangeFilesCarryEachClassLevelsMarkerAndTheDrawingRecordItsFieldsOnce) {
  PnDbPipeProfileLabel label;
  OxDbDxfBagFiler bag;
  ASSERT_EQ(label.dxfOutFields(&bag), Oxad::eOk);
  std::vector<std::wstring> markers;
  for (const OxDbDxfItem& item : bag.items())
    if (item.groupCode == 100) markers.push_back(std::get<std::wstring>(item.value));
  // Guards the next check, which steps back three places from the end of the list.
  ASSERT_GE(markers.size(), 3u);
  // The levels write from base to derived, so the label's own three classes close the list in this
  // order.
  EXPECT_EQ(std::vector<std::wstring>(markers.end() - 3, markers.end()),
            (std::vector<std::wstring>{L"PnDbPartProfileLabel", L"PnDbPipeProfileLabelBase", L"PnDbPipeProfileLabel"}));
  bag.reset();
  PnDbPipeProfileLabel read;
  EXPECT_EQ(read.dxfInFields(&bag), Oxad::eOk);
  // Each round leaves out one marker and keeps all other items in their order, so a level that
  // skipped the check of its own marker would let its round pass.
  for (const wchar_t* dropped : {L"PnDbPartProfileLabel", L"PnDbPipeProfileLabelBase", L"PnDbPipeProfileLabel"}) {
    OxDbDxfBagFiler without;
    for (const OxDbDxfItem& item : bag.items())
      if (!(item.groupCode == 100 && std::get<std::wstring>(item.value) == dropped))
        without.writeItem(item.groupCode, item.value);
    without.reset();
    PnDbPipeProfileLabel damaged;
    EXPECT_EQ(damaged.dxfInFields(&without), Oxad::eBadDxfSequence) << std::wstring(dropped).size();
  }

  // The drawing record: every level reads what it wrote, no field twice.
  const OxDbObjectId labelId = addLabel();
  OxDbMemoryFiler filer(OxDb::kCopyFiler);
  filer.setDatabase(&db);
  filer.setObjectVersion(PnDbPipeProfileLabel::gCurrentVersion);
  {
    EvWriteScope<PnDbPipeProfileLabel> open(labelId);
    ASSERT_TRUE(open->setViewReferenceWithPath(OxDbObjectId(), {block}, &db));
    ASSERT_EQ(open->dwgOutFields(&filer), Oxad::eOk);
  }
  filer.reset();
  EvWriteScope<PnDbPipeProfileLabel> again(labelId);
  ASSERT_EQ(again->dwgInFields(&filer), Oxad::eOk);
  // Nothing may be left over: a level that wrote a field twice, or did not read one it wrote,
  // would leave bytes behind or shift what follows.
  EXPECT_EQ(filer.bytesLeft(), 0u);
  EXPECT_EQ(again->getViewReference().path(), std::vector<OxDbObjectId>{block});
}

// Two conditions have to meet, a file filer and a view reached through a path. The second and
// third rows each take one of them away, and nothing is registered.
TEST_F(PartProfileLabels, AViewReachedThroughABlockIsHandedToTheFixUpWhenReadFromAFile) {
  EvDrawingRecord* record = getNetworkServices()->getDrawingRecord(&db);
  ASSERT_NE(record, nullptr);
  struct Case {
    const char* what;
    bool throughBlock;
    OxDb::FilerType filer;
    bool registered;
  };
  const Case cases[] = {
      {"file, through a block", true, OxDb::kFileFiler, true},
      {"file, a view of this drawing", false, OxDb::kFileFiler, false},
      {"copy, through a block", true, OxDb::kCopyFiler, false},
  };
  for (const Case& c : cases) {
    // The record belongs to the drawing and is shared by all rows, so entries of the row before
    // would spoil the count.
    record->clear();
    const OxDbObjectId labelId = addLabel();
    EvWriteScope<PnDbPipeProfileLabel> label(labelId);
    if (c.throughBlock)
      ASSERT_TRUE(label->setViewReferenceWithPath(OxDbObjectId(), {block}, &db));
    else
      ASSERT_TRUE(label->setViewReference(view));
    OxDbMemoryFiler filer(c.filer);
    filer.setDatabase(&db);
    filer.setObjectVersion(PnDbPipeProfileLabel::gCurrentVersion);
    ASSERT_EQ(label->dwgOutFields(&filer), Oxad::eOk);
    filer.reset();
    ASSERT_EQ(label->dwgInFields(&filer), Oxad::eOk) << c.what;
    // An ASSERT, because the first entry is used right below.
    ASSERT_EQ(record->entries().size(), c.registered ? 1u : 0u) << c.what;
    if (c.registered) {
      EXPECT_EQ(record->entries()[0].id, labelId);
      EXPECT_EQ(record->entries()[0].version, PnDbPipeProfileLabel::gCurrentVersion);
    }
  }
  // Leaves no entries behind that name the labels of this test.
  record->clear();
}

TEST_F(PartProfileLabels, BlockEventsOfTheViewsPathOrDrawingDrawTheLabelAgain) {
  // The view lies in another drawing, reached through `block`, an insertion of the block
  // that stands for that drawing.
  OxDbDatabase other;
  OxDbObjectId definition;
  {
    EvWriteScope<OxDbBlockTable> table(db.blockTableId());
    auto* made = new OxDbBlockTableRecord;
    made->setName(L"Other Drawing");
    ASSERT_EQ(table->add(definition, made), Oxad::eOk);
    made->close();
  }
  {
    // Makes block an insertion of the definition, so that the path {block} leads to the drawing
    // the definition stands for.
    EvWriteScope<OxDbBlockReference> insertion(block);
    ASSERT_EQ(insertion->setBlockTableRecord(definition), Oxad::eOk);
  }
  // Ties the definition to the other drawing. Without this link an event that carries the
  // definition's id could not be matched to the drawing the view lies in.
  PnLandExternalDrawings::attach(definition, &other);
  const OxDbObjectId otherBlock = addEntity(new OxDbBlockReference);
  struct Case {
    int kind;
    OxDbObjectId blockId;
    bool drawnAgain;
  };
  // Kinds 1 and 5 carry a block reference and count when it is on the view's path: block does,
  // otherBlock does not. Kind 3 counts when it carries the definition of the view's drawing. Kind
  // 7 changes nothing even for block.
  const Case cases[] = {
      {5, otherBlock, false}, {5, block, true},       {1, block, true},       {3, definition, true},
      {1, otherBlock, false}, {3, otherBlock, false}, {7, block, false},
  };
  for (const Case& c : cases) {
    const OxDbObjectId labelId = addLabel();
    {
      EvWriteScope<PnDbPipeProfileLabel> label(labelId);
      ASSERT_TRUE(label->setViewReferenceWithPath(OxDbObjectId(), {block}, &other));
    }
    EvReadScope<PnDbPipeProfileLabel> label(labelId);
    auto* imp = Imp::cast(const_cast<PnDbPipeProfileLabel*>(label.get())->implementation());
    const std::uint64_t before = label->revision();
    imp->referenceChanged(c.kind, c.blockId);
    // The drawing again shows as a new revision; for the rows that expect none, the revision has
    // to stay exactly as it was.
    EXPECT_EQ(label->revision() != before, c.drawnAgain) << "kind " << c.kind;
    EXPECT_FALSE(labelId.isErased());
    EXPECT_TRUE(label->isReadEnabled() && !label->isWriteEnabled()) << "the open is given back";
  }
  // The other drawing is a local of this test, so the link to it is undone before it is destroyed.
  PnLandExternalDrawings::detach(definition);
}

// Asks both label classes for the same part attribute and expects different names, then looks at
// the view attribute, whose choices are gathered from the drawing.
TEST_F(PartProfileLabels, DescriptionsNameThePartByTheLabelsClassAndOfferTheDrawingsProfileViews) {
  {
    EvWriteScope<PnDbProfileView> named(view);
    named->setName(L"PV One");
  }
  const OxDbObjectId pipeLabelId = addLabel();
  OxDbObjectId structureLabelId = addEntity(new PnDbStructureProfileLabel);
  {
    EvReadScope<PnDbPipeProfileLabel> pipe(pipeLabelId);
    const auto part = pipe->getAttributeTypeInfo(Id::kLabelledPart);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->displayNameResource(), Id::kPipeLabelPartName);
    const auto shown = pipe->getAttributeTypeInfo(PnDbPartProfileLabel::kViewAttribute);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->displayNameResource(), PnDbPartProfileLabel::kViewDisplayName);
    EXPECT_EQ(shown->displayNameModule(), L"PnLand130");
    EXPECT_EQ(shown->classFilter(), PnDbProfileView::desc());
    // The choices are found only on the entity id kind of description, so the general one has to
    // be narrowed first.
    const auto* views = dynamic_cast<const PnAttributeTypeInfoEntityId*>(shown.get());
    ASSERT_NE(views, nullptr);
    // Both views of the fixture and nothing else; the block, the alignment and the labels in the
    // same model space are not offered. The size is asserted because both places are read next.
    ASSERT_EQ(views->choices().size(), 2u);
    EXPECT_EQ(views->choices()[0], (PnAttributeTypeInfoEntityId::Choice{view, L"PV One"}));
    // Only the id is compared here, since the second view was given no name.
    EXPECT_EQ(views->choices()[1].first, otherView);
  }
  EvReadScope<PnDbStructureProfileLabel> structure(structureLabelId);
  const auto part = structure->getAttributeTypeInfo(Id::kLabelledPart);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->displayNameResource(), Id::kStructureLabelPartName);
}

}  // namespace
