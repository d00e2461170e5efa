// PnuCatalogValidateHeader.cpp — the table header checks: catalog columns against the entry, the registry and the catalog.
#include <cwchar>

#include "catalog/PnCatalogUtils.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataPartFamily.h"
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/tools/PnuCatalogValidate.h"
#include "catalog/tools/PnuCatalogXmlPart.h"
#include "catalog/tools/PnuValidationText.h"
#include "frame/PnResourceModule.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnPartDataIds.h"
#include "win/WinNoCase.h"

namespace {

// One line per step; the texts say what the step found.
enum HeaderTextId : int {
  // These values are passed to loadModuleString by text(). ePartTypeLine is written for both
  // outcomes of the part type step, so its line alone does not tell a pass from a failure; the
  // returned flag does.
  eRowIdsPassed = 1096,
  eRowIdsFailed = 1095,
  eDomainPassed = 1035,
  eDomainFailed = 1085,
  ePartTypeLine = 1092,
  eSubtypeMissing = 1120,
  eSubtypeNotText = 1091,
  eSubtypePassed = 1121,
  eDescriptionFailed = 1086,
  eDescriptionPassed = 1146,
  ePartNameFailed = 1088,
  ePartNameNotTitle = 1089,
  ePartNameNotFileName = 1090,
  eNamePassed = 1147,
  eSizeNameFailed = 1119,
  eSizeNameFormula = 1148,
  eSizeNameCorrected = 1016,
  ePartIdFailed = 1087,
  ePartIdPassed = 1149,
  ePartIdOtherThanEntry = 1066,
  ePartIdTaken = 1065,
  ePartNameTaken = 1068,
  ePartNameTakenTail = 1114,
  eVersionFailed = 1047,
  eVersionPassed = 1113,
  eVersionLow = 1048,
  eFieldCountPassed = 1138,
  eFieldCountFailed = 1103,
  ePlaceholderPassed = 1123,
  ePlaceholderFailed = 1069,
};

EvRmCString text(int id) { return loadModuleString(id); }

// The table's first column of the context (PnDataRawTable::findColumnField) and its kind.
PnDataField* columnOf(const PnDataRawTable& table, int contextId, std::uint32_t& kind) {
  // The field starts as null, and a result of eAnyKind is turned into null as well, so callers
  // need one test for a missing column. The kind is still handed back for the size name step,
  // which treats calculated columns differently.
  PnDataField* field = nullptr;
  kind = table.findColumnField(contextId, field);
  return kind == PnDataRawTable::eAnyKind ? nullptr : field;
}
PnDataField* columnOf(const PnDataRawTable& table, int contextId) {
  std::uint32_t kind = PnDataRawTable::eAnyKind;
  return columnOf(table, contextId, kind);
}

// Accepts null so that the result of columnOf can be passed straight in. Once it returns true, the
// caller may dereference both the field and its header.
bool holdsText(const PnDataField* field) {
  return field != nullptr && field->getHeader() != nullptr && field->getHeader()->getDataType() == PnDataType::eString;
}

// Reads the leading number and ignores what follows, so "2.5 beta" gives 2.5. Text with no number
// at its start gives -1, which lies below both lowest versions and therefore fails the version
// step.
double numberOf(const EvRmCString& value) {
  double number = -1.0;
  if (std::swscanf(value.c_str(), L"%lf", &number) != 1) return -1.0;
  return number;
}

// The lowest data version of the levels: 1.0, and 3.0 when the run checks in detail.
constexpr double kLowestVersion = 1.0;
constexpr double kLowestDetailedVersion = 3.0;

}  // namespace

// The field must have a header. Besides the new text and type, the change is recorded in
// m_tableChanged, so every correction of the header checks should go through here rather than set
// the field directly.
void PnuCatalogValidate::correctValue(PnDataField& field, const EvRmCString& value) {
  field.setStringValue(value);
  field.getHeader()->setDataType(PnDataType::eString);
  m_tableChanged = true;
}

