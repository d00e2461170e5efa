// The pipe's drawing-file record: the current version, every version gate, legacy items, damaged records, reactors, exchange form.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "PnPipeTestSupport.h"
#include "ev/EvDelegate.h"
#include "frame/PnNetworkServices.h"
#include "frame/PnServiceLookup.h"
#include "land/PnLandLegacyItem.h"
#include "ox/OxDbCopyFiler.h"
#include "ox/OxDbDxfBagFiler.h"
#include "ox/OxDbDxfTextFiler.h"
#include "ox/OxDbFileFiler.h"
#include "ox/OxDbIdMapping.h"
#include "ox/OxDbTransactionManager.h"
#include "ox/OxDbUndoFiler.h"
#include "labels/PnDbPipeLabel.h"
#include "land/PnDbFeatureLabel.h"
#include "pipe/PnDbPipeReactor.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "win/ScratchFolder.h"

namespace {

using Imp = PnImpPipe;

// Writes pipe records through in-memory filers and real files and checks what a reading pipe ends
// up with. Most records go out from one pipe and into another through the same filer; records with
// legacy items or damage are composed by hand, the network part's portion first and the pipe's
// fields after it in filing order. The version decides which fields a record holds, so writer,
// reader and filer must agree on it. Further tests follow the side effects of reading:
// drawing-record entries, attached reactors and labels made from legacy items.
constexpr std::int16_t kCurrent = 1214;

class PipeFilingTest : public pntest::PipeDrawing {
protected:
  // A pipe whose every filed value differs from a new pipe's and, by `tag`, from another's.
  void fill(Imp& pipe, int tag) {
    // The tag scales the bulge, so it must not be 0: a curve with a zero bulge is refused and the
    // fill would stop here.
    pipe.setEntityType(PnPipeBaseHelper::kCurvedPipe);
    ASSERT_EQ(pipe.setCurvePt1Pt2Bulge({1.0 * tag, 0, 10}, {30.0 + tag, 40, 5}, 0.1 * tag), Oxad::eOk);
    pipe.setCatalogDescription(L"Catalog item " + std::to_wstring(tag));
    // Each call adds another pipe to the drawing just to have a valid id to file, so two filled
    // pipes hold different ids.
    pipe.setRuleSetId(addPipe());
    pipe.setReservedFlag(true);
    // Keeps the method within 0 to 2. Tags that differ by a multiple of 3 share a value: 1 and 4
    // both give 1, while 1 and 2 can be told apart.
    pipe.setFlowDirectionMethod(static_cast<std::uint32_t>(tag % 3));
    pipe.setCoverCaches(1.0 + tag, 2.0 + tag);
    pipe.setHoldOnResize(static_cast<std::uint32_t>(tag));
    pipe.setLegacyHydraulicValues({tag + 0.1, tag + 0.2, tag + 0.3, tag + 0.4, tag + 0.5, tag + 0.6});
    std::array<std::uint8_t, PnFiPipeHydraulics::kSize> bytes{};
    // A pattern in which neighbouring bytes differ and the tag shifts the whole run, so a moved,
    // cut or swapped record shows up. Tag 4 starts 4, 11, 18; the remainder by 251 keeps the value
    // within a byte.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>((i * 7 + tag) % 251);
    PnFiPipeHydraulics record;
    ASSERT_TRUE(record.setBytes(bytes.data(), bytes.size()));
    pipe.setHydraulicRecord(record);
  }

  // Writes one pipe and reads the record into another through the same filer, which is rewound in
  // between. A failed write returns at once. The end check also runs after a read, so a reader
  // that takes too few fields for the version is caught even when it reports success.
  static Oxad::ErrorStatus refile(const Imp& from, Imp& into, OxDbItemFiler& filer, std::int16_t version) {
    filer.setObjectVersion(version);
    if (const Oxad::ErrorStatus es = from.vexOutFields(&filer, version); es != Oxad::eOk) return es;
    filer.reset();
    const Oxad::ErrorStatus es = into.vexInFields(&filer, version);
    EXPECT_TRUE(filer.atEnd()) << "the record was not read to its end";
    return es;
  }

