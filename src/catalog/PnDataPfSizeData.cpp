// PnDataPfSizeData.cpp — the state of a part family's size lookup and the size operations on its table.
#include "catalog/PnDataPfSizeData.h"

#include <utility>
#include <vector>

#include "catalog/PnCalcReferences.h"
#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnFieldContextDictionary.h"
#include "catalog/PnNetworkCatDef.h"
#include "parts/PnPartDataIds.h"

namespace {

bool isCalculated(const PnDataField* field) {
  return field != nullptr && field->getHeader()->getDataSource() == PnDataSource::eCalculated;
}

}  // namespace

void PnDataPfSizeData::initialize(int& status, PnDataRawTable* table, std::int32_t contentType, bool flag) {
  m_flag = flag;
  m_contentType = contentType;
  if (table == nullptr) {
    status = eCatMissingObject;
    return;
  }
  m_table = table;
  status = eCatOk;
}

void PnDataPfSizeData::getSearchRecord(int& status, PnDataRecord*& record) {
  record = &m_searchRecord;
  status = eCatOk;
}

bool PnDataPfSizeData::addColumnField(int& status, PnDataField* field) {
  status = eCatOk;
  const PnNetworkCatDef* definitions = PnNetworkCatDef::instance();
  if (m_table == nullptr || definitions == nullptr) {
    status = eCatMissingObject;
    return false;
  }
  if (field == nullptr) {
    status = eCatBadArguments;
    return false;
  }
  PnDataField* present = nullptr;
  if (m_table->findField(field->getContextId(), field->getIndex(), present) != PnDataRawTable::eAnyKind) return false;

  switch (field->getHeader()->getDataSource()) {
    case PnDataSource::eBasicTable: {
      if (m_table->getRowCount() == 0) {
        PnDataField* rowId = nullptr;
        definitions->createField(status, PnContextId::eBasicTableRowId, 0, rowId);
        if (rowId == nullptr) return false;
        rowId->setStringValue(PnDataRawTable::newIdentifierText());
        rowId->getHeader()->setDataType(PnDataType::eString);
        auto* row = new PnDataRecord;
        row->appendField(rowId);
        m_table->appendRow(row);
      }
      for (int r = 0; r < m_table->getRowCount(); ++r) {
        PnDataRecord* row = m_table->getRowAt(r);
        if (row == nullptr) continue;
        if (r == 0) {
          row->appendField(field);
          continue;
        }
        auto* copy = new PnDataField(field->getHeader());
        field->copyValueTo(copy);
        row->appendField(copy);
      }
      return true;
    }
    case PnDataSource::eFixedList: {
      auto* list = new PnDataList;
      list->appendElement(field);
      m_table->appendConstListColumn(list);
      return true;
    }
    case PnDataSource::eRangeList: {
      auto* list = new PnDataList;
      list->appendElement(field);
      list->initRange(field);
      m_table->appendRangeColumn(list);
      return true;
    }
    case PnDataSource::eConstant:
      m_table->appendConstantColumn(field);
      return true;
    case PnDataSource::eCalculated:
      m_table->insertCalcColumn(m_table->getCalcColumnCount(), field);
      return true;
    default:
      return false;
  }
}

void PnDataPfSizeData::removeSizeParameterColumns(int& status) {
  if (m_table == nullptr) {
    status = eCatMissingObject;
    return;
  }
  bool missingEntry = false;
  std::vector<std::pair<int, int>> identities;
  PnDataColumnIterator& it = m_table->iterateColumns();
  while (it.hasNext()) {
    const PnDataField* field = it.next();
    if (field == nullptr) {
      missingEntry = true;
      continue;
    }
    if (!field->getHeader()->isSizeExcluded() && isSizeParameterContext(field->getContextId()))
      identities.emplace_back(field->getContextId(), field->getIndex());
  }
  bool removalFailed = false;
  for (const auto& [contextId, index] : identities)
    if (!m_table->removeColumn(contextId, index)) removalFailed = true;
  status = removalFailed ? eCatNoDefinition : (missingEntry ? eCatMissingObject : eCatOk);
}

