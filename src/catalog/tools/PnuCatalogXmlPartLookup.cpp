// PnuCatalogXmlPartLookup.cpp — the size lookup of a family table and its constructive steps.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "catalog/PnCatalogLastError.h"
#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataExpandedTable.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnNetworkCatDef.h"
#include "catalog/tools/PnuCalcExpression.h"
#include "catalog/tools/PnuCalcProgram.h"
#include "catalog/tools/PnuCatalogTableLookup.h"
#include "catalog/tools/PnuCatalogXmlPart.h"
#include "catalog/tools/PnuHeaderState.h"
#include "frame/PnResourceModule.h"
#include "parts/PnPartDataIds.h"

namespace {

using namespace PnuHeaderState;

// Two fields name the same column when context id and index both agree; values play no part. A
// null on either side gives false, so callers may pass unchecked entries of a search record.
bool sameIdentity(const PnDataField* a, const PnDataField* b) {
  return a != nullptr && b != nullptr && a->getContextId() == b->getContextId() && a->getIndex() == b->getIndex();
}

// A constant-list column as the lookup narrows it: the table's items (not copies) and,
// when a search value within the bounds replaces them, that value as the only item.
struct ListCandidates {
  std::vector<const PnDataField*> items;
  // Holds a copy of a search field. It is kept by pointer so that its address, which items then
  // refers to, stays valid if this struct is moved.
  std::unique_ptr<PnDataField> imposed;
  // With a null minimum the list accepts its own items alone. A minimum without a maximum makes a
  // search on this column fail, since withinBounds needs both.
  const PnDataField* minimum = nullptr;
  const PnDataField* maximum = nullptr;
};

// Whether the search value lies within the list's bounds; false when it cannot be compared.
bool withinBounds(const ListCandidates& list, const PnDataField& value, bool& inside) {
  inside = false;
  // The return value says whether a comparison was possible, and inside carries its outcome. With
  // bounds 10 and 20, a value of 20 gives true with inside true, 25 gives true with inside false,
  // and a text value gives false.
  if (list.minimum == nullptr || list.maximum == nullptr || value.getHeader() == nullptr) return false;
  const std::uint32_t type = value.getHeader()->getDataType();
  // Types must agree exactly: an integer search value against double bounds counts as not
  // comparable, not as outside.
  if (list.minimum->getHeader()->getDataType() != type || list.maximum->getHeader()->getDataType() != type) return false;
  if (type == PnDataType::eDouble) {
    inside = list.minimum->getDoubleValue() <= value.getDoubleValue() &&
             value.getDoubleValue() <= list.maximum->getDoubleValue();
    return true;
  }
  if (type == PnDataType::eInteger) {
    inside = list.minimum->getIntValue() <= value.getIntValue() && value.getIntValue() <= list.maximum->getIntValue();
    return true;
  }
  return false;
}

// Keeps the items each search value of their identity holds, in one pass per search field.
bool filterListByQuery(ListCandidates& list, const PnDataQuery& query) {
  // A list without items passes here; crossConstLists refuses it when it multiplies the records.
  if (list.items.empty()) return true;
  // Take items 10, 20, 30 with bounds 5 and 50: a search for 20 leaves 20, one for 25 leaves a
  // copy of 25, and one for 60 fails. Items of another identity stay, as this search field says
  // nothing about them.
  for (PnDataField* wanted : query.getSearchRecord().fields()) {
    if (wanted == nullptr) continue;
    bool takesPart = false;
    bool inside = false;
    std::vector<const PnDataField*> kept;
    kept.reserve(list.items.size());
    for (const PnDataField* item : list.items) {
      if (!sameIdentity(item, wanted)) {
        kept.push_back(item);
        continue;
      }
      // The bounds are checked once, at the first item of this identity. A value that cannot be
      // compared fails the list here, even if a later item would equal it.
      if (!takesPart && list.minimum != nullptr && !withinBounds(list, *wanted, inside)) return false;
      takesPart = true;
      if (!wanted->isSameValue(item)) continue;
      setFixed(wanted->getHeader(), true);
      kept.push_back(item);
    }
    // An item equal to the search value is enough, even when that value lies outside the bounds.
    if (!kept.empty()) {
      list.items.swap(kept);
      continue;
    }
    if (!inside) return false;
    // A value within the bounds that no item holds becomes the only item.
    setFixed(wanted->getHeader(), true);
    list.imposed = std::make_unique<PnDataField>(*wanted);
    list.items.assign(1, list.imposed.get());
  }
  return true;
}

std::uint32_t rowCount(const PnDataExpandedTable& result) { return static_cast<std::uint32_t>(result.getRowCount()); }

// The "Undefined" text that marks a material a family leaves open.
constexpr int kUndefinedTextId = 1140;
// Where the search for it starts: the framework's string find answers -1 for it.
constexpr int kUndefinedSearchStart = -1;

bool isMaterialText(const PnDataField* field) {
  return field != nullptr && field->getHeader() != nullptr && field->getContextId() == PnContextId::eMaterialType &&
         field->getIndex() >= 0 && field->getHeader()->getDataType() == PnDataType::eString;
}

}  // namespace

