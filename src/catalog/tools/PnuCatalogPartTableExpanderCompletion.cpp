// PnuCatalogPartTableExpanderCompletion.cpp — completing expanded size records with the columns the recursion left out.
#include <memory>
#include <vector>

#include "catalog/PnCatalogLastError.h"
#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnNetworkCatDef.h"
#include "catalog/tools/PnuCalcExpression.h"
#include "catalog/tools/PnuCalcProgram.h"
#include "catalog/tools/PnuCatalogPartTableExpander.h"
#include "catalog/tools/PnuCatalogTableLookup.h"
#include "catalog/tools/PnuCatalogToolCodes.h"
#include "catalog/tools/PnuExpansionDump.h"
#include "catalog/tools/PnuHeaderState.h"
#include "frame/PnResourceModule.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnPartDataIds.h"

namespace {

using PnuHeaderState::isParameter;

// The custom-size field every finished size record ends with.
constexpr int kCustomSizeContext = 215;
constexpr int kCustomSizeDescriptionTextId = 1033;
constexpr wchar_t kCustomSizeCode[] = L"CSP";
// The message of a calculated value that cannot be stored.
constexpr int kUnstorableTextId = 1232;

// Each non-null field is duplicated, so the target gets its own field objects and the source row
// stays as it was. No column is filtered out here; the caller uses it only where no row column is
// a parameter, so none can appear twice.
void appendCopies(PnDataRecord& target, const PnDataRecord& source) {
  for (const PnDataField* field : source.fields())
    if (field != nullptr) target.appendField(new PnDataField(*field));
}

// For use after a row has been appended: a count equal to the limit is still allowed.
bool overLimit(const PnDataExpandedTable& result) {
  return static_cast<std::uint32_t>(result.getRowCount()) > result.getRowLimit();
}

// For use before a row is made: at the limit there is no room for another one.
bool atLimit(const PnDataExpandedTable& result) {
  return static_cast<std::uint32_t>(result.getRowCount()) >= result.getRowLimit();
}

}  // namespace

// The order matters. Calculated columns come after the rows, lists, ranges and constants because
// their references are looked up among the fields already in the record. The flag comes last and
// needs at least one record. The first status other than eCatOk stops the chain and is handed
// back, leaving the records as far as they got.
int PnuCatalogPartTableExpander::completeRecords(const PnDataRawTable& table, PnDataExpandedTable& result) {
  int status = appendBasicColumns(table, result);
  if (status == eCatOk) status = multiplyListColumns(table, result);
  if (status == eCatOk) status = appendRangeDefaults(table, result);
  if (status == eCatOk) status = appendConstColumns(table, result);
  if (status == eCatOk) status = evaluateCalcColumns(table, result);
  if (status == eCatOk && result.getRowCount() > 0) status = appendCustomSizeFlag(result);
  return status;
}

