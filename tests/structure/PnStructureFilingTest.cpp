// The structure's drawing-file record: the current version, every gate, old label queues, damaged records, reactors, exchange form.
#include <gtest/gtest.h>

#include <vector>

#include "PnStructureTestSupport.h"
#include "ev/EvDelegate.h"
#include "frame/PnNetworkServices.h"
#include "frame/PnServiceLookup.h"
#include "labels/PnDbStructureLabel.h"
#include "labels/PnImpStructureLabel.h"
#include "land/PnLandLegacyItem.h"
#include "ox/OxDbDxfBagFiler.h"
#include "ox/OxDbDxfTextFiler.h"
#include "ox/OxDbFilerLimits.h"
#include "ox/OxDbIdMapping.h"
#include "ox/OxDbTransactionManager.h"
#include "ox/OxDbUndoFiler.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "structure/PnDbStructureReactor.h"
#include "win/ScratchFolder.h"

namespace {

using Imp = PnImpStructure;

// Writes structures and labels to filers and drawing files, reads them back and checks what
// survived. Several tests fill a PnImpStructure, write it at a chosen version, rewind the filer
// and read it into another one, and kGates tells which values that version must carry. Old or
// damaged records are put together item by item, so their order has to follow the reader's
// exactly. Other tests save a whole drawing and reopen it to count reactors or compare label
// placements, or send the structure through exchange filers. This constant is the newest version
// tested.
constexpr std::int16_t kCurrent = 1214;

// Both rings grow with the size, so outlines of different sizes compare as unequal. Size 3 gives a
// square from (-3, -3) to (3, 3) and a two-point ring from (0, 0) to (3, 0).
EvPlanOutline outline(double size) {
  return EvPlanOutline({EvPlanRing::rectangle({-size, -size}, {size, size}),
                        EvPlanRing({{{0, 0}, 0.5}, {{size, 0}, 0.5}})});
}

class StructureFilingTest : public pntest::StructureDrawing {
protected:
  // A structure whose every filed value differs from a new one's and, by `tag`, from another's.
  void fill(Imp& structure, int tag) {
    // The location's z is the rim.
    structure.setLocation({1.0 * tag, 2.0 * tag, 3.0 * tag});
    structure.setRotation(0.1 * tag);
    // Filing needs just a valid object id here, so a new pipe stands in for a rule set.
    structure.setRuleSetId(addPipe({0, 0, 0}, {1, 0, 0}));
    // The second outline is twice the size of the first, so a reader that swapped the two would be
    // noticed. With tag 3 the sizes are 3 and 6.
    structure.setOutlines(outline(tag).copy(), outline(2.0 * tag).copy());
    structure.setSurfaceAdjustmentValue(0.25 * tag);
    structure.setAutomaticRimSurfaceAdjustment(false);
    structure.setSumpDepth(0.5 * tag);
    structure.setStoredSumpElevation(7.0 + tag);
    structure.setControlSumpBy(1);
    // The three values differ from one another for the same reason: tag 3 gives 14, 15 and 16.
    structure.setJunctionValues(11.0 + tag, 12.0 + tag, 13.0 + tag);
  }

  // Writes one structure and reads the record into the other at the same version. The filer is
  // told the version as well as both calls, and it must be rewound between them. A failed write is
  // returned at once, without a read; otherwise the result is the status of the read.
  static Oxad::ErrorStatus refile(const Imp& from, Imp& into, OxDbItemFiler& filer, std::int16_t version) {
    filer.setObjectVersion(version);
    if (const Oxad::ErrorStatus es = from.vexOutFields(&filer, version); es != Oxad::eOk) return es;
    filer.reset();
    const Oxad::ErrorStatus es = into.vexInFields(&filer, version);
    // Leftover items would mean that writer and reader disagree about the layout, even if the read
    // itself reports success.
    EXPECT_TRUE(filer.atEnd()) << "the record was not read to its end at version " << version;
    return es;
  }

