// PnCatalogTableBuilder.h — small part-family tables for the catalog tests, built as the table reader builds them.
#pragma once
#include <initializer_list>
#include <vector>

#include "PnCatalogTestSupport.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataRawTable.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnPartDataIds.h"

namespace catalogtest {

// A field of a known context, named as the Context vocabulary names it (header copies
// take the id from that name), with a code and a data source.
inline PnDataField* namedField(int contextId, int index, unsigned dataType, const wchar_t* code,
                               unsigned dataSource = PnDataSource::eUndefined) {
  PnDataField* field = makeField(contextId, index, dataType);
  field->getHeader()->setContextName(PnNetworkPartEnumMapMgr::getContextName(contextId));
  field->getHeader()->setCode(code);
  field->getHeader()->setDataSource(dataSource);
  return field;
}

inline PnDataField* textField(int contextId, const wchar_t* code, const wchar_t* value,
                              unsigned dataSource = PnDataSource::eConstant) {
  PnDataField* field = namedField(contextId, 0, PnDataType::eString, code, dataSource);
  field->setStringValue(value);
  return field;
}

inline PnDataField* doubleField(int contextId, const wchar_t* code, double value,
                                unsigned dataSource = PnDataSource::eConstant) {
  PnDataField* field = namedField(contextId, 0, PnDataType::eDouble, code, dataSource);
  field->setDoubleValue(value);
  return field;
}

// A calculated column holding the expression.
inline PnDataField* calcField(int contextId, const wchar_t* code, const wchar_t* expression,
                              unsigned valueType = PnDataType::eDouble) {
  PnDataField* field = textField(contextId, code, expression, PnDataSource::eCalculated);
  field->getHeader()->setCalcValueType(valueType);
  return field;
}

// Basic rows of one double column after a row-id column: row 0 owns the headers, later
// rows share them, as a table read from a file does.
inline void addDoubleRows(PnDataRawTable& table, int contextId, const wchar_t* code, std::initializer_list<double> values) {
  PnDataRecord* first = nullptr;
  int row = 0;
  for (double value : values) {
    auto* record = new PnDataRecord;
    if (first == nullptr) {
      record->appendField(textField(PnContextId::eBasicTableRowId, L"BTRowID", L"", PnDataSource::eBasicTable));
      record->appendField(doubleField(contextId, code, value, PnDataSource::eBasicTable));
      first = record;
    } else {
      first->copyTo(record);
      record->getFieldAt(1)->setDoubleValue(value);
    }
    record->getFieldAt(0)->setStringValue(L"row" + std::to_wstring(row++));
    table.appendRow(record);
  }
}

// A list column whose elements share the first element's header.
inline PnDataList* doubleList(int contextId, const wchar_t* code, std::initializer_list<double> values, bool range) {
  auto* list = new PnDataList;
  PnDataField* first = nullptr;
  for (double value : values) {
    PnDataField* element = first ? new PnDataField(first->getHeader())
                                 : namedField(contextId, 0, PnDataType::eDouble, code,
                                              range ? PnDataSource::eRangeList : PnDataSource::eFixedList);
    element->setDoubleValue(value);
    if (first == nullptr) first = element;
    list->appendElement(element);
  }
  if (range) list->initRange(first);
  return list;
}

// The constants a family table needs to initialize: domain, part type, name,
// description, id and data version, as the table reader makes them.
inline PnDataRawTable* requiredTable(const wchar_t* partType = L"Pipe") {
  auto* table = new PnDataRawTable;
  table->appendConstantColumn(textField(PnContextId::eCatalogDomain, L"PDom", L"Pipe_Domain"));
  table->appendConstantColumn(textField(PnContextId::eCatalogPartType, L"PTyp", partType));
  table->appendConstantColumn(textField(PnContextId::eCatalogPartName, L"PrtNm", L"Concrete Pipe"));
  table->appendConstantColumn(textField(PnContextId::eCatalogPartDesc, L"PrtD", L"Circular concrete pipe"));
  table->appendConstantColumn(textField(PnContextId::eCatalogPartId, L"PrtID", L"3F2504E0-4F89-11D3-9A0C-0305E82C3301"));
  table->appendConstantColumn(textField(PnContextId::eDataVersion, L"DVer", L"1.0"));
  return table;
}

}  // namespace catalogtest
