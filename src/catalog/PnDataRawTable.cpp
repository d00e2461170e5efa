// PnDataRawTable.cpp — a part-family table as read: rows, list columns, constants, formulas.
#include "catalog/PnDataRawTable.h"

#include <algorithm>

#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataEditEpoch.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataList.h"
#include "ev/PnInvalidArgException.h"
#include "parts/PnPartDataIds.h"
#include "win/WinNoCase.h"

namespace {

template <typename T>
T* entryAt(const std::vector<T*>& entries, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= entries.size())
    throw PnInvalidArgException("table index out of range");
  return entries[static_cast<std::size_t>(index)];
}

// Inserts at the position, moving later entries up; a position past the end grows the
// array with empty entries before the new one.
template <typename T>
void insertGrowing(std::vector<T*>& entries, int position, T* item) {
  if (position < 0) throw PnInvalidArgException("table position out of range");
  const auto at = static_cast<std::size_t>(position);
  if (at > entries.size()) entries.resize(at, nullptr);
  entries.insert(entries.begin() + position, item);
  PnDataEditEpoch::bump();
}

template <typename T>
T* takeAt(std::vector<T*>& entries, int position) {
  T* item = entryAt(entries, position);
  entries.erase(entries.begin() + position);
  PnDataEditEpoch::bump();
  return item;
}

std::uint64_t identityKey(int contextId, int index) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(contextId)) << 32) |
         static_cast<std::uint32_t>(index);
}

bool hasIdentity(const PnDataField* field, int contextId, int index) {
  return field != nullptr && field->getContextId() == contextId && field->getIndex() == index;
}

PnDataField* firstElementOf(const PnDataList* list) { return list ? list->getFirstElement() : nullptr; }

bool findListColumn(const std::vector<PnDataList*>& lists, int contextId, const int* index, PnDataList*& found) {
  for (PnDataList* list : lists) {
    const PnDataField* first = firstElementOf(list);
    if (first == nullptr || first->getContextId() != contextId) continue;
    if (index != nullptr && first->getIndex() != *index) continue;
    found = list;
    return true;
  }
  found = nullptr;
  return false;
}

void deleteRow(PnDataRecord* row) {
  if (row == nullptr) return;
  row->clear();
  delete row;
}

}  // namespace

PnDataRawTable::PnDataRawTable() : m_columnIterator(this) {}

PnDataRawTable::~PnDataRawTable() { clearContent(); }

void PnDataRawTable::clearContent() {
  for (PnDataRecord* row : m_rows) deleteRow(row);
  m_rows.clear();
  m_currentRow = -1;
  for (PnDataList* list : m_constListColumns) delete list;
  for (PnDataList* list : m_rangeColumns) delete list;
  m_constListColumns.clear();
  m_rangeColumns.clear();
  for (PnDataField* field : m_calcColumns) delete field;
  for (PnDataField* field : m_constantColumns) delete field;
  m_calcColumns.clear();
  m_constantColumns.clear();
  m_currentRowB = -1;
  m_auxRecord.clear();
  PnDataEditEpoch::bump();
}

void PnDataRawTable::reset() {
  clearContent();
  setRelativePathPreference(true);
  PnDataCommonTable::reset();
}

PnDataRecord* PnDataRawTable::getRowAt(int index) const { return entryAt(m_rows, index); }

int PnDataRawTable::getBasicColumnCount() const {
  return (m_rows.empty() || m_rows.front() == nullptr) ? 0 : m_rows.front()->getFieldCount();
}

int PnDataRawTable::getColumnCount() const {
  return getBasicColumnCount() + getConstListColumnCount() + getRangeColumnCount() + getConstantColumnCount() +
         getCalcColumnCount();
}

PnDataList* PnDataRawTable::getConstListColumnAt(int index) const { return entryAt(m_constListColumns, index); }
PnDataList* PnDataRawTable::getRangeColumnAt(int index) const { return entryAt(m_rangeColumns, index); }
PnDataField* PnDataRawTable::getCalcColumnAt(int index) const { return entryAt(m_calcColumns, index); }
PnDataField* PnDataRawTable::getConstantColumnAt(int index) const { return entryAt(m_constantColumns, index); }

int PnDataRawTable::getCurrentRow() const {
  if (m_rows.empty()) return -1;
  if (m_currentRow < 0 || m_currentRow >= getRowCount()) return 0;
  return m_currentRow;
}

void PnDataRawTable::setCurrentRow(int index) {
  if (index < getRowCount()) m_currentRow = index;
}

int PnDataRawTable::getCurrentRowB() const {
  if (m_rows.empty()) return -1;
  if (m_currentRowB < 0) return 0;
  if (m_currentRowB >= getRowCount()) return -1;
  return m_currentRowB;
}

void PnDataRawTable::setCurrentRowB(int index) {
  if (index < getRowCount()) m_currentRowB = index;
}