int PnuCatalogPartTableExpander::appendBasicColumns(const PnDataRawTable& table, PnDataExpandedTable& result) const {
  // With no table rows or no records there is nothing to combine. The list, range and constant
  // steps can still create the first records.
  if (table.getRowCount() == 0 || result.getRowCount() == 0) return eCatOk;

  // Only the first parameter is examined to decide how rows and records relate, so this relies on
  // the parameter order putting a row column first whenever there is one.
  const PnDataField* first = m_parameterSet.getFieldCount() > 0 ? m_parameterSet.getFieldAt(0) : nullptr;
  if (first != nullptr && first->getHeader()->getDataSource() == PnDataSource::eBasicTable) {
    // Each record came from one row: it takes that row's other columns.
    for (PnDataRecord* record : result.rows()) {
      if (record == nullptr) return eCatMissingObject;
      // The tag index names the table row the record was made from. A record whose index is out of
      // range, or whose row is missing, is left as it is and does not fail the step.
      const int row = record->getTagIndex();
      if (row < 0 || row >= table.getRowCount() || table.getRowAt(row) == nullptr) continue;
      // Row columns that are parameters were already filled in by the recursion, so copying them
      // again would give the record two fields for one column.
      for (const PnDataField* field : table.getRowAt(row)->fields())
        if (field != nullptr && !isParameter(field->getHeader())) record->appendField(new PnDataField(*field));
    }
    return eCatOk;
  }

  // No row is a parameter: every record is made once per row, rows outer.
  const int records = result.getRowCount();
  const int width = result.getRowAt(0)->getFieldCount();
  for (int row = 0; row < table.getRowCount(); ++row) {
    const PnDataRecord* values = table.getRowAt(row);
    if (values == nullptr) return eCatMissingObject;
    for (int i = 0; i < records; ++i) {
      PnDataRecord* source = result.getRowAt(i);
      if (source == nullptr) return eCatMissingObject;
      PnDataRecord* target = source;
      // Row 0 goes into the existing records themselves; each later row needs a new copy of every
      // one of them.
      if (row > 0) {
        target = copyRecordShared(*source, width);
        result.appendRow(target);
      }
      // Marks which table row supplied the values, the same meaning the tag has in the branch
      // above.
      target->setTagIndex(row);
      appendCopies(*target, *values);
      // The limit cuts the product: later rows would only be made and dropped again.
      if (overLimit(result)) {
        // The check runs after appending, so the one record too many is taken off again. With 4
        // records, 3 rows and a limit of 10, row 0 fills the 4, row 1 brings them to 8, and row 2
        // adds 3 more, of which the eleventh is removed.
        result.removeRowAt(result.getRowCount() - 1);
        return eCatOk;
      }
    }
  }
  return eCatOk;
}

// Every list column that is not a parameter multiplies the records by its number of items, so 5
// records with lists of 3 and 4 items become 60 unless the row limit cuts them. Each column works
// on the records the previous one left.
int PnuCatalogPartTableExpander::multiplyListColumns(const PnDataRawTable& table, PnDataExpandedTable& result) {
  for (int c = 0; c < table.getConstListColumnCount(); ++c) {
    const PnDataList* list = table.getConstListColumnAt(c);
    // An empty list is passed over; multiplying by it would turn the estimate into 0.
    if (list == nullptr || list->getElementCount() == 0) continue;
    if (list->getFirstElement() == nullptr) return eCatMissingObject;
    if (isParameter(list->getFirstElement()->getHeader())) continue;
    // The estimate takes the full item count, even when the row limit keeps some of the
    // combinations from being made.
    m_expectedCount *= static_cast<std::uint64_t>(list->getElementCount());

    // With no records yet, the list starts them: one single-field record per item, up to the
    // limit. The next list column then multiplies these.
    if (result.getRowCount() == 0) {
      for (const PnDataField* item : list->elements()) {
        if (atLimit(result)) break;
        auto* record = new PnDataRecord;
        record->appendField(new PnDataField(*item));
        result.appendRow(record);
      }
      continue;
    }
    // Items outer, records inner: the records with item 1, then copies with item 2, ...
    const int records = result.getRowCount();
    const int width = result.getRowAt(0)->getFieldCount();
    for (int j = 0; j < list->getElementCount(); ++j) {
      const PnDataField* item = list->getElementAt(j);
      for (int i = 0; i < records; ++i) {
        PnDataRecord* target = result.getRowAt(i);
        if (target == nullptr) return eCatMissingObject;
        // Item 1 adds no rows, so the limit is not checked for it and every existing record
        // receives the column. With 4 records, 3 items and a limit of 6, the 4 records take item
        // 1, two copies take item 2, and item 3 gets none.
        if (j > 0) {
          if (atLimit(result)) break;
          target = copyRecordShared(*target, width);
          result.appendRow(target);
        }
        target->appendField(new PnDataField(*item));
      }
    }
  }
  return eCatOk;
}

// A range that is not a parameter does not multiply the records: each record receives one and the
// same value for it.
int PnuCatalogPartTableExpander::appendRangeDefaults(const PnDataRawTable& table, PnDataExpandedTable& result) const {
  for (int c = 0; c < table.getRangeColumnCount(); ++c) {
    const PnDataList* range = table.getRangeColumnAt(c);
    if (range == nullptr || range->getElementCount() == 0) continue;
    const PnDataField* first = range->getFirstElement();
    if (first == nullptr) return eCatMissingObject;
    if (isParameter(first->getHeader())) continue;
    // The range's default is preferred; without one its first element stands in.
    const PnDataField* value = range->getDefaultField() != nullptr ? range->getDefaultField() : first;
    // An empty record is started so that a table without rows or lists still yields a size.
    if (result.getRowCount() == 0) result.appendRow(new PnDataRecord);
    for (PnDataRecord* record : result.rows()) {
      if (record == nullptr) return eCatMissingObject;
      record->appendField(new PnDataField(*value));
    }
  }
  return eCatOk;
}

