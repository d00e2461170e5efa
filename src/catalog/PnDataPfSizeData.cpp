// PnDataPfSizeData.cpp — the state of a part family's size lookup and the size operations on its table.
#include "catalog/PnDataPfSizeData.h"

#include <memory>
#include <utility>
#include <vector>

#include "catalog/PnCalcReferences.h"
#include "catalog/PnCatalogConstants.h"
#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnFieldContextDictionary.h"
#include "catalog/PnNetworkCatDef.h"
#include "frame/PnResourceModule.h"
#include "parts/PnPartDataIds.h"

namespace {

bool isCalculated(const PnDataField* field) {
  return field != nullptr && field->getHeader()->getDataSource() == PnDataSource::eCalculated;
}

// The satisfied mark of a column during a content resolution: the header's fixed flag,
// which the size lookup uses as the same mark.
void markSatisfied(PnDataField* field, bool satisfied) {
  if (field != nullptr && field->getHeader() != nullptr) field->getHeader()->setMatchRequired(satisfied);
}

}  // namespace

// The flag and content type are stored even when the table is null; in that case a table set
// earlier stays in place.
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
  // Hands out the member itself, not a copy: what the caller puts into it is what
  // moveCalculatedColumns and resolveContentUnits work through.
  record = &m_searchRecord;
  status = eCatOk;
}

bool PnDataPfSizeData::addColumnField(int& status, PnDataField* field) {
  status = eCatOk;
  if (m_table == nullptr || PnNetworkCatDef::instance() == nullptr) {
    status = eCatMissingObject;
    return false;
  }
  if (field == nullptr) {
    status = eCatBadArguments;
    return false;
  }
  PnDataField* present = nullptr;
  // A column is identified by context and index together. One already present gives false with
  // status 0, so false alone does not mean failure.
  if (m_table->findField(field->getContextId(), field->getIndex(), present) != PnDataRawTable::eAnyKind) return false;
  const bool added = m_table->addColumnField(status, field);
  // A data source that names no column kind adds nothing; that is not a failure here.
  if (!added && status == eCatBadArguments) status = eCatOk;
  return added;
}

void PnDataPfSizeData::removeSizeParameterColumns(int& status) {
  if (m_table == nullptr) {
    status = eCatMissingObject;
    return;
  }
  bool missingEntry = false;
  // The identities are gathered first and removed in a second loop, so no column disappears while
  // the iterator is still walking over them.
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
  // A failed removal does not stop the others. In the final status it outranks a null column: -211
  // if a removal failed, else 15 if an entry was null, else 0.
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
      // A null entry is remembered as 15, but the remaining fields are still processed, so columns
      // may have been moved despite the failure status.
      continue;
    }
    if (field->getContextId() == PnContextId::ePartSizeName) continue;
    PnDataField* column = nullptr;
    const std::uint32_t kind = m_table->findField(field->getContextId(), field->getIndex(), column);
    if (kind == PnDataRawTable::eAnyKind || column == nullptr) continue;
    // One calculated side is enough: the column moves if the search field is calculated, or if the
    // table keeps it as a calculated column although the search field is not.
    if (!isCalculated(field) && kind != PnDataRawTable::eCalcColumn) continue;
    // The copy has to be made before removeColumn, after which `column` must no longer be used.
    // The search field stays valid, as it belongs to another record.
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
  // A field that is not calculated has no expression to search, so the answer is false with status
  // 0.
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

// Appends to `record` without emptying it, so matches from several calls can be gathered in one
// record. `found` tells only whether this call added something.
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
      // The walk goes on after a null entry, so `found` can be true together with status 15.
      status = eCatMissingObject;
      continue;
    }
    if (!referencesCode(expression, listed->getHeader()->getCode())) continue;
    // The record receives its own copy, leaving the listed field in m_referencedFields alone.
    auto* copy = new PnDataField;
    listed->copyTo(copy);
    record.appendField(copy);
    found = true;
  }
}

// Needs a table; both callers check for one first. A constant list is preferred over a range list
// of the same context and index.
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
    // Compares addresses, not values: `field` has to be the very element stored in the list. If
    // none matches, the cursor stays where it was and the status is still 0.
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
  // Positions count from zero: with three elements 0 to 2 are accepted, and 3 gives -204 with the
  // cursor unchanged.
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