  // The base record and the placement, as the structure writes them.
  static void writeRecordStart(const Imp& base, OxDbItemFiler& filer, std::int16_t version) {
    // The qualified call writes the base class's part alone, so the test can lay down the
    // structure's own items by hand. ASSERT_EQ can return early only from a void function, so the
    // helper yields nothing.
    ASSERT_EQ(base.PnImpNetworkPart::vexOutFields(&filer, version), Oxad::eOk);
    filer.writePoint3d({4, 5, 6});
    filer.writeDouble(0.5);
    // This is the rim slot. It differs on purpose from the location's z of 6, so a reader that
    // trusted it would give itself away.
    filer.writeDouble(8.0);
  }

  // A queued-label record: the direction of its ray from the centre, its position along
  // the ray, properties (style when given, dragged flag).
  static void writeQueuedLabel(OxDbItemFiler& filer, std::int16_t version, const OxGeVector3d& direction,
                               double position, const OxDbObjectId& styleId, bool dragged) {
    filer.writeVector3d(direction);
    filer.writeDouble(position);
    PnLandLegacyItem item;
    // A null id leaves the style out of the item entirely, and such a label is later dropped by
    // createQueuedLabels.
    if (styleId.isValid()) {
      PnAttribute style(0x1000B400);
      style.setObjectIdValue(styleId);
      item.setAttribute(style, nullptr);
    }
    PnAttribute flag(0x0300B213);
    flag.setBoolValue(dragged);
    item.setAttribute(flag, nullptr);
    // The offset and the dragged place are written whatever the flag says, so both kinds of label
    // have the same further properties.
    PnAttribute offset(0x0900B208);
    offset.setVectorValue({1, 2, 0});
    item.setAttribute(offset, nullptr);
    PnAttribute place(0x0800B212);
    place.setPointValue({30, 40, 0});
    item.setAttribute(place, nullptr);
    ASSERT_EQ(item.dwgOutFields(&filer, version), Oxad::eOk);
  }

  // Counts just the reactors that are structure reactors, so others attached to the object do not
  // disturb the result. An object that cannot be opened counts as 0.
  static std::size_t structureReactors(const OxDbObjectId& id) {
    PnOpenedObject<PnDbStructure> structure(id, OxDb::kForRead);
    std::size_t count = 0;
    if (structure)
      for (OxDbObjectReactor* r : structure->reactors())
        if (PnDbStructureReactor::cast(r) != nullptr) ++count;
    return count;
  }
};

// Both structures must hold both outlines, because they are dereferenced without a test; use it
// only for records of version 337 or later made from filled structures. Location and rotation are
// not compared here.
bool sameFiledMembers(const Imp& a, const Imp& b) {
  return a.getRuleSetId() == b.getRuleSetId() && *a.firstOutline() == *b.firstOutline() &&
         *a.secondOutline() == *b.secondOutline() && a.getSurfaceAdjustmentValue() == b.getSurfaceAdjustmentValue() &&
         a.getAutomaticRimSurfaceAdjustment() == b.getAutomaticRimSurfaceAdjustment() &&
         a.getSumpDepth() == b.getSumpDepth() && a.getStoredSumpElevation() == b.getStoredSumpElevation() &&
         a.getControlSumpBy() == b.getControlSumpBy() && a.getHglJunction() == b.getHglJunction() &&
         a.getEglJunction() == b.getEglJunction() && a.getKnownCapacity() == b.getKnownCapacity();
}

// A structure value and the versions that carry it.
struct Gate {
  // Appears in the failure trace so that a failing gate can be told from the others.
  const char* field;
  // The first version whose record carries the value; below it the reader must leave the default.
  std::int16_t from;
  // Compares just this gate's values, so one function serves both against the written structure
  // and against a new one.
  bool (*same)(const Imp&, const Imp&);
};

// Two missing outlines are equal and a missing one differs from a present one, which lets records
// from before an outline's gate be compared too.
bool sameOutline(const EvPlanOutline* a, const EvPlanOutline* b) { return a && b ? *a == *b : a == b; }

// A version carries each entry whose number it has reached: 447 has both outlines and the sump
// values, but neither the rule set (530) nor the junction values (748). The lambdas capture
// nothing, as they must to convert to plain function pointers.
const Gate kGates[] = {
    {"first outline", 324, [](const Imp& a, const Imp& b) { return sameOutline(a.firstOutline(), b.firstOutline()); }},
    {"second outline", 337, [](const Imp& a, const Imp& b) { return sameOutline(a.secondOutline(), b.secondOutline()); }},
    {"sump values", 447,
     [](const Imp& a, const Imp& b) {
       return a.getSurfaceAdjustmentValue() == b.getSurfaceAdjustmentValue() && a.getSumpDepth() == b.getSumpDepth() &&
              a.getStoredSumpElevation() == b.getStoredSumpElevation() &&
              a.getAutomaticRimSurfaceAdjustment() == b.getAutomaticRimSurfaceAdjustment() &&
              a.getControlSumpBy() == b.getControlSumpBy();
     }},
    {"rule set", 530, [](const Imp& a, const Imp& b) { return a.getRuleSetId() == b.getRuleSetId(); }},
    {"junction values", 748,
     [](const Imp& a, const Imp& b) {
       return a.getHglJunction() == b.getHglJunction() && a.getEglJunction() == b.getEglJunction() &&
              a.getKnownCapacity() == b.getKnownCapacity();
     }},
};

}  // namespace

