// PnDataRawTableSizeRecord.cpp — a family table's current size, columns found by code, and columns added by kind.
#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnNetworkCatDef.h"
#include "parts/PnPartDataIds.h"

namespace {

// Finds columns of a family table by code, adds a column of the kind its field's header names, and
// gathers the values of the current size. A code is resolved to a field, whose context id and
// index then serve to read the column. The current size is the current row plus the current
// elements of the constant-list and range columns, together with the constant and calculated
// columns. findCurrentField resolves one field of it, fillSizeRecord uses that to refresh a given
// record, and buildRecordForSize copies the whole set into m_auxRecord.
bool hasCode(const PnDataField* candidate, const EvRmCString& code) {
  return candidate != nullptr && candidate->getHeader() != nullptr && candidate->getHeader()->getCode() == code;
}

PnDataField* listColumnWithCode(const PnDataRawTable& table, bool ranges, const EvRmCString& code) {
  const int count = ranges ? table.getRangeColumnCount() : table.getConstListColumnCount();
  for (int i = 0; i < count; ++i) {
    const PnDataList* list = ranges ? table.getRangeColumnAt(i) : table.getConstListColumnAt(i);
    PnDataField* first = list != nullptr ? list->getFirstElement() : nullptr;
    if (hasCode(first, code)) return first;
  }
  return nullptr;
}

}  // namespace

// Kinds are tried in a fixed order: basic, constant list, range, calculated, constant. A code
// present in two kinds therefore resolves to the earlier one. Basic columns are recognised by row
// 0 alone and list columns by their first element, so the field handed back need not be the
// current size's. Without a match, `field` is left untouched.
std::uint32_t PnDataRawTable::findColumnByCode(const EvRmCString& code, PnDataField*& field) const {
  if (code.isEmpty()) return eAnyKind;
  if (!m_rows.empty() && m_rows.front() != nullptr) {
    for (PnDataField* candidate : m_rows.front()->fields()) {
      if (!hasCode(candidate, code)) continue;
      field = candidate;
      return eBasicColumn;
    }
  }
  if (PnDataField* first = listColumnWithCode(*this, false, code)) {
    field = first;
    return eConstListColumn;
  }
  if (PnDataField* first = listColumnWithCode(*this, true, code)) {
    field = first;
    return eRangeColumn;
  }
  for (PnDataField* candidate : m_calcColumns) {
    if (!hasCode(candidate, code)) continue;
    field = candidate;
    return eCalcColumn;
  }
  for (PnDataField* candidate : m_constantColumns) {
    if (!hasCode(candidate, code)) continue;
    field = candidate;
    return eConstantColumn;
  }
  return eAnyKind;
}

// The list is emptied before the lookup, so an unknown code gives false and an empty list rather
// than stale values.
bool PnDataRawTable::getColumnValuesByName(const EvRmCString& code, PnDataList& values) const {
  values.clear();
  PnDataField* column = nullptr;
  if (findColumnByCode(code, column) == eAnyKind || column == nullptr) return false;
  return getColumnValues(column->getContextId(), column->getIndex(), values);
}

// On true the table holds the field; on false it has not been stored and stays with the caller.
bool PnDataRawTable::addColumnField(int& status, PnDataField* field) {
  const PnNetworkCatDef* definitions = PnNetworkCatDef::instance();
  if (field == nullptr || field->getHeader() == nullptr || definitions == nullptr) {
    status = eCatMissingObject;
    return false;
  }
  status = eCatOk;
  switch (field->getHeader()->getDataSource()) {
    case PnDataSource::eBasicTable: {
      // A table without rows first gets one holding just a row id, so that the new column has a
      // record to go into. If the id cannot be made, nothing has been added yet, and a status
      // still at eCatOk is turned into an error.
      if (m_rows.empty()) {
        PnDataField* rowId = nullptr;
        definitions->createField(status, PnContextId::eBasicTableRowId, 0, rowId);
        if (rowId == nullptr) {
          if (status == eCatOk) status = eCatMissingObject;
          return false;
        }
        rowId->setStringValue(newIdentifierText());
        rowId->getHeader()->setDataType(PnDataType::eString);
        auto* row = new PnDataRecord;
        row->appendField(rowId);
        appendRow(row);
      }
      // Row 0 takes the field itself (so it has an owner); every later row a field
      // sharing its header.
      if (m_rows.front() == nullptr) m_rows.front() = new PnDataRecord;
      for (std::size_t r = 0; r < m_rows.size(); ++r) {
        PnDataRecord* row = m_rows[r];
        if (row == nullptr) continue;
        if (r == 0) {
          row->appendField(field);
          continue;
        }
        // A record deletes its fields, so one pointer shared between rows would be deleted twice.
        // With three rows of which row 1 is null, row 0 holds the field itself, row 1 is skipped
        // and row 2 gets a copy.
        auto* copy = new PnDataField(field->getHeader());
        field->copyValueTo(copy);
        row->appendField(copy);
      }
      return true;
    }
    case PnDataSource::eFixedList: {
      auto* list = new PnDataList;
      list->appendElement(field);
      appendConstListColumn(list);
      return true;
    }
    case PnDataSource::eRangeList: {
      auto* list = new PnDataList;
      list->appendElement(field);
      list->initRange(field);
      appendRangeColumn(list);
      return true;
    }
    case PnDataSource::eConstant:
      appendConstantColumn(field);
      return true;
    case PnDataSource::eCalculated:
      insertCalcColumn(getCalcColumnCount(), field);
      return true;
    default:
      status = eCatBadArguments;
      return false;
  }
}