void PnDataPfSizeData::prepareTableFields(int& status, const EvRmCString& unitText) {
  const PnNetworkCatDef* definitions = PnNetworkCatDef::instance();
  // Without the catalog definition the status is 15, yet the marks are still cleared below; only
  // the units need the definition.
  status = definitions != nullptr ? eCatOk : eCatMissingObject;
  if (m_table == nullptr) {
    status = eCatMissingObject;
    return;
  }
  auto prepare = [&](PnDataField* field) {
    if (field == nullptr || field->getHeader() == nullptr) return;
    // Every prepared field starts unmarked, so that marks from an earlier resolution do not count
    // in this one. An empty unit text leaves the units as they are.
    markSatisfied(field, false);
    if (!unitText.isEmpty() && definitions != nullptr && definitions->isDistanceField(field->getContextId()))
      field->getHeader()->setUnits(unitText);
  };
  // Later rows share the first row's headers.
  if (m_table->getRowCount() > 0 && m_table->getRowAt(0) != nullptr)
    for (PnDataField* field : m_table->getRowAt(0)->fields()) prepare(field);
  // List and range columns are prepared through their current element only, so the position of the
  // cursor decides which field is reached.
  for (int i = 0; i < m_table->getConstListColumnCount(); ++i)
    if (const PnDataList* list = m_table->getConstListColumnAt(i)) prepare(list->getCurrentElement());
  for (int i = 0; i < m_table->getRangeColumnCount(); ++i)
    if (const PnDataList* list = m_table->getRangeColumnAt(i)) prepare(list->getCurrentElement());
  for (int i = 0; i < m_table->getConstantColumnCount(); ++i) prepare(m_table->getConstantColumnAt(i));
  for (int i = 0; i < m_table->getCalcColumnCount(); ++i) prepare(m_table->getCalcColumnAt(i));
}

void PnDataPfSizeData::resolveContentUnits(int& status, const EvRmCString& unitText) {
  if (m_table == nullptr) {
    status = eCatMissingObject;
    return;
  }
  prepareTableFields(status, unitText);
  if (status == eCatOk) {
    // Copies of the conditional tests are renewed before the search fields are resolved, because
    // usesConditionalTest reads them while columns are being added.
    m_conditionalTests.clear();
    for (int i = 0; i < m_table->getCalcColumnCount(); ++i) {
      const PnDataField* column = m_table->getCalcColumnAt(i);
      if (column == nullptr || column->getContextId() != PnContextId::eConditionalTest) continue;
      auto* copy = new PnDataField;
      column->copyTo(copy);
      m_conditionalTests.appendField(copy);
    }
    m_table->copyRowValues(status, m_workRecord);
  }
  const EvRmCString noValueText = loadModuleString(PnCatalogTextId::kNoValue);
  // Runs even after a failure above. The status is shared by all calls, and once it is not 0,
  // columns already in the table are only marked as satisfied and keep their values.
  for (const PnDataField* search : m_searchRecord.fields()) resolveSearchField(status, search, noValueText);
  if (status != eCatOk) return;
  m_table->fillSizeRecord(status, m_searchRecord);
  if (status == eCatOk) m_table->buildRecordForSize(status);
}

const PnDataField* PnDataPfSizeData::findKnownValue(int contextId, int index) const {
  for (const PnDataField* known : m_referencedFields.fields())
    if (known != nullptr && known->getContextId() == contextId && known->getIndex() == index) return known;
  return nullptr;
}

// True only for a calculated field whose expression refers to the code of one of the copied
// conditional tests.
bool PnDataPfSizeData::usesConditionalTest(const PnDataField& field) const {
  if (!isCalculated(&field)) return false;
  for (const PnDataField* test : m_conditionalTests.fields())
    if (test != nullptr && referencesCode(field.getStringValue(), test->getHeader()->getCode())) return true;
  return false;
}