// The fixed flag on a search field's header marks its value as found. A flag left from an earlier
// lookup would make allSearchSatisfied answer too early.
void PnuCatalogXmlPart::resetSearchSatisfied(PnDataQuery& query) {
  for (PnDataField* field : query.getSearchRecord().fields())
    if (field != nullptr) setFixed(field->getHeader(), false);
}

// Null fields and fields without a header count as satisfied, so with an empty search record an
// existence check can end right after classification.
bool PnuCatalogXmlPart::allSearchSatisfied(const PnDataQuery& query) {
  return std::all_of(query.getSearchRecord().fields().begin(), query.getSearchRecord().fields().end(),
                     [](const PnDataField* field) {
                       return field == nullptr || field->getHeader() == nullptr || isFixed(field->getHeader());
                     });
}

bool PnuCatalogXmlPart::classifySearchFields(PnDataQuery& query, const PnDataRawTable& table) {
  for (PnDataField* wanted : query.getSearchRecord().fields()) {
    if (wanted == nullptr || wanted->getHeader() == nullptr) continue;
    PnDataField* column = nullptr;
    const std::uint32_t kind =
        findSearchColumn(table, wanted->getContextId(), wanted->getIndex(), wanted->getIndex() == 0, column);
    // A search field without a column stops the classification and leaves the later fields
    // unclassified. lookupSize takes that as final unless the table is expanded.
    if (kind == PnDataRawTable::eAnyKind || column == nullptr) return false;
    // matchBasicRows reads this source back to decide which marks it must reset for each row.
    wanted->getHeader()->setDataSource(kind);
    if (kind != PnDataRawTable::eConstantColumn) continue;
    // A constant column has one value for all sizes, so an unequal search value fails the
    // classification before a row is read.
    if (!column->isSameValue(wanted)) return false;
    setFixed(wanted->getHeader(), true);
  }
  return true;
}

bool PnuCatalogXmlPart::expandsTable(const PnDataRawTable& table) const {
  switch (m_tableExpandMode) {
    case eExpand:
    case eExpandAndDump:
      return true;
    // Here the table decides: with a size validation column it is expanded, without one it goes
    // through the steps of lookupSize.
    case eExpandWithSizeTest: {
      PnDataField* test = nullptr;
      return table.findColumnField(PnContextId::eSizeValidationTest, test) != PnDataRawTable::eAnyKind;
    }
    default:
      return false;
  }
}

// Classifies the search fields, then either hands the table to the expander or runs the steps that
// build the rows. Each step works on the rows the one before left in result, so their order
// matters: calculated columns come last because they read the values added earlier. False leaves
// no rows. With existenceOnly, true can also come with an empty result, as soon as all search
// fields are marked found.
bool PnuCatalogXmlPart::lookupSize(PnDataQuery& query, PnDataRawTable& table, PnDataExpandedTable& result,
                                   bool existenceOnly) {
  // Rows left from an earlier use of the result are no sizes of this table.
  result.clearRows();
  result.setExpansionCount(0);
  for (PnDataField* field : query.getSearchRecord().fields())
    if (field != nullptr) setColumnIndex(field->getHeader(), -1);
  resetSearchSatisfied(query);
  const bool classified = classifySearchFields(query, table);
  // A recorded catalog error keeps an existence check from ending early with true.
  auto answered = [&] { return existenceOnly && allSearchSatisfied(query) && getCatalogLastError() == eCatErrNone; };
  if (classified && answered()) return true;

  if (expandsTable(table)) {
    // The expander runs even when the classification failed; the step path below does not.
    if (!m_expander.expand(query, table, result, existenceOnly)) {
      result.clearRows();
      return false;
    }
  } else {
    if (!classified) return false;
    const std::function<bool()> steps[] = {
        [&] { return matchBasicRows(query, table, result, existenceOnly); },
        [&] { return crossConstLists(query, table, result, existenceOnly); },
        [&] { return applyConstColumns(query, table, result); },
        [&] { return clearUndefinedMaterialTexts(query, result); },
        [&] { return applyCalcColumns(query, table, result, existenceOnly); },
    };
    for (const auto& step : steps) {
      // An error already recorded stops the lookup before the next step runs, and the rows built
      // so far are dropped so that no half-built size reaches the caller.
      if (getCatalogLastError() != eCatErrNone || !step()) {
        result.clearRows();
        return false;
      }
      // Steps that end early on an existence check also return true with cleared rows. This test
      // must come before the next step, as applyCalcColumns would take the empty result for a
      // failure.
      if (answered()) {
        result.clearRows();
        return true;
      }
    }
  }
  // Set when the lookup runs to its end; the early existence answers above leave these values
  // untouched.
  result.setImagePath(table.getImagePath());
  result.setRecipePath(table.getRecipePath());
  result.setFamilyValue(table.getFamilyValue());
  result.setCustomSizing(table.getCustomSizing());
  return true;
}

