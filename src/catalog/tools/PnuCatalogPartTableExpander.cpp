// PnuCatalogPartTableExpander.cpp — the parameter set and the level recursion of a table expansion.
#include "catalog/tools/PnuCatalogPartTableExpander.h"

#include <algorithm>

#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnNetworkCatDef.h"
#include "catalog/tools/PnuCalcExpression.h"
#include "catalog/tools/PnuCalcProgram.h"
#include "catalog/tools/PnuCatalogScriptEngine.h"
#include "catalog/tools/PnuCatalogTableLookup.h"
#include "catalog/tools/PnuCatalogToolCodes.h"
#include "catalog/tools/PnuCatalogXmlPart.h"
#include "catalog/tools/PnuExpansionDump.h"
#include "catalog/tools/PnuHeaderState.h"
#include "com/ComVariant.h"
#include "parts/PnPartDataIds.h"
#include "win/WinNoCase.h"

namespace {

using namespace PnuHeaderState;

// These names are for the diagnostic dumps, which this code writes when m_testOutput is on; the
// two level prefixes are handed to dumpCurrentRecord together with the level being expanded.
constexpr wchar_t kEarlyParamSetFile[] = L"TestExpTbl_EarlyParamSet.txt";
constexpr wchar_t kBasicLevelPrefix[] = L"TestExpTbl_CurRecursiveRecord_BasicTbl_Level";
constexpr wchar_t kListLevelPrefix[] = L"TestExpTbl_CurRecursiveRecord_ConstList_Level";

std::uint32_t sourceOf(const PnDataField* field) {
  return field != nullptr && field->getHeader() != nullptr ? field->getHeader()->getDataSource()
                                                           : PnDataSource::eUndefined;
}

// Identity is the context id plus the index, so two fields with the same context and different
// indexes are different parameters. A null on either side compares as different, which lets
// callers pass unchecked fields.
bool sameIdentity(const PnDataField* a, const PnDataField* b) {
  return a != nullptr && b != nullptr && a->getContextId() == b->getContextId() && a->getIndex() == b->getIndex();
}

// A copy with a header of its own (parameters and keys carry marks of their own).
PnDataField* deepCopy(const PnDataField& source) { return PnDataField::makeCopy(source); }

// The recursion works on the last row of the result: it is the record being filled, and the rows
// before it are finished.
PnDataRecord* lastRecord(const PnDataExpandedTable& result) { return result.getRowAt(result.getRowCount() - 1); }

// True while one more row may be appended. With a limit of 1 the seed record already fills the
// result, so no copy is appended and the expansion stops at its first complete record.
bool belowLimit(const PnDataExpandedTable& result) {
  return static_cast<std::uint32_t>(result.getRowCount()) < result.getRowLimit();
}

// Puts the value into the record's field at `position`, appending a header-sharing copy
// when the record is shorter.
void placeValue(PnDataRecord& record, int position, const PnDataField& value) {
  // Appending lands at `position` when the record holds exactly that many fields. The levels keep
  // this true: each parameter fills one field, in parameter order, so field i of a record belongs
  // to parameter i.
  if (record.getFieldCount() <= position) {
    record.appendField(new PnDataField(value));
    return;
  }
  if (PnDataField* field = record.getFieldAt(position)) value.copyValueTo(field);
}

// The first list (or range) column whose first item has the identity; -1 for none.
int findListColumnIndex(const PnDataRawTable& table, bool ranges, const PnDataField& parameter) {
  const int count = ranges ? table.getRangeColumnCount() : table.getConstListColumnCount();
  for (int i = 0; i < count; ++i) {
    const PnDataList* list = ranges ? table.getRangeColumnAt(i) : table.getConstListColumnAt(i);
    if (list != nullptr && sameIdentity(list->getFirstElement(), &parameter)) return i;
  }
  return -1;
}

// Whether a fixed range value may become a range item: 0 and `inside`; -204 when the
// bounds are missing or the value cannot be compared with them.
int checkRangeValue(const PnDataList& range, const PnDataField& value, bool& inside) {
  inside = false;
  const PnDataField* minimum = range.getMinField();
  const PnDataField* maximum = range.getMaxField();
  if (minimum == nullptr || maximum == nullptr || value.getHeader() == nullptr) return eCatBadArguments;
  const std::uint32_t type = value.getHeader()->getDataType();
  // The types must match exactly: an integer value is not compared with double bounds but answered
  // as an error.
  if (minimum->getHeader()->getDataType() != type || maximum->getHeader()->getDataType() != type)
    return eCatBadArguments;
  if (type == PnDataType::eDouble) {
    // Both ends belong to the range: with bounds 10 and 50, the values 10 and 50 are inside and
    // 50.5 is not.
    inside = minimum->getDoubleValue() <= value.getDoubleValue() && value.getDoubleValue() <= maximum->getDoubleValue();
    return eCatOk;
  }
  if (type == PnDataType::eInteger) {
    inside = minimum->getIntValue() <= value.getIntValue() && value.getIntValue() <= maximum->getIntValue();
    return eCatOk;
  }
  return eCatBadArguments;
}

}  // namespace

