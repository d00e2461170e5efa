// PnuLookupTestSupport.h — family tables built in code and readers of result records, for the size lookup and expansion tests.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "catalog/PnCatalogFileFixture.h"
#include "catalog/PnCatalogTableBuilder.h"
#include "catalog/PnDataExpandedTable.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/tools/PnuCatalogScriptEngine.h"
#include "catalog/tools/PnuCatalogXmlPart.h"
#include "catalog/tools/PnuToolsTestSupport.h"
#include "com/ComScriptHostFactory.h"

namespace lookuptest {

// Contexts the tests build their columns of.
inline constexpr int kPid = PnContextId::ePipeInnerDiameter;
inline constexpr int kHeight = PnContextId::ePipeInnerHeight;
inline constexpr int kWidth = PnContextId::ePipeInnerWidth;
inline constexpr int kWall = PnContextId::eWallThickness;
inline constexpr int kTest = PnContextId::eSizeValidationTest;

// A basic column: its context (named as the vocabulary names it) and code.
struct BasicColumn {
  int contextId;
  const wchar_t* code;
};

// Builds the columns of a family table as the table reader does: every field of a column
// shares the column's header.
class TableBuilder {
public:
  explicit TableBuilder(PnDataRawTable& table) : m_table(table) {}

  // Rows of double columns after a row-id column; row 0 owns the headers.
  TableBuilder& rows(std::initializer_list<BasicColumn> columns, std::initializer_list<std::vector<double>> values) {
    PnDataRecord* first = nullptr;
    int index = 0;
    for (const std::vector<double>& row : values) {
      auto* record = new PnDataRecord;
      if (first == nullptr) {
        record->appendField(catalogtest::textField(PnContextId::eBasicTableRowId, L"BTRowID", L"",
                                                   PnDataSource::eBasicTable));
        for (const BasicColumn& column : columns)
          record->appendField(catalogtest::doubleField(column.contextId, column.code, 0.0, PnDataSource::eBasicTable));
        first = record;
      } else {
        first->copyTo(record);
      }
      record->getFieldAt(0)->setStringValue(L"r" + std::to_wstring(index++));
      for (std::size_t c = 0; c < row.size(); ++c) record->getFieldAt(static_cast<int>(c) + 1)->setDoubleValue(row[c]);
      m_table.appendRow(record);
    }
    return *this;
  }
  TableBuilder& list(int contextId, const wchar_t* code, std::initializer_list<double> values) {
    m_table.appendConstListColumn(catalogtest::doubleList(contextId, code, values, false));
    return *this;
  }
  // A range as the reader leaves it: the default is its one item.
  TableBuilder& range(int contextId, const wchar_t* code, double minimum, double maximum, double byDefault) {
    PnDataList* range = catalogtest::doubleList(contextId, code, {byDefault}, true);
    range->getMinField()->setDoubleValue(minimum);
    range->getMaxField()->setDoubleValue(maximum);
    range->getDefaultField()->setDoubleValue(byDefault);
    m_table.appendRangeColumn(range);
    return *this;
  }
  TableBuilder& constant(int contextId, const wchar_t* code, double value) {
    m_table.appendConstantColumn(catalogtest::doubleField(contextId, code, value));
    return *this;
  }
  TableBuilder& constantText(int contextId, const wchar_t* code, const wchar_t* value) {
    m_table.appendConstantColumn(catalogtest::textField(contextId, code, value));
    return *this;
  }
  TableBuilder& calc(int contextId, const wchar_t* code, const wchar_t* expression, unsigned resultType) {
    m_table.insertCalcColumn(m_table.getCalcColumnCount(), catalogtest::calcField(contextId, code, expression, resultType));
    return *this;
  }

private:
  PnDataRawTable& m_table;
};

// The first field of the record with the code (exact), or null.
inline const PnDataField* fieldOf(const PnDataRecord& record, const wchar_t* code) {
  for (const PnDataField* field : record.fields())
    if (field != nullptr && field->getHeader()->getCode() == code) return field;
  return nullptr;
}
inline double numberOf(const PnDataRecord& record, const wchar_t* code) {
  const PnDataField* field = fieldOf(record, code);
  return field != nullptr ? field->getDoubleValue() : -1.0;
}
inline std::vector<std::wstring> codesOf(const PnDataRecord& record) {
  std::vector<std::wstring> codes;
  for (const PnDataField* field : record.fields()) codes.push_back(field ? field->getHeader()->getCode() : L"?");
  return codes;
}
// Each record's values of the codes, one vector per record.
inline std::vector<std::vector<double>> numbersOf(const PnDataExpandedTable& result,
                                                  std::initializer_list<const wchar_t*> codes) {
  std::vector<std::vector<double>> rows;
  for (const PnDataRecord* record : result.rows()) {
    std::vector<double>& row = rows.emplace_back();
    for (const wchar_t* code : codes) row.push_back(numberOf(*record, code));
  }
  return rows;
}

// A table handler with the script engine, a table, a query and a result per test. The
// drawing's current catalog is the scratch content's, so the diagnostic files of
// expansion mode -1 go to the scratch folder.
class LookupTest : public catalogtest::CatalogFileFixture {
protected:
  void SetUp() override {
    CatalogFileFixture::SetUp();
    catalogtest::definitionsFromDictionary();
    releaseScriptHostObject();
    ComScriptHostFactory::reset();
    useScratchContent();
    useDrawing(catalogtest::kStructureId, catalogtest::kPipeId);
    testCatalog();
    setCatalogLastError(eCatErrNone);
    handler.setScriptEngine(&engine);
  }
  void TearDown() override {
    releaseScriptHostObject();
    ComScriptHostFactory::reset();
    CatalogFileFixture::TearDown();
  }
  bool lookup(int mode, bool existenceOnly = false) {
    handler.setTableExpandMode(mode);
    return handler.lookupSize(query, table, result, existenceOnly);
  }
  int messagesWith(int textId) const { return toolstest::countMessagesWith(printed, textId); }

  PnuCatalogScriptEngine engine;
  PnuCatalogXmlPart handler;
  PnDataRawTable table;
  TableBuilder build{table};
  PnDataQuery query;
  PnDataExpandedTable result;
};

// The expansion modes, the constructive one first.
inline constexpr int kEveryMode[] = {0, 1, 2, -1};

}  // namespace lookuptest
