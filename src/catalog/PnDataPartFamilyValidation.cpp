// PnDataPartFamilyValidation.cpp — a part family checks itself: configuration, catalog fields, files, sizes, indexes.
#include <cwchar>
#include <string>
#include <unordered_set>

#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataPartFamily.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnNetworkCatDef.h"
#include "catalog/PnPartCatalog.h"
#include "catalog/PnPartValidationErrorArray.h"
#include "catalog/PnValidationContextIds.h"
#include "catalog/PnValidationSubtypeCache.h"
#include "frame/PnResourceModule.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnPartDataIds.h"
#include "pnv/PnvIdNameList.h"
#include "win/WinFile.h"
#include "win/WinNoCase.h"

namespace {

using Error = PnPartValidationError;

// Texts joined into the messages of errors 36 and 41: "<found>" 1027 "<wanted>" 1026.
constexpr int kInsteadOfTextId = 1027;
constexpr int kExpectedTailTextId = 1026;

// The lowest data version a family table may carry.
constexpr double kLowestDataVersion = 2.0;

// Contexts a size-record field may use at index 0 although the catalog definitions
// number them: the body geometry and its cut and slice parameters, the cut length.
bool mayUseIndexZero(int contextId) {
  // checkFieldIndexes asks this only for an index of 0 in a context without a zero-index
  // definition. A context listed here no longer raises eIndexZero.
  switch (contextId) {
    case PnValidationContext::eBodyGeometry:
    case PnValidationContext::eBodyExtrudedThickness:
    case PnContextId::eCutplaneAngleStart:
    case PnContextId::eCutplaneAngleEnd:
    case PnValidationContext::eBodyProfileOffsetStart:
    case PnValidationContext::eBodyProfileOffsetEnd:
    case PnValidationContext::eBodySliceVectorAngleStart:
    case PnValidationContext::eSegmentCutLengthExtension:
      return true;
    default:
      return false;
  }
}

void append(PnPartValidationErrorArray& errors, std::int32_t code, const EvRmCString& detail = {}) {
  // Without a detail the entry carries the code alone; with one, the standard message is spelled
  // out so that the detail can follow it.
  if (detail.isEmpty()) {
    errors.append(Error(code));
    return;
  }
  errors.append(Error(code, Error::standardMessage(code) + detail));
}

bool holdsText(const PnDataField* field) {
  // Also false for a missing field or header, so callers may read the string value straight after
  // a true answer.
  return field != nullptr && field->getHeader() != nullptr && field->getHeader()->getDataType() == PnDataType::eString;
}

// The type a field's value has: a calculated column's result type, else its data type.
std::uint32_t effectiveType(const PnDataField* field) {
  // A missing field and a missing header both count as undefined, which lets two fields be
  // compared without further checks.
  const PnDataFieldHeader* header = field ? field->getHeader() : nullptr;
  if (header == nullptr) return PnDataType::eUndefined;
  return header->getDataSource() == PnDataSource::eCalculated ? header->getCalcValueType() : header->getDataType();
}

EvRmCString displayNameOf(int contextId) { return PnNetworkPartEnumMapMgr::getContextDisplayName(contextId); }

EvRmCString valueText(const PnDataField* field) {
  EvRmCString text;
  if (field != nullptr) field->getValueString(text);
  return text;
}

// Text read as a number the way a data version is: -1 when it does not start with one.
double versionNumber(const EvRmCString& text) {
  double value = -1.0;
  // Only the start of the text has to be a number: "2.1b" reads as 2.1, while "v2" and empty text
  // give -1, which is below the lowest data version and so gets reported.
  if (std::swscanf(text.c_str(), L"%lf", &value) != 1) return -1.0;
  return value;
}

// The row id text of a row at the position, or false for a missing or empty field.
bool rowIdAt(const PnDataRecord* row, int position, EvRmCString& id) {
  // The position comes from the first row, so a shorter row may not reach it; that counts as a
  // missing id. So does the -1 of a table without a row-id field.
  if (row == nullptr || position < 0 || position >= row->getFieldCount()) return false;
  const PnDataField* field = row->getFieldAt(position);
  if (field == nullptr) return false;
  id = valueText(field);
  return !id.isEmpty();
}

// The position of the first-row field of the row-id context; -1 when it has none.
int rowIdPosition(const PnDataRawTable& table) {
  // Only the first row is searched, and its answer is used for all rows. This relies on the rows
  // sharing one field order.
  const PnDataRecord* first = table.getRowAt(0);
  if (first == nullptr) return -1;
  for (int i = 0; i < first->getFieldCount(); ++i) {
    const PnDataField* field = first->getFieldAt(i);
    if (field != nullptr && field->getContextId() == PnContextId::eBasicTableRowId) return i;
  }
  return -1;
}

}  // namespace