// Constructor and destructor are defined here, where PnuCalcProgram is a complete type, because
// destroying the unique_ptr elements of m_levelPrograms needs its full definition.
PnuCatalogPartTableExpander::PnuCatalogPartTableExpander() = default;

PnuCatalogPartTableExpander::~PnuCatalogPartTableExpander() = default;

// Expands the table into one record per combination that satisfies the query. The parameters are
// gathered and ordered first, then expandLevel fills the last record level by level, and
// completeRecords handles the records that remain. With `existenceOnly` the run ends at the first
// match and skips the completion. Answers whether records remain; a failed step clears them,
// answers false and leaves its code in m_status.
bool PnuCatalogPartTableExpander::expand(const PnDataQuery& query, PnDataRawTable& table, PnDataExpandedTable& result,
                                         bool existenceOnly) {
  // The caller's limit is set again after the reset and once more on both ways out, because an
  // existence check lowers it to 1 for the length of the run.
  const std::uint32_t rowLimit = result.getRowLimit();
  result.reset();
  result.setRowLimit(rowLimit);
  // The caches are indexed by level, and a level stands for another parameter once the set is
  // rebuilt. Keeping them would bind the expressions of the previous expansion to this one.
  m_parameterSet.clear();
  m_levelCache.reset();
  m_levelPrograms.clear();
  m_levelTargets.clear();
  m_expectedCount = 0;
  // The seed record: the levels fill the last row and do not create the first one, so
  // expandConstLevel, for example, fails on an empty result.
  result.appendRow(new PnDataRecord);
  if (existenceOnly) result.setRowLimit(1);

  PnDataRecord search;
  int status = buildParameterSet(query, table, search);
  m_status = status;
  // A query that names a column the table lacks finds nothing; the seed record is removed so that
  // it does not pass for a match.
  if (status == eCatUnusableContext) {
    result.clearRows();
    result.setRowLimit(rowLimit);
    return false;
  }
  // The order matters: addCalcInputs reads the data sources and column positions that
  // indexTableColumns stores, and the ordering comes last because addCalcInputs still appends
  // parameters.
  if (status == eCatOk) status = indexTableColumns(table);
  if (status == eCatOk) status = addCalcInputs(table);
  if (status == eCatOk && m_parameterSet.getFieldCount() >= 2) status = orderParameterSet(table);
  const bool hasParameters = m_parameterSet.getFieldCount() > 0;
  if (m_testOutput && hasParameters)
    PnuExpansionDump::dumpRecordToFile(m_parameterSet, kEarlyParamSetFile, PnuExpansionDump::DumpOptions(), true);

  Run run{table, result, search};
  bool done = false;
  if (status == eCatOk && hasParameters) status = expandLevel(run, 0, done);
  // The record the recursion was filling when it ran out is unfinished.
  if (!done && hasParameters && result.getRowCount() > 0) result.removeRowAt(result.getRowCount() - 1);

  // Without parameters no level runs and the empty seed record stays, so it counts as found and
  // completeRecords receives that one record.
  bool found = result.getRowCount() > 0;
  if (status == eCatOk && found && !existenceOnly) {
    status = completeRecords(table, result);
    result.setExpansionCount(static_cast<std::int64_t>(m_expectedCount));
  }
  // A step that failed leaves records without the columns it should have added: they
  // are no sizes of the family.
  m_status = status;
  if (status != eCatOk) {
    result.clearRows();
    found = false;
  }
  if (m_testOutput && result.getRowCount() > 0) writeDiagnosticFiles(table, result);
  result.setRowLimit(rowLimit);
  return found;
}