bool PnuCatalogXmlPart::matchBasicRows(PnDataQuery& query, const PnDataRawTable& table, PnDataExpandedTable& result,
                                       bool existenceOnly) const {
  const PnDataRecordDfExt::FieldArray& search = query.getSearchRecord().fields();
  const int rows = table.getRowCount();
  const std::uint32_t limit = std::min(static_cast<std::uint32_t>(rows), result.getRowLimit());
  // Counts the table's rows before search and row limit: 6 rows of which 2 match still give 6.
  // Without rows it stays 0, which crossConstLists reads as 1.
  if (rows > 0) result.setExpansionCount(rows);

  // (position in the row, search field) of every column a search field names, from row 0.
  std::vector<std::pair<int, PnDataField*>> keyed;
  std::uint32_t matched = 0;
  for (int r = 0; r < rows && matched < limit; ++r) {
    const PnDataRecord* row = table.getRowAt(r);
    if (row == nullptr) continue;
    // Each row starts unmatched; a constant the classification found equal stays satisfied.
    for (PnDataField* wanted : search)
      if (wanted != nullptr && wanted->getHeader()->getDataSource() == PnDataSource::eBasicTable)
        setFixed(wanted->getHeader(), false);
    // Column positions are worked out once. Each header in row 0 is stamped with the number of the
    // search field naming it, or -1, which also wipes stamps of an earlier lookup. For a row of
    // id, size and length and one search field for length, keyed holds the single pair of position
    // 2 and that field.
    if (r == 0) {
      for (PnDataField* field : row->fields())
        if (field != nullptr) setSearchIndex(field->getHeader(), -1);
      for (std::size_t s = 0; s < search.size(); ++s) {
        PnDataField* column = nullptr;
        if (search[s] != nullptr && row->findFieldByTypeAndIndex(search[s]->getContextId(), search[s]->getIndex(), column))
          setSearchIndex(column->getHeader(), static_cast<int>(s));
      }
      for (int i = 0; i < row->getFieldCount(); ++i) {
        const PnDataField* field = row->getFieldAt(i);
        const int s = field != nullptr ? searchIndex(field->getHeader()) : -1;
        if (s >= 0) keyed.emplace_back(i, search[static_cast<std::size_t>(s)]);
      }
    }
    bool matches = true;
    for (const auto& [position, wanted] : keyed) {
      const PnDataField* value = position < row->getFieldCount() ? row->getFieldAt(position) : nullptr;
      // Identity is checked again because a column with fewer cells than the table has rows leaves
      // later rows shorter or shifted. Such a row does not match.
      if (!sameIdentity(value, wanted) || !wanted->isSameValue(value)) {
        matches = false;
        break;
      }
      // If a later column of this row fails, the reset at the start of the next row takes this
      // mark back.
      setFixed(wanted->getHeader(), true);
    }
    if (!matches) continue;
    if (existenceOnly && allSearchSatisfied(query)) {
      result.clearRows();
      return true;
    }
    if (++matched > limit) continue;
    PnDataRecord* record = copyRecordShared(*row);
    // Keeps the row's position in the raw table, which its place in result no longer shows once
    // rows are skipped.
    record->setTagIndex(r);
    result.appendRow(record);
  }
  // A table without basic rows is no failure, since constant lists or constant columns can still
  // form records. With rows present, at least one must match.
  return rows == 0 || result.getRowCount() > 0;
}