TEST_F(StructureFilingTest, TheCurrentVersionRestoresTheFiledMembersAndTheOthersComeBackAtTheirDefaults) {
  Imp written;
  fill(written, 3);
  // The queue is filled before writing to show that at this version it does not reach the reader,
  // whose queue must be empty below.
  written.queueLabel({{1, 2, 3}, 0.5, std::make_unique<PnLandLegacyItem>()});
  Imp read;
  OxDbUndoFiler filer;
  ASSERT_EQ(refile(written, read, filer, kCurrent), Oxad::eOk);
  EXPECT_TRUE(sameFiledMembers(written, read));
  EXPECT_EQ(read.location(), written.location());
  EXPECT_EQ(read.rotation(), written.rotation());
  // The rim is the location's z, so with tag 3 both sides give 9.
  EXPECT_EQ(read.getRimElevation(), written.getRimElevation());
  EXPECT_TRUE(read.labelQueue().empty());
  EXPECT_TRUE(read.connectionPointMap().empty());
  EXPECT_EQ(read.getOutlineCaptureMode(), Imp::kNormalDrawing);
  EXPECT_EQ(read.getBoundingShape(), 0u);
}

TEST_F(StructureFilingTest, EachGateFilesItsFieldsFromItsVersionAndTheLegacyValuesOnlyInTheirRange) {
  // The versions come in pairs, the last one before a change and the first one with it. Besides
  // the gates in kGates they cover the style's place (340/341), the label queue (514/515) and the
  // range of the dropped values (710 to 738).
  const std::vector<std::int16_t> versions = {323, 324, 336, 337, 340, 341, 446, 447, 514, 515,
                                              529, 530, 709, 710, 738, 739, 747, 748, kCurrent};
  Imp written;
  fill(written, 5);
  for (const std::int16_t version : versions) {
    SCOPED_TRACE(version);
    // A new reader for each version keeps values from the previous round from hiding a field that
    // was not read.
    Imp read;
    OxDbUndoFiler filer;
    ASSERT_EQ(refile(written, read, filer, version), Oxad::eOk);
    // An untouched structure supplies the defaults expected for fields the version lacks.
    const Imp fresh;
    for (const Gate& gate : kGates) {
      SCOPED_TRACE(gate.field);
      // At 529, for example, the sump values must match the written ones while the rule set must
      // still be that of a new structure.
      if (version >= gate.from) EXPECT_TRUE(gate.same(read, written));
      else EXPECT_TRUE(gate.same(read, fresh));
    }
  }
  // The six dropped values are written as zeros in their range only.
  const auto recordBytes = [&](std::int16_t version) {
    OxDbUndoFiler filer;
    filer.setObjectVersion(version);
    EXPECT_EQ(written.vexOutFields(&filer, version), Oxad::eOk);
    filer.reset();
    // After the rewind nothing has been read, so what is left is the size of the whole record.
    return filer.bytesLeft();
  };
  const std::size_t sixDoubles = 6 * oxdbMinItemBytes(OxDbItem::kDouble);
  // No gate of kGates lies between 709 and 710 or between 738 and 739, so the six doubles are the
  // whole difference in size.
  EXPECT_EQ(recordBytes(710), recordBytes(709) + sixDoubles);
  EXPECT_EQ(recordBytes(738), recordBytes(739) + sixDoubles);
}