// Fills two records from the query. `search` keeps the imposed values unchanged for later
// comparison, while m_parameterSet holds copies that the expansion may overwrite. Size validation
// tests join both records even when the query does not mention them, so they filter the records of
// every expansion.
int PnuCatalogPartTableExpander::buildParameterSet(const PnDataQuery& query, const PnDataRawTable& table,
                                                   PnDataRecord& search) {
  for (const PnDataField* wanted : query.getSearchRecord().fields()) {
    if (wanted == nullptr) continue;
    PnDataField* column = nullptr;
    const std::uint32_t kind = findSearchColumn(table, wanted->getContextId(), wanted->getIndex(), false, column);
    if (kind == PnDataRawTable::eAnyKind || column == nullptr) return eCatUnusableContext;

    PnDataField* imposed = deepCopy(*wanted);
    // Fixed marks a value that the query imposes; the levels then accept just the table values
    // equal to it. Position -1 means not yet bound to a column.
    setFixed(imposed->getHeader(), true);
    setColumnIndex(imposed->getHeader(), -1);
    // The code comes from the table's column, not from the query, because expandLevel later finds
    // the imposed value by the parameter's code.
    imposed->getHeader()->setCode(column->getHeader()->getCode());
    // The kind of column found serves as the data source, by which the parameters are later
    // grouped and dispatched; indexTableColumns sets it again for list, range and calculated
    // columns.
    imposed->getHeader()->setDataSource(kind);
    search.appendField(imposed);

    // A separate copy with its own header: for a calculated column it takes the expression, which
    // addCalcInputs parses for references, while `imposed` keeps the value that the result must
    // equal.
    PnDataField* parameter = deepCopy(*imposed);
    // A calculated column varies by its expression, evaluated per record.
    if (kind == PnDataRawTable::eCalcColumn) column->copyValueTo(parameter);
    m_parameterSet.appendField(parameter);
  }

  int status = eCatOk;
  for (int i = 0; i < table.getCalcColumnCount(); ++i) {
    const PnDataField* column = table.getCalcColumnAt(i);
    if (column == nullptr) {
      // The walk goes on after a missing entry, but the returned status still ends the expansion
      // in expand().
      status = eCatMissingObject;
      continue;
    }
    if (column->getContextId() != PnContextId::eSizeValidationTest) continue;
    search.appendField(deepCopy(*column));
    PnDataField* parameter = deepCopy(*column);
    // Binding the test to its own column now tells two tests of the same identity apart, which a
    // later search by identity could not do.
    setColumnIndex(parameter->getHeader(), i);
    m_parameterSet.appendField(parameter);
  }
  return status;
}

// Numbers the table's columns and clears their parameter marks, then binds the parameters to list,
// range and calculated columns by identity. When one identity occurs in several of these groups
// the later group wins: ranges override lists, and calculated columns override both.
int PnuCatalogPartTableExpander::indexTableColumns(PnDataRawTable& table) {
  // The count starts at 1 or more even for a table without basic rows, because expandListLevel
  // multiplies it and a zero would stay zero.
  m_expectedCount = static_cast<std::uint64_t>(std::max(table.getRowCount(), 1));
  int status = eCatOk;
  // Every column starts as no parameter, knowing its position; false for a missing entry.
  auto indexColumn = [&status](PnDataField* field, int position) {
    if (field == nullptr) {
      status = eCatMissingObject;
      return false;
    }
    setParameter(field->getHeader(), false);
    setColumnIndex(field->getHeader(), position);
    return true;
  };
  if (table.getRowCount() > 0) {
    const PnDataRecord* first = table.getRowAt(0);
    if (first == nullptr) return eCatMissingObject;
    // The first row stands for the basic columns: its fields receive the marks and positions, and
    // expandBasicLevel later looks its keys up in the same row.
    for (int i = 0; i < first->getFieldCount(); ++i) indexColumn(first->getFieldAt(i), i);
    if (status != eCatOk) return status;
  }

  auto indexLists = [&](bool ranges) {
    const int count = ranges ? table.getRangeColumnCount() : table.getConstListColumnCount();
    const std::uint32_t source = ranges ? PnDataSource::eRangeList : PnDataSource::eFixedList;
    for (int i = 0; i < count; ++i) {
      const PnDataList* list = ranges ? table.getRangeColumnAt(i) : table.getConstListColumnAt(i);
      if (list == nullptr) {
        status = eCatMissingObject;
        continue;
      }
      // The marks of a list are kept on the header of its first item, so an empty list has nothing
      // to mark and no parameter can be bound to it here.
      if (list->getElementCount() == 0) continue;
      PnDataField* first = list->getFirstElement();
      if (!indexColumn(first, i)) continue;
      for (PnDataField* parameter : m_parameterSet.fields()) {
        if (!sameIdentity(parameter, first)) continue;
        setParameter(first->getHeader(), true);
        parameter->getHeader()->setDataSource(source);
        setColumnIndex(parameter->getHeader(), i);
      }
    }
  };
  indexLists(false);
  indexLists(true);

  for (int i = 0; i < table.getConstantColumnCount(); ++i) indexColumn(table.getConstantColumnAt(i), i);
  for (int i = 0; i < table.getCalcColumnCount(); ++i) {
    PnDataField* column = table.getCalcColumnAt(i);
    if (!indexColumn(column, i)) continue;
    for (PnDataField* parameter : m_parameterSet.fields()) {
      if (!sameIdentity(parameter, column)) continue;
      // A parameter already bound to another calculated column of the same identity (two
      // size validation tests) keeps it.
      const int bound = columnIndex(parameter->getHeader());
      // For example, two tests of one identity in calculated columns 2 and 5 start out bound to 2
      // and 5. When column 2 is visited, the parameter bound to 5 is skipped, and the reverse
      // happens at column 5. Without this check both would end up bound to column 5.
      if (sourceOf(parameter) == PnDataSource::eCalculated && bound >= 0 && bound != i) continue;
      parameter->getHeader()->setDataSource(PnDataSource::eCalculated);
      setColumnIndex(parameter->getHeader(), i);
      setParameter(column->getHeader(), true);
    }
  }
  return status;
}