void PnDataRawTable::resetSelections() {
  m_currentRowB = m_rows.empty() ? -1 : 0;
  for (PnDataList* list : m_constListColumns)
    if (list != nullptr && list->getElementCount() > 0) list->setSelected(0);
  for (PnDataList* list : m_rangeColumns)
    if (list != nullptr && list->getElementCount() > 0) list->setSelected(0);
}

PnDataColumnIterator& PnDataRawTable::iterateColumns() {
  m_columnIterator = PnDataColumnIterator(this);
  return m_columnIterator;
}

const PnDataRawTable::FinderIndex& PnDataRawTable::finderIndex() const {
  if (m_finderIndex.epoch != PnDataEditEpoch::current()) rebuildFinderIndex();
  return m_finderIndex;
}

// Each map keeps the first field met in its finder's walk order, so a lookup answers
// exactly what the walk would.
void PnDataRawTable::rebuildFinderIndex() const {
  FinderIndex& index = m_finderIndex;
  index.byIdentity.clear();
  index.byContext.clear();
  index.basicPositions.clear();
  auto addIdentity = [&](std::uint32_t kind, PnDataField* field) {
    if (field != nullptr) index.byIdentity.emplace(identityKey(field->getContextId(), field->getIndex()), std::make_pair(kind, field));
  };
  auto addContext = [&](std::uint32_t kind, PnDataField* field) {
    if (field != nullptr) index.byContext.emplace(field->getContextId(), std::make_pair(kind, field));
  };

  if (!m_rows.empty() && m_rows.front() != nullptr) {
    const auto& basic = m_rows.front()->fields();
    for (std::size_t i = 0; i < basic.size(); ++i) {
      if (basic[i] == nullptr) continue;
      addIdentity(eBasicColumn, basic[i]);
      index.basicPositions.emplace(identityKey(basic[i]->getContextId(), basic[i]->getIndex()), static_cast<int>(i));
    }
  }
  for (PnDataList* list : m_constListColumns) addIdentity(eConstListColumn, firstElementOf(list));
  for (PnDataList* list : m_rangeColumns) addIdentity(eRangeColumn, firstElementOf(list));
  for (PnDataField* field : m_calcColumns) addIdentity(eCalcColumn, field);
  for (PnDataField* field : m_constantColumns) addIdentity(eConstantColumn, field);

  for (PnDataRecord* row : m_rows)
    if (row != nullptr)
      for (PnDataField* field : row->fields()) addContext(eBasicColumn, field);
  for (PnDataList* list : m_constListColumns)
    if (list != nullptr)
      for (PnDataField* field : list->elements()) addContext(eConstListColumn, field);
  for (PnDataList* list : m_rangeColumns)
    if (list != nullptr)
      for (PnDataField* field : list->elements()) addContext(eRangeColumn, field);
  for (PnDataField* field : m_calcColumns) addContext(eCalcColumn, field);
  for (PnDataField* field : m_constantColumns) addContext(eConstantColumn, field);

  index.epoch = PnDataEditEpoch::current();
}

std::uint32_t PnDataRawTable::findField(int contextId, int index, PnDataField*& field) const {
  const auto& map = finderIndex().byIdentity;
  auto it = map.find(identityKey(contextId, index));
  if (it == map.end()) return eAnyKind;
  field = it->second.second;
  return it->second.first;
}

std::uint32_t PnDataRawTable::findColumnField(int contextId, PnDataField*& field) const {
  const auto& map = finderIndex().byContext;
  auto it = map.find(contextId);
  if (it == map.end()) return eAnyKind;
  field = it->second.second;
  return it->second.first;
}

bool PnDataRawTable::findConstListColumn(int contextId, PnDataList*& list) const {
  return findListColumn(m_constListColumns, contextId, nullptr, list);
}

bool PnDataRawTable::findConstListColumn(int contextId, int index, PnDataList*& list) const {
  return findListColumn(m_constListColumns, contextId, &index, list);
}

bool PnDataRawTable::findRangeColumn(int contextId, PnDataList*& list) const {
  return findListColumn(m_rangeColumns, contextId, nullptr, list);
}

bool PnDataRawTable::findRangeColumn(int contextId, int index, PnDataList*& list) const {
  return findListColumn(m_rangeColumns, contextId, &index, list);
}

int PnDataRawTable::basicColumnIndexOf(int contextId, int index) const {
  const auto& map = finderIndex().basicPositions;
  auto it = map.find(identityKey(contextId, index));
  return it == map.end() ? -1 : it->second;
}

EvRmCString PnDataRawTable::getFieldValueText(int contextId, int index) const {
  PnDataField* field = nullptr;
  EvRmCString text;
  if (findField(contextId, index, field) != eAnyKind && field != nullptr) field->getValueString(text);
  return text;
}

