// The current size record of a family table: the current row and list items, constants and calculated columns.
#include <gtest/gtest.h>

#include <vector>

#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnDataRecord.h"
#include "catalog/tools/PnuCatalogScriptEngine.h"
#include "catalog/tools/PnuCatalogXmlPart.h"
#include "catalog/tools/PnuToolsTestSupport.h"

namespace {

using namespace toolstest;

// A list column of texts whose elements share the first element's header.
PnDataList* textList(const wchar_t* code, std::initializer_list<const wchar_t*> values, bool range = false) {
  auto* list = new PnDataList;
  PnDataField* first = nullptr;
  for (const wchar_t* value : values) {
    PnDataField* element = first ? new PnDataField(first->getHeader()) : textField(code, L"");
    if (first == nullptr) {
      element->getHeader()->setDataSource(range ? PnDataSource::eRangeList : PnDataSource::eFixedList);
      first = element;
    }
    element->setStringValue(value);
    list->appendElement(element);
  }
  return list;
}

// Rows of a row id and the pipe diameter "PID"; later rows share row 0's headers.
void addRows(PnDataRawTable& table, std::initializer_list<double> diameters) {
  PnDataRecord* first = nullptr;
  for (double diameter : diameters) {
    auto* row = new PnDataRecord;
    if (first == nullptr) {
      row->appendField(makeField(L"BTRowID", PnDataType::eString, PnContextId::eBasicTableRowId));
      row->appendField(doubleField(L"PID", 0, PnContextId::ePipeInnerDiameter));
      for (PnDataField* field : row->fields()) field->getHeader()->setDataSource(PnDataSource::eBasicTable);
      first = row;
    } else {
      first->copyTo(row);
    }
    row->getFieldAt(1)->setDoubleValue(diameter);
    table.appendRow(row);
  }
}

// The codes of the record's fields, in record order.
std::vector<std::wstring> codes(const PnDataRecord& record) {
  std::vector<std::wstring> out;
  for (const PnDataField* field : record.fields()) out.push_back(field->getHeader()->getCode());
  return out;
}

const PnDataField* fieldWithCode(const PnDataRecord& record, const wchar_t* code) {
  for (const PnDataField* field : record.fields())
    if (field->getHeader()->getCode() == code) return field;
  return nullptr;
}

class CurrentSizeRecordTest : public ToolsTest {
protected:
  void SetUp() override {
    ToolsTest::SetUp();
    handler.setScriptEngine(&engine);
    addRows(table, {300, 450, 600});
    // The list's cursor stays at -1 (a new list); the range's points at its second item.
    table.appendConstListColumn(textList(L"Mat", {L"Concrete", L"Clay"}));
    PnDataList* range = textList(L"Cls", {L"I", L"II", L"III"}, true);
    range->setCursor(1);
    table.appendRangeColumn(range);
    PnDataField* wall = doubleField(L"WT", 25, PnContextId::eWallThickness);
    table.appendConstantColumn(wall);
    table.insertCalcColumn(0, calcColumn(L"OD", L"$PID + 2 * $WT", PnDataType::eDouble, PnContextId::eStructDiameter));
    // Reads the result of the column before it.
    table.insertCalcColumn(1, calcColumn(L"ODm", L"$OD / 1000", PnDataType::eDouble, PnContextId::eStructHeight));
  }