// Adds the columns that the calculated parameters read, so that their values are in the record
// before the expression is evaluated. If A reads B and B reads C, a query on A alone first appends
// B; the loop then reaches B and appends C.
int PnuCatalogPartTableExpander::addCalcInputs(const PnDataRawTable& table) {
  int status = eCatOk;
  // Appended parameters are walked too, so references of references are followed.
  for (int i = 0; i < m_parameterSet.getFieldCount(); ++i) {
    PnDataField* parameter = m_parameterSet.getFieldAt(i);
    if (parameter == nullptr || parameter->getHeader() == nullptr) continue;
    if (sourceOf(parameter) != PnDataSource::eCalculated) {
      PnDataField* column = nullptr;
      if (table.findField(parameter->getContextId(), parameter->getIndex(), column) == PnDataRawTable::eAnyKind ||
          column == nullptr) {
        status = eCatMissingObject;
        continue;
      }
      // The mark on the table's own column records that the levels supply its value.
      setParameter(column->getHeader(), true);
      continue;
    }
    if (parameter->getHeader()->getDataType() != PnDataType::eString) {
      status = eCatWrongDataType;
      continue;
    }
    // A calculated column reached through a reference is varied here, not by the completion.
    if (PnDataField* own = table.getCalcColumnAt(columnIndex(parameter->getHeader())))
      setParameter(own->getHeader(), true);

    PnDataRecord references;
    if (!parseExpressionReferences(parameter->getStringValue(), references)) {
      status = eCatNoDefinition;
      continue;
    }
    // References that the parser left without a source are looked up among the table's columns by
    // code and take over that column's content.
    for (PnDataField* reference : references.fields()) {
      if (sourceOf(reference) == PnDataSource::eUndefined) {
        PnDataField* column = nullptr;
        // A name that no column has is left to the expression: it is stored as a literal.
        if (findColumnByCode(table, reference->getHeader()->getCode(), column) == PnDataRawTable::eAnyKind) continue;
        column->copyTo(reference);
        setParameter(reference->getHeader(), true);
      }
      PnDataField* known = nullptr;
      // A code already in the set is not added twice. This also ends the loop for expressions that
      // refer to each other, since the set stops growing once their codes are known.
      if (findFieldByCode(m_parameterSet, reference->getHeader()->getCode(), known)) continue;
      m_parameterSet.appendField(deepCopy(*reference));
    }
  }
  return status;
}

// Puts the parameters in the order of the levels: basic columns, then lists and ranges, then
// constants, then calculated columns. Basic ones must be adjacent because expandBasicLevel takes
// them together from one table row, and calculated ones must come last because they read fields
// already placed in the record.
int PnuCatalogPartTableExpander::orderParameterSet(const PnDataRawTable& table) {
  // The fields are detached into owning pointers, so a parameter that is not put back into the set
  // is freed when this method returns.
  std::vector<std::unique_ptr<PnDataField>> parameters;
  while (m_parameterSet.getFieldCount() > 0) parameters.emplace_back(m_parameterSet.detachFieldAt(0));

  int status = eCatOk;
  std::vector<std::unique_ptr<PnDataField>> basic, lists, constants, calculated;
  for (auto& parameter : parameters) {
    switch (sourceOf(parameter.get())) {
      case PnDataSource::eBasicTable:
        basic.push_back(std::move(parameter));
        break;
      case PnDataSource::eFixedList:
      case PnDataSource::eRangeList:
        lists.push_back(std::move(parameter));
        break;
      case PnDataSource::eConstant:
        constants.push_back(std::move(parameter));
        break;
      case PnDataSource::eCalculated:
        calculated.push_back(std::move(parameter));
        break;
      default:
        // A parameter without a known source stays in `parameters` and is dropped; the status
        // keeps expand() from running the levels on the incomplete set.
        status = eCatNoDefinition;
        break;
    }
  }
  for (auto* group : {&basic, &lists, &constants})
    for (auto& parameter : *group) m_parameterSet.appendField(parameter.release());
  // Calculated parameters in table order, which puts each after the columns it reads.
  for (int i = 0; i < table.getCalcColumnCount(); ++i) {
    const PnDataField* column = table.getCalcColumnAt(i);
    if (column == nullptr) continue;
    // Released entries are null and are skipped. Two calculated parameters with the same code are
    // therefore taken one after the other, as the columns with that code come up.
    for (auto& parameter : calculated) {
      if (!parameter || !WinNoCase::equals(parameter->getHeader()->getCode(), column->getHeader()->getCode())) continue;
      m_parameterSet.appendField(parameter.release());
      break;
    }
  }
  return status;
}