// Adds the fields of the first row to the non-null columns of the four other kinds. A first row of
// 6 fields with 1 list, 10 constant and 2 calculated columns gives 19. The row id counts here,
// although the size list leaves it out.
int PnDataPartFamily::expectedSizeRecordCount(const PnDataRawTable& table) {
  int count = 0;
  if (const PnDataRecord* first = table.getRowCount() > 0 ? table.getRowAt(0) : nullptr) count += first->getFieldCount();
  for (int i = 0; i < table.getConstListColumnCount(); ++i) count += table.getConstListColumnAt(i) != nullptr ? 1 : 0;
  for (int i = 0; i < table.getRangeColumnCount(); ++i) count += table.getRangeColumnAt(i) != nullptr ? 1 : 0;
  for (int i = 0; i < table.getConstantColumnCount(); ++i) count += table.getConstantColumnAt(i) != nullptr ? 1 : 0;
  for (int i = 0; i < table.getCalcColumnCount(); ++i) count += table.getCalcColumnAt(i) != nullptr ? 1 : 0;
  return count;
}

std::int32_t PnDataPartFamily::getPartType() const {
  int status = eCatOk;
  std::int32_t partType = 0;
  m_partCfg.getPartType(status, partType);
  // A failed read and a negative value both become 0, so callers have a single value to test for
  // no part type.
  return status == eCatOk && partType > 0 ? partType : 0;
}

void PnDataPartFamily::getNextContextIndex(int& status, int contextId, int& index) const {
  if (m_table == nullptr) {
    status = eCatMissingObject;
    return;
  }
  // The index is written only when there is a table; otherwise the caller's value stays and status
  // tells why.
  index = m_table->getNextContextIndex(contextId);
  status = eCatOk;
}

// Runs the checks in a fixed order, collects their findings in errors, then appends one summary
// entry and returns its code. Findings and status are separate: a finding need not stop the run,
// but a status other than eCatOk skips all later checks.
std::int32_t PnDataPartFamily::validate(PnPartValidationErrorArray& errors, bool keepRecipe) {
  PnDataPfValidationContext& context = m_validation;
  // The context is a member that outlives the call, so it is cleared before the error list and
  // table of this run are set.
  context.clear();
  context.setErrorList(&errors);
  context.setTable(m_table);
  // The configuration is the table's even when the family's own set-up stopped before it
  // (a table lacking catalog columns): the checks are there to report such tables.
  if (m_table != nullptr && m_partCfg.getTable() != m_table) {
    int bindStatus = eCatOk;
    // The result of this binding is not examined; the domain read that follows sets the status
    // that decides whether the checks run.
    m_partCfg.initialize(bindStatus, m_table);
  }

  int status = eCatOk;
  std::int32_t domain = 0;
  m_partCfg.getDomain(status, domain);
  if (domain < 0) domain = 0;
  std::int32_t contentType = 0;
  if (status == eCatOk) m_partCfg.getContentType(status, contentType);
  context.setDomain(domain);
  context.setContentType(contentType);
  // Reported without touching status, so the checks still run. When the domain could not be read,
  // contentType is still 0 and this entry is added as well.
  if (contentType == 0) append(errors, Error::eNoContentType, EvRmCString::format(L"%d", contentType));

  if (status == eCatOk) {
    context.setSizeRowIndex(0);
    context.setCounter(1);
    context.setFlag(false);
    // Comes first because later checks read the domain and part type it stores in the context: the
    // subtype lookup needs both, and the swept shape and index checks need the domain. It sets a
    // failing status when either is missing.
    checkDomainAndPartType(status, context);
    if (status == eCatOk) checkCatalogFields(status, context);
    if (status == eCatOk) checkImageAndRecipe(status, context);
    // Has to succeed before checkSizeData, whose required-parameter check walks the search record
    // of m_sizeData.
    if (status == eCatOk) buildSizeRecord(status);
    if (status == eCatOk) checkSizeData(status, context);
    if (status == eCatOk) validateSizeTest(status);
    if (status == eCatOk) checkFieldIndexes(status, context);
  }

  // 1 wins over 2; a copy is asked, so an entry without severity keeps its text.
  std::int32_t worst = Error::eSummaryPassed;
  // The index moves on only for entries that stay: removing one shifts the next entry into the
  // same place, and advancing then would skip it.
  for (int i = 0; i < errors.getCount();) {
    if (!keepRecipe && errors.getCodeAt(i) == Error::eMissingRecipe) {
      errors.removeAt(i);
      continue;
    }
    const int severity = errors.getSeverityAt(i);
    // A failure sets the result whatever came before, while a warning counts only as long as
    // nothing worse was met. Warning, failure, warning therefore ends as eSummaryFailed.
    if (severity == Error::eFailure) worst = Error::eSummaryFailed;
    else if (severity == Error::eWarning && worst == Error::eSummaryPassed) worst = Error::eSummaryWarnings;
    ++i;
  }
  // Appended after the loop so that the summary is not weighed as a finding; it is the last entry
  // in the list.
  errors.append(Error(worst));
  return worst;
}