  // The fields of a pipe record up to the legacy item list, as the pipe writes them.
  static void writeFieldsBeforeItems(OxDbItemFiler& filer, const OxGePoint3d& start, const OxGePoint3d& end,
                                     const wchar_t* catalogDescription) {
    // The reader takes values by position, so the order and type of these writes must stay in step
    // with the pipe's own filing. The legacy item list or the version-gated fields follow
    // directly.
    filer.writePoint3d(start);
    filer.writePoint3d(end);
    filer.writeDouble(0.0);
    filer.writeString(catalogDescription);
    filer.writeUInt32(PnPipeBaseHelper::kStraightPipe);
    filer.writeHardPointerId(OxDbObjectId::kNull);
    filer.writeBool(false);
  }

  // Counts just the reactors of the pipe reactor class, so others on the object do not disturb the
  // result. A pipe that cannot be opened fails the test and counts as 0.
  static std::size_t pipeReactors(const OxDbObjectId& id) {
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
    EXPECT_TRUE(pipe);
    std::size_t count = 0;
    if (pipe)
      for (OxDbObjectReactor* r : pipe->reactors())
        if (PnDbPipeReactor::cast(r) != nullptr) ++count;
    return count;
  }
};

// A pipe value and the version from which the record carries it (to: the last version
// that does).
struct Gate {
  const char* field;
  std::int16_t from;
  // Inclusive. 32767, the largest 16-bit value, means that the field has no last version.
  std::int16_t to;
  // Compares this one field of two pipes; a plain function pointer suffices because the lambdas
  // capture nothing.
  bool (*same)(Imp&, Imp&);
};

PnFiPipeHydraulics recordOf(const Imp& pipe) {
  PnFiPipeHydraulics record;
  pipe.getHydraulicRecord(record);
  return record;
}

// The ranges overlap: from 717 to 738 a record carries both the legacy hydraulic values and the
// hydraulic record, from 710 to 716 just the former, and from 739 on just the latter.
const Gate kGates[] = {
    {"flow-direction method", 339, 32767, [](Imp& a, Imp& b) { return a.getFlowDirectionMethod() == b.getFlowDirectionMethod(); }},
    {"covers", 355, 32767,
     [](Imp& a, Imp& b) {
       return a.getMinimumCoverCache() == b.getMinimumCoverCache() && a.getMaximumCoverCache() == b.getMaximumCoverCache();
     }},
    {"hold on resize", 447, 32767, [](Imp& a, Imp& b) { return a.getHoldOnResize() == b.getHoldOnResize(); }},
    {"legacy hydraulic values", 710, 738,
     [](Imp& a, Imp& b) { return a.getLegacyHydraulicValues() == b.getLegacyHydraulicValues(); }},
    {"hydraulic record", 717, 32767, [](Imp& a, Imp& b) { return recordOf(a) == recordOf(b); }},
};

}  // namespace

