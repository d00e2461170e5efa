// Expanded size tables (rows, copies, reset) and sorted size tables (who deletes which fields).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PnCatalogTableBuilder.h"
#include "catalog/PnDataExpandedTable.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnDataSortedSizeTable.h"

namespace {

using namespace catalogtest;

PnDataRecord* sizeRow(double diameter) {
  auto* row = new PnDataRecord;
  row->appendField(doubleField(PnContextId::ePipeInnerDiameter, L"PID", diameter, PnDataSource::eBasicTable));
  return row;
}

TEST(PnDataExpandedTable, RowsOutsideTheTableAreNullAndRemovalRefusesThem) {
  PnDataExpandedTable sizes;
  EXPECT_EQ(sizes.getRowLimit(), PnDataCommonTable::kDefaultRowLimit);
  sizes.appendRow(sizeRow(0.3));
  sizes.appendRow(sizeRow(0.45));
  sizes.appendRow(nullptr);
  ASSERT_EQ(sizes.getRowCount(), 2);
  EXPECT_EQ(sizes.getRowAt(sizes.getRowCount()), nullptr);
  EXPECT_EQ(sizes.getRowAt(-1), nullptr);
  EXPECT_FALSE(sizes.removeRowAt(2));
  EXPECT_TRUE(sizes.removeRowAt(0));
  ASSERT_EQ(sizes.getRowCount(), 1);
  EXPECT_DOUBLE_EQ(sizes.getRowAt(0)->getFieldAt(0)->getDoubleValue(), 0.45);
}

TEST(PnDataExpandedTable, AssignmentCopiesRowsSharingHeadersAndResetClearsEverything) {
  PnDataExpandedTable source;
  source.appendRow(sizeRow(0.3));
  source.appendRow(sizeRow(0.6));
  source.setExpansionCount(12);
  source.setRowLimit(1);
  source.setImagePath(L"pipe.bmp");

  PnDataExpandedTable copy;
  copy.appendRow(sizeRow(9));
  copy = source;
  copy = copy;
  ASSERT_EQ(copy.getRowCount(), 2);
  EXPECT_NE(copy.getRowAt(0), source.getRowAt(0));
  EXPECT_EQ(copy.getRowAt(0)->getFieldAt(0)->getHeader(), source.getRowAt(0)->getFieldAt(0)->getHeader());
  EXPECT_DOUBLE_EQ(copy.getRowAt(1)->getFieldAt(0)->getDoubleValue(), 0.6);
  EXPECT_EQ(copy.getExpansionCount(), 12);
  EXPECT_EQ(copy.getRowLimit(), 1u);
  EXPECT_EQ(copy.getImagePath(), L"pipe.bmp");

  copy.reset();
  EXPECT_EQ(copy.getRowCount(), 0);
  EXPECT_EQ(copy.getExpansionCount(), 0);
  EXPECT_EQ(copy.getRowLimit(), PnDataCommonTable::kDefaultRowLimit);
  EXPECT_TRUE(copy.getImagePath().isEmpty());
  EXPECT_EQ(source.getRowCount(), 2);
}

// Rows that point at fields of an owning record: a basic and a calculated value each.
class PnDataSortedSizeTableTest : public ::testing::Test {
protected:
  void SetUp() override {
    fillVocabularies();
    for (double diameter : {0.3, 0.45}) {
      owner.appendField(doubleField(PnContextId::ePipeInnerDiameter, L"PID", diameter, PnDataSource::eBasicTable));
      owner.appendField(calcField(PnContextId::ePartSizeName, L"PrtSN", L"\"$PID\"", PnDataType::eString));
    }
  }
  void fill(PnDataSortedSizeTable& table) {
    for (int size = 0; size < 2; ++size) {
      auto* row = new PnDataRecordDfExt;
      row->appendField(owner.getFieldAt(2 * size));
      row->appendField(owner.getFieldAt(2 * size + 1));
      table.appendRow(row);
    }
  }
  PnDataRecord owner;
};

TEST_F(PnDataSortedSizeTableTest, ClearingATableThatDoesNotOwnCalculatedFieldsLeavesThemAlive) {
  PnDataSortedSizeTable table;
  table.setRowLimit(1);
  fill(table);
  ASSERT_EQ(table.getRowCount(), 2);
  EXPECT_EQ(table.getRowAt(2), nullptr);
  table.reset();
  EXPECT_EQ(table.getRowCount(), 0);
  EXPECT_EQ(table.getRowLimit(), 1u);  // the common part stays
  // The fields are still the owner's; reading them would fault under the sanitizer if
  // they had been deleted.
  EXPECT_EQ(owner.getFieldAt(1)->getStringValue(), L"\"$PID\"");
  EXPECT_EQ(owner.getFieldAt(3)->getStringValue(), L"\"$PID\"");
  EXPECT_DOUBLE_EQ(owner.getFieldAt(2)->getDoubleValue(), 0.45);
}

TEST_F(PnDataSortedSizeTableTest, ATableThatOwnsCalculatedFieldsDeletesThoseAndOnlyThose) {
  PnDataSortedSizeTable table;
  fill(table);
  table.setOwnsCalculatedFields(true);
  // The owner gives up the calculated fields; the table deletes them (the leak checker
  // would report them otherwise), the basic ones stay the owner's.
  for (int i : {3, 1}) owner.detachFieldAt(i);
  table.reset();
  ASSERT_EQ(owner.getFieldCount(), 2);
  EXPECT_DOUBLE_EQ(owner.getFieldAt(0)->getDoubleValue(), 0.3);
  EXPECT_DOUBLE_EQ(owner.getFieldAt(1)->getDoubleValue(), 0.45);
}

}  // namespace