bool PnuCatalogXmlPart::crossConstLists(PnDataQuery& query, const PnDataRawTable& table, PnDataExpandedTable& result,
                                        bool existenceOnly) const {
  std::vector<ListCandidates> lists;
  for (int c = 0; c < table.getConstListColumnCount(); ++c) {
    const PnDataList* column = table.getConstListColumnAt(c);
    if (column == nullptr) continue;
    // Used within this pass alone: the next emplace_back may move the lists.
    ListCandidates& list = lists.emplace_back();
    for (const PnDataField* item : column->elements())
      if (item != nullptr) list.items.push_back(item);
    list.minimum = column->getMinField();
    list.maximum = column->getMaxField();
  }
  if (lists.empty()) return true;

  // The product takes the narrowed list sizes but ignores the row limit: 6 table rows with lists
  // of 2 and 3 items give 36, so the count can exceed the rows held.
  std::int64_t expected = result.getExpansionCount() != 0 ? result.getExpansionCount() : 1;
  for (ListCandidates& list : lists) {
    if (!filterListByQuery(list, query)) return false;
    if (existenceOnly && allSearchSatisfied(query)) {
      result.clearRows();
      return true;
    }
    expected *= static_cast<std::int64_t>(list.items.size());
    result.setExpansionCount(expected);
  }

  // Each list multiplies the records: the existing ones with its first item, then copies
  // of them with each later item, so earlier rows and lists vary fastest.
  bool succeeded = false;
  for (std::size_t j = 0; j < lists.size(); ++j) {
    const std::vector<const PnDataField*>& items = lists[j].items;
    const bool lastList = j + 1 == lists.size();
    if (items.empty()) return false;
    const std::uint32_t records = rowCount(result);
    // Without basic rows the first list starts the records, one per item, and later lists multiply
    // them.
    if (records == 0) {
      for (const PnDataField* item : items) {
        if (rowCount(result) >= result.getRowLimit()) break;
        auto* record = new PnDataRecord;
        record->appendField(new PnDataField(*item));
        result.appendRow(record);
      }
      succeeded = lastList;
      continue;
    }
    // Multiplied in 64 bits before the limit caps it, as the product of two counts may not fit in
    // 32.
    const std::uint64_t target =
        std::min<std::uint64_t>(static_cast<std::uint64_t>(records) * items.size(), result.getRowLimit());
    // With 2 records and 3 items the target is 6: k 0 and 1 give the existing records the first
    // item, k 2 and 3 copy them with the second, k 4 and 5 with the third. A row limit of 5 leaves
    // out the last.
    for (std::uint64_t k = 0; k < target; ++k) {
      if (k < records) {
        result.getRowAt(static_cast<int>(k))->appendField(new PnDataField(*items.front()));
        continue;
      }
      const PnDataRecord& source = *result.getRowAt(static_cast<int>(k % records));
      // The source already got this list's first item in the opening passes of the loop, so the
      // copy omits that last field before taking its own item.
      PnDataRecord* record = copyRecordShared(source, source.getFieldCount() - 1);
      record->appendField(new PnDataField(*items[static_cast<std::size_t>(k / records)]));
      result.appendRow(record);
    }
    succeeded = lastList && rowCount(result) == target;
  }
  return succeeded;
}

bool PnuCatalogXmlPart::applyConstColumns(PnDataQuery& query, const PnDataRawTable& table,
                                          PnDataExpandedTable& result) const {
  if (table.getConstantColumnCount() == 0) return true;
  std::vector<const PnDataField*> constants;
  for (int c = 0; c < table.getConstantColumnCount(); ++c) {
    const PnDataField* column = table.getConstantColumnAt(c);
    if (column == nullptr) continue;
    for (const PnDataField* wanted : query.getSearchRecord().fields()) {
      if (!sameIdentity(column, wanted) || column->isSameValue(wanted)) continue;
      result.clearRows();
      return false;
    }
    constants.push_back(column);
  }
  // With neither basic rows nor lists, one empty record lets the constants form a single size. A
  // table without constants has returned above, and applyCalcColumns then refuses its empty
  // result.
  if (result.getRowCount() == 0) {
    result.appendRow(new PnDataRecord);
    result.setExpansionCount(1);
  }
  for (PnDataRecord* record : result.rows())
    for (const PnDataField* column : constants) record->appendField(new PnDataField(*column));
  return true;
}

// Returns true on every path, so this step never fails a lookup. Other domains, empty results and
// a first row without material texts leave before the string resource is loaded.
bool PnuCatalogXmlPart::clearUndefinedMaterialTexts(const PnDataQuery& query, PnDataExpandedTable& result) const {
  if (query.getDomain() != PnDomain::ePipe && query.getDomain() != PnDomain::eStructure) return true;
  if (result.getRowCount() == 0) return true;
  std::vector<int> indexes;
  for (const PnDataField* field : result.getRowAt(0)->fields())
    if (isMaterialText(field)) indexes.push_back(field->getIndex());
  if (indexes.empty()) return true;

  const EvRmCString undefined = loadModuleString(kUndefinedTextId);
  for (PnDataRecord* record : result.rows()) {
    for (PnDataField* field : record->fields()) {
      if (!isMaterialText(field) || std::find(indexes.begin(), indexes.end(), field->getIndex()) == indexes.end())
        continue;
      if (field->getStringValue().findText(undefined.c_str(), kUndefinedSearchStart) < 0) continue;
      field->setStringValue(EvRmCString());
      if (field->getHeader()->getDataSource() == PnDataSource::eConstant) field->getHeader()->setVisible(false);
    }
  }
  return true;
}