TEST_F(StructureFilingTest, ARecordBelow341StartsWithTheStyleAndOneBelow515CarriesAnEmptyQueue) {
  const OxDbObjectId styleId = addPipe({0, 0, 0}, {1, 0, 0});
  Imp written;
  fill(written, 2);
  ASSERT_EQ(written.setStyleId(styleId), Oxad::eOk);
  Imp read;
  OxDbUndoFiler filer;
  // Version 340 lies below both 341 and 515, so one record covers the early style and the queue.
  // The end check in refile() shows that the queue's count was consumed.
  ASSERT_EQ(refile(written, read, filer, 340), Oxad::eOk);
  EXPECT_EQ(read.getStyleId(), styleId);
  EXPECT_TRUE(read.labelQueue().empty());
}

TEST_F(StructureFilingTest, AVersion514RecordQueuesItsLabelsAndRegistersTheStructure) {
  const OxDbObjectId structureId = addStructure({0, 0, 10}, 0.0, 12.0, 9.0);
  const OxDbObjectId styleId = addPipe({0, 0, 0}, {1, 0, 0});
  // The structure lives in the drawing because the read has to register it there by its id; a bare
  // PnImpStructure would have none to register.
  PnOpenedObject<PnDbStructure> structure(structureId, OxDb::kForWrite);
  ASSERT_TRUE(structure);
  Imp& target = *imp(*structure);
  OxDbUndoFiler filer;
  filer.setObjectVersion(514);
  writeRecordStart(target, filer, 514);
  filer.writeUInt32(2);
  // One label has a style and the other has none, which decides below which of them becomes a real
  // label.
  writeQueuedLabel(filer, 514, {1, 2, 3}, 0.25, styleId, false);
  writeQueuedLabel(filer, 514, {4, 5, 6}, 0.75, OxDbObjectId::kNull, true);
  ASSERT_EQ(EvPlanOutline::writeOwned(&filer, nullptr), Oxad::eOk);
  ASSERT_EQ(EvPlanOutline::writeOwned(&filer, nullptr), Oxad::eOk);
  // These five items are the sump values, carried since 447. The rule set starts at 530 and the
  // junction values at 748, so a 514 record ends after them.
  filer.writeDouble(0.0);
  filer.writeDouble(0.0);
  filer.writeDouble(0.0);
  filer.writeBool(true);
  filer.writeUInt32(0);
  filer.reset();

  EvDrawingRecord* record = getNetworkServices()->getDrawingRecord(&db);
  ASSERT_NE(record, nullptr);
  // Emptied first, so that the entries counted below can come only from this read.
  record->clear();
  ASSERT_EQ(target.vexInFields(&filer, 514), Oxad::eOk);
  EXPECT_TRUE(filer.atEnd());
  ASSERT_EQ(target.labelQueue().size(), 2u);
  // The direction is kept as filed, without being scaled to unit length.
  EXPECT_EQ(target.labelQueue()[1].direction, OxGeVector3d(4, 5, 6)) << "the ray the label sits on";
  EXPECT_EQ(target.labelQueue()[1].position, 0.75);
  EXPECT_EQ(target.location(), OxGePoint3d(4, 5, 6));
  // The structure is registered once, however many labels it queued, along with the version its
  // record had.
  ASSERT_EQ(record->entries().size(), 1u);
  EXPECT_EQ(record->entries()[0].id, structureId);
  EXPECT_EQ(record->entries()[0].version, 514);
  record->clear();
  // The queue becomes labels: the one with a style only, then nothing is left.
  EXPECT_EQ(structure->createQueuedLabels(), 1);
  EXPECT_TRUE(target.labelQueue().empty());
  EXPECT_EQ(structure->createQueuedLabels(), 0);
}

