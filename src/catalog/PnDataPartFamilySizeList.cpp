// PnDataPartFamilySizeList.cpp — a part family's size list, current size, content units and content path.
#include <algorithm>
#include <memory>

#include "catalog/PnCatalogConstants.h"
#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataPartFamily.h"
#include "catalog/PnFieldContextDictionary.h"
#include "catalog/PnNetworkCatDef.h"
#include "catalog/PnPartCatalog.h"
#include "frame/PnResourceModule.h"
#include "parts/PnPartDataIds.h"

namespace {

// The content type of families whose values a parametric model resolves.
constexpr std::int32_t kParametricModel = 4;

// Appends the field to every record; false, at the first missing record, when one is.
bool appendToEveryRecord(PnDataSortedSizeTable& sizes, PnDataField* field) {
  // A missing record stops the loop, but the records before it keep the field, so a false answer
  // means the list is only partly extended.
  for (PnDataRecordDfExt* record : sizes.rows()) {
    if (record == nullptr) return false;
    record->appendField(field);
  }
  return true;
}

}  // namespace

// Content is resolved first, then the list is built, and only when it has no rows yet. The list
// pointer is set before the first check, so the caller receives the table even when status reports
// a failure.
void PnDataPartFamily::getSizeList(int& status, PnDataSortedSizeTable*& list, bool sorted, bool resolveContent) {
  PnDataSortedSizeTable& sizes = m_sizeData.getSortedSizes();
  list = &sizes;
  std::int32_t domain = 0;
  std::int32_t contentType = 0;
  m_partCfg.getDomain(status, domain);
  if (status == eCatOk) m_partCfg.getContentType(status, contentType);
  if (status != eCatOk) return;

  // A domain of 0 skips the resolving, and the list is then built from the table without it.
  if (resolveContent && domain != 0) {
    buildSizeRecord(status);
    if (status != eCatOk) return;
    if (contentType == kParametricModel && m_sizeDataFlag) {
      buildSizeRecord(status);
      if (status != eCatOk) return;
      applyUnitsToSizeRecord(m_contentUnits);
      m_sizeData.resolveContentUnits(status, m_contentUnits);
      if (status != eCatOk) return;
    }
  }

  // A built list stays as it is: its records may be held by the caller.
  if (sizes.getRowCount() > 0) {
    // The list pointer already leads to the existing rows; this status tells the caller that
    // nothing was rebuilt and that the sorted argument had no effect.
    status = eCatOutsideTable;
    return;
  }
  // Must be set before buildSizeList: addSizeListCalcColumns reads this flag to choose between
  // evaluating calculated columns per record and appending the columns themselves.
  sizes.setOwnsCalculatedFields(sorted);
  if (resolveContent && m_sizeData.getSearchRecord().getFieldCount() > 0 && m_sizeData.getFlag()) {
    m_sizeData.resolveContentUnits(status, m_sizeData.getText());
    if (status != eCatOk) return;
  }
  buildSizeList(status);
}

// Makes one record per table row, then widens every record with list items, constants and
// calculated columns. For example, 3 rows of 5 fields including the row id, 1 list column, 2 kept
// constants and 1 calculated column give 3 records of 4 + 1 + 2 + 1 = 8 fields.
void PnDataPartFamily::buildSizeList(int& status) {
  if (m_table == nullptr) {
    status = eCatMissingObject;
    return;
  }
  status = eCatOk;
  PnDataSortedSizeTable& sizes = m_sizeData.getSortedSizes();
  // The smaller number is taken in 64 bits before the narrowing to int. With 500 rows and a limit
  // of 200, only the first 200 rows are listed.
  const auto rows = static_cast<int>(
      std::min<std::int64_t>(m_table->getRowCount(), static_cast<std::int64_t>(sizes.getRowLimit())));
  for (int r = 0; r < rows; ++r) {
    // One record per row, so a record's position is its row's.
    auto* record = new PnDataRecordDfExt;
    // A missing row still yields an empty record; skipping it would shift the position of each
    // later record.
    if (const PnDataRecord* row = m_table->getRowAt(r)) {
      for (PnDataField* field : row->fields())
        if (field != nullptr && field->getContextId() != PnContextId::eBasicTableRowId) record->appendField(field);
    }
    sizes.appendRow(record);
  }
  // Calculated columns come last because evaluating one takes the record as filled so far. A
  // failing step keeps the later ones from running, but the records already appended stay.
  addSizeListItems(status);
  if (status == eCatOk) addSizeListConstants(status);
  if (status == eCatOk) addSizeListCalcColumns(status);
}