bool PnuCatalogXmlPart::applyCalcColumns(PnDataQuery& query, const PnDataRawTable& table, PnDataExpandedTable& result,
                                         bool existenceOnly) const {
  if (result.getRowCount() == 0) return false;
  if (table.getCalcColumnCount() == 0) return true;

  for (int c = 0; c < table.getCalcColumnCount(); ++c) {
    const PnDataField* column = table.getCalcColumnAt(c);
    if (column == nullptr) continue;
    // The field's text is the expression itself, so its data type must be text. The type of the
    // outcome is kept apart as the calc value type, where readCalcColumnsFrom puts the declared
    // type.
    if (column->getHeader()->getDataType() != PnDataType::eString) {
      PnuCatalogPartTableExpander::reportUnstorable(table, result);
      return false;
    }
    // One header of its own per column, shared by the column's values in every record.
    PnDataField shared;
    column->copyTo(&shared);
    const EvRmCString& expression = column->getStringValue();
    const bool degreeMode = isDegreeMode(*column);
    const std::uint32_t resultType = column->getHeader()->getCalcValueType();
    PnDataField* wanted = nullptr;
    query.getSearchRecord().findFieldByTypeAndIndex(column->getContextId(), column->getIndex(), wanted);
    // References are resolved against the first record and reused for the others, which relies on
    // all records having the same field order. Values of earlier calculated columns are already in
    // that record, so an expression can refer to them.
    PnDataRecord references;
    // An expression without references is evaluated as it stands.
    const bool bound = resolveReferenceIndexes(expression, references, *result.getRowAt(0)) ||
                       references.getFieldCount() == 0;

    std::vector<bool> keep(static_cast<std::size_t>(result.getRowCount()), true);
    PnuCalcProgram program(expression);
    for (int r = 0; r < result.getRowCount(); ++r) {
      PnDataRecord& record = *result.getRowAt(r);
      auto value = std::make_unique<PnDataField>(shared.getHeader());
      if (PnuCatalogPartTableExpander::evaluateExpression(m_scriptEngine, expression, degreeMode,
                                                          bound ? &references : nullptr, record, resultType,
                                                          value.get(), &program) != eCatOk) {
        // One row that cannot be evaluated fails the whole lookup, not just that row.
        PnuCatalogPartTableExpander::reportUnstorable(table, result);
        return false;
      }
      // Taken before release empties the pointer; the tests below still read the field through it
      // after the record has received it.
      const PnDataField& stored = *value;
      record.appendField(value.release());
      bool kept = true;
      if (wanted != nullptr) {
        kept = stored.isSameValue(wanted);
        if (kept) setFixed(wanted->getHeader(), true);
      }
      if (stored.getContextId() == PnContextId::eSizeValidationTest &&
          stored.getHeader()->getDataType() == PnDataType::eBoolean && !stored.getBoolValue())
        kept = false;
      if (existenceOnly && allSearchSatisfied(query)) {
        result.clearRows();
        return true;
      }
      keep[static_cast<std::size_t>(r)] = kept;
    }
    // Rows are dropped once the column is done, so that row numbers and keep stay in step during
    // the loop. A size test giving true, false, true, false leaves rows 0 and 2, and the next
    // column is evaluated for those two alone.
    result.retainRows(keep);
    if (result.getRowCount() == 0) return false;
  }
  return result.getRowCount() > 0;
}

bool PnuCatalogXmlPart::getCurrentSizeRecord(PnDataRawTable& table, PnDataRecord*& record, bool evaluate) const {
  int status = eCatOk;
  // Assigned before the checks below, so after a false return the caller still has this record,
  // possibly with some of the calculated columns already appended.
  record = table.buildRecordForSize(status, !evaluate);
  if (!evaluate) return true;
  if (PnNetworkCatDef::instance() == nullptr) return false;
  for (int c = 0; c < table.getCalcColumnCount(); ++c) {
    const PnDataField* column = table.getCalcColumnAt(c);
    if (column == nullptr) continue;
    // Appended with its own header so later columns can read it.
    if (!evaluateCalcIntoRecord(column, *record)) return false;
  }
  return true;
}
