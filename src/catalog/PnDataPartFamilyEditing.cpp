// PnDataPartFamilyEditing.cpp — a part family's table edits, saved table, units override and size record.
#include <memory>
#include <vector>

#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataPartFamily.h"
#include "catalog/PnFieldContextDictionary.h"
#include "catalog/PnNetworkCatDef.h"
#include "catalog/PnValidationSubtypeCache.h"
#include "ev/PnInvalidArgException.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"

namespace {

// A field without a header counts as not calculated, so callers may pass any field or null.
bool isCalculated(const PnDataField* field) {
  return field != nullptr && field->getHeader() != nullptr &&
         field->getHeader()->getDataSource() == PnDataSource::eCalculated;
}

PnDataField* deepCopy(const PnDataField& field) { return PnDataField::makeCopy(field); }

// The constant-list column of the field's identity, the sorted sizes emptied first: 15
// without a table or field, -204 without such a column (null then).
PnDataList* listColumnFor(int& status, PnDataRawTable* table, PnDataPfSizeData& sizes, const PnDataField* field) {
  PnDataList* list = nullptr;
  if (table == nullptr || field == nullptr) {
    status = eCatMissingObject;
    return nullptr;
  }
  // The size list's records point at the table's fields, so they must go before a list element is
  // added or deleted. This happens before the lookup, so the list is emptied even when the answer
  // is -204.
  sizes.clear();
  if (!table->findConstListColumn(field->getContextId(), field->getIndex(), list)) {
    status = eCatBadArguments;
    return nullptr;
  }
  status = eCatOk;
  return list;
}

}  // namespace

void PnDataPartFamily::addColumn(int& status, const PnDataField* field) {
  if (m_table == nullptr) {
    status = eCatMissingObject;
    return;
  }
  m_sizeData.clear();
  m_tableEditor.addColumn(status, field);
}

void PnDataPartFamily::removeColumn(int& status, int contextId, int index) {
  if (m_table == nullptr) {
    status = eCatMissingObject;
    return;
  }
  m_sizeData.clear();
  m_tableEditor.removeColumn(status, contextId, index);
}

// The size-name formula is set only when the column turns from not calculated to calculated. A
// size name that was calculated already keeps the formula the new field brings, and a null old
// field sets none.
void PnDataPartFamily::modifyColumn(int& status, const PnDataField* oldField, PnDataField* newField) {
  if (m_table == nullptr) {
    status = eCatMissingObject;
    return;
  }
  m_sizeData.clear();
  status = eCatOk;
  // The formula goes into the new field: it is the one that becomes the column.
  if (newField != nullptr && newField->getContextId() == PnContextId::ePartSizeName && isCalculated(newField) &&
      oldField != nullptr && !isCalculated(oldField))
    setSizeNameFormula(status, newField);
  m_tableEditor.modifyColumn(status, oldField, newField);
  // A refused change leaves the order of the calculated columns alone and keeps the editor's
  // status for the caller.
  if (status != eCatOk) return;
  m_sizeData.orderCalculatedColumns(status);
}

void PnDataPartFamily::addListValue(int& status, PnDataField* field) {
  PnDataList* list = listColumnFor(status, m_table, m_sizeData, field);
  if (list == nullptr) return;
  list->appendElement(field);
  status = eCatOk;
}

void PnDataPartFamily::insertListValue(int& status, PnDataField* field, int position) {
  PnDataList* list = listColumnFor(status, m_table, m_sizeData, field);
  if (list == nullptr) return;
  // With 3 elements, positions 0 to 2 are accepted, 3 answers -204 and -1 throws. Adding at the
  // end therefore takes addListValue. The sorted sizes are already empty in each case.
  if (position < 0) throw PnInvalidArgException("list position out of range");
  if (position >= list->getElementCount()) {
    status = eCatBadArguments;
    return;
  }
  list->insertElementAt(position, field);
  status = eCatOk;
}

void PnDataPartFamily::removeListValue(int& status, const PnDataField* field) {
  PnDataList* list = listColumnFor(status, m_table, m_sizeData, field);
  if (list == nullptr) return;
  // The column is found by the field's identity, but the element by its address. After status 0
  // the caller's pointer must not be used again, since the element is deleted.
  status = list->removeElement(field) ? eCatOk : eCatBadArguments;
}

void PnDataPartFamily::copyRow(int& status, int from, int to) {
  if (m_table == nullptr) {
    status = eCatMissingObject;
    return;
  }
  m_sizeData.clear();
  const int rows = m_table->getRowCount();
  // `to` must name an existing row: with 4 rows it may be 0 to 3, so this method cannot append a
  // copy after the last one.
  if (from < 0 || from >= rows || to < 0 || to >= rows || m_table->getRowAt(from) == nullptr) {
    status = eCatOutsideTable;
    return;
  }
  const PnDataRecord* source = m_table->getRowAt(from);
  // Held by the unique_ptr until the table takes it, so a refused copy is deleted on return.
  auto copy = std::make_unique<PnDataRecord>();
  // A row short of fields would leave the table with rows of different widths.
  if (!source->copyTo(copy.get()) || copy->getFieldCount() != source->getFieldCount()) {
    status = eCatNoDefinition;
    return;
  }
  // The rows from `to` on move down by one: copying row 2 to 1 leaves the source at 3. The copy
  // carries the same row id, which checkRowIds reports as repeated until one of them changes.
  m_table->insertRowAt(to, copy.release());
  status = eCatOk;
}

