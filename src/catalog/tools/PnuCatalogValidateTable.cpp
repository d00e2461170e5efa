// PnuCatalogValidateTable.cpp — one family table validated: file check, family checks, columns, files, write-back.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/PnCatalogLastError.h"
#include "catalog/PnCatalogUtils.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataPartFamily.h"
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnPartValidationErrorArray.h"
#include "catalog/PnValidationContextIds.h"
#include "catalog/tools/PnuCatalogTableCheck.h"
#include "catalog/tools/PnuCatalogTableWriter.h"
#include "catalog/tools/PnuCatalogValidate.h"
#include "catalog/tools/PnuCatalogXmlPart.h"
#include "catalog/tools/PnuValidationText.h"
#include "com/ComXmlDocument.h"
#include "frame/PnResourceModule.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnPartDataIds.h"
#include "win/WinNoCase.h"
#include "win/WinNumberText.h"
#include "win/WinTextFile.h"

namespace {

// Validates one part-family table from file to verdict. The file is checked and read into a raw
// table, then the family, header, duplicate-column and calculated-column checks run over that
// table in turn and write their findings to the results. Only a failed file check or read ends the
// work early; a failed later check still lets the following ones report. The combined verdict and
// m_tableChanged then decide about the write-back. The header checks pass their size record on
// through m_headerSizeRecord, and an active pass may take over the finished table under its
// reference.
constexpr int kTableCheckFailedTextId = 1042;
constexpr int kRowCountsDifferTextId = 1043;
constexpr int kFamilyChecksTextId = 1013;
constexpr int kFamilyPassedTextId = 1037;
constexpr int kFileNamesDifferTextId = 1020;
constexpr int kPartTypeTextId = 1122;
// The duplicate column check.
constexpr int kIndexAbove200TextId = 1055;
constexpr int kRepeatedNameTextId = 1053;
constexpr int kRepeatedDescriptionTextId = 1052;
constexpr int kRepeatedKeyTextId = 1051;
constexpr unsigned kHighestIndex = 200;
// The calculated column report.
constexpr int kCalcHeadingTextId = 1143;
constexpr int kCalcPassedTextId = 1144;
constexpr int kCalcContextTextId = 1145;
constexpr int kCalcFailedTextId = 1141;
constexpr int kCalcValueTextId = 1142;

EvRmCString text(int id) { return loadModuleString(id); }

// What the duplicate check knows of a field, the texts seen in its header (which the
// record keeps for the check); a field without header has empty texts, context -1 and
// index -1.
struct FieldNames {
  std::wstring_view name;
  std::wstring_view description;
  int contextId = -1;
  int index = -1;
};
// A null field and a field without a header give the same defaults, so the duplicate check needs
// no null test. Two such fields match each other by their empty texts.
FieldNames namesOf(const PnDataField* field) {
  const PnDataFieldHeader* header = field ? field->getHeader() : nullptr;
  if (header == nullptr) return {};
  return {header->getCode(), header->getDescription(), header->getContextId(), header->getIndex()};
}

}  // namespace