TEST_F(StructureFilingTest, TheRimSlotIsWrittenFromTheLocationAndTheLocationDecidesOnReading) {
  // Written: the slot after the rotation holds the location's z.
  Imp written;
  written.setLocation({1, 2, 7.5});
  OxDbUndoFiler out;
  out.setObjectVersion(kCurrent);
  ASSERT_EQ(written.vexOutFields(&out, kCurrent), Oxad::eOk);
  out.reset();
  Imp base;
  // Reading the base class's part first brings the filer to the placement, whose items are then
  // taken one by one.
  ASSERT_EQ(base.PnImpNetworkPart::vexInFields(&out, kCurrent), Oxad::eOk);
  OxGePoint3d location;
  // Neither -1 is a value the record holds, so a read that stored nothing would show.
  double rotation = -1.0;
  double rimSlot = -1.0;
  out.readPoint3d(&location);
  out.readDouble(&rotation);
  out.readDouble(&rimSlot);
  EXPECT_EQ(rimSlot, 7.5);
  EXPECT_EQ(written.getRimElevation(), 7.5);

  // Read: a slot that disagrees (8.0 beside a location z of 6) is dropped.
  const Imp before;
  OxDbUndoFiler in;
  // Version 748 is past the dropped values, which end at 738, and is the first with junction
  // values. The record therefore needs both outlines, the sump values, the rule set and three more
  // doubles.
  in.setObjectVersion(748);
  writeRecordStart(before, in, 748);
  EvPlanOutline::writeOwned(&in, nullptr);
  EvPlanOutline::writeOwned(&in, nullptr);
  for (int i = 0; i < 3; ++i) in.writeDouble(0.0);
  in.writeBool(true);
  in.writeUInt32(0);
  in.writeHardPointerId(OxDbObjectId::kNull);
  for (int i = 0; i < 3; ++i) in.writeDouble(0.0);
  in.reset();
  Imp read;
  ASSERT_EQ(read.vexInFields(&in, 748), Oxad::eOk);
  EXPECT_TRUE(in.atEnd());
  EXPECT_EQ(read.location(), OxGePoint3d(4, 5, 6));
  EXPECT_EQ(read.getRimElevation(), 6.0);
}

TEST_F(StructureFilingTest, AQueueCountBeyondTheRecordFailsTheReadAndLeavesTheValuesAsTheyWere) {
  Imp target;
  fill(target, 4);
  const Imp before;
  OxDbUndoFiler filer;
  filer.setObjectVersion(514);
  writeRecordStart(before, filer, 514);
  // The count promises a million labels while the record ends right after it.
  filer.writeUInt32(1000000);
  filer.reset();
  EXPECT_NE(target.vexInFields(&filer, 514), Oxad::eOk);
  EXPECT_TRUE(target.labelQueue().empty());
  // The record's own location (4, 5, 6) comes before the count, yet the one from fill() with tag 4
  // remains. What was already read must not reach the structure when a later item fails.
  EXPECT_EQ(target.location(), OxGePoint3d(4, 8, 12));
  // This is 7 + 4 from fill().
  EXPECT_EQ(target.getStoredSumpElevation(), 11.0);
}