void PnDataPartFamily::addSizeListItems(int& status) {
  if (m_table == nullptr) {
    status = eCatMissingObject;
    return;
  }
  status = eCatOk;
  PnDataSortedSizeTable& sizes = m_sizeData.getSortedSizes();
  const int lists = m_table->getConstListColumnCount();
  const int ranges = m_table->getRangeColumnCount();
  // A family without table rows gets a single record to carry its current items. Without list or
  // range columns the list stays empty for the next steps to decide.
  if (sizes.getRowCount() == 0 && lists + ranges > 0) sizes.appendRow(new PnDataRecordDfExt);
  for (int c = 0; c < lists + ranges; ++c) {
    // One counter runs through both kinds of column. With 2 list columns and 1 range column, c = 2
    // picks range column 0. Each column adds only its current element, so the number of records
    // does not grow.
    const PnDataList* list = c < lists ? m_table->getConstListColumnAt(c) : m_table->getRangeColumnAt(c - lists);
    if (list == nullptr) {
      status = eCatMissingObject;
      return;
    }
    PnDataField* item = list->getCurrentElement();
    if (item == nullptr) {
      status = eCatListWithoutItem;
      return;
    }
    if (!appendToEveryRecord(sizes, item)) {
      status = eCatMissingObject;
      return;
    }
  }
}

// Needs a non-null table, which buildSizeList has checked before it calls this.
void PnDataPartFamily::addSizeListConstants(int& status) {
  status = eCatOk;
  PnDataSortedSizeTable& sizes = m_sizeData.getSortedSizes();
  // The count includes the constants skipped below, so a family whose constants are all skipped
  // still gets one record, and the calculated step then does not end in eCatNoSizes.
  if (sizes.getRowCount() == 0 && m_table->getConstantColumnCount() > 0) sizes.appendRow(new PnDataRecordDfExt);
  for (int c = 0; c < m_table->getConstantColumnCount(); ++c) {
    PnDataField* constant = m_table->getConstantColumnAt(c);
    // The catalog identity and part kind are the family's, not a size's.
    if (constant == nullptr || isMatchableContextId(constant->getContextId())) continue;
    if (!appendToEveryRecord(sizes, constant)) {
      status = eCatMissingObject;
      return;
    }
  }
}