int PnuCatalogPartTableExpander::appendConstColumns(const PnDataRawTable& table, PnDataExpandedTable& result) const {
  // Gathered before the records are touched, so that a table whose constants are all parameters
  // leaves an empty result empty.
  std::vector<const PnDataField*> constants;
  for (int c = 0; c < table.getConstantColumnCount(); ++c) {
    const PnDataField* column = table.getConstantColumnAt(c);
    if (column != nullptr && !isParameter(column->getHeader())) constants.push_back(column);
  }
  if (constants.empty()) return eCatOk;
  if (result.getRowCount() == 0) {
    result.appendRow(new PnDataRecord);
    result.setExpansionCount(1);
  }
  for (PnDataRecord* record : result.rows()) {
    if (record == nullptr) return eCatMissingObject;
    for (const PnDataField* column : constants) record->appendField(new PnDataField(*column));
  }
  return eCatOk;
}

int PnuCatalogPartTableExpander::evaluateCalcColumns(const PnDataRawTable& table, PnDataExpandedTable& result) const {
  if (table.getCalcColumnCount() == 0) return eCatOk;
  // Calculated columns need a record to hold their values, so having none counts as a failure
  // here, whereas a table without such columns has already returned success.
  if (result.getRowCount() == 0) return eCatCalcNotEvaluated;
  if (PnNetworkCatDef::instance() == nullptr) return eCatMissingObject;

  // A calculated column being appended to every record.
  struct Appended {
    // The expression member is a reference, not a copy, so the table's column must outlive this
    // object. It is declared before program, and members are initialized in declaration order, so
    // it is already bound when the program is built from it.
    explicit Appended(const PnDataField& column) : expression(column.getStringValue()), program(expression) {
      column.copyTo(&shared);
      degreeMode = isDegreeMode(column);
      resultType = column.getHeader()->getCalcValueType();
    }
    // One header of its own per column, shared by the column's values in every record.
    PnDataField shared;
    const EvRmCString& expression;
    bool degreeMode = false;
    std::uint32_t resultType = 0;
    PnDataRecord references;
    bool bound = false;
    PnuCalcProgram program;
  };
  std::vector<std::unique_ptr<Appended>> columns;
  for (int c = 0; c < table.getCalcColumnCount(); ++c) {
    const PnDataField* column = table.getCalcColumnAt(c);
    if (column == nullptr || isParameter(column->getHeader())) continue;
    // The expression is the column's text, so a column of another data type has nothing to
    // evaluate and gets no field.
    if (column->getHeader()->getDataType() != PnDataType::eString) continue;
    columns.push_back(std::make_unique<Appended>(*column));
  }

  // Record by record, each taking every column in table order: a record is visited once
  // while it is in the cache. A column's references are bound in the first record once
  // the columns before it are there, and every record holds its fields in those places.
  // Each value is computed from what the record holds when its turn comes, as it would
  // be column by column, so the values are the same, and any failure fails the whole.
  for (int r = 0; r < result.getRowCount(); ++r) {
    PnDataRecord* record = result.getRowAt(r);
    if (record == nullptr) return eCatMissingObject;
    // A value is appended before the next column's turn, so an expression can refer to a
    // calculated column that comes earlier in the table. One that comes later is not in the record
    // yet when the references are bound.
    for (const std::unique_ptr<Appended>& column : columns) {
      // An expression without references is evaluated as it stands.
      if (r == 0)
        column->bound = resolveReferenceIndexes(column->expression, column->references, *record) ||
                        column->references.getFieldCount() == 0;
      // The pointer owns the value until the record takes it over, so the early return on failure
      // frees it.
      auto value = std::make_unique<PnDataField>(column->shared.getHeader());
      if (evaluateExpression(m_scriptEngine, column->expression, column->degreeMode,
                             column->bound ? &column->references : nullptr, *record, column->resultType, value.get(),
                             &column->program) != eCatOk) {
        // This deletes all rows, the finished ones and the current record included, so the loop
        // must be left at once.
        reportUnstorable(table, result);
        return eCatCalcNotEvaluated;
      }
      record->appendField(value.release());
    }
  }
  return eCatOk;
}