bool PnDataRawTable::isColumnIdFree(int contextId, int index, const EvRmCString& code) const {
  if (code.isEmpty() && index < 0) return false;
  auto clashes = [&](const PnDataField* field) {
    if (field == nullptr) return false;
    if (index >= 0 && hasIdentity(field, contextId, index)) return true;
    return !code.isEmpty() && field->getHeader() && WinNoCase::equals(field->getHeader()->getCode(), code);
  };
  if (!m_rows.empty() && m_rows.front() != nullptr)
    for (const PnDataField* field : m_rows.front()->fields())
      if (clashes(field)) return false;
  for (const PnDataList* list : m_constListColumns)
    if (clashes(firstElementOf(list))) return false;
  for (const PnDataField* field : m_calcColumns)
    if (clashes(field)) return false;
  for (const PnDataField* field : m_constantColumns)
    if (clashes(field)) return false;
  return true;
}

bool PnDataRawTable::isColumnIdFree(int contextId, int index) const {
  if (contextId == PnContextId::eUndefined || index < 0) return false;
  return isColumnIdFree(contextId, index, EvRmCString());
}

bool PnDataRawTable::isColumnCodeFree(const EvRmCString& code) const {
  if (code.isEmpty()) return false;
  return isColumnIdFree(PnContextId::eUndefined, -1, code);
}

int PnDataRawTable::getBoolValue(const PnDataRecord& record, int contextId, bool& value) {
  PnDataField* field = nullptr;
  if (!record.findFieldByType(contextId, field)) return eCatUnusableContext;
  if (field->getHeader() == nullptr || field->getHeader()->getDataType() != PnDataType::eBoolean)
    return eCatWrongDataType;
  value = field->getBoolValue();
  return eCatOk;
}

void PnDataRawTable::appendConstListColumn(PnDataList* list) {
  if (list != nullptr) insertGrowing(m_constListColumns, getConstListColumnCount(), list);
}

void PnDataRawTable::appendRangeColumn(PnDataList* list) {
  if (list != nullptr) insertGrowing(m_rangeColumns, getRangeColumnCount(), list);
}

void PnDataRawTable::insertConstListColumn(int position, PnDataList* list) {
  if (list != nullptr) insertGrowing(m_constListColumns, position, list);
}

void PnDataRawTable::insertRangeColumn(int position, PnDataList* list) {
  if (list != nullptr) insertGrowing(m_rangeColumns, position, list);
}

int PnDataRawTable::appendConstantColumn(PnDataField* field) {
  return field ? insertConstantColumn(getConstantColumnCount(), field) : -1;
}

int PnDataRawTable::insertConstantColumn(int position, PnDataField* field) {
  if (field == nullptr) return -1;
  field->getHeader()->setDataSource(PnDataSource::eConstant);
  insertGrowing(m_constantColumns, position, field);
  return position;
}

void PnDataRawTable::insertCalcColumn(int position, PnDataField* field) {
  if (field == nullptr) return;
  field->getHeader()->setDataSource(PnDataSource::eCalculated);
  insertGrowing(m_calcColumns, position, field);
}

void PnDataRawTable::insertRowAt(int position, PnDataRecord* record) {
  if (position < 0) throw PnInvalidArgException("row position out of range");
  if (position < getRowCount()) {
    m_rows.insert(m_rows.begin() + position, record);
  } else {
    m_rows.resize(static_cast<std::size_t>(position) + 1, nullptr);
    m_rows[static_cast<std::size_t>(position)] = record;
  }
  PnDataEditEpoch::bump();
}

void PnDataRawTable::removeConstListColumnAt(int position) { delete takeAt(m_constListColumns, position); }

void PnDataRawTable::removeRangeColumnAt(int position) { delete takeAt(m_rangeColumns, position); }

void PnDataRawTable::removeConstListColumn(PnDataList* list) {
  auto it = std::find(m_constListColumns.begin(), m_constListColumns.end(), list);
  if (list == nullptr || it == m_constListColumns.end()) throw PnInvalidArgException("list column not in table");
  removeConstListColumnAt(static_cast<int>(it - m_constListColumns.begin()));
}

void PnDataRawTable::removeRangeColumn(PnDataList* list) {
  auto it = std::find(m_rangeColumns.begin(), m_rangeColumns.end(), list);
  if (list == nullptr || it == m_rangeColumns.end()) throw PnInvalidArgException("range column not in table");
  removeRangeColumnAt(static_cast<int>(it - m_rangeColumns.begin()));
}

void PnDataRawTable::removeCalcColumnAt(int position) { delete takeAt(m_calcColumns, position); }

void PnDataRawTable::removeConstantColumnAt(int position) {
  if (position < 0) throw PnInvalidArgException("constant column position out of range");
  if (position >= getConstantColumnCount()) return;
  delete takeAt(m_constantColumns, position);
}

void PnDataRawTable::removeBasicColumnAt(int position) {
  bool metTwoFieldRow = false;
  for (PnDataRecord* row : m_rows) {
    if (row == nullptr) continue;
    if (row->getFieldCount() == 2) {
      metTwoFieldRow = true;
      break;
    }
    if (position >= 0 && row->getFieldCount() > position) delete row->detachFieldAt(position);
  }
  if (!metTwoFieldRow) return;
  for (auto it = m_rows.rbegin(); it != m_rows.rend(); ++it) deleteRow(*it);
  m_rows.clear();
  PnDataEditEpoch::bump();
}
