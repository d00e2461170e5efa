// The attribute ids of a structure kind's part-configuration records.
#include <gtest/gtest.h>

#include <algorithm>

#include "catalog/PnDataRecord.h"
#include "catalog/PnPartConfigCache.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"
#include "parts/PnPartsTestSupport.h"
#include "structure/PnDbStructure.h"

namespace {

// Checks which attribute ids a structure's part configuration yields, given the key of a part type
// record and the key of a shape record. The fixture puts one record of each sort into caches that
// outlive a test, and takes both out again afterwards. The tests then ask for ids by key and
// compare them with ids built from context, index and data type.
constexpr int kPartType = 9101;
constexpr int kShape = 9102;

PnDataField* configField(const wchar_t* contextName, int index, std::uint32_t dataType) {
  auto* field = new PnDataField(pntest::makeField(contextName, index, dataType));
  field->getHeader()->setSystem(PnSystem::eGravity);
  return field;
}

class StructurePartDataIdsTest : public ::testing::Test {
protected:
  void SetUp() override {
    PnNetworkPartEnumMapMgr::initFixedMaps();
    PnDataRecord partType;
    partType.setShapeTag(kPartType);
    partType.appendField(configField(L"StructHeight", 0, PnDataType::eDouble));
    // The second index is there to be left out: a part type gives only its fields of index 0.
    partType.appendField(configField(L"StructHeight", 1, PnDataType::eDouble));
    partType.appendField(configField(L"StructDiameter", 0, PnDataType::eDouble));
    // Starts at -1 so that a call which never writes the status fails the assertion below.
    int status = -1;
    PnNetworkUtils::addDomainRecord(status, PnDomain::eStructure, partType);
    ASSERT_EQ(status, 0);
    PnDataRecord shape;
    shape.setShapeTag(kShape);
    shape.appendField(configField(L"StructWidth", 0, PnDataType::eDouble));
    // Index 2 without an index 0 beside it shows that a shape's fields are listed whatever their
    // index.
    shape.appendField(configField(L"StructLength", 2, PnDataType::eDouble));
    PnNetworkUtils::addShapeRecord(status, PnDomain::eStructure, shape);
    ASSERT_EQ(status, 0);
  }
  void TearDown() override {
    PnNetworkUtils::removeDomainRecord(PnDomain::eStructure, kPartType);
    PnPartConfigCache::RecordCache* shapes = PnPartConfigCache::getShapeRecords(PnDomain::eStructure);
    // The shape is taken out by its tag alone, which leaves other shape records in the cache as
    // they were.
    std::erase_if(*shapes, [](const auto& record) { return record->getShapeTag() == static_cast<std::uint32_t>(kShape); });
  }
  static std::uint32_t idOf(int contextId, int index) {
    return PnNetworkUtils::makePartDataAttributeId(contextId, index, PnDataType::eDouble);
  }
};

}  // namespace

TEST_F(StructurePartDataIdsTest, ThePartTypeGivesItsFirstIndexFieldsAndTheShapeEveryField) {
  // The 7 already in the list must survive, since ids are appended and nothing is cleared.
  std::vector<std::uint32_t> ids{7};
  EXPECT_TRUE(PnDbStructure::getPartDataAttributeIds(ids, kPartType, kShape));
  const std::vector<std::uint32_t> expected{7,
                                            idOf(PnContextId::eStructHeight, 0),
                                            idOf(PnContextId::eStructDiameter, 0),
                                            idOf(PnContextId::eStructWidth, 0),
                                            idOf(PnContextId::eStructLength, 2)};
  EXPECT_EQ(ids, expected);
  // Starts at 1 to pass over the 7, which was not made from a configuration field.
  for (std::size_t i = 1; i < ids.size(); ++i) EXPECT_TRUE(PnNetworkUtils::hasAttributeName(ids[i])) << i;
}

TEST_F(StructurePartDataIdsTest, KeysSkipOrMissOrUniteTheirCache) {
  struct Case {
    int partType;
    int shape;
    bool result;
    std::size_t count;
  };
  const Case cases[] = {
      {0, 0, true, 0},             // both skipped
      {kPartType, 0, true, 2},     // the part type alone
      {0, kShape, true, 2},        // the shape alone
      {4711, kShape, false, 2},    // a missing part type: false, the shape still listed
      {kPartType, 4712, false, 2}, // a missing shape: false at once
  };
  for (const Case& c : cases) {
    std::vector<std::uint32_t> ids;
    EXPECT_EQ(PnDbStructure::getPartDataAttributeIds(ids, c.partType, c.shape), c.result) << c.partType << " " << c.shape;
    // The last two rows both count 2, but from different records: a missing part type still leaves
    // the shape's two ids, while a missing shape leaves the two ids the part type had already
    // added.
    EXPECT_EQ(ids.size(), c.count) << c.partType << " " << c.shape;
  }
  // -100 unites the records of the cache: the test's fields are among them, each once.
  std::vector<std::uint32_t> merged;
  EXPECT_TRUE(PnDbStructure::getPartDataAttributeIds(merged, 0, PnDbStructure::kMergedRecordKey));
  // Counts one id instead of comparing the whole list, because the merged result may also hold
  // fields of other records in the cache.
  EXPECT_EQ(std::count(merged.begin(), merged.end(), idOf(PnContextId::eStructLength, 2)), 1);
  // Needed because the next call would append to the ids of the first.
  merged.clear();
  EXPECT_TRUE(PnDbStructure::getPartDataAttributeIds(merged, PnDbStructure::kMergedRecordKey, 0));
  EXPECT_EQ(std::count(merged.begin(), merged.end(), idOf(PnContextId::eStructDiameter, 0)), 1);
  // Merging does not lift the index rule: the height of index 1 stays out on the part type side.
  EXPECT_EQ(std::count(merged.begin(), merged.end(), idOf(PnContextId::eStructHeight, 1)), 0);
}