bool PnuCatalogValidate::checkFamilyTable(std::int32_t domain, const EvRmCString& catalogFile,
                                          const EvRmCString& sharedContentFolder, const PnDataPartLookup& entry,
                                          PnDataQuery& query, WinTextFile& results) {
  if (!hasCatalogLinks()) return false;
  const EvRmCString folder = PnCatalogUtils::getFolderOfFile(catalogFile);
  const EvRmCString reference = entry.getTableUrl();
  // The file is parsed once, for the check and the read.
  ComXmlDocument document;
  if (!checkPartTableFile(document, reference, folder)) {
    // A row count mismatch is told apart from other file problems only by the catalog's last
    // error, so no call that may set that error can come between the check and this line.
    writeLine(results, text(getCatalogLastError() == eCatErrTableRowCount ? kRowCountsDifferTextId
                                                                          : kTableCheckFailedTextId));
    return false;
  }
  auto table = std::make_unique<PnDataRawTable>();
  // After a failed read the table holds only the sections read before the failure, so it is
  // neither checked, written back nor kept in the pass.
  if (!m_tableHandler->readPartFamilyTable(document, reference, folder, *table)) return false;
  // The flag is a member and outlives the call. Without the reset, a change made to an earlier
  // table could trigger a write of this one in eSpecialCaseOnly mode, or keep it out of the pass.
  m_tableChanged = false;

  bool passed = checkPartFamily(*table, results);
  // Cleared before the header checks, so that a null afterwards means they left no record for this
  // table, and a record of another table is not mistaken for it.
  m_headerSizeRecord = nullptr;
  // The check stands to the left of && so that it runs even when passed is already false. Turned
  // round, an earlier failure would suppress its lines in the results. The same order is kept for
  // the two checks below.
  passed = checkTableHeader(domain, entry, *table, query, results) && passed;
  // The size record the header checks evaluated last serves the duplicate check: nothing
  // changes the table in between.
  const PnDataRecord* sizeRecord = m_headerSizeRecord;
  m_headerSizeRecord = nullptr;
  // With no record from the header checks, checkDuplicateColumns has the table handler build one.
  passed = (sizeRecord != nullptr ? checkDuplicateColumnsIn(*sizeRecord, results) : checkDuplicateColumns(*table, results)) &&
           passed;
  passed = reportCalculatedColumns(*table, results, m_settings.isDetailed()) && passed;

  if (domain == PnDomain::eStructure) {
    const EvRmCString image = getFileTitle(table->getImagePath());
    // The image title is the common term: the table reference and the recipe are each compared
    // with it, without case. One difference is enough to fail, and a single line is written even
    // when both differ.
    if (!WinNoCase::equals(getFileTitle(reference), image) || !WinNoCase::equals(getFileTitle(table->getRecipePath()), image)) {
      passed = false;
      writeLine(results, text(kFileNamesDifferTextId));
    }
  }
  if (domain == PnDomain::ePipe && m_settings.validationMode != PnuValidationSettings::eBasic) {
    writeLine(results, EvRmCString());
    writeLine(results, EvRmCString::format(L"%ls %ls", text(kPartTypeTextId).c_str(),
                                           PnNetworkPartEnumMapMgr::getPartTypeDisplayName(query.getPartType()).c_str()));
  }

  bool write = false;
  // A table that failed a check but was not changed is written under eAutoCorrect and not under
  // eSpecialCaseOnly; for one that passed but was changed it is the other way round. A mode
  // without a case here writes nothing.
  switch (m_settings.writebackMode) {
    case PnuValidationSettings::eAutoCorrect: write = !passed; break;
    case PnuValidationSettings::eSpecialCaseOnly: write = m_tableChanged; break;
    case PnuValidationSettings::eForceAll: write = true; break;
    default: break;
  }
  // The writer runs only when write is set. Its outcome does not enter the returned verdict; it
  // only decides whether a changed table may be kept in the pass.
  const bool written = write && writePartFamilyTableXml(*m_tableHandler, sharedContentFolder, folder, entry, *table);
  // The pass keeps the table as a read of the file now gives it: as read, or as written
  // back. A table corrected but not written differs from its file and is read again.
  if (m_pass.active && (!m_tableChanged || written)) m_pass.tables[reference] = std::move(table);
  // The table may have been moved into the pass by now, so it must not be used from here on.
  return passed;
}

// The verdict is that of the family's own validation; the loop over the entries only lists them
// and cannot change it.
bool PnuCatalogValidate::checkPartFamily(const PnDataRawTable& table, WinTextFile& results) {
  if (!hasCatalogLinks()) return false;
  writeLine(results, text(kFamilyChecksTextId));
  // The family validates a copy: what it resets in its configuration stays out of the
  // table the other checks read and the write-back writes.
  auto* copy = new PnDataRawTable;
  *copy = table;
  PnDataPartFamily family(copy);
  PnPartValidationErrorArray errors;
  if (family.validate(errors, true) == PnPartValidationError::eSummaryPassed) {
    writeLine(results, text(kFamilyPassedTextId));
    return true;
  }
  // The summary entry, last, is not listed.
  for (int i = 0; i + 1 < errors.getCount(); ++i) {
    PnPartValidationError entry = errors.getAt(i);
    const int severity = entry.getSeverity();
    // Detail entries are listed in detailed mode only. The result is false even when every entry
    // was skipped here.
    if (severity == PnPartValidationError::eDetail && !m_settings.isDetailed()) continue;
    writeLine(results, entry.getMessage());
  }
  return false;
}

// Writes nothing to the results: the finding goes back in `message`, which stays as it was when
// the row ids are in order or the catalog links are missing.
bool PnuCatalogValidate::checkTableRowIds(const PnDataRawTable& table, WinTextFile&, EvRmCString& message) {
  if (!hasCatalogLinks()) return false;
  EvRmCString repeated;
  switch (PnDataPartFamily::findRowIdProblem(table, repeated)) {
    case PnDataPartFamily::RowIdProblem::eNone: return true;
    case PnDataPartFamily::RowIdProblem::eMissing:
      message = PnPartValidationError::standardMessage(PnPartValidationError::eMissingRowId);
      // This is the error code that checkFamilyTable looks for after a failed file check to choose
      // the text about differing row counts. A repeated id leaves the last error alone.
      setCatalogLastError(eCatErrTableRowCount);
      return false;
    case PnDataPartFamily::RowIdProblem::eRepeated: message = repeated; return false;
  }
  return false;
}

