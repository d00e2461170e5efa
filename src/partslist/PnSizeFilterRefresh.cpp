// PnSizeFilterRefresh.cpp — a size filter's part data rebuilt from one catalog size.
#include "partslist/PnSizeFilterRefresh.h"

#include <memory>
#include <vector>

#include "catalog/PnDataExpandedTable.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnPartCatalog.h"
#include "ev/EvOpenScope.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnDbPartSizeFilter.h"

namespace {

// Range fields of these contexts belong to a size's part data.
constexpr int kRangeContextsKept[] = {505, 506};
// Two rows tell an ambiguous query from an exact one.
constexpr unsigned kRowsToTellOneFromMany = 2;

using FieldList = std::vector<std::unique_ptr<PnDataField>>;

// A missing field or header counts as source 0, so callers can compare sources without testing for
// null.
std::uint32_t sourceOf(const PnDataField* field) {
  return field != nullptr && field->getHeader() != nullptr ? field->getHeader()->getDataSource() : 0;
}

std::uint32_t typeOf(const PnDataField* field) {
  return field != nullptr && field->getHeader() != nullptr ? field->getHeader()->getDataType() : 0;
}

// The copy is independent of the record that holds the field, which matters because the filter's
// record is emptied before the copies are added back.
std::unique_ptr<PnDataField> deepCopy(const PnDataField& field) {
  auto copy = std::make_unique<PnDataField>();
  field.copyTo(copy.get());
  return copy;
}

// The filter's field of the key, copied; null when it has none.
std::unique_ptr<PnDataField> filterField(const PnDbPartSizeFilter& filter, int contextId, int index) {
  const PnNetworkPartRecord* record = filter.getPartDataRecord();
  if (record == nullptr) return nullptr;
  // The index found goes straight into the lookup, so the null test below is the only check for a
  // missing key.
  const PnNetworkPartDataField* held = record->fieldAt(record->findField(contextId, index));
  if (held == nullptr || held->getDataField() == nullptr) return nullptr;
  return deepCopy(*held->getDataField());
}

// Whether the table's list column of the field's source and key holds the value.
bool tableListHolds(const PnDataRawTable& table, const PnDataField& field, const PnDataField& value) {
  PnDataList* list = nullptr;
  // Anything that is not a fixed list is looked up among the range columns; the caller keeps
  // basic-table fields away.
  const bool found = sourceOf(&field) == PnDataSource::eFixedList
                         ? table.findConstListColumn(field.getContextId(), field.getIndex(), list)
                         : table.findRangeColumn(field.getContextId(), field.getIndex(), list);
  return found && list != nullptr && list->containsValue(&value);
}

// Chooses what the matched row gives back to the filter. Run-time fields are refused here because
// they are added separately, and so are range fields of contexts outside the short list above.
bool keptFromRow(const PnDataField& field) {
  const std::uint32_t source = sourceOf(&field);
  if (source == PnDataSource::eBasicTable || source == PnDataSource::eFixedList) return true;
  if (source != PnDataSource::eRangeList) return false;
  for (int context : kRangeContextsKept)
    if (field.getContextId() == context) return true;
  return false;
}

// Only the presence of the field counts; the field found is not used.
bool partRecordHas(const PnDataRecord& record, const PnDataField& field) {
  PnDataField* found = nullptr;
  return record.findFieldByTypeAndIndex(field.getContextId(), field.getIndex(), found);
}

}  // namespace

// The work has two halves. With the filter open for read, it builds the query and sets the
// run-time copies aside; only after the lookup has given one row and the upgrade to write has
// succeeded does it empty and refill the record. Each failure return must stay ahead of the first
// removal, or a failed refresh would leave a half-empty filter.
bool refreshSizeFilter(PnPartCatalog& catalog, PnDataRawTable& familyTable, const PnDataRecord& partRecord,
                       const OxDbObjectId& sizeFilterId) {
  EvReadScope<PnDbPartSizeFilter> filter(sizeFilterId);
  if (!filter.isOpen()) return false;

  PnDataQuery query;
  FieldList runtime;
  for (const PnDataField* field : partRecord.fields()) {
    if (field == nullptr) continue;
    const std::unique_ptr<PnDataField> catalogField = filterField(*filter.get(), field->getContextId(), field->getIndex());
    const std::uint32_t source = sourceOf(field);
    // This test relies on the numeric order of the source constants, from basic table up to range
    // list. A field the filter lacks is skipped and so does not narrow the search.
    if (source >= PnDataSource::eBasicTable && source <= PnDataSource::eRangeList) {
      if (catalogField == nullptr) continue;
      if (sourceOf(catalogField.get()) == source) {
        query.addSearchField(catalogField.get());
      } else if (source != PnDataSource::eBasicTable && tableListHolds(familyTable, *field, *catalogField)) {
        const std::unique_ptr<PnDataField> carried = deepCopy(*field);
        catalogField->copyValueTo(carried.get());
        query.addSearchField(carried.get());
      }
    } else if (source == PnDataSource::eRuntimeAppend) {
      // The filter's field of the same type keeps its header and takes the part's value.
      const bool sameType = catalogField != nullptr && typeOf(catalogField.get()) == typeOf(field);
      // When the types differ, the part's own field is taken whole, header and value. Either way
      // the copy waits in the list until the filter has been emptied.
      std::unique_ptr<PnDataField> kept = sameType ? deepCopy(*catalogField) : deepCopy(*field);
      if (sameType) field->copyValueTo(kept.get());
      runtime.push_back(std::move(kept));
    }
  }

  // The one size: a second row the lookup finds makes the query ambiguous.
  PnDataExpandedTable sizes;
  sizes.setRowLimit(kRowsToTellOneFromMany);
  // With the limit of two rows, a query that fits fifty sizes still answers two and is refused, as
  // is one that answers none.
  if (!catalog.findPartsInTable(query, familyTable, sizes) || sizes.getRowCount() != 1) return false;
  const PnDataRecord* row = sizes.getRowAt(0);
  if (row == nullptr || filter->upgradeOpen() != Oxad::eOk) return false;

  PnNetworkPartRecord* record = filter->getPartDataRecord();
  FieldList ownRuntime;
  // Going from last to first keeps the indexes of the fields still to be visited unchanged by each
  // removal. The copy has to be made before its field is removed.
  for (int i = record->getFieldCount() - 1; i >= 0; --i) {
    const PnNetworkPartDataField* held = record->getFieldAt(i);
    std::unique_ptr<PnDataField> copy = held && held->getDataField() ? deepCopy(*held->getDataField()) : nullptr;
    record->removeFieldAt(i);
    // Run-time fields the part record also has are left out, since the part loop has already
    // gathered them and they would otherwise be added twice.
    if (copy != nullptr && sourceOf(copy.get()) == PnDataSource::eRuntimeAppend && !partRecordHas(partRecord, *copy) &&
        PnNetworkUtils::isFieldAttributeRegistered(copy.get()))
      ownRuntime.push_back(std::move(copy));
  }
  // The refill order is the row's fields, then the part's run-time fields, then the filter's own.
  for (const PnDataField* field : row->fields())
    if (field != nullptr && keptFromRow(*field)) filter->addPartDataField(*field);
  for (const auto& field : runtime) filter->addPartDataField(*field);
  // The filter's own run-time fields were gathered last to first; they go back in order.
  for (auto it = ownRuntime.rbegin(); it != ownRuntime.rend(); ++it) filter->addPartDataField(**it);
  filter->downgradeOpen();
  return true;
}