TEST_F(PipeFilingTest, TheCurrentVersionRestoresEveryValueAndTheRecordBytewise) {
  Imp written;
  // Tag 4 fixes the literals expected below: method 4 % 3 = 1, covers 1 + 4 = 5 and 2 + 4 = 6,
  // hold on resize 4. The doubles are compared exactly, since filing must not round them.
  fill(written, 4);
  Imp read;
  OxDbUndoFiler filer;
  ASSERT_EQ(refile(written, read, filer, kCurrent), Oxad::eOk);
  EXPECT_EQ(read.getStartPoint(), written.getStartPoint());
  EXPECT_EQ(read.getEndPoint(), written.getEndPoint());
  EXPECT_EQ(read.geometry().getBulge(), written.geometry().getBulge());
  EXPECT_EQ(read.geometry().segments(), written.geometry().segments());
  EXPECT_EQ(read.getCatalogDescription(), L"Catalog item 4");
  EXPECT_EQ(read.getEntityType(), PnPipeBaseHelper::kCurvedPipe);
  EXPECT_EQ(read.getRuleSetId(), written.getRuleSetId());
  EXPECT_TRUE(read.getReservedFlag());
  EXPECT_EQ(read.getFlowDirectionMethod(), 1u);
  EXPECT_EQ(read.getMinimumCoverCache(), 5.0);
  EXPECT_EQ(read.getMaximumCoverCache(), 6.0);
  EXPECT_EQ(read.getHoldOnResize(), 4u);
  EXPECT_EQ(recordOf(read).bytes(), recordOf(written).bytes());
  // The legacy hydraulic values are not in a current record.
  EXPECT_EQ(read.getLegacyHydraulicValues(), Imp::LegacyHydraulics{});
  EXPECT_EQ(read.getLegacyItemCount(), 0u);
}

TEST_F(PipeFilingTest, EachGateFilesItsFieldFromItsVersionAndANewPipeKeepsItsDefaultsBelow) {
  // The versions stand on both sides of each gate, such as 338 and 339 or 738 and 739, so a gate
  // off by one fails. 511 and 512 bracket the end of the legacy item list.
  for (const std::int16_t version :
       std::vector<std::int16_t>{338, 339, 354, 355, 446, 447, 511, 512, 709, 710, 716, 717, 720, 738, 739, kCurrent}) {
    SCOPED_TRACE(version);
    Imp written;
    fill(written, 5);
    Imp read;
    Imp fresh;
    OxDbUndoFiler filer;
    ASSERT_EQ(refile(written, read, filer, version), Oxad::eOk);
    // The ungated fields always come back.
    EXPECT_EQ(read.getEndPoint(), written.getEndPoint());
    EXPECT_EQ(read.getCatalogDescription(), written.getCatalogDescription());
    EXPECT_EQ(read.getEntityType(), written.getEntityType());
    EXPECT_EQ(read.getRuleSetId(), written.getRuleSetId());
    EXPECT_EQ(read.getLegacyItemCount(), 0u);
    for (const Gate& gate : kGates) {
      SCOPED_TRACE(gate.field);
      // At 716, for example, the legacy hydraulic values must equal the written pipe's, while the
      // hydraulic record is not filed yet and must equal that of a new pipe.
      const bool filed = version >= gate.from && version <= gate.to;
      EXPECT_TRUE(gate.same(read, filed ? written : fresh));
    }
  }
}

TEST_F(PipeFilingTest, AnOldRecordLeavesThePipeItFillsWithTheValuesItLacks) {
  Imp written;
  fill(written, 1);
  Imp read;
  // The reader is filled beforehand, so a field absent from the record can be seen to stay rather
  // than to fall back to a default. Version 338 lies below the first gate: method and hold on
  // resize remain those of tag 2, while the ungated description becomes that of tag 1.
  fill(read, 2);
  OxDbUndoFiler filer;
  ASSERT_EQ(refile(written, read, filer, 338), Oxad::eOk);
  EXPECT_EQ(read.getFlowDirectionMethod(), 2u);
  EXPECT_EQ(read.getHoldOnResize(), 2u);
  EXPECT_EQ(read.getCatalogDescription(), L"Catalog item 1");
}

