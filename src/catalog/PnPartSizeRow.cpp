// PnPartSizeRow.cpp — the size row of a placed part: its family table looked up with the size filter's fields.
#include "catalog/PnPartSizeRow.h"

#include <optional>

#include "catalog/PnCatalogServiceSlots.h"
#include "catalog/PnCatalogSizeRowSource.h"
#include "catalog/PnDataExpandedTable.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnPartCatalog.h"
#include "catalog/PnPartCatalogMap.h"
#include "parts/PnPartDataIds.h"

namespace {

// Finds the catalog size row of a placed part by turning a size filter into a query on the part's
// family table. The overload taking ids opens both objects through a service slot and calls the
// other one. That reads the family table, then goes through the filter's fields and chooses by
// data source whether the filter's field or the part's value enters the query. Run-time fields
// bypass the query and go to the caller's record. The helpers match fields by context id and index
// and test values against the table's lists.
std::uint32_t dataSourceOf(const PnDataField* field) {
  return field != nullptr && field->getHeader() != nullptr ? field->getHeader()->getDataSource() : 0;
}

std::uint32_t dataTypeOf(const PnDataField* field) {
  return field != nullptr && field->getHeader() != nullptr ? field->getHeader()->getDataType() : 0;
}

// Integers become doubles so that a range can compare them with double limits; a field of another
// type gives no number.
std::optional<double> numberOf(const PnDataField* field) {
  if (dataTypeOf(field) == PnDataType::eDouble) return field->getDoubleValue();
  if (dataTypeOf(field) == PnDataType::eInteger) return field->getIntValue();
  return std::nullopt;
}

// The first field of the record with the field's context id and index.
const PnDataField* sameIdentity(const PnDataRecord& record, const PnDataField& field) {
  for (const PnDataField* candidate : record.fields())
    if (candidate != nullptr && candidate->getContextId() == field.getContextId() &&
        candidate->getIndex() == field.getIndex())
      return candidate;
  return nullptr;
}

// Whether the table's list column of the filter field's kind and identity allows the
// value: a constant list holds it among its values, a range between its limits.
bool tableAllows(const PnDataRawTable& table, const PnDataField& filterField, const PnDataField& value) {
  // Set by the column search, and used only after that search has succeeded.
  PnDataList* list = nullptr;
  if (dataSourceOf(&filterField) == PnDataSource::eFixedList) {
    if (!table.findConstListColumn(filterField.getContextId(), filterField.getIndex(), list)) return false;
    return list->containsValue(&value);
  }
  if (!table.findRangeColumn(filterField.getContextId(), filterField.getIndex(), list)) return false;
  const std::optional<double> v = numberOf(&value);
  const std::optional<double> low = numberOf(list->getMinField());
  const std::optional<double> high = numberOf(list->getMaxField());
  // Both limits count as inside: with limits 100 and 300 a value of 300 passes and 301 does not.
  // When one of the three is not a number, the list itself decides.
  if (v && low && high) return *low <= *v && *v <= *high;
  return list->containsValue(&value);
}

// A deep copy of the filter field carrying the part field's value.
PnDataField* filterFieldWithValue(const PnDataField& filterField, const PnDataField& partField) {
  auto* copy = new PnDataField;
  // The whole field is copied first and the value second; the other way round the filter's value
  // would replace the part's. The caller owns the copy.
  filterField.copyTo(copy);
  partField.copyValueTo(copy);
  return copy;
}

// The family's table as the parts lists read it without their cache: found in the
// domain's family list, read relative to the domain's catalog folder.
bool readFamilyTable(PnPartCatalog& catalog, std::int32_t domain, const EvRmCString& familyId, PnDataRawTable& table) {
  PnDataPartLookup family;
  // The table address is known only once the family is found, so the order of the two calls
  // matters.
  return catalog.findPartFamily(domain, familyId, family) &&
         catalog.readDomainPartTable(family.getTableUrl(), domain, table);
}

}  // namespace

bool findPartSizeRow(const PnCatalogSizedPart& part, const PnCatalogSizeFilterFields& filter,
                     PnDataExpandedTable& sizes, PnDataRecord* record) {
  if (part.getPartTypeId() == PnPartTypeId::eStructNull) return false;
  const PnDataRecord* sizeRecord = part.getCatalogSizeRecord();
  if (sizeRecord == nullptr) return false;
  PnPartCatalog* catalog = getPartCatalogForPart(part);
  if (catalog == nullptr) return false;
  PnDataRawTable table;
  if (!readFamilyTable(*catalog, part.getDomain(), part.getPartFamilyId(), table)) return false;

  PnDataQuery query;
  for (int i = 0; i < filter.getCatalogFieldCount(); ++i) {
    PnDataField filterField;
    int status = 0;
    filter.getCatalogField(status, i, filterField);
    // A field the filter cannot deliver is skipped and does not narrow the lookup.
    if (status != 0) continue;
    const PnDataField* partField = sameIdentity(*sizeRecord, filterField);
    switch (dataSourceOf(&filterField)) {
      case PnDataSource::eBasicTable:
        // Basic fields keep the filter's value even when the part has a field of the same
        // identity.
        query.addSearchField(&filterField);
        break;
      case PnDataSource::eFixedList:
      case PnDataSource::eRangeList:
        if (partField == nullptr) {
          query.addSearchField(&filterField);
        } else if (dataSourceOf(partField) == dataSourceOf(&filterField)) {
          // With the same kind of source the part's own field goes in directly, without a test
          // against the table's list.
          query.addSearchField(partField);
        } else if (tableAllows(table, filterField, *partField)) {
          PnDataField* carried = filterFieldWithValue(filterField, *partField);
          query.addSearchField(carried);
          // The copy serves only this call, so the query must not depend on its address
          // afterwards.
          delete carried;
        } else {
          query.addSearchField(&filterField);
        }
        break;
      case PnDataSource::eRuntimeAppend:
        // Leaves the switch only; the loop goes on with the next filter field.
        if (record == nullptr) break;
        if (partField != nullptr && dataTypeOf(partField) == dataTypeOf(&filterField)) {
          // This copy is not deleted here, unlike the one for the query: it is handed over to the
          // record.
          record->appendField(filterFieldWithValue(filterField, *partField));
        } else {
          auto* copy = new PnDataField;
          filterField.copyTo(copy);
          record->appendField(copy);
        }
        break;
      default:
        break;
    }
  }
  // Must be set before the lookup. Run-time fields are already in the record by then, so a false
  // result can still leave it extended.
  sizes.setRowLimit(1);
  return catalog->findPartsInTable(query, table, sizes) && sizes.getRowCount() == 1;
}

bool findPartSizeRow(const OxDbObjectId& partId, const OxDbObjectId& sizeFilterId, PnDataExpandedTable& sizes,
                     PnDataRecord* record) {
  const auto open = pnCatalogServiceSlots().withPartAndSizeFilter;
  if (open == nullptr) return false;
  // The lambda holds references to this call's arguments, so it is valid only while the slot
  // function runs.
  return open(partId, sizeFilterId, [&](const PnCatalogSizedPart& part, const PnCatalogSizeFilterFields& filter) {
    return findPartSizeRow(part, filter, sizes, record);
  });
}
