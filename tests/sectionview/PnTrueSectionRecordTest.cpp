// The true-section object's drawing-file record: round trips, repeated entries, counts, versions and the exchange form.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDxfBagFiler.h"
#include "ox/OxDbDxfTextFiler.h"
#include "ox/OxDbLine.h"
#include "ox/OxDbMemoryFiler.h"
#include "parts/PnOpenedObject.h"
#include "pnv/PnvVersionReports.h"
#include "sectionview/PnDbTrueSectionPipeNetwork.h"

namespace {

using Segment = std::tuple<std::uint32_t, std::vector<OxDbObjectId>, std::vector<OxDbObjectId>>;
using Part = std::pair<OxDbObjectId, std::vector<Segment>>;

// Fixture that writes records field by field and reads them into fresh objects, so that damaged or
// repeated data can be tested as well as good data. Its lines supply live ids for the block, the
// parts and the entities alike, because reading keeps the ids without asking what class they name.
class TrueSectionRecord : public ::testing::Test {
protected:
  void SetUp() override {
    for (int i = 0; i < 6; ++i) ids.push_back(addLine());
  }

  OxDbObjectId addLine() {
    PnOpenedObject<OxDbBlockTableRecord> space(db.modelSpaceId(), OxDb::kForWrite);
    auto* line = new OxDbLine(OxGePoint3d(0, 0, 0), OxGePoint3d(1, 0, 0));
    OxDbObjectId id;
    EXPECT_EQ(space->appendOxDbEntity(id, line), Oxad::eOk);
    // Appending leaves the new line open, so it is closed here before its id is used.
    line->close();
    return id;
  }

  // The base fields of a fresh object, the version and the own fields as given.
  void writeRecord(OxDbMemoryFiler& filer, std::int16_t version, const OxDbObjectId& block,
                   const std::vector<Part>& parts, std::int32_t outlineCount = -2) {
    filer.setDatabase(&db);
    // The object exists only to write valid base fields. It is not added to the database, so it is
    // deleted here and not closed.
    auto* object = new PnDbTrueSectionPipeNetwork;
    object->OxDbObject::dwgOutFields(&filer);
    delete object;
    filer.writeInt16(version);
    filer.writeHardPointerId(OxDbHardPointerId(block));
    filer.writeUInt32(static_cast<std::uint32_t>(parts.size()));
    for (const auto& [part, segments] : parts) {
      // Parts are written as soft pointers, since the true section only refers to them. The block
      // and the drawn entities are written as hard pointers.
      filer.writeSoftPointerId(OxDbSoftPointerId(part));
      filer.writeUInt32(static_cast<std::uint32_t>(segments.size()));
      for (const auto& [index, outlines, hatches] : segments) {
        filer.writeUInt32(index);
        // The default of -2 writes the real count. Another value replaces the count for every
        // segment while the ids that follow stay as they are, so count and data disagree on
        // purpose. The count is signed, which is what allows a negative one to be written.
        filer.writeInt32(outlineCount == -2 ? static_cast<std::int32_t>(outlines.size()) : outlineCount);
        for (const OxDbObjectId& id : outlines) filer.writeHardPointerId(OxDbHardPointerId(id));
        filer.writeInt32(static_cast<std::int32_t>(hatches.size()));
        for (const OxDbObjectId& id : hatches) filer.writeHardPointerId(OxDbHardPointerId(id));
      }
    }
    filer.reset();
  }

  // Returns the object after a failed read too, so that a test can check what it holds then.
  std::unique_ptr<PnDbTrueSectionPipeNetwork> read(OxDbMemoryFiler& filer, Oxad::ErrorStatus expected = Oxad::eOk) {
    auto object = std::make_unique<PnDbTrueSectionPipeNetwork>();
    EXPECT_EQ(object->dwgInFields(&filer), expected);
    return object;
  }