PnDataField* PnDataPfSizeData::addSearchColumn(int& status, const PnDataField& search, bool& tookKnownValue) {
  tookKnownValue = false;
  auto* header = new PnDataFieldHeader;
  search.getHeader()->copyTo(header);
  // A column needs a data source that names its kind, or the table would not add it; an undefined
  // source is therefore treated as a constant.
  if (header->getDataSource() == PnDataSource::eUndefined) header->setDataSource(PnDataSource::eConstant);
  auto column = std::make_unique<PnDataField>(header);
  search.copyValueTo(column.get());
  // A known field of the same identity supplies description and match mark in any case, but its
  // value replaces the searched one only for the part size name, a structure dimension or an
  // expression using a conditional test.
  if (const PnDataField* known = findKnownValue(search.getContextId(), search.getIndex())) {
    header->setDescription(known->getHeader()->getDescription());
    header->setMatchRequired(known->getHeader()->isMatchRequired());
    const int knownContext = known->getContextId();
    if (knownContext == PnContextId::ePartSizeName || isStructureDimensionContext(knownContext) ||
        usesConditionalTest(*known)) {
      known->copyValueTo(column.get());
      tookKnownValue = true;
    }
  }
  // The unique_ptr gives up the column only after the table has accepted it, so a refusal deletes
  // it. A refusal that left the status at 0 is reported as 15.
  if (!m_table->addColumnField(status, column.get())) {
    if (status == eCatOk) status = eCatMissingObject;
    return nullptr;
  }
  return column.release();
}

void PnDataPfSizeData::resolveSearchField(int& status, const PnDataField* search, const EvRmCString& noValueText) {
  if (search == nullptr) {
    status = eCatMissingObject;
    return;
  }
  const PnDataFieldHeader* header = search->getHeader();
  if (header == nullptr || header->getContextId() == PnContextId::eUndefined || header->getIndex() < 0) {
    status = eCatBadArguments;
    return;
  }
  const int contextId = header->getContextId();
  const int index = header->getIndex();
  PnDataField* column = nullptr;
  m_table->findField(contextId, index, column);
  // An earlier failure means this column is marked but its value is not examined or changed.
  if (column != nullptr && status != eCatOk) {
    markSatisfied(column, true);
    return;
  }
  if (column == nullptr) {
    bool tookKnownValue = false;
    column = addSearchColumn(status, *search, tookKnownValue);
    if (column == nullptr) return;
    // A value taken from the known fields is final; going on would let the search field overwrite
    // it or turn the column into a calculated one.
    if (status != eCatOk || tookKnownValue) {
      markSatisfied(column, true);
      return;
    }
  }
  // A search field without a data type carries no value to apply, so the column counts as
  // satisfied as it stands.
  if (header->getDataType() == PnDataType::eUndefined) {
    markSatisfied(column, true);
    return;
  }
  EvRmCString text;
  search->getValueString(text);
  const bool noValue = text.equalsNoCase(noValueText);
  // A calculated search field that holds only the no-value text has no expression to install and
  // is handled like a plain value.
  if (!isCalculated(search) || noValue) {
    // Only a dimension the table leaves at exactly zero takes the value asked for, and
    // only a number: a text (the no-value text among them) would make it a text column.
    const PnDataFieldHeader* columnHeader = column->getHeader();
    // For a size parameter, a constant 0.0 asked for as 2.5 becomes 2.5, while a constant 1.0
    // stays 1.0 and is merely marked.
    if (columnHeader->getDataSource() == PnDataSource::eConstant && columnHeader->getDataType() == PnDataType::eDouble &&
        column->getDoubleValue() == 0.0 && isSizeParameterContext(contextId) &&
        header->getDataType() == PnDataType::eDouble)
      search->copyValueTo(column);
  } else {
    if (header->getDataType() != PnDataType::eString) {
      status = eCatBadArguments;
      markSatisfied(column, true);
      return;
    }
    if (!isCalculated(column)) {
      // The sorted sizes point at the fields that go with the old column.
      m_sortedSizes.reset();
      // The old column goes first because the replacement has the same context and index. From
      // here `column` is stale until the replacement is assigned, which is why the failure path
      // returns without marking it.
      m_table->removeColumn(contextId, index);
      auto* calcHeader = new PnDataFieldHeader;
      header->copyTo(calcHeader);
      auto replacement = std::make_unique<PnDataField>(calcHeader);
      if (!m_table->addColumnField(status, replacement.get())) {
        if (status == eCatOk) status = eCatMissingObject;
        return;
      }
      column = replacement.release();
    }
    // Matters for a calculated column that was already there; a replacement took its header from
    // the search field, whose type has just been checked as text.
    if (column->getHeader()->getDataType() != PnDataType::eString) {
      status = eCatBadArguments;
      markSatisfied(column, true);
      return;
    }
    search->copyValueTo(column);
  }
  column->getHeader()->setDescription(header->getDescription());
  markSatisfied(column, true);
}
