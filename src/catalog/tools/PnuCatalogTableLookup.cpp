// PnuCatalogTableLookup.cpp — finding table columns and record fields by code, and angle fields.
#include "catalog/tools/PnuCatalogTableLookup.h"

#include <algorithm>

#include "catalog/PnDataField.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnNetworkCatDef.h"
#include "parts/PnPartDataIds.h"
#include "win/WinNoCase.h"

namespace {

bool hasCode(const PnDataField* candidate, const EvRmCString& code) {
  return candidate != nullptr && candidate->getHeader() != nullptr && candidate->getHeader()->getCode() == code;
}

bool findListColumnByCode(const PnDataRawTable& table, bool ranges, const EvRmCString& code, PnDataField*& field) {
  const int count = ranges ? table.getRangeColumnCount() : table.getConstListColumnCount();
  for (int i = 0; i < count; ++i) {
    const PnDataList* list = ranges ? table.getRangeColumnAt(i) : table.getConstListColumnAt(i);
    PnDataField* first = list != nullptr ? list->getFirstElement() : nullptr;
    if (!hasCode(first, code)) continue;
    field = first;
    return true;
  }
  return false;
}

}  // namespace

bool findFieldByCode(const PnDataRecord& record, const EvRmCString& code, PnDataField*& field) {
  if (code.isEmpty()) return false;
  for (PnDataField* candidate : record.fields()) {
    if (candidate == nullptr || candidate->getHeader() == nullptr) continue;
    if (!WinNoCase::equals(candidate->getHeader()->getCode(), code)) continue;
    field = candidate;
    return true;
  }
  return false;
}

std::uint32_t findColumnByCode(const PnDataRawTable& table, const EvRmCString& code, PnDataField*& field) {
  if (code.isEmpty()) return PnDataRawTable::eAnyKind;
  const PnDataRecord* firstRow = table.getRowCount() > 0 ? table.getRowAt(0) : nullptr;
  if (firstRow != nullptr) {
    for (PnDataField* candidate : firstRow->fields()) {
      if (!hasCode(candidate, code)) continue;
      field = candidate;
      return PnDataRawTable::eBasicColumn;
    }
  }
  if (findListColumnByCode(table, false, code, field)) return PnDataRawTable::eConstListColumn;
  if (findListColumnByCode(table, true, code, field)) return PnDataRawTable::eRangeColumn;
  for (int i = 0; i < table.getCalcColumnCount(); ++i) {
    PnDataField* candidate = table.getCalcColumnAt(i);
    if (!hasCode(candidate, code)) continue;
    field = candidate;
    return PnDataRawTable::eCalcColumn;
  }
  for (int i = 0; i < table.getConstantColumnCount(); ++i) {
    PnDataField* candidate = table.getConstantColumnAt(i);
    if (!hasCode(candidate, code)) continue;
    field = candidate;
    return PnDataRawTable::eConstantColumn;
  }
  return PnDataRawTable::eAnyKind;
}

std::uint32_t findSearchColumn(const PnDataRawTable& table, int contextId, int index, bool byContextOnly,
                               PnDataField*& field) {
  const PnDataRecord* firstRow = table.getRowCount() > 0 ? table.getRowAt(0) : nullptr;
  if (firstRow != nullptr) {
    for (PnDataField* candidate : firstRow->fields()) {
      if (candidate == nullptr || candidate->getContextId() != contextId) continue;
      if (!byContextOnly && candidate->getIndex() != index) continue;
      field = candidate;
      return PnDataRawTable::eBasicColumn;
    }
  }
  return byContextOnly ? table.findColumnField(contextId, field) : table.findField(contextId, index, field);
}

PnDataRecord* copyRecordShared(const PnDataRecord& source, int count) {
  auto* copy = new PnDataRecord;
  const int n = count < 0 ? source.getFieldCount() : std::min(count, source.getFieldCount());
  for (int i = 0; i < n; ++i)
    if (const PnDataField* field = source.getFieldAt(i)) copy->appendField(new PnDataField(*field));
  copy->setTagIndex(source.getTagIndex());
  copy->setTagFlag(source.getTagFlag());
  return copy;
}

bool isAngleField(int contextId) {
  const PnDataField* definition = PnNetworkCatDef::instance()->findDefinition(contextId);
  if (definition == nullptr || definition->getHeader() == nullptr) return false;
  return definition->getHeader()->getDataType() == PnDataType::eDouble &&
         definition->getHeader()->getUsage() == PnUsage::eDoubleAngle;
}