// Expands one level and, through it, the deeper ones. On return `done` describes the last record:
// true means it is complete and must be kept, false means it is still a working copy that the next
// candidate may overwrite. A value that does not match is no error: the status stays eCatOk with
// `done` false.
int PnuCatalogPartTableExpander::expandLevel(Run& run, int level, bool& done) {
  done = false;
  if (level >= m_parameterSet.getFieldCount()) return eCatNoDefinition;
  PnDataField* parameter = m_parameterSet.getFieldAt(level);
  if (parameter == nullptr || parameter->getHeader() == nullptr) return eCatMissingObject;

  const std::uint32_t source = sourceOf(parameter);
  if (source == PnDataSource::eBasicTable) {
    // All adjacent basic parameters form one step, because their values must come from the same
    // table row; combining them one by one would produce sizes that the table does not contain.
    int last = level;
    while (last + 1 < m_parameterSet.getFieldCount() && sourceOf(m_parameterSet.getFieldAt(last + 1)) == source) ++last;
    return expandBasicLevel(run, level, last, done);
  }
  if (isFixed(parameter->getHeader()) || parameter->getContextId() == PnContextId::eSizeValidationTest) {
    PnDataField* imposed = nullptr;
    if (!findFieldByCode(run.search, parameter->getHeader()->getCode(), imposed)) return eCatMissingObject;
    // The parameter of a calculated column held its expression until now; here it gets the imposed
    // value back. The expression is not lost, since expandCalcLevel reads it from the table
    // column.
    imposed->copyValueTo(parameter);
  }
  switch (source) {
    case PnDataSource::eFixedList:
    case PnDataSource::eRangeList:
      return expandListLevel(run, level, done);
    case PnDataSource::eConstant:
      return expandConstLevel(run, level, done);
    case PnDataSource::eCalculated:
      return expandCalcLevel(run, level, done);
    default:
      return eCatOk;
  }
}

// Walks the table rows and expands the deeper levels for each row that fits the imposed values.
// With rows 10, 20, 20 and an imposed 20, row 0 leaves the seed record empty, row 1 fills it and a
// copy is appended, and row 2 overwrites that copy and appends another. That last copy ends with
// `done` false, and expand() removes it.
int PnuCatalogPartTableExpander::expandBasicLevel(Run& run, int level, int last, bool& done) {
  PnDataExpandedTable& result = run.result;
  const PnDataRawTable& table = run.table;
  // The seed record becomes the template for the later copies once the first matching row has
  // filled it.
  const PnDataRecord* templateRecord = result.getRowCount() == 1 ? result.getRowAt(0) : nullptr;
  if (table.getRowCount() == 0 || table.getRowAt(0) == nullptr) return eCatNoDefinition;
  const PnDataRecord& firstRow = *table.getRowAt(0);

  // One key per basic parameter (the basic run is the first of the ordered set): the column
  // it reads and, when the query imposes it, the value.
  PnDataRecord keys;
  for (int i = level; i <= last; ++i) {
    PnDataField* parameter = m_parameterSet.getFieldAt(i);
    PnDataField* key = deepCopy(*parameter);
    keys.appendField(key);
    PnDataField* column = nullptr;
    if (!firstRow.findFieldByTypeAndIndex(key->getContextId(), key->getIndex(), column)) return eCatNoDefinition;
    const auto& fields = firstRow.fields();
    // Rows are read by position, so the column's position in the first row is stored in the key;
    // matchBasicRow applies it to the other rows, which must therefore have the same column order.
    const auto position = std::find_if(fields.begin(), fields.end(), [&](const PnDataField* field) {
      return field != nullptr && WinNoCase::equals(field->getHeader()->getCode(), column->getHeader()->getCode());
    });
    if (position == fields.end()) return eCatNoDefinition;
    setColumnIndex(key->getHeader(), static_cast<int>(position - fields.begin()));
    PnDataField* imposed = nullptr;
    const bool fixed = run.search.findFieldByTypeAndIndex(key->getContextId(), key->getIndex(), imposed);
    setFixed(key->getHeader(), fixed);
    if (fixed) {
      // The parameter gets the mark too, while the value to compare with is kept in the key.
      setFixed(parameter->getHeader(), true);
      imposed->copyValueTo(key);
    }
  }

  int status = eCatOk;
  done = false;
  for (int row = 0; row < table.getRowCount() && result.getRowCount() > 0; ++row) {
    PnDataRecord* current = lastRecord(result);
    status = matchBasicRow(keys, table, row, current, last, done);
    if (status == eCatOk && done && last + 1 < m_parameterSet.getFieldCount())
      status = expandLevel(run, last + 1, done);
    if (result.getRowCount() == 0) break;  // a calculated level failed and cleared the result
    if (done && templateRecord != nullptr && templateRecord->getFieldCount() >= keys.getFieldCount() &&
        belowLimit(result)) {
      // A fresh working copy for the next matching row. `done` is cleared with it, because the
      // last record is now this unfinished copy and no longer the completed one.
      result.appendRow(copyRecordShared(*templateRecord));
      done = false;
      // The appended working copy is not a finished record, so it is left out of the count.
      m_expectedCount = static_cast<std::uint64_t>(result.getRowCount() - 1);
    }
    if (m_testOutput) dumpCurrentRecord(result, kBasicLevelPrefix, last);
    // With the limit reached no copy was appended, so `done` is still true and the last record is
    // kept.
    if (done && !belowLimit(result)) break;
  }
  return status;
}

