// Part data records: lookups, edits, the cached catalog record and filing with the owner's version.
#include <gtest/gtest.h>

#include "PnPartsTestSupport.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbDxfBagFiler.h"
#include "ox/OxDbMemoryFiler.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnNetworkPartViewDef.h"
#include "parts/PnPartDataStatus.h"
#include "support/PnModuleEnvironment.h"

namespace {

using pntest::makeInteger;
using pntest::makeReal;

// Each test starts from three fields at the positions 0, 1 and 2 with the keys (401, 0), (301, 0)
// and (301, 2). Context 301 has a gap at index 1, which serves as the absent key beside present
// ones.
class PartRecordTest : public ::testing::Test {
protected:
  void SetUp() override {
    pntest::fillVocabularies();
    record.addDataField(makeReal(L"PipeInnerDiameter", 0, 0.3));
    record.addDataField(makeReal(L"WallThickness", 0, 0.05));
    record.addDataField(makeReal(L"WallThickness", 2, 0.07));
  }

  // The (context, index) keys of the cached catalog record, in order.
  std::vector<std::pair<int, int>> cachedKeys() const {
    std::vector<std::pair<int, int>> keys;
    for (const PnDataField* field : record.cachedDataRecord()->fields())
      keys.emplace_back(field->getContextId(), field->getIndex());
    return keys;
  }