PnDataField* PnDataRawTable::findCurrentField(int contextId, int index) const {
  PnDataField* column = nullptr;
  switch (findField(contextId, index, column)) {
    case eBasicColumn: {
      const int row = getCurrentRow();
      // The column's position is looked up first and then read in the current row, which yields
      // that row's own field. A row too short for it, say 3 fields and position 4, gives null.
      const int position = basicColumnIndexOf(contextId, index);
      const PnDataRecord* record = row >= 0 ? m_rows[static_cast<std::size_t>(row)] : nullptr;
      if (record == nullptr || position < 0 || position >= record->getFieldCount()) return nullptr;
      return record->getFieldAt(position);
    }
    case eConstListColumn:
    case eRangeColumn: {
      PnDataList* list = nullptr;
      if (findConstListColumn(contextId, index, list) || findRangeColumn(contextId, index, list))
        return list->getCurrentElement();
      return nullptr;
    }
    default:
      return column;
  }
}

void PnDataRawTable::copyRowValues(int& status, PnDataRecord& destination) const {
  destination.clear();
  status = eCatOk;
  const int row = getCurrentRow();
  // Having no current row is not an error: the destination stays empty and the status eCatOk.
  if (row < 0 || m_rows[static_cast<std::size_t>(row)] == nullptr) return;
  for (const PnDataField* field : m_rows[static_cast<std::size_t>(row)]->fields()) {
    // The row id is left out here, whereas buildRecordForSize copies it along with the rest of the
    // row.
    if (field == nullptr || field->getContextId() == PnContextId::eBasicTableRowId) continue;
    auto* copy = new PnDataField;
    field->copyTo(copy);
    destination.appendField(copy);
  }
}

void PnDataRawTable::fillSizeRecord(int& status, PnDataRecord& record) const {
  status = eCatOk;
  for (PnDataField* field : record.fields()) {
    if (field == nullptr || field->getHeader() == nullptr) {
      // The error stays in the status to the end, but the loop goes on, so the remaining fields
      // are still filled.
      status = eCatMissingObject;
      continue;
    }
    const PnDataField* current = findCurrentField(field->getContextId(), field->getIndex());
    // A field without a current counterpart keeps its value. The pointer comparison covers a
    // record that is itself the current row, where source and target would be the same field.
    if (current != nullptr && current != field) current->copyValueTo(field);
  }
}

// The result is the table's own m_auxRecord, so the caller must not delete it. The next call
// clears it, which deletes the fields handed out before.
PnDataRecord* PnDataRawTable::buildRecordForSize(int& status, bool withCalculatedColumns) {
  PnDataRecord* record = &m_auxRecord;
  record->clear();
  status = eCatOk;
  auto appendCopy = [record](const PnDataField* field) {
    // Copies are needed because clearing the record deletes its fields. Nulls are dropped: a row
    // of 4 fields and two list columns, one without a current element, give 5 fields.
    if (field != nullptr) record->appendField(new PnDataField(*field));
  };
  const int row = getCurrentRow();
  if (row >= 0 && m_rows[static_cast<std::size_t>(row)] != nullptr)
    for (const PnDataField* field : m_rows[static_cast<std::size_t>(row)]->fields()) appendCopy(field);
  for (const PnDataList* list : m_constListColumns)
    if (list != nullptr) appendCopy(list->getCurrentElement());
  for (const PnDataList* list : m_rangeColumns)
    if (list != nullptr) appendCopy(list->getCurrentElement());
  for (const PnDataField* field : m_constantColumns) appendCopy(field);
  if (withCalculatedColumns)
    for (const PnDataField* field : m_calcColumns) appendCopy(field);
  return record;
}