// Compares one table row with the keys and copies its values into the record. An empty record gets
// new fields; a copied one has its values overwritten in place, which requires the same identity
// at each position. `done` tells whether the whole row fits.
int PnuCatalogPartTableExpander::matchBasicRow(const PnDataRecord& keys, const PnDataRawTable& table, int row,
                                               PnDataRecord* record, int last, bool& done) const {
  done = false;
  if (last >= m_parameterSet.getFieldCount()) return eCatOk;
  if (record == nullptr || row < 0 || row >= table.getRowCount() || table.getRowAt(row) == nullptr)
    return eCatNoDefinition;
  const PnDataRecord& values = *table.getRowAt(row);
  // The record remembers which table row it came from.
  record->setTagIndex(row);
  const bool hadFields = record->getFieldCount() > 0;
  int status = eCatOk;
  for (int j = 0; j < keys.getFieldCount(); ++j) {
    const PnDataField* key = keys.getFieldAt(j);
    const int column = columnIndex(key->getHeader());
    const PnDataField* value =
        column >= 0 && column < values.getFieldCount() ? values.getFieldAt(column) : nullptr;
    if (value == nullptr) {
      status = eCatNoDefinition;
      break;
    }
    // A key that the query does not impose accepts the value of any row; an imposed one must equal
    // the cell, and the first mismatch ends the row.
    done = !isFixed(key->getHeader()) || key->isSameValue(value);
    if (!done) break;
    if (!hadFields) {
      record->appendField(new PnDataField(*value));
      continue;
    }
    PnDataField* target = j < record->getFieldCount() ? record->getFieldAt(j) : nullptr;
    if (!sameIdentity(target, value)) {
      status = eCatNoDefinition;
      break;
    }
    value->copyValueTo(target);
  }
  // A mismatch on a later key leaves an empty record partly filled, for example with one field of
  // two. It is emptied again so that the next row starts from position 0, and the row number is
  // kept across the clearing.
  if (record->getFieldCount() > 0 && record->getFieldCount() < keys.getFieldCount()) {
    const int rowIndex = record->getTagIndex();
    record->clear();
    record->setTagIndex(rowIndex);
  }
  if (status != eCatOk) done = false;
  return status;
}

// Runs the deeper levels once per item of the list. Lists {1, 2} and {x, y} give (1,x), (1,y),
// (2,x), (2,y): after (1,x) the inner level appends a copy and turns it into (1,y), then the outer
// level appends a copy of that, sets 2, and the inner level starts again with x.
int PnuCatalogPartTableExpander::expandListLevel(Run& run, int level, bool& done) {
  PnDataExpandedTable& result = run.result;
  PnDataField* parameter = m_parameterSet.getFieldAt(level);
  PnDataRecord* current = lastRecord(result);
  const std::uint32_t source = sourceOf(parameter);
  const bool ranges = source == PnDataSource::eRangeList;
  if (parameter == nullptr || current == nullptr || (source != PnDataSource::eFixedList && !ranges))
    return eCatMissingObject;

  int index = columnIndex(parameter->getHeader());
  if (index < 0) {
    index = findListColumnIndex(run.table, ranges, *parameter);
    setColumnIndex(parameter->getHeader(), index);
  }
  const int count = ranges ? run.table.getRangeColumnCount() : run.table.getConstListColumnCount();
  PnDataList* column = index >= 0 && index < count
                           ? (ranges ? run.table.getRangeColumnAt(index) : run.table.getConstListColumnAt(index))
                           : nullptr;
  if (column == nullptr) return ranges ? eCatMissingObject : eCatNoDefinition;

  // The items this level walks; a value imposed by the query keeps only its own item.
  std::vector<const PnDataField*> items;
  for (const PnDataField* item : column->elements())
    if (item != nullptr) items.push_back(item);
  if (isFixed(parameter->getHeader())) {
    const PnDataField* kept = nullptr;
    for (const PnDataField* item : items)
      if (item->isSameValue(parameter)) kept = item;
    // Gives a list of one item, or an empty one when no item equals the imposed value.
    items.assign(kept != nullptr ? 1 : 0, kept);
    // A value within a range that is not yet one of its items becomes one, in the table
    // too, so later expansions offer it.
    if (items.empty() && ranges) {
      bool inside = false;
      const int status = checkRangeValue(*column, *parameter, inside);
      if (status != eCatOk) return status;
      if (inside) {
        // The new item shares the header of the list's first item, or that of the minimum when the
        // range has no items yet, so it carries the identity of the column.
        PnDataFieldHeader* header = column->getFirstElement() != nullptr ? column->getFirstElement()->getHeader()
                                                                         : column->getMinField()->getHeader();
        auto* item = new PnDataField(header);
        parameter->copyValueTo(item);
        column->appendElement(item);
        items.push_back(item);
      }
    }
  }
  done = !items.empty();
  // An imposed value that the column does not offer is no error: the combination just yields no
  // record.
  if (items.empty()) return eCatOk;

  int status = eCatOk;
  for (std::size_t k = 0; k < items.size(); ++k) {
    placeValue(*current, level, *items[k]);
    if (level + 1 < m_parameterSet.getFieldCount()) status = expandLevel(run, level + 1, done);
    if (status != eCatOk) return status;
    // The copy already holds the values of the shallower levels, so the next item replaces just
    // this level and the ones below it. After the last item none is made; a shallower level
    // appends its own if it goes on.
    if (done && belowLimit(result) && k + 1 < items.size()) result.appendRow(copyRecordShared(*current));
    // Deeper levels may have appended rows, so the record to fill is looked up again before the
    // next item.
    current = lastRecord(result);
    if (current == nullptr) return eCatMissingObject;
    if (m_testOutput) dumpCurrentRecord(result, kListLevelPrefix, level);
    if (done && !belowLimit(result)) break;
  }
  m_expectedCount *= items.size();
  return status;
}