TEST_F(PipeFilingTest, AVersion500RecordWithTwoItemsGivesTwoItemsAndOneDrawingRecordEntry) {
  const OxDbObjectId pipeId = addPipe();
  PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForWrite);
  ASSERT_TRUE(pipe);
  Imp& target = *imp(pipe);
  const std::int16_t version = 500;
  OxDbUndoFiler filer;
  filer.setObjectVersion(version);
  // The network part's record, then the pipe's fields of a version-500 record by hand.
  ASSERT_EQ(target.PnImpNetworkPart::vexOutFields(&filer, version), Oxad::eOk);
  writeFieldsBeforeItems(filer, {0, 0, 3}, {8, 6, 2}, L"Old pipe");
  filer.writeUInt32(2);
  for (int i = 0; i < 2; ++i) {
    // Gives the parameters 0.25 and 0.75, both exact in binary, so they can be compared with
    // EXPECT_EQ after reading.
    filer.writeDouble(0.25 + i * 0.5);
    PnLandLegacyItem item;
    PnAttribute style(0x1000B400);
    style.setObjectIdValue(pipeId);
    item.setAttribute(style, nullptr);
    PnAttribute flag(0x0300B213);
    // True for the second item alone, which lets the check below tell that the items came back in
    // order.
    flag.setBoolValue(i == 1);
    item.setAttribute(flag, nullptr);
    ASSERT_EQ(item.dwgOutFields(&filer, version), Oxad::eOk);
  }
  // Version 500 has passed the gates at 339, 355 and 447 but not those at 710 and 717, so the
  // record ends after these four values.
  filer.writeUInt32(1);   // flow-direction method
  filer.writeDouble(0.5); // covers
  filer.writeDouble(1.5);
  filer.writeUInt32(1);   // hold on resize
  filer.reset();

  EvDrawingRecord* record = getNetworkServices()->getDrawingRecord(&db);
  ASSERT_NE(record, nullptr);
  // Drops earlier entries, so the single entry counted below must come from this read. The entry
  // stands for the pipe and its version, not for an item, hence one entry for two items.
  record->clear();
  ASSERT_EQ(target.vexInFields(&filer, version), Oxad::eOk);
  EXPECT_TRUE(filer.atEnd());
  ASSERT_EQ(target.getLegacyItemCount(), 2u);
  EXPECT_EQ(target.getLegacyItemParameter(0), 0.25);
  EXPECT_EQ(target.getLegacyItemParameter(1), 0.75);
  PnAttribute flag(0x0300B213);
  ASSERT_TRUE(target.getLegacyItem(1)->getAttribute(flag, nullptr));
  EXPECT_TRUE(flag.boolValue());
  EXPECT_EQ(target.getEndPoint(), OxGePoint3d(8, 6, 2));
  EXPECT_EQ(target.getFlowDirectionMethod(), 1u);
  ASSERT_EQ(record->entries().size(), 1u);
  EXPECT_EQ(record->entries()[0].id, pipeId);
  EXPECT_EQ(record->entries()[0].version, version);

  // A version-512 record has no item list and registers nothing; the items held stay.
  Imp current;
  // Written by another, new pipe; reading it into the old one shows that a record without a list
  // neither empties the list held nor adds a second entry.
  OxDbUndoFiler later;
  later.setObjectVersion(512);
  ASSERT_EQ(current.vexOutFields(&later, 512), Oxad::eOk);
  later.reset();
  ASSERT_EQ(target.vexInFields(&later, 512), Oxad::eOk);
  EXPECT_EQ(record->entries().size(), 1u);
  EXPECT_EQ(target.getLegacyItemCount(), 2u);
  record->clear();
}