TEST_F(StructureFilingTest, AFileReadAttachesOneReactorAndUndoAndCopiesAttachNone) {
  addStructure({0, 0, 10}, 0.0, 12.0, 9.0);
  ScratchFolder folder;
  const auto path = folder.path() / "structures.oxd";
  ASSERT_EQ(db.saveAs(path), Oxad::eOk);
  OxDbDatabase reopened(false);
  ASSERT_EQ(reopened.readVexFile(path), Oxad::eOk);
  std::vector<OxDbObjectId> ids;
  reopened.appendObjectIdsOfClass(PnDbStructure::desc(), ids);
  ASSERT_EQ(ids.size(), 1u);
  const OxDbObjectId id = ids[0];
  // Reading the drawing attaches the structure's reactor; the steps below must neither add to it
  // nor lose it.
  EXPECT_EQ(structureReactors(id), 1u);

  OxDbTransactionManager* transactions = reopened.transactionManager();
  transactions->startTransaction();
  {
    PnOpenedObject<PnDbStructure> structure(id, OxDb::kForWrite);
    ASSERT_TRUE(structure);
    // Changes the rim from 12 to 20 so that the abort has something to restore. The restore fills
    // the structure again, which must not attach a second reactor.
    ASSERT_EQ(structure->setRimElevation(20.0), Oxad::eOk);
  }
  ASSERT_EQ(transactions->abortTransaction(), Oxad::eOk);
  EXPECT_EQ(structureReactors(id), 1u);
  {
    PnOpenedObject<PnDbStructure> structure(id, OxDb::kForRead);
    EXPECT_EQ(structure->getRimElevation(), 12.0);
    OxRxObject* made = structure->clone();
    ASSERT_NE(PnDbStructure::cast(made), nullptr);
    EXPECT_TRUE(PnDbStructure::cast(made)->reactors().empty());
    // The clone was never added to a drawing, so the test owns it and has to delete it.
    delete made;
  }
  OxDbIdMapping map;
  ASSERT_EQ(reopened.deepCloneObjects({id}, reopened.modelSpaceId(), map), Oxad::eOk);
  ids.clear();
  reopened.appendObjectIdsOfClass(PnDbStructure::desc(), ids);
  ASSERT_EQ(ids.size(), 2u);
  // One reactor over both structures means the copy got none. Adding the two counts makes the
  // order of the ids irrelevant.
  EXPECT_EQ(structureReactors(ids[0]) + structureReactors(ids[1]), 1u);
}

TEST_F(StructureFilingTest, TheExchangeFileIsRefusedAndOtherExchangeFilersGetOneMarkerPerLevel) {
  const OxDbObjectId id = addStructure({0, 0, 10}, 0.0, 12.0, 9.0);
  PnOpenedObject<PnDbStructure> structure(id, OxDb::kForWrite);
  ASSERT_TRUE(structure);
  OxDbDxfTextFiler onDisk;
  EXPECT_EQ(structure->dxfOutFields(&onDisk), Oxad::eNotImplemented);
  // The refusal must come before anything is written, so no half record is left in the file.
  EXPECT_TRUE(onDisk.items().empty());
  EXPECT_EQ(imp(*structure)->zexOutFields(&onDisk, kCurrent), Oxad::eNotImplemented);
  EXPECT_EQ(imp(*structure)->zexInFields(&onDisk, kCurrent), Oxad::eBadDxfSequence);

  OxDbDxfBagFiler bag;
  ASSERT_EQ(structure->dxfOutFields(&bag), Oxad::eOk);
  std::vector<std::wstring> markers;
  for (const OxDbDxfItem& item : bag.items())
    if (item.groupCode == kOxDxfSubclassMarker) markers.push_back(std::get<std::wstring>(item.value));
  // The implementation's levels come first, then the object's, each from base to derived.
  const std::vector<std::wstring> expected{L"PnImpNetworkPart", L"PnImpStructure", L"PnDbNetworkPartBase",
                                           L"PnDbNetworkPart", L"PnDbStructure"};
  // Makes sure there are enough markers before the next check steps back five places from the end.
  ASSERT_GE(markers.size(), expected.size());
  // Only the tail is compared, so markers written ahead of these five do not matter.
  EXPECT_EQ(std::vector<std::wstring>(markers.end() - static_cast<std::ptrdiff_t>(expected.size()), markers.end()),
            expected);
  bag.reset();
  EXPECT_EQ(structure->dxfInFields(&bag), Oxad::eOk);
  OxDbDxfBagFiler shortened;
  // Copies every item but the last; writing the bound as i + 1 avoids subtracting from an unsigned
  // size.
  for (std::size_t i = 0; i + 1 < bag.items().size(); ++i) shortened.writeItem(bag.items()[i].groupCode, bag.items()[i].value);
  EXPECT_EQ(structure->dxfInFields(&shortened), Oxad::eBadDxfSequence);
}