// A constant has one value, so this level adds no records. It places the value and goes deeper, or
// rejects the combination when the query imposes another value.
int PnuCatalogPartTableExpander::expandConstLevel(Run& run, int level, bool& done) {
  PnDataExpandedTable& result = run.result;
  if (result.getRowCount() == 0 || level >= m_parameterSet.getFieldCount()) return eCatNoDefinition;
  PnDataField* parameter = m_parameterSet.getFieldAt(level);
  PnDataRecord* current = lastRecord(result);
  if (parameter == nullptr || current == nullptr) return eCatMissingObject;

  const PnDataRawTable& table = run.table;
  int index = columnIndex(parameter->getHeader());
  if (index < 0 || index > table.getConstantColumnCount()) {
    index = -1;
    for (int i = 0; i < table.getConstantColumnCount() && index < 0; ++i)
      if (sameIdentity(table.getConstantColumnAt(i), parameter)) index = i;
    setColumnIndex(parameter->getHeader(), index);
  }
  const PnDataField* column = table.getConstantColumnAt(index);
  if (column == nullptr) return eCatMissingObject;

  const bool fixed = isFixed(parameter->getHeader());
  if (fixed && !sameIdentity(parameter, column)) return eCatNoDefinition;
  done = !fixed || parameter->isSameValue(column);
  if (!done) return eCatOk;
  placeValue(*current, level, *column);
  if (current->getFieldCount() <= level || current->getFieldAt(level) == nullptr) return eCatMissingObject;
  if (level + 1 < m_parameterSet.getFieldCount()) return expandLevel(run, level + 1, done);
  return eCatOk;
}

// Evaluates the column's expression on the fields placed so far and stores the result at this
// level. The result then decides whether the record goes on: a boolean size validation test must
// be true, and a value imposed by the query must equal the computed one.
int PnuCatalogPartTableExpander::expandCalcLevel(Run& run, int level, bool& done) {
  PnDataExpandedTable& result = run.result;
  if (PnNetworkCatDef::instance() == nullptr) return eCatMissingObject;
  if (level >= m_parameterSet.getFieldCount() || result.getRowCount() == 0) return eCatNoDefinition;
  PnDataField* parameter = m_parameterSet.getFieldAt(level);
  PnDataRecord* current = lastRecord(result);
  if (parameter == nullptr || current == nullptr) return eCatMissingObject;

  const bool fixed = isFixed(parameter->getHeader());
  PnDataField* imposed = nullptr;
  if (fixed && !run.search.findFieldByTypeAndIndex(parameter->getContextId(), parameter->getIndex(), imposed))
    return eCatNoDefinition;
  const PnDataField* column = run.table.getCalcColumnAt(columnIndex(parameter->getHeader()));
  if (column == nullptr || column->getHeader()->getDataType() != PnDataType::eString) return eCatCalcNotEvaluated;
  // The new field takes its header from the level's own target and not from the table column,
  // whose header must keep saying string for the check above to pass on later records.
  if (current->getFieldCount() <= level) current->appendField(new PnDataField(*levelTarget(level, *column)));
  PnDataField* target = current->getFieldAt(level);
  if (target == nullptr) return eCatCalcNotEvaluated;

  // The references are bound once per expansion: every record has its fields in the
  // same positions up to this level.
  const EvRmCString& expression = column->getStringValue();
  // Shallower levels are always visited first, so a level's record exists once resolved.
  if (m_levelCache.getRowCount() <= level) {
    while (m_levelCache.getRowCount() < level) m_levelCache.appendRow(new PnDataRecord);
    auto* resolved = new PnDataRecord;
    // Unresolved references leave an empty record, which is passed on as no references, so
    // evaluateExpression goes straight to storing the expression's text.
    if (!resolveReferenceIndexes(expression, *resolved, *current)) resolved->clear();
    m_levelCache.appendRow(resolved);
  }
  if (m_levelPrograms.size() <= static_cast<std::size_t>(level)) m_levelPrograms.resize(level + 1);
  std::unique_ptr<PnuCalcProgram>& program = m_levelPrograms[static_cast<std::size_t>(level)];
  // The program is built on the first visit of the level and used again for the following records;
  // expand() discards it with the other level caches.
  if (!program) program = std::make_unique<PnuCalcProgram>(expression);
  const PnDataRecord& references = *m_levelCache.getRowAt(level);
  const bool hasReferences = references.getFieldCount() > 0;

  const int stored = evaluateExpression(m_scriptEngine, expression, isDegreeMode(*column),
                                        hasReferences ? &references : nullptr, *current,
                                        column->getHeader()->getCalcValueType(), target, program.get());
  // An expression that gives no storable value fails the whole expansion and not just this record,
  // because the error status travels up to expand(), which clears the rows.
  if (stored != eCatOk) {
    reportUnstorable(run.table, result);
    return eCatCalcNotEvaluated;
  }
  done = true;
  if (target->getContextId() == PnContextId::eSizeValidationTest &&
      target->getHeader()->getDataType() == PnDataType::eBoolean) {
    // A false test leaves `done` false, so the record is not kept and the next candidate
    // overwrites it.
    done = target->getBoolValue();
  } else if (fixed && sameIdentity(target, parameter)) {
    done = imposed->isSameValue(target);
  }
  if (done && level + 1 < m_parameterSet.getFieldCount()) return expandLevel(run, level + 1, done);
  return eCatOk;
}