void PnDataPartFamily::checkDomainAndPartType(int& status, PnDataPfValidationContext& context) {
  PnPartValidationErrorArray* errors = context.getErrorList();
  if (errors == nullptr) {
    status = eCatMissingObject;
    return;
  }
  std::int32_t domain = 0;
  m_partCfg.getDomain(status, domain);
  if (domain < 0) domain = 0;
  context.setDomain(domain);
  // Tested before the read status, so a read that fails and leaves the domain undefined is also
  // reported as a missing domain.
  if (domain == PnDomain::eUndefined) {
    append(*errors, Error::eNoDomain);
    status = eCatEmptyText;
    return;
  }
  if (status != eCatOk) return;
  std::int32_t partType = 0;
  m_partCfg.getPartType(status, partType);
  context.setPartType(partType);
  if (partType == 0) {
    append(*errors, Error::eNoPartType);
    status = eCatEmptyText;
    return;
  }
  PnDataField* column = nullptr;
  const PnDataRawTable* table = context.getTable();
  // The configuration's part type is not enough: the table needs a text column for it whose name
  // maps back to the same id. Otherwise the error is the same as for no part type.
  if (table != nullptr && table->findColumnField(PnContextId::eCatalogPartType, column) != PnDataRawTable::eAnyKind &&
      holdsText(column) && PnNetworkPartEnumMapMgr::getPartTypeId(column->getStringValue()) == partType)
    return;
  append(*errors, Error::eNoPartType);
  status = eCatEmptyText;
}