TEST_F(StructureFilingTest, ALabelKeepsItsPlacementThroughASaveAndOldLabelRecordsReadWithADefaultOne) {
  const OxDbObjectId structureId = addStructure({0, 0, 10}, 0.0, 12.0, 9.0);
  const OxDbObjectId styleId = addPipe({0, 0, 0}, {1, 0, 0});
  PnDbStructureLabel* label =
      PnDbStructureLabel::create(false, styleId, structureId, {}, 0.25, OxGeVector3d(0, 2, 0), &db, false);
  ASSERT_NE(label, nullptr);
  PnFeatureAnchorDefinition beforeAnchor;
  ASSERT_TRUE(label->getFirstAnchorDefinition(beforeAnchor));
  ASSERT_EQ(label->setLabelOffset({4, 5, 0}), Oxad::eOk);
  ASSERT_EQ(label->setDraggedLocation({30, 40, 0}, structureId), Oxad::eOk);
  // Copied while the label is still open, because the pointer is not used after close().
  const PnFeatureLabelPlacement before = label->placement();
  label->close();
  ScratchFolder folder;
  const auto path = folder.path() / "labels.oxd";
  ASSERT_EQ(db.saveAs(path), Oxad::eOk);
  OxDbDatabase reopened(false);
  ASSERT_EQ(reopened.readVexFile(path), Oxad::eOk);
  std::vector<OxDbObjectId> ids;
  reopened.appendObjectIdsOfClass(PnDbStructureLabel::desc(), ids);
  ASSERT_EQ(ids.size(), 1u);
  PnOpenedObject<PnDbStructureLabel> read(ids[0], OxDb::kForRead);
  ASSERT_TRUE(read);
  const PnFeatureLabelPlacement after = read->placement();
  // Object ids belong to one open drawing, whereas handles are saved with it, so references across
  // the two drawings are compared by handle.
  EXPECT_EQ(after.featureId.handle(), before.featureId.handle());
  EXPECT_EQ(after.styleId.handle(), before.styleId.handle());
  PnFeatureAnchorDefinition afterAnchor;
  ASSERT_TRUE(read->getFirstAnchorDefinition(afterAnchor));
  double position = -1.0;
  OxGeVector3d direction;
  afterAnchor.getReal(PnFeatureAnchorDefinition::kParameterId, position);
  afterAnchor.getVector(PnFeatureAnchorDefinition::kDirectionId, direction);
  EXPECT_EQ(position, 0.25);
  EXPECT_EQ(direction, OxGeVector3d(0, 1, 0));
  EXPECT_EQ(afterAnchor.owner().handle(), beforeAnchor.owner().handle());
  EXPECT_EQ(after.offset, before.offset);
  EXPECT_TRUE(after.dragged);
  EXPECT_EQ(after.draggedLocation, before.draggedLocation);
  EXPECT_EQ(after.draggedTarget.handle(), before.draggedTarget.handle());

  // A record that ends with the base record (written before placements were filed).
  PnImpStructureLabel old;
  OxDbUndoFiler filer;
  filer.setObjectVersion(kCurrent);
  ASSERT_EQ(old.PnImpGeo::vexOutFields(&filer, kCurrent), Oxad::eOk);
  filer.reset();
  PnImpStructureLabel into;
  // An offset that is not the default proves that reading the short record resets the placement
  // and does not merely leave it alone.
  into.componentForWrite(0)->offset = OxGeVector3d(9, 0, 0);
  EXPECT_EQ(into.vexInFields(&filer, kCurrent), Oxad::eOk);
  EXPECT_TRUE(filer.atEnd());
  EXPECT_EQ(into.placement().offset, OxGeVector3d(0, 0, 0)) << "a default label";

  // A placement cut short fails the read and leaves the label's placement as it was.
  OxDbUndoFiler cut;
  cut.setObjectVersion(kCurrent);
  ASSERT_EQ(old.PnImpGeo::vexOutFields(&cut, kCurrent), Oxad::eOk);
  // A placement is begun here but stops after two items, unlike the record above, which has none
  // at all.
  cut.writeUInt16(1);
  cut.writeDouble(1.0);
  cut.reset();
  // Set again because the successful read above put the offset back to zero.
  into.componentForWrite(0)->offset = OxGeVector3d(9, 0, 0);
  EXPECT_NE(into.vexInFields(&cut, kCurrent), Oxad::eOk);
  EXPECT_EQ(into.placement().offset, OxGeVector3d(9, 0, 0));
}