  PnuCatalogScriptEngine engine;
  PnuCatalogXmlPart handler;
  PnDataRawTable table;
};

TEST_F(CurrentSizeRecordTest, HoldsTheCurrentRowTheCurrentItemsTheConstantsAndTheExpressions) {
  table.setCurrentRow(1);
  PnDataRecord* record = nullptr;
  ASSERT_TRUE(handler.getCurrentSizeRecord(table, record, false));
  ASSERT_EQ(record, &table.getAuxRecord());
  EXPECT_EQ(codes(*record), (std::vector<std::wstring>{L"BTRowID", L"PID", L"Mat", L"Cls", L"WT", L"OD", L"ODm"}));
  EXPECT_EQ(fieldWithCode(*record, L"PID")->getDoubleValue(), 450);
  // A list whose current index is -1 gives its first item.
  EXPECT_EQ(fieldWithCode(*record, L"Mat")->getStringValue(), L"Concrete");
  EXPECT_EQ(fieldWithCode(*record, L"Cls")->getStringValue(), L"II");
  EXPECT_EQ(fieldWithCode(*record, L"ODm")->getStringValue(), L"$OD / 1000");
  // Copies, sharing the columns' headers: the table's own fields are not handed out.
  EXPECT_NE(record->getFieldAt(1), table.getRowAt(1)->getFieldAt(1));
  EXPECT_EQ(record->getFieldAt(1)->getHeader(), table.getRowAt(1)->getFieldAt(1)->getHeader());

  // Rebuilt on every request.
  table.setCurrentRow(2);
  ASSERT_TRUE(handler.getCurrentSizeRecord(table, record, false));
  EXPECT_EQ(record->getFieldCount(), 7);
  EXPECT_EQ(fieldWithCode(*record, L"PID")->getDoubleValue(), 600);
}

TEST_F(CurrentSizeRecordTest, ARowIndexOutsideTheRowsSelectsTheFirstRow) {
  // The rows are rebuilt shorter while the stored index stays at 2.
  table.setCurrentRow(2);
  table.removeBasicColumnAt(1);
  ASSERT_EQ(table.getRowCount(), 0);
  addRows(table, {150, 200});
  ASSERT_EQ(table.getStoredCurrentRow(), 2);
  PnDataRecord* record = nullptr;
  ASSERT_TRUE(handler.getCurrentSizeRecord(table, record, false));
  EXPECT_EQ(fieldWithCode(*record, L"PID")->getDoubleValue(), 150);

  // A negative stored index, as a family's row selection keeps it, does the same.
  table.setCurrentRow(-4);
  ASSERT_TRUE(handler.getCurrentSizeRecord(table, record, true));
  EXPECT_EQ(fieldWithCode(*record, L"PID")->getDoubleValue(), 150);
}

TEST_F(CurrentSizeRecordTest, EvaluatedColumnsReadTheRecordAndTheResultsBeforeThem) {
  table.setCurrentRow(0);
  PnDataRecord* record = nullptr;
  ASSERT_TRUE(handler.getCurrentSizeRecord(table, record, true));
  const PnDataField* od = fieldWithCode(*record, L"OD");
  const PnDataField* odm = fieldWithCode(*record, L"ODm");
  ASSERT_NE(od, nullptr);
  ASSERT_NE(odm, nullptr);
  EXPECT_EQ(od->getHeader()->getDataType(), PnDataType::eDouble);
  EXPECT_DOUBLE_EQ(od->getDoubleValue(), 350);
  EXPECT_DOUBLE_EQ(odm->getDoubleValue(), 0.35);
  // Results have headers of their own; the columns keep their expressions.
  EXPECT_NE(od->getHeader(), table.getCalcColumnAt(0)->getHeader());
  EXPECT_EQ(table.getCalcColumnAt(0)->getStringValue(), L"$PID + 2 * $WT");
}

TEST_F(CurrentSizeRecordTest, AColumnStoredNeitherAsResultNorAsLiteralFailsAndKeepsWhatCameBefore) {
  table.insertCalcColumn(1, calcColumn(L"Bad", L"$Nowhere * 2", PnDataType::eDouble));
  PnDataRecord* record = nullptr;
  EXPECT_FALSE(handler.getCurrentSizeRecord(table, record, true));
  EXPECT_EQ(codes(*record), (std::vector<std::wstring>{L"BTRowID", L"PID", L"Mat", L"Cls", L"WT", L"OD"}));

  // A text result stores the expression itself when it does not evaluate.
  table.removeCalcColumnAt(1);
  table.insertCalcColumn(1, calcColumn(L"Note", L"$Nowhere", PnDataType::eString));
  ASSERT_TRUE(handler.getCurrentSizeRecord(table, record, true));
  EXPECT_EQ(fieldWithCode(*record, L"Note")->getStringValue(), L"$Nowhere");
}

}  // namespace