void PnDataPartFamily::checkCatalogFields(int& status, PnDataPfValidationContext& context) {
  // Status stays eCatOk whatever the columns hold, so the findings here do not keep the following
  // checks from running.
  status = eCatOk;
  PnPartValidationErrorArray* errors = context.getErrorList();
  const PnDataRawTable* table = context.getTable();
  if (errors == nullptr || table == nullptr) return;

  // Each column: found at all, of the constant kind, holding text. Answers the column
  // when all three hold (value tests follow), null otherwise.
  auto constantText = [&](int contextId, bool mayBeCalculated) -> PnDataField* {
    PnDataField* column = nullptr;
    // The answer eAnyKind means that no column of this context was found. The subtype has an error
    // code of its own, while the others share one and are told apart by display name.
    const std::uint32_t kind = table->findColumnField(contextId, column);
    if (kind == PnDataRawTable::eAnyKind) {
      append(*errors, contextId == PnContextId::eCatalogSubType ? Error::eMissingSubtype : Error::eMissingColumn,
             contextId == PnContextId::eCatalogSubType ? EvRmCString() : displayNameOf(contextId));
      return nullptr;
    }
    // A calculated size name has no fixed text to test, so only its result type is examined. Null
    // is returned in either case, and no value test follows.
    if (mayBeCalculated && kind == PnDataRawTable::eCalcColumn) {
      if (column->getHeader() == nullptr || column->getHeader()->getCalcValueType() != PnDataType::eString)
        append(*errors, Error::eSizeNameNotText);
      return nullptr;
    }
    // A column of the wrong kind is reported but not dropped, so it can raise eNotText as well,
    // and its text is still handed to the value test.
    if (!mayBeCalculated && kind != PnDataRawTable::eConstantColumn)
      append(*errors, Error::eNotConstant, displayNameOf(contextId));
    if (!holdsText(column)) {
      append(*errors, Error::eNotText, displayNameOf(contextId));
      return nullptr;
    }
    return column;
  };

  if (const PnDataField* subtype = constantText(PnContextId::eCatalogSubType, false))
    if (!isKnownSubtype(context, subtype->getStringValue())) append(*errors, Error::eUnknownSubtype);
  constantText(PnContextId::ePartSizeName, true);
  constantText(PnContextId::eCatalogPartDesc, false);
  if (const PnDataField* name = constantText(PnContextId::eCatalogPartName, false))
    context.setPartName(name->getStringValue());
  if (const PnDataField* id = constantText(PnContextId::eCatalogPartId, false)) context.setPartId(id->getStringValue());
  if (const PnDataField* version = constantText(PnContextId::eDataVersion, false))
    if (versionNumber(version->getStringValue()) < kLowestDataVersion)
      append(*errors, Error::eOldDataVersion, displayNameOf(PnContextId::eDataVersion));
  // Only the pipe domain needs a swept shape; in other domains a missing column raises no error.
  if (context.getDomain() == PnDomain::ePipe)
    if (const PnDataField* shape = constantText(PnContextId::eSweptShape, false))
      if (!PnNetworkPartEnumMapMgr::hasSweptShapeName(shape->getStringValue()))
        append(*errors, Error::eUnknownSweptShape);
}

bool PnDataPartFamily::isKnownSubtype(const PnDataPfValidationContext& context, const EvRmCString& subtype) const {
  // The current catalog's hierarchy lists the subtypes, whichever catalog is validated.
  PnPartCatalog* catalog = currentCatalog();
  // Without a catalog or its content no name can be confirmed, and the caller reports the subtype
  // as unknown.
  if (catalog == nullptr || !PnValidationSubtypeCache::checkContentPresent(*catalog)) return false;
  PnvIdNameList names;
  if (!PnValidationSubtypeCache::getSubtypeNames(*catalog, context.getDomain(), context.getPartType(), names) ||
      names.count() == 0)
    return false;
  // Names are compared without regard to case, so "Round" in the table matches "round" in the
  // hierarchy.
  for (const PnvIdNameEntry& entry : names)
    if (WinNoCase::equals(entry.name, subtype)) return true;
  return false;
}

void PnDataPartFamily::checkImageAndRecipe(int& status, PnDataPfValidationContext& context) const {
  const PnDataRawTable* table = context.getTable();
  PnPartValidationErrorArray* errors = context.getErrorList();
  if (table == nullptr || errors == nullptr) {
    status = eCatMissingObject;
    return;
  }
  status = eCatOk;
  const EvRmCString image = table->getImagePath();
  const EvRmCString recipe = table->getRecipePath();
  // A missing file is a finding, not a failure, so status stays eCatOk. An empty path adds no
  // detail and leaves the bare error code. The recipe entry below is taken out again by validate
  // unless its caller asked to keep it.
  if (image.isEmpty() || !PnValidationSubtypeCache::fileExists(image)) append(*errors, Error::eMissingImage, image);
  if (recipe.isEmpty() || !PnValidationSubtypeCache::fileExists(recipe)) append(*errors, Error::eMissingRecipe, recipe);
}

void PnDataPartFamily::checkSizeData(int& status, PnDataPfValidationContext& context) {
  if (context.getTable() == nullptr) {
    status = eCatMissingObject;
    return;
  }
  status = eCatOk;
  // A table without rows has no ids to check, but its columns are still compared with the size
  // record below.
  if (context.getTable()->getRowCount() > 0) {
    checkRowIds(status, context);
    if (status != eCatOk) return;
  }
  // The record the count check builds serves the required parameters: nothing changes
  // the table in between.
  const PnDataRecord* record = checkSizeRecordColumnsOf(status, context);
  // The error list can be dereferenced here: checkSizeRecordColumnsOf leaves eCatOk only when it
  // found one.
  if (status == eCatOk && record != nullptr) checkRequiredFieldsIn(*record, *context.getErrorList());
}