// One deep copy of the column per level, made on first use. Fields built from it share its header,
// so the records of an expansion have one common header for this level.
PnDataField* PnuCatalogPartTableExpander::levelTarget(int level, const PnDataField& column) {
  if (m_levelTargets.size() <= static_cast<std::size_t>(level)) m_levelTargets.resize(static_cast<std::size_t>(level) + 1);
  auto& target = m_levelTargets[static_cast<std::size_t>(level)];
  if (!target) target.reset(deepCopy(column));
  return target.get();
}

int PnuCatalogPartTableExpander::storeCalcText(const EvRmCString& text, std::uint32_t resultType, PnDataField* target) {
  if (target == nullptr || target->getHeader() == nullptr) return eCatMissingObject;
  // The range check relies on the storable types being contiguous in PnDataType, from eDouble to
  // eString.
  if (resultType < PnDataType::eDouble || resultType > PnDataType::eString) return eCatWrongDataType;
  return PnuCatalogXmlPart::storeTextValue(text, resultType, target) ? eCatOk : eCatCalcNotEvaluated;
}

int PnuCatalogPartTableExpander::storeCalcVariant(ComVariant& value, std::uint32_t resultType, PnDataField* target) {
  if (target == nullptr || target->getHeader() == nullptr) {
    // On the early errors the variant is cleared here, so the caller gets back an empty one.
    value.clear();
    return eCatMissingObject;
  }
  if (resultType < PnDataType::eDouble || resultType > PnDataType::eString) {
    value.clear();
    return eCatWrongDataType;
  }
  return PnuCatalogXmlPart::storeVariantValue(value, resultType, target) ? eCatOk : eCatWrongDataType;
}

// Tries up to three ways in turn: the prepared program, the script engine on the text with the
// references filled in, and finally the expression's own text as a literal. A result that cannot
// be stored in the wanted type also falls through to the literal, whose status is then the answer.
int PnuCatalogPartTableExpander::evaluateExpression(const PnuCatalogScriptEngine* engine, const EvRmCString& expression,
                                                    bool degreeMode, const PnDataRecord* references,
                                                    const PnDataRecord& record, std::uint32_t resultType,
                                                    PnDataField* target, PnuCalcProgram* program) {
  if (references != nullptr && engine != nullptr) {
    ComVariant value;
    // Without a program the outcome stays eUseText, which selects the script text. An outcome that
    // is neither this nor eEvaluated skips the engine and leaves the literal.
    PnuCalcProgram::Outcome outcome = PnuCalcProgram::Outcome::eUseText;
    if (program != nullptr) outcome = program->evaluate(*engine, degreeMode, *references, record, value);
    bool produced = outcome == PnuCalcProgram::Outcome::eEvaluated;
    if (outcome == PnuCalcProgram::Outcome::eUseText) {
      const EvRmCString prepared = substituteReferences(expression, degreeMode, *references, &record);
      produced = !prepared.isEmpty() && engine->evaluate(prepared, value);
    }
    if (produced && storeCalcVariant(value, resultType, target) == eCatOk) return eCatOk;
    value.clear();
  }
  return storeCalcText(expression, resultType, target);
}