void PnDataPartFamily::addSizeListCalcColumns(int& status) {
  if (m_table == nullptr) {
    status = eCatMissingObject;
    return;
  }
  status = eCatOk;
  PnDataSortedSizeTable& sizes = m_sizeData.getSortedSizes();
  const int columns = m_table->getCalcColumnCount();
  if (sizes.getRowCount() == 0) {
    // No earlier step made a record and there is nothing to calculate, so the family has no sizes
    // at all.
    if (columns == 0) {
      sizes.reset();
      status = eCatNoSizes;
      return;
    }
    sizes.appendRow(new PnDataRecordDfExt);
  }
  const bool evaluate = sizes.ownsCalculatedFields();
  PnPartCatalog* catalog = m_sizeData.getCatalog();
  const EvRmCString noValueText = evaluate ? loadModuleString(PnCatalogTextId::kNoValue) : EvRmCString();
  // Column by column, so a column reads the results of the columns before it in each record.
  for (int c = 0; c < columns; ++c) {
    PnDataField* column = m_table->getCalcColumnAt(c);
    if (column == nullptr) continue;
    // Without evaluation the records get the column field itself, not a value worked out for each
    // size.
    if (!evaluate) {
      if (!appendToEveryRecord(sizes, column)) {
        status = eCatMissingObject;
        return;
      }
      continue;
    }
    for (PnDataRecordDfExt* record : sizes.rows()) {
      if (record == nullptr) {
        status = eCatMissingObject;
        return;
      }
      // Each record needs its own header and field because results differ by size. Changing the
      // data type on a failure below then touches this header only, not the column's.
      auto* header = new PnDataFieldHeader;
      column->getHeader()->copyTo(header);
      auto value = std::make_unique<PnDataField>(header);
      // A missing catalog or a failed evaluation puts the no-value text in the field and goes on,
      // so the records keep the same number of fields. Nothing resets the status to eCatOk
      // afterwards: one failure among ten records still gives a full list, with eCatNoDefinition.
      if (catalog == nullptr || !catalog->evaluateCalcForRecord(column, value.get(), record, m_table)) {
        value->setStringValue(noValueText);
        header->setDataType(PnDataType::eString);
        status = eCatNoDefinition;
      }
      // The size table deletes it with the record: its header says calculated.
      record->appendField(value.release());
    }
  }
}

void PnDataPartFamily::setContentUnits(int& status, const EvRmCString& unitText) {
  // Stored before the size record is built, so the new units stay even when that build fails.
  m_contentUnits = unitText;
  buildSizeRecord(status);
  if (status != eCatOk) return;
  if (m_sizeDataFlag && getContentType() == kParametricModel) m_sizeData.resolveContentUnits(status, unitText);
}

void PnDataPartFamily::applyUnitsToSizeRecord(const EvRmCString& units) {
  const PnNetworkCatDef* definitions = PnNetworkCatDef::instance();
  // Empty units or missing definitions leave the fields' units unchanged; otherwise only fields
  // the definitions count as distances are changed.
  if (units.isEmpty() || definitions == nullptr) return;
  for (PnDataField* field : m_sizeData.getSearchRecord().fields())
    if (field != nullptr && field->getHeader() != nullptr && definitions->isDistanceField(field->getContextId()))
      field->getHeader()->setUnits(units);
}

void PnDataPartFamily::getCurrentSizeIndex(int& status, int& index) const {
  if (m_table == nullptr) {
    index = -1;
    status = eCatMissingObject;
    return;
  }
  index = m_table->getStoredCurrentRow();
  // An index of -1 is accepted as a stored value. With 5 rows, -1 to 4 give eCatOk and 5 gives
  // eCatOutsideTable, with the index handed out in either case.
  status = index >= -1 && index < m_table->getRowCount() ? eCatOk : eCatOutsideTable;
}

void PnDataPartFamily::setCurrentSizeIndex(int& status, int index) {
  if (m_table == nullptr) {
    status = eCatMissingObject;
    return;
  }
  // Runs before the range check, so a rejected index resets the size list too. Unlike the getter,
  // this method refuses -1.
  resetSizeList();
  if (index < 0 || index >= m_table->getRowCount()) {
    status = eCatOutsideTable;
    return;
  }
  m_table->setCurrentRow(index);
  status = eCatOk;
}

void PnDataPartFamily::getContentPath(int& status, EvRmCString& path) const {
  const PnDataField* content = m_tableRef.getContentObject();
  // On this failure path keeps whatever the caller had in it.
  if (content == nullptr) {
    status = eCatMissingObject;
    return;
  }
  content->getValueString(path);
  status = eCatOk;
}

EvRmCString PnDataPartFamily::getFamilyId() const {
  int status = eCatOk;
  EvRmCString id;
  m_catInfo.getFamilyId(status, id);
  // A failed lookup shows only as an empty id, since the status is not passed on.
  return status == eCatOk ? id : EvRmCString();
}