  OxDbDatabase db;
  std::vector<OxDbObjectId> ids;
};

TEST_F(TrueSectionRecord, RoundTripKeepsEveryPartSegmentAndIdInOrder) {
  OxDbMemoryFiler filer(OxDb::kFileFiler);
  // Covers a segment with both kinds of ids, an empty segment, a gap in the segment indices and a
  // second part. The id ids[4] appears under both parts.
  const std::vector<Part> parts = {
      {ids[1], {Segment{0, {ids[2], ids[3]}, {ids[4]}}, Segment{2, {}, {}}}},
      {ids[5], {Segment{1, {ids[4]}, {}}}},
  };
  writeRecord(filer, PnDbTrueSectionPipeNetwork::gCurrentVersion, ids[0], parts);
  const auto first = read(filer);
  // Writing the object out and reading it again checks the writer against the reader. The first
  // read alone would only check the reader against the layout in writeRecord.
  OxDbMemoryFiler again(OxDb::kFileFiler);
  again.setDatabase(&db);
  ASSERT_EQ(first->dwgOutFields(&again), Oxad::eOk);
  again.reset();
  const auto object = read(again);
  EXPECT_EQ(object->blockId(), ids[0]);
  ASSERT_EQ(object->parts().size(), 2U);
  const PnTrueSectionPartRecord& part = *object->parts().at(ids[1]);
  EXPECT_EQ(part.blockId, ids[0]) << "every record takes the block id read";
  ASSERT_EQ(part.segments.size(), 2U);
  EXPECT_EQ(part.segments.at(0)->outlineIds, (std::vector<OxDbObjectId>{ids[2], ids[3]}));
  EXPECT_EQ(part.segments.at(0)->hatchIds, std::vector<OxDbObjectId>{ids[4]});
  EXPECT_EQ(part.segments.at(0)->blockId, ids[0]);
  EXPECT_TRUE(part.segments.at(2)->outlineIds.empty()) << "a = b = 0: two empty arrays";
  EXPECT_TRUE(part.segments.at(2)->hatchIds.empty());
  EXPECT_EQ(object->parts().at(ids[5])->segments.at(1)->outlineIds, std::vector<OxDbObjectId>{ids[4]});
}

TEST_F(TrueSectionRecord, NoPartsKeepsOnlyTheBlockAndRepeatsKeepTheirFirstRecord) {
  OxDbMemoryFiler empty(OxDb::kFileFiler);
  writeRecord(empty, PnDbTrueSectionPipeNetwork::gCurrentVersion, ids[0], {});
  const auto bare = read(empty);
  EXPECT_EQ(bare->blockId(), ids[0]);
  EXPECT_TRUE(bare->parts().empty());

  OxDbMemoryFiler repeated(OxDb::kFileFiler);
  writeRecord(repeated, PnDbTrueSectionPipeNetwork::gCurrentVersion, ids[0],
              {{ids[1], {Segment{3, {ids[2]}, {}}, Segment{3, {ids[3]}, {ids[4]}}}}, {ids[1], {Segment{0, {ids[5]}, {}}}}});
  const auto object = read(repeated);
  ASSERT_EQ(object->parts().size(), 1U);
  const PnTrueSectionPartRecord& part = *object->parts().at(ids[1]);
  ASSERT_EQ(part.segments.size(), 1U) << "the repeated part's segment 0 is dropped with it";
  EXPECT_EQ(part.segments.at(3)->outlineIds, std::vector<OxDbObjectId>{ids[2]});
  EXPECT_TRUE(part.segments.at(3)->hatchIds.empty());
}

TEST_F(TrueSectionRecord, ReadingReplacesWhatTheObjectHeldWithoutErasingIt) {
  OxDbMemoryFiler filer(OxDb::kFileFiler);
  writeRecord(filer, PnDbTrueSectionPipeNetwork::gCurrentVersion, ids[0], {{ids[1], {Segment{0, {ids[2]}, {}}}}});
  auto object = read(filer);
  OxDbMemoryFiler other(OxDb::kFileFiler);
  writeRecord(other, PnDbTrueSectionPipeNetwork::gCurrentVersion, ids[3], {});
  // Reads into an object that already holds a part. The old block id and records must give way
  // completely instead of being merged with the new ones.
  ASSERT_EQ(object->dwgInFields(&other), Oxad::eOk);
  EXPECT_EQ(object->blockId(), ids[3]);
  EXPECT_TRUE(object->parts().empty());
  EXPECT_FALSE(ids[2].isErased());
  object.reset();
  EXPECT_FALSE(ids[2].isErased()) << "destroying the object leaves its entities";
}

TEST_F(TrueSectionRecord, BadCountsStopTheReadWithAnError) {
  struct Case {
    const char* what;
    std::int32_t outlineCount;
  };
  // Each segment really holds one outline id. A count of 1,000,000 must end in an error once the
  // data cannot supply it, just as -1 must.
  for (const Case& c : {Case{"negative", -1}, Case{"more than the record holds", 1'000'000}}) {
    OxDbMemoryFiler filer(OxDb::kFileFiler);
    writeRecord(filer, PnDbTrueSectionPipeNetwork::gCurrentVersion, ids[0],
                {{ids[1], {Segment{0, {ids[2]}, {}}}}, {ids[3], {Segment{0, {ids[4]}, {}}}}}, c.outlineCount);
    const auto object = read(filer, Oxad::eFilerError);
    // The error is expected in two places, as the return value checked in read and as the status
    // of the filer.
    EXPECT_EQ(filer.filerStatus(), Oxad::eFilerError) << c.what;
    EXPECT_FALSE(object->parts().contains(ids[3])) << c.what << ": nothing after the bad count is read";
  }
}

TEST_F(TrueSectionRecord, VersionsOutsideTheSupportedRangeAreRefused) {
  struct Case {
    std::int16_t version;
    Oxad::ErrorStatus status;
  };
  const std::int16_t current = PnDbTrueSectionPipeNetwork::gCurrentVersion;
  // Version 127 is the lowest one accepted, so 126 and 127 test the lower limit, while the current
  // version and the one after it test the upper one.
  for (const Case& c : {Case{100, Oxad::eUnsupportedVersion}, Case{126, Oxad::eUnsupportedVersion},
                        Case{static_cast<std::int16_t>(current + 1), Oxad::eUnsupportedVersion}, Case{127, Oxad::eOk},
                        Case{current, Oxad::eOk}}) {
    OxDbMemoryFiler filer(OxDb::kFileFiler);
    writeRecord(filer, c.version, ids[0], {{ids[1], {Segment{0, {ids[2]}, {}}}}});
    const auto object = read(filer, c.status);
    // A refused version leaves no part behind, even though the fields after it are well formed.
    EXPECT_EQ(object->parts().size(), c.status == Oxad::eOk ? 1U : 0U) << c.version;
  }
  // Of the five reads into this database, only the one with current + 1 counts as newer. Versions
  // 100 and 126 are refused as well but are too old for this count.
  EXPECT_EQ(PnvVersionReports::countsOf(&db).newer, 1);
}

TEST_F(TrueSectionRecord, ExchangeFilesGetNothingAndOtherExchangeFilersOnlyTheHeader) {
  OxDbMemoryFiler filer(OxDb::kFileFiler);
  writeRecord(filer, PnDbTrueSectionPipeNetwork::gCurrentVersion, ids[0], {{ids[1], {Segment{0, {ids[2]}, {}}}}});
  const auto object = read(filer);

  OxDbDxfTextFiler file;
  EXPECT_EQ(object->dxfOutFields(&file), Oxad::eNotImplemented);
  // Nothing at all may reach the text filer, not even the class marker, because a half-written
  // object could not be read back.
  EXPECT_TRUE(file.items().empty());
  auto target = std::make_unique<PnDbTrueSectionPipeNetwork>();
  // The filer is empty, so the read fails. The status must also be set on the filer, together with
  // a message.
  EXPECT_EQ(target->dxfInFields(&file), Oxad::eBadDxfSequence);
  EXPECT_EQ(file.filerStatus(), Oxad::eBadDxfSequence);
  EXPECT_FALSE(file.errorMessage().empty());

  OxDbDxfBagFiler bag;
  EXPECT_EQ(object->dxfOutFields(&bag), Oxad::eNotImplemented) << "the own fields have no exchange form";
  bool marker = false;
  for (const OxDbDxfItem& item : bag.items()) {
    EXPECT_NE(item.groupCode, PnDbTrueSectionPipeNetwork::kVersionGroupCode) << "no version to a bag filer";
    // Group code 100 carries the class marker. The loop looks through all the items because base
    // fields may come before it.
    if (const auto* text = std::get_if<std::wstring>(&item.value); item.groupCode == 100 && text != nullptr)
      marker = marker || *text == PnDbTrueSectionPipeNetwork::kClassName;
  }
  EXPECT_TRUE(marker);
  // Rewinds the bag, so that the header just written is what the target reads. The read accepts
  // that header and still reports that the rest is not implemented.
  bag.reset();
  EXPECT_EQ(target->dxfInFields(&bag), Oxad::eNotImplemented);
  EXPECT_TRUE(target->parts().empty()) << "nothing of the parts comes back";
}

}  // namespace
