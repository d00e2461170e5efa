// The raw table's current size (row values, size record, table record), columns by code and columns added by kind.
#include <gtest/gtest.h>

#include <memory>

#include "PnCatalogTableBuilder.h"
#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataRawTable.h"

namespace {

using namespace catalogtest;

// Exercises how a raw table gives the values of one current size. The fixture builds a table with
// five kinds of column and sets its row and list cursors. The tests then read single values, copy
// them into records, or look columns up by code. The last test adds columns instead, where the
// data source of the field decides which kind of column it becomes.
class RawTableSizeRecordTest : public ::testing::Test {
protected:
  void SetUp() override {
    definitionsFromDictionary();
    // Makes two rows. Each has its row id at position 0 and the PID value at position 1, which is
    // why later checks read field 1.
    addDoubleRows(table, PnContextId::ePipeInnerDiameter, L"PID", {300, 450});
    PnDataList* heights = doubleList(PnContextId::ePipeInnerHeight, L"PIH", {10, 20, 30}, false);
    // Cursor 2 selects the third element, so the current PIH value is 30.
    heights->setCursor(2);
    table.appendConstListColumn(heights);
    table.appendRangeColumn(doubleList(PnContextId::eStructRimToSumpHeight, L"SRS", {1000, 5000, 2000}, true));
    table.appendConstantColumn(doubleField(PnContextId::eWallThickness, L"WTh", 25));
    table.insertCalcColumn(0, calcField(PnContextId::eStructHeight, L"SBSH", L"$PID * 2"));
    // Rows count from 0, so row 1 makes 450 the current PID value.
    table.setCurrentRow(1);
  }

