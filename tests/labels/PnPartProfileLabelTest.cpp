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
#include "ox/OxDbBlockReference.h"
#include "ox/OxDbMemoryFiler.h"
#include "ox/OxDbUtil.h"

namespace {

namespace Id = PnLabelId;
using Imp = PnImpPartProfileLabel;

class PartProfileLabels : public ::testing::Test {
protected:
  void SetUp() override {
    view = addEntity(new PnDbProfileView);
    otherView = addEntity(new PnDbProfileView);
    block = addEntity(new OxDbBlockReference);
    alignment = addEntity(new PnDbAlignment);
  }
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
  EvWriteScope<PnDbPipeProfileLabel> label(labelId);
  auto* imp = Imp::cast(label->implementation());
  ASSERT_NE(imp, nullptr);

  EXPECT_TRUE(label->setViewReference(view));
  const std::uint32_t changes = imp->changeCount();
  EXPECT_FALSE(label->setViewReference(view)) << "the stored id again";
  EXPECT_EQ(imp->changeCount(), changes) << "an unchanged reference is not marked modified";

  // Over a non-null id a path is not taken over: the other id is stored alone.
  EXPECT_FALSE(label->setViewReferenceWithPath(view, {block}, nullptr));
  EXPECT_TRUE(label->setViewReferenceWithPath(otherView, {block}, nullptr));
  EXPECT_EQ(label->getViewReference(), PnvObjectReference::fromId(otherView));
  EXPECT_GT(imp->changeCount(), changes);

  // Over a null id the reference takes id, path and the label's database.
  EXPECT_TRUE(label->setViewReference(OxDbObjectId()));
  EXPECT_TRUE(label->setViewReferenceWithPath(view, {block}, nullptr));
  const PnvObjectReference stored = label->getViewReference();
  EXPECT_EQ(stored.id(), view);
  EXPECT_EQ(stored.path(), std::vector<OxDbObjectId>{block});
  EXPECT_EQ(stored.database(), &db);

  // The reference form answers whether it changed, and keeps the equal-id rule.
  EXPECT_FALSE(label->setReferenceObject(stored));
  EXPECT_TRUE(label->setReferenceObject(PnvObjectReference::fromId(otherView)));
  EXPECT_EQ(label->getViewReferenceId(), otherView);
}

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
    sizes[i] = filer.bytesLeft();
    Imp read;
    ASSERT_EQ(read.vexInFields(&filer, versions[i]), Oxad::eOk);
    EXPECT_EQ(read.viewReference(), PnvObjectReference::fromId(view)) << versions[i];
  }
  // The reference record files a path count before the object.
  EXPECT_GT(sizes[1], sizes[0]);
}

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
    EXPECT_EQ(anchor.findValue(Imp::kOldAnchorViewId), nullptr) << index;
    PnvObjectReference reference;
    ASSERT_TRUE(anchor.getReference(Imp::kAnchorViewReference, reference)) << index;
    EXPECT_EQ(reference.id(), view);
  }
  PnAttribute value(0);
  EXPECT_FALSE(read.getEntryValue(0, Id::kReferenceAlignment, value));
  PnvObjectReference own;
  ASSERT_TRUE(PnLabelReferenceAlignment::getReferenceAlignmentAttribute(read, 0, own));
  EXPECT_EQ(own.id(), alignment);

  // A current record is read as it stands.
  Imp current;
  fileThrough(written, 644, current);
  EXPECT_NE(current.component(0)->anchor.findValue(Imp::kOldAnchorViewId), nullptr);
  EXPECT_TRUE(current.getEntryValue(0, Id::kReferenceAlignment, value));
}

TEST_F(PartProfileLabels, TheLabelGoesWithItsViewAndWithAViewOfABlockThatIsGone) {
  struct Case {
    const char* what;
    bool throughBlock;  // the view reached through the block, its id gone
    int reason;
    bool viewNotice;  // a notice about the view itself, else an external-reference event
    bool erased;
  };
  const Case cases[] = {
      {"view modified", false, PnDbFeatureLabel::kReasonModified, true, false},
      {"view erased", false, PnDbFeatureLabel::kReasonErased, true, true},
      {"kind 4 is ignored", true, 4, false, false},
      {"kind 6, view of the block gone", true, 6, false, true},
      {"kind 1 leaves the label", true, 1, false, false},
  };
  for (const Case& c : cases) {
    const OxDbObjectId labelId = addLabel();
    {
      EvWriteScope<PnDbPipeProfileLabel> label(labelId);
      if (c.throughBlock) {
        ASSERT_TRUE(label->setViewReference(OxDbObjectId()));
        ASSERT_TRUE(label->setViewReferenceWithPath(OxDbObjectId(), {block}, &db));
      } else {
        ASSERT_TRUE(label->setViewReference(view));
      }
    }
    {
      EvReadScope<PnDbPipeProfileLabel> label(labelId);
      auto* open = const_cast<PnDbPipeProfileLabel*>(label.get());
      if (c.viewNotice) {
        EvReadScope<PnDbProfileView> shown(view);
        EXPECT_EQ(open->onReferencedObjectChanged(shown.get(), c.reason), Oxad::eOk) << c.what;
      } else {
        Imp::cast(open->implementation())->referenceChanged(c.reason, block);
      }
    }
    EXPECT_EQ(labelId.isErased(), c.erased) << c.what;
  }
}

TEST_F(PartProfileLabels, KindSixForTheOwnAlignmentsBlockStoresItAgain) {
  const OxDbObjectId labelId = addLabel();
  {
    EvWriteScope<PnDbPipeProfileLabel> label(labelId);
    ASSERT_EQ(label->setReferenceAlignment(PnvObjectReference(alignment, {block}, &db)), Oxad::eOk);
  }
  EvReadScope<PnDbPipeProfileLabel> label(labelId);
  auto* imp = Imp::cast(const_cast<PnDbPipeProfileLabel*>(label.get())->implementation());
  const std::uint64_t before = label->revision();
  imp->referenceChanged(6, block);
  EXPECT_NE(label->revision(), before);
  EXPECT_FALSE(labelId.isErased());
  EXPECT_TRUE(label->isReadEnabled() && !label->isWriteEnabled()) << "the open is given back";
}

}  // namespace