void PnDataPartFamily::duplicateRow(int& status, int index) {
  if (m_table == nullptr) {
    status = eCatMissingObject;
    return;
  }
  m_sizeData.clear();
  if (index < 0 || index >= m_table->getRowCount()) {
    status = eCatOutsideTable;
    return;
  }
  status = m_table->duplicateRow(index) ? eCatOk : eCatNoDefinition;
}

void PnDataPartFamily::saveTable(int& status) {
  if (m_table == nullptr) {
    status = eCatMissingObject;
    return;
  }
  m_savedTable = *m_table;
  status = eCatOk;
}

void PnDataPartFamily::restoreTable(int& status) {
  if (m_table == nullptr) {
    status = eCatMissingObject;
    return;
  }
  m_sizeData.clear();
  *m_table = m_savedTable;
  // The views point into the table whose contents were just replaced, so they are bound again.
  initialize(status);
}

// The override is kept even without a table, where the status is 0 for a non-empty text;
// buildSizeRecord applies it later to the size record.
void PnDataPartFamily::setUnits(int& status, const EvRmCString& units) {
  m_unitsOverride = units;
  if (units.isEmpty()) {
    status = eCatEmptyText;
    return;
  }
  status = m_table != nullptr && !m_table->setDistanceUnits(units) ? eCatUnitsNotApplied : eCatOk;
}

void PnDataPartFamily::buildSizeRecord(int& status) {
  PnDataRecord* record = nullptr;
  std::int32_t domain = 0;
  std::int32_t partType = 0;
  m_sizeData.getSearchRecord(status, record);
  // Overrides the search record's own status, so a missing table is always answered with 15. Each
  // later step runs only while the status is 0, which keeps the first failure.
  if (m_table == nullptr) status = eCatMissingObject;
  if (status == eCatOk) m_partCfg.getDomain(status, domain);
  if (status == eCatOk) m_partCfg.getPartType(status, partType);
  if (status == eCatOk) {
    // The shape has its own status because a family without a usable shape still gets its required
    // parameters; it counts as shape 0.
    int shapeStatus = eCatOk;
    std::int32_t shape = 0;
    m_partCfg.getPartShape(shapeStatus, shape);
    if (shapeStatus != eCatOk) shape = 0;
    const auto domainId = static_cast<std::uint32_t>(domain);

    // The required parameters and the shape's dimensions (made once per pass), then the
    // optional parameters that parts of the family use and the table has.
    PnDataRecord own;
    const PnDataRecord& required =
        PnValidationSubtypeCache::partFields(domainId, partType, static_cast<std::uint32_t>(shape), own);
    // These are borrowed pointers, so `own` and `optional` must live until the copying loop below
    // has ended.
    std::vector<const PnDataField*> parameters(required.fields().begin(), required.fields().end());
    PnDataRecord optional;
    // When this lookup fails, the required parameters are still added and the status stays 0.
    if (PnNetworkUtils::getCatalogFieldValue(domainId, partType, optional)) {
      for (const PnDataField* field : optional.fields()) {
        PnDataField* held = nullptr;
        if (field == nullptr || !PnNetworkUtils::isFieldContextRelevant(domainId, partType, field->getContextId()) ||
            m_table->findField(field->getContextId(), field->getIndex(), held) == PnDataRawTable::eAnyKind ||
            record->findFieldByTypeAndIndex(field->getContextId(), field->getIndex(), held))
          continue;
        parameters.push_back(field);
      }
    }
    for (const PnDataField* field : parameters) {
      if (field == nullptr) continue;
      PnDataField* held = nullptr;
      // Looked up again for each parameter because the record grows in this loop: if two
      // parameters share an identity, the first is added and the second skipped.
      if (record->findFieldByTypeAndIndex(field->getContextId(), field->getIndex(), held)) continue;
      PnDataField* column = nullptr;
      // A size parameter keeps the field from the definitions even when the table has such a
      // column; for other contexts the family's own column wins.
      const bool fromTable = m_table->findField(field->getContextId(), field->getIndex(), column) != PnDataRawTable::eAnyKind &&
                             column != nullptr && !isSizeParameterContext(field->getContextId());
      record->appendField(deepCopy(fromTable ? *column : *field));
    }
  }
  // Runs after a failed step too, and also covers fields the record held before this call.
  applyUnitsToSizeRecord(m_unitsOverride);
}