  PnDataRawTable table;
};

TEST_F(RawTableSizeRecordTest, TheCurrentSizeTakesTheCurrentRowAndItems) {
  const struct {
    int contextId;
    double value;
  } current[] = {{PnContextId::ePipeInnerDiameter, 450},
                 {PnContextId::ePipeInnerHeight, 30},
                 {PnContextId::eStructRimToSumpHeight, 1000},
                 {PnContextId::eWallThickness, 25}};
  for (const auto& c : current) {
    const PnDataField* field = table.findCurrentField(c.contextId, 0);
    ASSERT_NE(field, nullptr) << c.contextId;
    EXPECT_EQ(field->getDoubleValue(), c.value) << c.contextId;
  }
  // A formula column answers with its own column field, so the pointers are compared and not a
  // value.
  EXPECT_EQ(table.findCurrentField(PnContextId::eStructHeight, 0), table.getCalcColumnAt(0));
  EXPECT_EQ(table.findCurrentField(PnContextId::eStructWidth, 0), nullptr);

  // Row values: deep copies of the current row but its row id.
  PnDataRecord values;
  // This leftover field must be gone after the copy; the count of 1 below shows that the record is
  // emptied first.
  values.appendField(doubleField(PnContextId::eStructWidth, L"old", 1));
  // Starts at a value other than eCatOk, so the check proves that the call writes the status.
  int status = -1;
  table.copyRowValues(status, values);
  EXPECT_EQ(status, eCatOk);
  ASSERT_EQ(values.getFieldCount(), 1);
  EXPECT_EQ(values.getFieldAt(0)->getDoubleValue(), 450);
  EXPECT_NE(values.getFieldAt(0)->getHeader(), table.getRowAt(1)->getFieldAt(1)->getHeader());

  // The table's record: copies of the row, the items, the constants and, when asked, the formulas.
  PnDataRecord* record = table.buildRecordForSize(status, false);
  EXPECT_EQ(status, eCatOk);
  // The result is the table's own record, so the caller must not delete it, and the next call
  // fills it anew: the second build gives 6 fields, not 11.
  EXPECT_EQ(record, &table.getAuxRecord());
  // The five are the row id, PID, the PIH item, the SRS item and WTh. The formula SBSH is the
  // sixth when it is asked for.
  EXPECT_EQ(record->getFieldCount(), 5);
  EXPECT_EQ(table.buildRecordForSize(status)->getFieldCount(), 6);
}

TEST_F(RawTableSizeRecordTest, ASizeRecordTakesTheValuesOfTheColumnsItNames) {
  PnDataRecord record;
  record.appendField(doubleField(PnContextId::ePipeInnerHeight, L"PIH", 0));
  // Neither this empty entry nor SBSW, which has no column, stops the fill: PID comes after both
  // and still gets 450. SBSW keeps its 7, and the status reports that something was missing.
  record.appendField(nullptr);
  record.appendField(doubleField(PnContextId::eStructWidth, L"SBSW", 7));
  record.appendField(doubleField(PnContextId::ePipeInnerDiameter, L"PID", 0));
  int status = -1;
  table.fillSizeRecord(status, record);
  EXPECT_EQ(status, eCatMissingObject);
  EXPECT_EQ(record.getFieldAt(0)->getDoubleValue(), 30);
  EXPECT_EQ(record.getFieldAt(2)->getDoubleValue(), 7);
  EXPECT_EQ(record.getFieldAt(3)->getDoubleValue(), 450);
}

TEST_F(RawTableSizeRecordTest, ColumnsByCodeFollowTheKindOrderWithCase) {
  // Gives a constant the code that the PIH list already has. The list must still win, because
  // constants come later in the kind order.
  table.appendConstantColumn(doubleField(PnContextId::eStructLength, L"PIH", 1));
  const struct {
    const wchar_t* code;
    std::uint32_t kind;
  } cases[] = {{L"PID", PnDataRawTable::eBasicColumn},    {L"PIH", PnDataRawTable::eConstListColumn},
               {L"SRS", PnDataRawTable::eRangeColumn},    {L"SBSH", PnDataRawTable::eCalcColumn},
               {L"WTh", PnDataRawTable::eConstantColumn}, {L"wth", PnDataRawTable::eAnyKind},
               {L"", PnDataRawTable::eAnyKind}};
  for (const auto& c : cases) {
    PnDataField* found = nullptr;
    EXPECT_EQ(table.findColumnByCode(c.code, found), c.kind) << c.code;
    // eAnyKind is the answer for no match, so the field is read only when a kind was found.
    if (c.kind != PnDataRawTable::eAnyKind) {
      EXPECT_EQ(found->getHeader()->getCode(), c.code);
    }
  }
}

TEST_F(RawTableSizeRecordTest, AddingAColumnByDataSource) {
  int status = -1;
  PnDataField* width = doubleField(PnContextId::eStructWidth, L"SBSW", 4, PnDataSource::eBasicTable);
  ASSERT_TRUE(table.addColumnField(status, width));
  EXPECT_EQ(status, eCatOk);
  // The first row takes the very field that was passed in, at position 2 behind the row id and
  // PID. The other row gets its own field with the value 4 but shares the header, so the column
  // has one identity.
  EXPECT_EQ(table.getRowAt(0)->getFieldAt(2), width);
  EXPECT_EQ(table.getRowAt(1)->getFieldAt(2)->getHeader(), width->getHeader());
  EXPECT_EQ(table.getRowAt(1)->getFieldAt(2)->getDoubleValue(), 4);

  ASSERT_TRUE(table.addColumnField(status, doubleField(PnContextId::eStructLength, L"SBSL", 1, PnDataSource::eRangeList)));
  EXPECT_EQ(table.getRangeColumnCount(), 2);
  // One plain field is enough to make a range column, and its minimum field exists at once.
  EXPECT_NE(table.getRangeColumnAt(1)->getMinField(), nullptr);
  ASSERT_TRUE(table.addColumnField(status, calcField(PnContextId::eStructDiameter, L"SBSD", L"$PID")));
  EXPECT_EQ(table.getCalcColumnCount(), 2);

  // A data source naming no column kind, or a null field, is refused; the caller keeps the field.
  std::unique_ptr<PnDataField> runtime(doubleField(PnContextId::eStructBarrelHeight, L"SBH", 1, PnDataSource::eRuntimeAppend));
  EXPECT_FALSE(table.addColumnField(status, runtime.get()));
  EXPECT_EQ(status, eCatBadArguments);
  EXPECT_FALSE(table.addColumnField(status, nullptr));
  EXPECT_EQ(status, eCatMissingObject);

  // A table without rows first gets one holding a new row id.
  PnDataRawTable empty;
  ASSERT_TRUE(empty.addColumnField(status, doubleField(PnContextId::ePipeInnerDiameter, L"PID", 3, PnDataSource::eBasicTable)));
  ASSERT_EQ(empty.getRowCount(), 1);
  ASSERT_EQ(empty.getRowAt(0)->getFieldCount(), 2);
  EXPECT_EQ(empty.getRowAt(0)->getFieldAt(0)->getContextId(), PnContextId::eBasicTableRowId);
  // The row id is put in before the new column, so PID lands at position 1. The id text has the 36
  // characters of a new identifier.
  EXPECT_EQ(empty.getRowAt(0)->getFieldAt(0)->getStringValue().size(), 36u);
}

}  // namespace