  PnNetworkPartRecord record;
};

TEST_F(PartRecordTest, LookupsByKeyContextAndNameWithoutCase) {
  EXPECT_EQ(record.getFieldCount(), 3);
  // The answer is a position in the record, or -1, and not the field's index. Here both happen to
  // be 2.
  EXPECT_EQ(record.findField(301, 2), 2);
  EXPECT_EQ(record.findField(301, 1), -1);
  // Two fields share context 301, and the first of them, at position 1, is the one found.
  EXPECT_EQ(record.findFieldByContext(301), 1);
  EXPECT_EQ(record.findFieldByContext(999), -1);
  const EvRmCString code = record.getFieldAt(1)->getDataField()->getHeader()->getCode();
  EvRmCString upper = code;
  upper.makeUpper();
  // Makes sure that upper case really changed the code; otherwise the lookup below would prove
  // nothing about case.
  ASSERT_NE(upper, code);
  EXPECT_EQ(record.findFieldByName(upper), 1);
  EXPECT_EQ(record.getMaxIndex(301), 2);
  // Context 401 has only index 0 and context 999 has no field, yet both answer 0. The largest
  // index therefore does not tell whether a context is present.
  EXPECT_EQ(record.getMaxIndex(401), 0);
  EXPECT_EQ(record.getMaxIndex(999), 0);
  EXPECT_EQ(record.fieldAt(3), nullptr);
  EXPECT_EQ(record.fieldAt(-1), nullptr);
}

TEST_F(PartRecordTest, PositionalEditsCheckPositionAndField) {
  EXPECT_EQ(record.appendField(nullptr), Oxad::eKeyNotFound);
  // This field lives on the stack, so the record must not take ownership of it when it refuses the
  // position. Valid positions are 0 to 2; 3 does not append.
  PnNetworkPartDataField kept;  // refused: the caller keeps it
  EXPECT_EQ(record.setFieldAt(3, &kept), Oxad::eOutOfRange);
  EXPECT_EQ(record.setFieldAt(0, nullptr), Oxad::eKeyNotFound);
  EXPECT_EQ(record.removeFieldAt(-1), Oxad::eOutOfRange);
  // On success the record takes over the new field and puts it in place of the old one, so (402,
  // 0) is found at position 0 and the count stays 3.
  ASSERT_EQ(record.setFieldAt(0, new PnNetworkPartDataField(makeInteger(L"PipeInnerHeight", 0, 4))), Oxad::eOk);
  EXPECT_EQ(record.findField(402, 0), 0);
  ASSERT_EQ(record.removeFieldAt(0), Oxad::eOk);
  EXPECT_EQ(record.getFieldCount(), 2);
  // After the removal the later fields move down by one, and the field now at position 0 still
  // names this record as its owner.
  EXPECT_EQ(record.getFieldAt(0)->ownerImp(), &record);
}

TEST_F(PartRecordTest, AddingBeforeTheFirstCatalogRecordLeavesTheCacheUnbuilt) {
  record.addDataField(makeReal(L"PipeInnerHeight", 0, 0.4));
  // Only getDataRecord builds the cache. Adding and removing by key keep an existing one up to
  // date but do not create it.
  EXPECT_EQ(record.cachedDataRecord(), nullptr);
  EXPECT_EQ(record.removeField(402, 0), Oxad::eOk);
  EXPECT_EQ(record.cachedDataRecord(), nullptr);
}

TEST_F(PartRecordTest, AddAndRemoveByKeyKeepABuiltCacheInStep) {
  PnDataRecord* cached = nullptr;
  ASSERT_EQ(record.getDataRecord(cached), Oxad::eOk);
  // The caller receives the record's own cache and no copy, so later edits show through this
  // pointer and the caller must not delete it.
  ASSERT_EQ(cached, record.cachedDataRecord());
  EXPECT_EQ(cachedKeys(), (std::vector<std::pair<int, int>>{{401, 0}, {301, 0}, {301, 2}}));
  // The cache holds copies with headers of their own.
  EXPECT_NE(cached->getFieldAt(0)->getHeader(), record.getFieldAt(0)->getDataField()->getHeader());

  record.addDataField(makeReal(L"PipeInnerHeight", 0, 0.4));
  // The new field goes to the end of the cache, as it does in the record, so the order of both
  // stays the same.
  EXPECT_EQ(cachedKeys(), (std::vector<std::pair<int, int>>{{401, 0}, {301, 0}, {301, 2}, {402, 0}}));
  ASSERT_EQ(record.removeField(301, 0), Oxad::eOk);
  EXPECT_EQ(cachedKeys(), (std::vector<std::pair<int, int>>{{401, 0}, {301, 2}, {402, 0}}));
  EXPECT_EQ(record.getFieldCount(), 3);
  EXPECT_EQ(record.findField(301, 0), -1);
}

TEST_F(PartRecordTest, RemovingAnAbsentKeyChangesNothing) {
  PnDataRecord* cached = nullptr;
  ASSERT_EQ(record.getDataRecord(cached), Oxad::eOk);
  EXPECT_EQ(record.removeField(301, 1), PnPartDataStatus::eFieldNotServed);
  // Pins the number behind the name, so that a renumbered status does not go unnoticed.
  EXPECT_EQ(static_cast<int>(PnPartDataStatus::eFieldNotServed), -211);
  EXPECT_EQ(record.getFieldCount(), 3);
  EXPECT_EQ(cached->getFieldCount(), 3);
}

TEST_F(PartRecordTest, PositionalEditsLeaveTheCacheStaleAndReplacingAllClearsIt) {
  PnDataRecord* cached = nullptr;
  ASSERT_EQ(record.getDataRecord(cached), Oxad::eOk);
  // An edit by position does not reach the cache: the record now has four fields and the cache
  // three.
  record.appendField(new PnNetworkPartDataField(makeReal(L"PipeInnerHeight", 0, 0.4)));
  EXPECT_EQ(cached->getFieldCount(), 3);
  // Out of step now: a further add leaves the cache alone.
  record.addDataField(makeReal(L"PipeInnerWidth", 0, 0.5));
  EXPECT_EQ(cached->getFieldCount(), 3);
  // Asking again rebuilds the cache from the record: three first fields, one appended and one
  // added make five.
  ASSERT_EQ(record.getDataRecord(cached), Oxad::eOk);
  EXPECT_EQ(cached->getFieldCount(), 5);

  PnDataRecord replacement;
  replacement.appendField(new PnDataField(makeInteger(L"StructHeight", 0, 3)));
  ASSERT_EQ(record.setFromDataRecord(&replacement), Oxad::eOk);
  EXPECT_EQ(record.getFieldCount(), 1);
  // The cache is emptied but still exists, unlike before the first getDataRecord, when it is null.
  EXPECT_EQ(record.cachedDataRecord()->getFieldCount(), 0);
  EXPECT_EQ(record.setFromDataRecord(nullptr), Oxad::eKeyNotFound);

  PnDataRecord withGap;
  withGap.appendField(new PnDataField(makeInteger(L"StructHeight", 0, 3)));
  // One null field makes the whole replacement fail, and the record keeps the single field it had.
  withGap.appendField(nullptr);
  EXPECT_EQ(record.setFromDataRecord(&withGap), Oxad::eKeyNotFound);
  EXPECT_EQ(record.getFieldCount(), 1);
}

TEST_F(PartRecordTest, FilesItsFieldsWithTheOwnersVersionAndCopiesDeeply) {
  // 70000 does not fit in 16 bits, whose largest unsigned value is 65535, so a field filed too
  // narrowly would come back changed.
  record.addDataField(makeInteger(L"PipeInnerHeight", 0, 70000));
  OxDbMemoryFiler filer;
  // The version is handed in by the caller and not taken from the filer, so writing and reading
  // have to be given the same one.
  ASSERT_EQ(record.vexOutFields(&filer, 1214), Oxad::eOk);
  filer.reset();
  PnNetworkPartRecord back;
  ASSERT_EQ(back.vexInFields(&filer, 1214), Oxad::eOk);
  ASSERT_EQ(back.getFieldCount(), 4);
  EXPECT_EQ(back.getFieldAt(3)->getDataField()->getIntValue(), 70000);
  // Fields that were read belong to the record that read them, not to the one that wrote them.
  EXPECT_EQ(back.getFieldAt(0)->ownerImp(), &back);

  PnNetworkPartRecord copy;
  ASSERT_EQ(copy.copyFrom(&record), Oxad::eOk);
  ASSERT_EQ(copy.getFieldCount(), 4);
  EXPECT_NE(copy.getFieldAt(0), record.getFieldAt(0));
  EXPECT_TRUE(copy.getFieldAt(2)->getDataField()->isSameField(record.getFieldAt(2)->getDataField()));
  // A source of another class is refused, so a copy needs a part data record on both sides.
  PnNetworkPartViewDef other;
  EXPECT_EQ(copy.copyFrom(&other), Oxad::eInvalidInput);

  OxDbDxfBagFiler bag;
  ASSERT_EQ(record.zexOutFields(&bag, 1214), Oxad::eOk);
  bag.reset();
  EXPECT_EQ(copy.zexInFields(&bag, 1214), Oxad::eOk);
  OxDbDxfBagFiler empty;
  EXPECT_EQ(copy.zexInFields(&empty, 1214), Oxad::eBadDxfSequence);
}

TEST_F(PartRecordTest, DamagedFieldCountIsRefusedBeforeAnythingIsMade) {
  OxDbMemoryFiler filer;
  // Claims 2147483647 fields with none following. The count has to be checked before the old
  // fields are dropped, which is why the record still has its three afterwards.
  filer.writeUInt32(0x7FFFFFFF);
  filer.reset();
  EXPECT_EQ(record.vexInFields(&filer, 1214), Oxad::eFilerError);
  EXPECT_EQ(record.getFieldCount(), 3);
}

}  // namespace