TEST_F(PipeFilingTest, ADamagedRecordFailsAndLeavesThePipesValuesAsTheyWere) {
  Imp written;
  fill(written, 3);
  struct Case {
    const char* name;
    std::int16_t version;
    void (*damage)(OxDbItemFiler&);
  };
  const Case cases[] = {
      // A hydraulic record one byte short.
      {"short hydraulic record", kCurrent,
       [](OxDbItemFiler& f) {
         // The byte array is intact in itself but one byte shorter than the record size, so the
         // reader has to check the length it gets.
         std::vector<std::uint8_t> bytes(PnFiPipeHydraulics::kSize - 1, 9);
         f.writeBytes(bytes.data(), bytes.size());
       }},
      // A legacy item count far beyond the data left.
      {"legacy count", 500, [](OxDbItemFiler& f) { f.writeUInt32(1000000000u); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Imp read;
    // Tag 8 puts values in the reader that differ from those in the record, such as the end (38,
    // 40, 5) against (4, 5, 6), so a partly applied record is noticed.
    fill(read, 8);
    const PnFiPipeHydraulics before = recordOf(read);
    OxDbUndoFiler filer;
    filer.setObjectVersion(c.version);
    // The record up to the damaged field, written the way the pipe writes it.
    ASSERT_EQ(written.PnImpNetworkPart::vexOutFields(&filer, c.version), Oxad::eOk);
    writeFieldsBeforeItems(filer, {1, 2, 3}, {4, 5, 6}, L"damaged");
    // The current record has no item list, so the gated fields must be written to reach the
    // hydraulic record; at 1214 the legacy hydraulic values, last filed at 738, are not among
    // them. In the version-500 case the item count comes directly after the common fields.
    if (c.version >= 512) {
      filer.writeUInt32(2);
      filer.writeDouble(0.5);
      filer.writeDouble(0.5);
      filer.writeUInt32(0);
    }
    c.damage(filer);
    filer.reset();
    // The fields ahead of the damage are readable, yet none of the pipe's values checked here may
    // change: the reader has to see the record through before it takes them over. The filer must
    // keep the failure too.
    EXPECT_NE(read.vexInFields(&filer, c.version), Oxad::eOk);
    EXPECT_NE(filer.filerStatus(), Oxad::eOk);
    EXPECT_EQ(read.getCatalogDescription(), L"Catalog item 8");
    EXPECT_NE(read.getEndPoint(), OxGePoint3d(4, 5, 6));
    EXPECT_EQ(recordOf(read), before);
    EXPECT_EQ(read.getLegacyItemCount(), 0u);
  }
}

TEST_F(PipeFilingTest, AFileReadAttachesOneReactorAndUndoAndCopiesAttachNone) {
  addPipe();
  ScratchFolder folder;
  const auto path = folder.path() / "pipes.oxd";
  ASSERT_EQ(db.saveAs(path), Oxad::eOk);
  OxDbDatabase reopened(false);
  ASSERT_EQ(reopened.readVexFile(path), Oxad::eOk);
  std::vector<OxDbObjectId> ids;
  ASSERT_TRUE(PnDbPipe::collectPipeIds(ids, &reopened));
  ASSERT_EQ(ids.size(), 1u);
  const OxDbObjectId id = ids[0];
  EXPECT_EQ(pipeReactors(id), 1u);

  // An undo restores the record through the undo filer.
  OxDbTransactionManager* transactions = reopened.transactionManager();
  transactions->startTransaction();
  {
    // The scope closes the pipe before the transaction is aborted, so that the change is complete
    // when it is undone. The end goes back to (30, 40, 5), and the reactor from the file read must
    // be neither lost nor doubled.
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForWrite);
    ASSERT_TRUE(pipe);
    ASSERT_EQ(pipe->setEndPoint({1, 2, 3}), Oxad::eOk);
  }
  ASSERT_EQ(transactions->abortTransaction(), Oxad::eOk);
  EXPECT_EQ(pipeReactors(id), 1u);
  {
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
    OxGePoint3d end;
    pipe->getEndPoint(end);
    EXPECT_EQ(end, OxGePoint3d(30, 40, 5));
    // An in-memory copy reads through the copy filer.
    OxRxObject* made = pipe->clone();
    ASSERT_NE(PnDbPipe::cast(made), nullptr);
    EXPECT_TRUE(PnDbPipe::cast(made)->reactors().empty());
    // The clone was never added to a database, so the test owns it and has to delete it.
    delete made;
  }
  // A deep clone reads through the clone filer.
  OxDbIdMapping map;
  ASSERT_EQ(reopened.deepCloneObjects({id}, reopened.modelSpaceId(), map), Oxad::eOk);
  ids.clear();
  ASSERT_TRUE(PnDbPipe::collectPipeIds(ids, &reopened));
  ASSERT_EQ(ids.size(), 2u);
  // The sum is compared because the order of the collected ids is not relied on: the original
  // keeps its one reactor and the clone has none.
  EXPECT_EQ(pipeReactors(ids[0]) + pipeReactors(ids[1]), 1u);
}

TEST_F(PipeFilingTest, TheExchangeFileIsRefusedAndOtherExchangeFilersGetOneMarkerPerLevel) {
  const OxDbObjectId id = addPipe();
  PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForWrite);
  ASSERT_TRUE(pipe);
  OxDbDxfTextFiler onDisk;
  // The refusal has to come before anything is written, which is why the item list is checked for
  // emptiness after both the entity and its implementation were asked.
  EXPECT_EQ(pipe->dxfOutFields(&onDisk), Oxad::eNotImplemented);
  EXPECT_TRUE(onDisk.items().empty());
  EXPECT_EQ(imp(pipe)->zexOutFields(&onDisk, kCurrent), Oxad::eNotImplemented);
  EXPECT_TRUE(onDisk.items().empty());
  EXPECT_EQ(pipe->dxfInFields(&onDisk), Oxad::eBadDxfSequence);
  EXPECT_EQ(imp(pipe)->zexInFields(&onDisk, kCurrent), Oxad::eBadDxfSequence);

  OxDbDxfBagFiler bag;
  ASSERT_EQ(pipe->dxfOutFields(&bag), Oxad::eOk);
  std::vector<std::wstring> markers;
  for (const OxDbDxfItem& item : bag.items())
    if (item.groupCode == kOxDxfSubclassMarker) markers.push_back(std::get<std::wstring>(item.value));
  // One marker for each class level, base before derived, with the implementation's five levels
  // ahead of the entity's three. The order is part of the format that the reader checks.
  const std::vector<std::wstring> expected{L"EvDbSplit",           L"PnImpGeo",         L"PnImpNetworkPartBase",
                                           L"PnImpNetworkPart",    L"PnImpPipe",        L"PnDbNetworkPartBase",
                                           L"PnDbNetworkPart",     L"PnDbPipe"};
  // The entity's own markers come first; the split's part follows.
  ASSERT_GE(markers.size(), expected.size());
  // Compares the last eight markers, whatever the entity wrote before them. The size check above
  // must be fatal, since stepping back past the beginning of the vector is undefined.
  EXPECT_EQ(std::vector<std::wstring>(markers.end() - static_cast<std::ptrdiff_t>(expected.size()), markers.end()),
            expected);
  bag.reset();
  EXPECT_EQ(pipe->dxfInFields(&bag), Oxad::eOk);
  // Without the last marker the reader fails.
  for (const std::size_t keep : {bag.items().size() - 1}) {
    // Copies the bag without its last item, so each level but the last is complete and the failure
    // has to come from the final marker.
    OxDbDxfBagFiler shortened;
    for (std::size_t i = 0; i < keep; ++i) shortened.writeItem(bag.items()[i].groupCode, bag.items()[i].value);
    EXPECT_EQ(pipe->dxfInFields(&shortened), Oxad::eBadDxfSequence);
  }
  // The implementation's own level the same way.
  OxDbDxfBagFiler impBag;
  ASSERT_EQ(imp(pipe)->zexOutFields(&impBag, kCurrent), Oxad::eOk);
  OxDbDxfBagFiler impShort;
  // Written as i + 1 < size rather than i < size - 1, because the unsigned subtraction would wrap
  // round on an empty bag.
  for (std::size_t i = 0; i + 1 < impBag.items().size(); ++i) impShort.writeItem(impBag.items()[i].groupCode, impBag.items()[i].value);
  EXPECT_EQ(imp(pipe)->zexInFields(&impShort, kCurrent), Oxad::eBadDxfSequence);
}