void PnDataPfSizeData::moveCalculatedColumns(int& status) {
  status = eCatOk;
  m_workRecord.clear();
  if (m_table == nullptr) {
    status = eCatMissingObject;
    return;
  }
  for (const PnDataField* field : m_searchRecord.fields()) {
    if (field == nullptr) {
      status = eCatMissingObject;
      continue;
    }
    if (field->getContextId() == PnContextId::ePartSizeName) continue;
    PnDataField* column = nullptr;
    const std::uint32_t kind = m_table->findField(field->getContextId(), field->getIndex(), column);
    if (kind == PnDataRawTable::eAnyKind || column == nullptr) continue;
    if (!isCalculated(field) && kind != PnDataRawTable::eCalcColumn) continue;
    m_workRecord.appendField(new PnDataField(*column));
    m_table->removeColumn(field->getContextId(), field->getIndex());
  }
}

void PnDataPfSizeData::referencesListedField(int& status, const PnDataField* calculated, bool& references) const {
  references = false;
  if (m_table == nullptr || calculated == nullptr) {
    status = eCatMissingObject;
    return;
  }
  status = eCatOk;
  if (!isCalculated(calculated)) return;
  for (const PnDataField* listed : m_referencedFields.fields()) {
    if (listed != nullptr && referencesCode(calculated->getStringValue(), listed->getHeader()->getCode())) {
      references = true;
      return;
    }
  }
}

void PnDataPfSizeData::orderCalculatedColumns(int& status) {
  if (m_table == nullptr) {
    status = eCatMissingObject;
    return;
  }
  m_table->orderCalculatedColumns(status);
}

void PnDataPfSizeData::collectReferencedFields(int& status, int contextId, int index, bool& found,
                                               PnDataRecord& record) const {
  found = false;
  PnDataField* column = nullptr;
  if (m_table == nullptr || m_table->findField(contextId, index, column) == PnDataRawTable::eAnyKind ||
      column == nullptr) {
    status = eCatMissingObject;
    return;
  }
  if (!isCalculated(column)) {
    status = eCatBadArguments;
    return;
  }
  status = eCatOk;
  EvRmCString expression;
  column->getValueString(expression);
  for (const PnDataField* listed : m_referencedFields.fields()) {
    if (listed == nullptr) {
      status = eCatMissingObject;
      continue;
    }
    if (!referencesCode(expression, listed->getHeader()->getCode())) continue;
    auto* copy = new PnDataField;
    listed->copyTo(copy);
    record.appendField(copy);
    found = true;
  }
}

PnDataList* PnDataPfSizeData::findListColumn(int contextId, int index) const {
  PnDataList* list = nullptr;
  if (m_table->findConstListColumn(contextId, index, list)) return list;
  if (m_table->findRangeColumn(contextId, index, list)) return list;
  return nullptr;
}

void PnDataPfSizeData::selectListValue(int& status, const PnDataField* field) {
  if (m_table == nullptr) {
    status = eCatMissingObject;
    return;
  }
  PnDataList* list = field ? findListColumn(field->getContextId(), field->getIndex()) : nullptr;
  if (list == nullptr) {
    status = field ? eCatUnusableContext : eCatBadArguments;
    return;
  }
  const std::uint32_t source = field->getHeader()->getDataSource();
  if (source != PnDataSource::eFixedList && source != PnDataSource::eRangeList) {
    status = eCatBadArguments;
    return;
  }
  status = eCatOk;
  const auto& elements = list->elements();
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (elements[i] != field) continue;
    list->setCursor(static_cast<std::int64_t>(i));
    return;
  }
}

void PnDataPfSizeData::selectListValueAt(int& status, int contextId, int index, int position) {
  if (m_table == nullptr) {
    status = eCatMissingObject;
    return;
  }
  PnDataList* list = findListColumn(contextId, index);
  if (list == nullptr) {
    status = eCatUnusableContext;
    return;
  }
  if (position < 0 || position >= list->getElementCount()) {
    status = eCatBadArguments;
    return;
  }
  list->setCursor(position);
  status = eCatOk;
}

void PnDataPfSizeData::validateSizes(int& status) const {
  if (m_table == nullptr) {
    status = eCatMissingObject;
    return;
  }
  status = m_table->checkTable() ? eCatOk : eCatNoDefinition;
}