// Stops at the first problem in row order. Ids "1", "2", "2" give eRepeated with "2" in repeated,
// and an empty id in a fourth row would go unreported until the repeat is gone.
PnDataPartFamily::RowIdProblem PnDataPartFamily::findRowIdProblem(const PnDataRawTable& table, EvRmCString& repeated) {
  if (table.getRowCount() == 0) return RowIdProblem::eNone;
  const int position = rowIdPosition(table);
  EvRmCString id;
  if (!rowIdAt(table.getRowAt(0), position, id)) return RowIdProblem::eMissing;
  // Ids are compared exactly, so "A1" and "a1" count as two different ids.
  std::unordered_set<std::wstring> seen{id};
  for (int row = 1; row < table.getRowCount(); ++row) {
    if (!rowIdAt(table.getRowAt(row), position, id)) return RowIdProblem::eMissing;
    if (!seen.insert(id).second) {
      repeated = id;
      return RowIdProblem::eRepeated;
    }
  }
  return RowIdProblem::eNone;
}

void PnDataPartFamily::checkRowIds(int& status, PnDataPfValidationContext& context) const {
  const PnDataRawTable* table = context.getTable();
  PnPartValidationErrorArray* errors = context.getErrorList();
  if (table == nullptr || errors == nullptr) {
    status = eCatMissingObject;
    return;
  }
  status = eCatOk;
  EvRmCString repeated;
  // At most one row-id entry is added per run, and status stays eCatOk, so the size data checks go
  // on after it.
  switch (findRowIdProblem(*table, repeated)) {
    case RowIdProblem::eMissing: append(*errors, Error::eMissingRowId); break;
    case RowIdProblem::eRepeated: append(*errors, Error::eRepeatedRowId, repeated); break;
    case RowIdProblem::eNone: break;
  }
}

PnDataRecord* PnDataPartFamily::refillSizeRecord(PnDataRawTable& table, bool evaluate, bool& built) const {
  // The builder itself, not the catalog's export: that clears the last error, which the
  // checks before leave for the caller to read.
  PnDataRecord* record = nullptr;
  built = false;
  // Without a current catalog the answer is a null record with built false, so callers must test
  // the pointer before using it.
  if (PnPartCatalog* catalog = currentCatalog())
    built = catalog->getTableHandler().getCurrentSizeRecord(table, record, evaluate);
  return record;
}

void PnDataPartFamily::checkSizeRecordColumns(int& status, PnDataPfValidationContext& context) {
  checkSizeRecordColumnsOf(status, context);
}

const PnDataRecord* PnDataPartFamily::checkSizeRecordColumnsOf(int& status, PnDataPfValidationContext& context) {
  PnDataRawTable* table = context.getTable();
  PnPartValidationErrorArray* errors = context.getErrorList();
  if (table == nullptr || errors == nullptr) {
    status = eCatMissingObject;
    return nullptr;
  }
  bool built = false;
  const PnDataRecord* record = refillSizeRecord(*table, true, built);
  // Here the status fails as well, because the required-parameter check has no record to work on.
  if (!built || record == nullptr) {
    append(*errors, Error::eSizeRecordCount);
    status = eCatSizeRecordFailed;
    return nullptr;
  }
  // A differing count is only reported: the record exists, so it is still returned for the
  // required-parameter check.
  if (record->getFieldCount() != expectedSizeRecordCount(*table)) append(*errors, Error::eSizeRecordCount);
  status = eCatOk;
  return record;
}

void PnDataPartFamily::checkRequiredFields(int& status, PnDataPfValidationContext& context) {
  PnDataRawTable* table = context.getTable();
  PnPartValidationErrorArray* errors = context.getErrorList();
  if (table == nullptr || errors == nullptr || currentCatalog() == nullptr) {
    status = eCatMissingObject;
    return;
  }
  bool built = false;
  const PnDataRecord* record = refillSizeRecord(*table, true, built);
  status = eCatOk;
  if (record != nullptr) checkRequiredFieldsIn(*record, *errors);
}