bool PnuCatalogValidate::checkDuplicateColumns(PnDataRawTable& table, WinTextFile& results) {
  if (!hasCatalogLinks()) return false;
  PnDataRecord* record = nullptr;
  // The last argument asks for evaluated calculated columns. The handler's result is not tested,
  // because a record that could not be completed keeps the fields appended so far and these can
  // still be compared. Without a record there is nothing to compare, and the check passes.
  m_tableHandler->getCurrentSizeRecord(table, record, true);
  return record == nullptr || checkDuplicateColumnsIn(*record, results);
}

// Compares each field with the earlier ones in three ways: by name, by description, and by a key
// of context name and index, in each case without case. A match in one of them fails the check,
// but the walk goes on so that later fields are reported too.
bool PnuCatalogValidate::checkDuplicateColumnsIn(const PnDataRecord& record, WinTextFile& results) {
  // Names and descriptions are few per table: a plain walk over the entries so far keeps
  // every match the check must report.
  std::vector<FieldNames> seenNames;
  std::vector<EvRmCString> seenKeys;
  bool passed = true;
  for (const PnDataField* field : record.fields()) {
    const FieldNames names = namesOf(field);
    // The cast turns a negative index into a very large number, so the -1 of a field without a
    // header is reported just like 201, while 0 and 200 are not. This only writes a line; the
    // verdict stays as it is.
    if (static_cast<unsigned>(names.index) > kHighestIndex)
      writeLine(results, EvRmCString::format(L"%ls%ls (%d)", text(kIndexAbove200TextId).c_str(),
                                             EvRmCString(names.name).c_str(), names.index));
    bool matched = false;
    for (const FieldNames& seen : seenNames) {
      if (WinNoCase::equals(seen.name, names.name)) {
        writeLine(results, text(kRepeatedNameTextId) + EvRmCString(names.name));
        matched = true;
      }
      if (WinNoCase::equals(seen.description, names.description)) {
        writeLine(results, text(kRepeatedDescriptionTextId) + EvRmCString(names.description));
        matched = true;
      }
    }
    // A field that matched is not added. With three fields of the same name and different
    // descriptions, the second and the third give one line each, both against the first.
    if (!matched) seenNames.push_back(names);
    bool keyMatched = false;
    // Fields of this context may share an index: they skip the key test and leave no key behind,
    // while their names and descriptions are still compared.
    if (names.contextId != PnValidationContext::eBodyGeometry) {
      // "<context> (<index>)", put together without a formatter: one per field.
      EvRmCString key = PnNetworkPartEnumMapMgr::getContextName(names.contextId);
      key += L" (";
      key += winDecimalWText(names.index);
      key += L")";
      for (const EvRmCString& seen : seenKeys) {
        if (!WinNoCase::equals(seen, key)) continue;
        writeLine(results, text(kRepeatedKeyTextId) + seen);
        keyMatched = true;
      }
      // Only new keys are kept, so no two entries are equal and a field gives at most one key
      // line.
      if (!keyMatched) seenKeys.push_back(key);
    }
    if (matched || keyMatched) passed = false;
  }
  return passed;
}

// `strict` becomes the evaluate argument of checkReferenceColumn: a material column that is
// calculated must then also evaluate to the value of the column it refers to, not merely name an
// existing one.
bool PnuCatalogValidate::reportCalculatedColumns(PnDataRawTable& table, WinTextFile& results, bool strict) {
  if (!hasCatalogLinks()) return false;
  writeLine(results, L" ");
  writeLine(results, text(kCalcHeadingTextId));
  bool passed = true;
  for (int i = 0; i < table.getCalcColumnCount(); ++i) {
    const PnDataField* column = table.getCalcColumnAt(i);
    if (column == nullptr) continue;
    const PnDataFieldHeader* header = column->getHeader();
    const EvRmCString name = header ? header->getCode() : EvRmCString();
    const EvRmCString contextName = header ? header->getContextName() : EvRmCString();
    // Calculated columns of other defined contexts pass without a look at their expression, and a
    // path angle passes even when the check refuses it. That leaves material columns and columns
    // of undefined context to fail. The check still runs first for path angles, so it may set the
    // catalog's last error for them.
    const bool ok = m_tableHandler->checkReferenceColumn(column, table, true, strict) ||
                    column->getContextId() == PnContextId::ePathAngle;
    if (ok) {
      writeLine(results, text(kCalcPassedTextId) + name + text(kCalcContextTextId) + contextName);
      continue;
    }
    passed = false;
    EvRmCString value;
    column->getValueString(value);
    writeLine(results, text(kCalcFailedTextId) + name + text(kCalcContextTextId) + contextName +
                           text(kCalcValueTextId) + L" " + value);
  }
  writeLine(results, L" ");
  return passed;
}
