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

// Searches records and raw tables for fields by header code or by context id and index, copies
// records field by field, and tells angle contexts from others. A field found here in a record
// stays owned by it: the caller gets a pointer into the record, not a copy.
bool findFieldByCode(const PnDataRecordDfExt& record, const EvRmCString& code, PnDataField*& field) {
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
  return table.findColumnByCode(code, field);
}

std::uint32_t findSearchColumn(const PnDataRawTable& table, int contextId, int index, bool byContextOnly,
                               PnDataField*& field) {
  const PnDataRecord* firstRow = table.getRowCount() > 0 ? table.getRowAt(0) : nullptr;
  if (firstRow != nullptr) {
    // By context alone the first field of the context wins: with fields of index 0 and 1, a
    // request for index 1 still answers index 0.
    for (PnDataField* candidate : firstRow->fields()) {
      if (candidate == nullptr || candidate->getContextId() != contextId) continue;
      if (!byContextOnly && candidate->getIndex() != index) continue;
      field = candidate;
      return PnDataRawTable::eBasicColumn;
    }
  }
  return byContextOnly ? table.findColumnField(contextId, field) : table.findField(contextId, index, field);
}

// The caller owns the new record. A count of 10 on a source of 4 fields copies 4, and 0 copies
// none. Null fields are skipped, so later fields move up and the copy can be shorter.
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
  // The catalog definition decides, not a table's own field; an undefined context is no angle.
  const PnDataField* definition = PnNetworkCatDef::instance()->findDefinition(contextId);
  if (definition == nullptr || definition->getHeader() == nullptr) return false;
  return definition->getHeader()->getDataType() == PnDataType::eDouble &&
         definition->getHeader()->getUsage() == PnUsage::eDoubleAngle;
}