TEST_F(PipeFilingTest, AVersion511PipeTurnsItsItemsWithAStyleIntoLabelsAndEmptiesItsList) {
  const OxDbObjectId pipeId = addPipe();
  const OxDbObjectId styleId = addPipe();
  // Composes a record of the given version and reads it into the same pipe. Its fatal checks leave
  // just this lambda, not the test. Below 512 the item list is written with its count; from 512 on
  // the argument for the items has no effect.
  const auto readRecord = [&](std::int16_t version, int items) {
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForWrite);
    ASSERT_TRUE(pipe);
    OxDbUndoFiler filer;
    filer.setObjectVersion(version);
    ASSERT_EQ(imp(pipe)->PnImpNetworkPart::vexOutFields(&filer, version), Oxad::eOk);
    writeFieldsBeforeItems(filer, {0, 0, 3}, {8, 6, 2}, L"Old pipe");
    if (version < 512) {
      filer.writeUInt32(static_cast<std::uint32_t>(items));
      for (int i = 0; i < items; ++i) {
        filer.writeDouble(0.25 * (i + 1));
        PnLandLegacyItem item;
        // The middle item gets no style, so three items must yield two labels. The parameters are
        // 0.25, 0.5 and 0.75, and the option is true for the third item alone.
        if (i != 1) {
          PnAttribute style(0x1000B400);
          style.setObjectIdValue(styleId);
          item.setAttribute(style, nullptr);
        }
        PnAttribute option(0x0300B04F);
        option.setBoolValue(i == 2);
        item.setAttribute(option, nullptr);
        ASSERT_EQ(item.dwgOutFields(&filer, version), Oxad::eOk);
      }
    }
    // The same four values close both records used here, as 511 and 512 both lie between the gates
    // at 447 and 710.
    filer.writeUInt32(1);
    filer.writeDouble(0.5);
    filer.writeDouble(1.5);
    filer.writeUInt32(1);
    filer.reset();
    ASSERT_EQ(imp(pipe)->vexInFields(&filer, version), Oxad::eOk);
  };
  const auto labels = [&] {
    std::vector<OxDbObjectId> ids;
    db.appendObjectIdsOfClass(PnDbPipeLabel::desc(), ids);
    return ids;
  };
  readRecord(511, 3);
  getNetworkServices()->getDrawingRecord(&db)->clear();
  {
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
    // The result counts the labels made, not the items taken: the item without a style makes none
    // but leaves the list as well. With the list empty, a second call has nothing to convert and
    // cannot double the labels.
    EXPECT_EQ(pipe->convertLegacyItems(), 2);
    EXPECT_EQ(imp(pipe)->getLegacyItemCount(), 0u);
    EXPECT_EQ(pipe->convertLegacyItems(), 0);
  }
  const std::vector<OxDbObjectId> made = labels();
  ASSERT_EQ(made.size(), 2u);
  // The second label comes from the third item, as the one between was passed over; this is why
  // its position must be 0.75 and its option true.
  PnOpenedObject<PnDbFeatureLabel> last(made[1], OxDb::kForRead);
  EXPECT_EQ(last->placement().featureId, pipeId);
  PnFeatureAnchorDefinition anchor;
  ASSERT_TRUE(last->getFirstAnchorDefinition(anchor));
  double position = 0.0;
  anchor.getReal(PnFeatureAnchorDefinition::kParameterId, position);
  EXPECT_EQ(position, 0.75) << "the queued parameter";
  EXPECT_TRUE(last->placement().legacyOption);

  // A version-512 read brings no items, so converting afterwards makes nothing and the two labels
  // from before remain.
  readRecord(512, 0);
  PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
  EXPECT_EQ(pipe->convertLegacyItems(), 0);
  EXPECT_EQ(labels().size(), 2u);
}