// Runs all steps even after a failure, so the results file lists every problem found in one go.
// Along the way it fills the query with the domain, part type, subtype and placeholder filter read
// from the table; checkFamilyInCatalog searches with these. Only missing catalog links end it
// early.
bool PnuCatalogValidate::checkTableHeader(std::int32_t domain, const PnDataPartLookup& entry, PnDataRawTable& table,
                                          PnDataQuery& query, WinTextFile& results) {
  if (!hasCatalogLinks()) return false;
  const bool correct = m_settings.writebackMode != PnuValidationSettings::eNone;
  bool passed = true;
  // Writing the line and clearing the flag are tied together here, so a failing step cannot report
  // a problem and still let the table pass.
  auto fail = [&](int textId, const EvRmCString& detail = {}) {
    writeLine(results, text(textId) + detail);
    passed = false;
  };

  // 1. Row ids.
  if (table.getRowCount() > 0) {
    EvRmCString message;
    if (checkTableRowIds(table, results, message)) writeLine(results, text(eRowIdsPassed));
    else fail(eRowIdsFailed, L" (" + message + L")");
  }

  // 2. Domain.
  const PnDataField* domainColumn = columnOf(table, PnContextId::eCatalogDomain);
  // The column's text is translated to a domain id and compared with the expected one. The query
  // gets its domain only on a match, and checkFamilyInCatalog refuses a query whose domain
  // differs.
  if (holdsText(domainColumn) && PnNetworkPartEnumMapMgr::getDomainId(domainColumn->getStringValue()) == domain) {
    writeLine(results, text(eDomainPassed) + domainColumn->getStringValue());
    query.setDomain(domain);
  } else {
    fail(eDomainFailed);
  }

  // 3. Part type: its name, in any case, is a part type of the vocabulary.
  const PnDataField* typeColumn = columnOf(table, PnContextId::eCatalogPartType);
  // Zero stands for a column that is missing or holds no text, and the test for a positive id
  // below rejects it.
  const int partType = holdsText(typeColumn) ? PnNetworkPartEnumMapMgr::getPartTypeId(typeColumn->getStringValue()) : 0;
  // The id is translated back to its name and compared with the column, so a text that merely
  // leads to some id without being that type's name, apart from case, is refused.
  if (partType > 0 && WinNoCase::equals(PnNetworkPartEnumMapMgr::getPartTypeName(partType), typeColumn->getStringValue())) {
    query.setPartType(partType);
    writeLine(results, text(ePartTypeLine));
  } else {
    fail(ePartTypeLine);
  }

  // 4. Subtype.
  const PnDataField* subtype = columnOf(table, PnContextId::eCatalogSubType);
  if (subtype == nullptr) {
    fail(eSubtypeMissing);
  } else if (!holdsText(subtype)) {
    fail(eSubtypeNotText);
  } else {
    writeLine(results, text(eSubtypePassed) + subtype->getStringValue());
    query.setPartSubtype(subtype->getStringValue());
  }

  // 5. Description, as the catalog entry gives it.
  EvRmCString descriptionColumn;
  const PnDataField* description = columnOf(table, PnContextId::eCatalogPartDesc);
  if (!holdsText(description)) {
    fail(eDescriptionFailed);
  } else {
    // The column code is kept even when the description itself does not match, because the size
    // name step needs only the code to rewrite a formula.
    descriptionColumn = description->getHeader()->getCode();
    if (WinNoCase::equals(description->getStringValue(), entry.getDescription()))
      writeLine(results, text(eDescriptionPassed) + description->getStringValue());
    else fail(eDescriptionFailed);
  }

  // 6. Part name: the table file's title and the entry's name.
  EvRmCString partNameColumn;
  EvRmCString partName;
  PnDataField* name = columnOf(table, PnContextId::eCatalogPartName);
  if (!holdsText(name)) {
    fail(ePartNameFailed);
  } else {
    // The code and the text are both carried forward: the code for the formula rewrite of the size
    // name step, the text for the registry lookup of the part ID step.
    partNameColumn = name->getHeader()->getCode();
    partName = name->getStringValue();
    const EvRmCString title = getFileTitle(entry.getTableUrl());
    EvRmCString cleaned;
    if (!WinNoCase::equals(partName, title)) {
      fail(ePartNameNotTitle, partName + L" | " + title + L".xml");
      // A corrected name still counts as failed in this run, since fail was already called. For a
      // name "Elbow 90" in Elbow90.xml the line shows "Elbow 90 | Elbow90.xml" and the column then
      // receives "Elbow90".
      if (correct) correctValue(*name, title);
    } else if (!sanitizeCatalogName(partName, cleaned)) {
      fail(ePartNameNotFileName);
    } else if (WinNoCase::equals(partName, entry.getName())) {
      writeLine(results, text(eNamePassed) + partName);
    } else {
      fail(ePartNameFailed);
    }
  }

  // 7. Size name: a text, or a formula of a text result. A formula naming the part name
  // column once is made to name the description column (the name is the file's title).
  std::uint32_t sizeKind = PnDataRawTable::eAnyKind;
  PnDataField* sizeName = columnOf(table, PnContextId::ePartSizeName, sizeKind);
  if (sizeName == nullptr || sizeName->getHeader() == nullptr) {
    fail(eSizeNameFailed);
  } else if (sizeKind == PnDataRawTable::eCalcColumn) {
    // For a calculated column it is the type of the result that must be text, not the data type
    // that holdsText looks at.
    if (sizeName->getHeader()->getCalcValueType() != PnDataType::eString) {
      fail(eSizeNameFailed);
    } else {
      EvRmCString formula = sizeName->getStringValue();
      // replaceAll works on a local copy and its count decides. With column codes PN and PD, "$PN
      // x 2" has one hit and is stored as "$PD x 2". With no hit or several, the copy is dropped
      // and the stored formula stays as it was. Both codes must be known, or the search text would
      // be a bare "$".
      if (correct && !formula.isEmpty() && !partNameColumn.isEmpty() && !descriptionColumn.isEmpty() &&
          formula.replaceAll((L"$" + partNameColumn).c_str(), (L"$" + descriptionColumn).c_str()) == 1) {
        correctValue(*sizeName, formula);
        fail(eSizeNameCorrected);
      } else {
        writeLine(results, text(eSizeNameFormula));
      }
    }
  } else if (holdsText(sizeName)) {
    writeLine(results, text(eNamePassed));
  } else {
    fail(eSizeNameFailed);
  }

  // 8. Part ID: unique over the registry, and the catalog entry's.
  const PnDataField* id = columnOf(table, PnContextId::eCatalogPartId);
  if (!holdsText(id)) {
    fail(ePartIdFailed);
  } else {
    const EvRmCString partId = id->getStringValue();
    // An empty name or ID counts as bad at once and never reaches the registry, so blanks are not
    // registered.
    bool badName = partName.isEmpty();
    bool badId = partId.isEmpty();
    if (!badName && !badId) {
      switch (m_registry.find(partId, partName)) {
        // A pair seen for the first time is registered here, so families checked later are
        // compared with it. The same pair met again is accepted; a match on only one half means
        // that half already belongs to another family.
        case PnuCatalogGuidRegistry::Match::eNone: m_registry.add(partId, partName); break;
        case PnuCatalogGuidRegistry::Match::eBoth: break;
        case PnuCatalogGuidRegistry::Match::eNameOnly: badName = true; break;
        case PnuCatalogGuidRegistry::Match::eIdOnly: badId = true; break;
      }
    }
    if (badId) {
      // The line carries a newly made GUID in place of the clashing ID; the table itself is left
      // unchanged. A bad ID is reported ahead of a bad name, so one table gets only one of the two
      // lines.
      fail(ePartIdTaken, makeGuidBstr());
    } else if (badName) {
      fail(ePartNameTaken, partName + text(ePartNameTakenTail));
    } else if (WinNoCase::equals(partId, entry.getPartFamilyId())) {
      writeLine(results, text(ePartIdPassed) + partId);
    } else {
      fail(ePartIdOtherThanEntry, partId);
    }
  }

  // 9. Data version.
  PnDataField* version = columnOf(table, PnContextId::eDataVersion);
  if (!holdsText(version)) {
    fail(eVersionFailed);
  } else {
    const double lowest = m_settings.isDetailed() ? kLowestDetailedVersion : kLowestVersion;
    EvRmCString value = version->getStringValue();
    // A version equal to the lowest passes. In a detailed run "2.5" is below 3.0, so with
    // corrections on the column becomes "3.00" and the failure line shows that new value; with
    // corrections off it shows "2.5".
    if (numberOf(value) >= lowest) {
      writeLine(results, text(eVersionPassed) + value);
    } else {
      if (correct) {
        value = EvRmCString::format(L"%.2f", lowest);
        correctValue(*version, value);
      }
      fail(eVersionLow, value);
    }
  }

  // 10. Field count of the evaluated size record.
  PnDataRecord* record = nullptr;
  // A failed evaluation does not leave the step: the record is tested separately below, so the
  // field count line is written in either case.
  if (!m_tableHandler->getCurrentSizeRecord(table, record, true)) passed = false;
  m_headerSizeRecord = record;
  if (record != nullptr && record->getFieldCount() == PnDataPartFamily::expectedSizeRecordCount(table))
    writeLine(results, text(eFieldCountPassed));
  else fail(eFieldCountFailed);

  // 11. Placeholder flag, when the table has one.
  if (const PnDataField* placeholder = columnOf(table, PnContextId::ePlaceholderFlag)) {
    if (placeholder->getHeader() != nullptr && placeholder->getHeader()->getDataType() == PnDataType::eBoolean) {
      writeLine(results, text(ePlaceholderPassed));
      // The search is narrowed to the group the table says it belongs to. Without this column the
      // step is skipped and the filter stays as the caller set it.
      query.setPlaceholderFilter(placeholder->getBoolValue() ? PnDataQuery::eOnlyMarked : PnDataQuery::eOnlyUnmarked);
    } else {
      fail(ePlaceholderFailed);
    }
  }
  return passed;
}