// The header is set up once on a local field, and the field of each record is built from it; only
// the boolean value differs between records.
int PnuCatalogPartTableExpander::appendCustomSizeFlag(PnDataExpandedTable& result) const {
  PnDataField flag;
  PnDataFieldHeader* header = flag.getHeader();
  header->setContextId(kCustomSizeContext);
  header->setContextName(PnNetworkPartEnumMapMgr::getContextName(kCustomSizeContext));
  header->setDescription(loadModuleString(kCustomSizeDescriptionTextId));
  header->setCode(kCustomSizeCode);
  header->setDataType(PnDataType::eBoolean);
  header->setUsage(PnUsage::eBoolGeneral);
  header->setDataSource(PnDataSource::eRuntimeCalc);
  header->setVisible(true);
  int status = eCatOk;
  for (PnDataRecord* record : result.rows()) {
    if (record == nullptr) {
      // A missing record is remembered as the returned status, but the loop goes on so that the
      // remaining records still get their flag.
      status = eCatMissingObject;
      continue;
    }
    auto* field = new PnDataField(header);
    field->setBoolValue(record->getTagFlag());
    record->appendField(field);
  }
  return status;
}

void PnuCatalogPartTableExpander::reportUnstorable(const PnDataRawTable& table, PnDataExpandedTable& result) {
  PnDataField* partName = nullptr;
  EvRmCString name;
  // Without a part name column the name stays empty, and the message is printed all the same.
  if (table.findColumnField(PnContextId::eCatalogPartName, partName) != PnDataRawTable::eAnyKind && partName != nullptr)
    partName->getValueString(name);
  // The part name is literal text of the message.
  OxEdCommandLine::print(loadModuleString(kUnstorableTextId) + name + L"\n");
  result.clearRows();
  setCatalogLastError(eCatErrCalcNotStored);
}

void PnuCatalogPartTableExpander::dumpCurrentRecord(const PnDataExpandedTable& result, const wchar_t* prefix,
                                                    int level) const {
  // The last row is taken as the record being filled. The level goes straight after the prefix in
  // the file name, so a prefix of "Rec" and level 2 give "Rec2.txt".
  const PnDataRecord* current = result.getRowAt(result.getRowCount() - 1);
  if (current == nullptr) return;
  PnuExpansionDump::dumpRecordToFile(*current, prefix + EvRmCString::format(L"%d.txt", level),
                                     PnuExpansionDump::DumpOptions(), true);
}

void PnuCatalogPartTableExpander::writeDiagnosticFiles(PnDataRawTable& table, const PnDataExpandedTable& result) const {
  const PnDataRecord* last = result.getRowAt(result.getRowCount() - 1);
  if (last == nullptr) return;
  // All files of one expansion share this stem, built from the part name in the last record.
  const EvRmCString stem = EvRmCString(L"TestExpTbl_") + PnuExpansionDump::partNameOf(*last);
  const PnuExpansionDump::DumpOptions options;
  // The row count is part of the name: 12 records give a file ending in "_LastRecordOf12.txt".
  PnuExpansionDump::dumpRecordToFile(*last, stem + EvRmCString::format(L"_LastRecordOf%d.txt", result.getRowCount()),
                                     options, true);
  // The sample record is written only while dumping is enabled and the table has a current size;
  // the other two files do not depend on that switch here.
  if (PnuExpansionDump::isDumpEnabled()) {
    const PnDataRecord* sample = PnuExpansionDump::currentSizeRecord(table);
    if (sample != nullptr) PnuExpansionDump::dumpRecordToFile(*sample, stem + L"_SampleRecord.txt", options, true);
  }
  PnuExpansionDump::dumpTableToFile(result, stem + L"_ExpandedTable.txt");
}