void PnDataPartFamily::checkRequiredFieldsIn(const PnDataRecord& sizeRecord, PnPartValidationErrorArray& errorList) {
  const PnDataRecord* record = &sizeRecord;
  PnPartValidationErrorArray* errors = &errorList;
  // Both message parts are loaded once, before the loop, as several parameters may need them.
  const EvRmCString insteadOf = loadModuleString(kInsteadOfTextId);
  const EvRmCString expected = loadModuleString(kExpectedTailTextId);
  for (const PnDataField* required : m_sizeData.getSearchRecord().fields()) {
    if (required == nullptr) continue;
    PnDataField* found = nullptr;
    // A parameter is matched by context id and index together, so a field of the same context at
    // another index does not satisfy it. A missing one gets a single entry, since there is nothing
    // to compare further.
    if (!record->findFieldByTypeAndIndex(required->getContextId(), required->getIndex(), found)) {
      const PnDataFieldHeader* header = required->getHeader();
      append(*errors, Error::eMissingParameter, header ? header->getDescription() : EvRmCString());
      continue;
    }
    const PnDataFieldHeader* have = found->getHeader();
    const PnDataFieldHeader* want = required->getHeader();
    if (have == nullptr || want == nullptr) continue;
    // Effective types are compared, so a calculated column with a text result satisfies a required
    // text parameter.
    if (effectiveType(found) != effectiveType(required))
      append(*errors, Error::eParameterType,
             PnNetworkPartEnumMapMgr::getDataTypeDisplayName(static_cast<int>(have->getDataType())) + insteadOf +
                 PnNetworkPartEnumMapMgr::getDataTypeDisplayName(static_cast<int>(want->getDataType())) + expected);
    // Geometry model parameters are exempt from the name comparison; for them a matching context,
    // index and type is enough.
    if (have->getCode() != want->getCode() && required->getContextId() != PnValidationContext::eGeometryModelParameter)
      append(*errors, Error::eParameterName, have->getCode() + insteadOf + want->getCode() + expected);
  }
}

void PnDataPartFamily::checkFieldIndexes(int& status, PnDataPfValidationContext& context) {
  PnDataRawTable* table = context.getTable();
  PnPartValidationErrorArray* errors = context.getErrorList();
  if (table == nullptr || errors == nullptr) {
    status = eCatMissingObject;
    return;
  }
  // The index check is not made for an undefined domain, and the status says so instead of an
  // entry in the error list.
  if (context.getDomain() == PnDomain::eUndefined) {
    status = eCatMissingDomain;
    return;
  }
  bool built = false;
  // Built without evaluation, as the loop below reads only headers: context, index, code and
  // context name.
  const PnDataRecord* record = refillSizeRecord(*table, false, built);
  const PnNetworkCatDef* definitions = PnNetworkCatDef::instance();
  if (definitions == nullptr || record == nullptr) {
    status = eCatMissingObject;
    return;
  }
  status = eCatOk;
  for (const PnDataField* field : record->fields()) {
    const PnDataFieldHeader* header = field ? field->getHeader() : nullptr;
    // The remaining fields are still checked, but nothing sets status back, so one missing header
    // makes the whole check end in eCatMissingObject.
    if (header == nullptr) {
      status = eCatMissingObject;
      continue;
    }
    const int contextId = header->getContextId();
    const int index = header->getIndex();
    const bool zeroDefined = definitions->hasZeroIndexField(contextId);
    std::int32_t code = -1;
    // Two opposite rules apply. A context defined at index zero must stay there, so index 2 is
    // reported; a context without that definition must not use 0 unless mayUseIndexZero exempts
    // it. In the second case index 2 passes.
    if (zeroDefined && index > 0) code = Error::eIndexAboveZero;
    else if (!zeroDefined && index == 0 && !mayUseIndexZero(contextId)) code = Error::eIndexZero;
    // The starting value -1 stands for no finding, so the error codes used here must not be
    // negative.
    if (code < 0) continue;
    // The detail names the field and its place: code "D1" in context "Diameter" at index 0 reads
    // "D1 (Diameter[0])".
    append(*errors, code,
           header->getCode() + L" (" + header->getContextName() + L"[" + EvRmCString::format(L"%d", index) + L"])");
  }
}
