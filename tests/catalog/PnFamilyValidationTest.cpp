// A part family validates itself: the sequence and its summary, the catalog field checks, the size record checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PnCatalogWriteFixture.h"
#include "catalog/PnCatalogLastError.h"
#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataPartFamily.h"
#include "catalog/PnPartValidationErrorArray.h"
#include "catalog/PnValidationContextIds.h"
#include "frame/PnResourceModule.h"
#include "parts/PnNetworkPartEnumMapMgr.h"

namespace {

using namespace catalogtest;
using Error = PnPartValidationError;

// Keeps the list's order and repeats, so a test that compares the whole vector also pins down the
// order in which the checks report.
std::vector<int> codesOf(const PnPartValidationErrorArray& errors) {
  std::vector<int> codes;
  for (const PnPartValidationError& entry : errors.entries()) codes.push_back(entry.getCode());
  return codes;
}

// For tests where other entries may stand in the list too and only the number of one code matters.
int countOf(const PnPartValidationErrorArray& errors, int code) {
  const std::vector<int> codes = codesOf(errors);
  return static_cast<int>(std::count(codes.begin(), codes.end(), code));
}

// Failure output only: one line per entry, code first, so a mismatch shows what the family
// actually reported.
std::wstring messagesOf(const PnPartValidationErrorArray& errors) {
  std::wstring text;
  for (int i = 0; i < errors.getCount(); ++i) text += std::to_wstring(errors.getCodeAt(i)) + L": " + errors.getMessageAt(i) + L"\n";
  return text;
}

// Gives the field the table itself holds, so setting a value through it changes the table under
// test. The result stays null when the lookup finds nothing, and the tests dereference it
// unchecked, so use it only for columns the table is known to have.
PnDataField* constantOf(PnDataRawTable& table, int contextId) {
  PnDataField* field = nullptr;
  table.findColumnField(contextId, field);
  return field;
}

// The current catalog is the test's pipe catalog (the Pipe type with subtype "Concrete");
// families are built as the table reader builds them.
class FamilyValidation : public PipeCatalogFixture {
protected:
  void SetUp() override {
    PipeCatalogFixture::SetUp();
    // Both files must be on disk before a family is validated, since goodTable points its image
    // and recipe paths at them.
    folder.writeText("pipe.png", "image");
    folder.writeText("pipe.pnd", "recipe");
  }

  // A pipe family table that passes every check: two sizes of inner diameter, every
  // catalog column, the required wall thickness, a calculated size name and files that exist.
  PnDataRawTable* goodTable(bool withRows = true) const {
    // The table comes back as a raw pointer. The tests pass it on to a PnDataPartFamily, or hold
    // it in a unique_ptr where no family receives it.
    auto* table = new PnDataRawTable;
    // Without rows the table keeps its constant and calculated columns, and a test can append rows
    // of its own making.
    if (withRows) addDoubleRows(*table, PnContextId::ePipeInnerDiameter, L"PID", {300.0, 450.0});
    table->appendConstantColumn(textField(PnContextId::eCatalogDomain, L"PDom", L"Pipe_Domain"));
    table->appendConstantColumn(textField(PnContextId::eCatalogPartType, L"PTyp", L"Pipe"));
    table->appendConstantColumn(textField(PnContextId::eCatalogSubType, L"PSTyp", L"Concrete"));
    table->appendConstantColumn(textField(PnContextId::eCatalogPartName, L"PrtNm", L"Good Pipe"));
    table->appendConstantColumn(textField(PnContextId::eCatalogPartDesc, L"PrtD", L"Good pipe described"));
    table->appendConstantColumn(textField(PnContextId::eCatalogPartId, L"PrtID", L"3F2504E0-4F89-11D3-9A0C-0305E82C3301"));
    table->appendConstantColumn(textField(PnContextId::eDataVersion, L"DVer", L"3.0"));
    table->appendConstantColumn(textField(PnContextId::eSweptShape, L"CSS", L"SweptShape_Circular"));
    table->appendConstantColumn(doubleField(PnContextId::eWallThickness, L"WTh", 25.0));
    // The inner quotes belong to the expression, so it yields the text Good. The value type given
    // here, text, is what the size name check judges.
    table->insertCalcColumn(0, calcField(PnContextId::ePartSizeName, L"PrtSN", L"\"Good\"", PnDataType::eString));
    table->setImagePath(folder.wide("pipe.png"));
    table->setRecipePath(folder.wide("pipe.pnd"));
    return table;
  }
  // The family's check context, ready for one check on its own.
  static PnDataPfValidationContext& contextOf(PnDataPartFamily& family, PnPartValidationErrorArray& errors,
                                              std::int32_t domain = PnDomain::ePipe) {
    // This is the family's own context, not a copy, so a second call for the same family resets
    // what the first one set up. Clearing comes before the setters so that nothing from an earlier
    // check carries over.
    PnDataPfValidationContext& context = family.getValidationContext();
    context.clear();
    // Only the address is handed over, so the caller's error list has to outlive the check.
    context.setErrorList(&errors);
    context.setTable(family.getTable());
    // The domain is set by hand and not read from the table, which lets a test run a pipe table
    // through the checks of another domain.
    context.setDomain(domain);
    context.setPartType(PnPartTypeId::ePipe);
    return context;
  }
  // Runs the catalog field check alone on a family that lives only for this call; callers do not
  // touch the table afterwards. Findings go into the list while the status stays eCatOk, so the
  // two are tested separately.
  static std::vector<int> catalogFieldCodes(PnDataRawTable* table, std::int32_t domain = PnDomain::ePipe) {
    PnDataPartFamily family(table);
    PnPartValidationErrorArray errors;
    // Starts at a value other than eCatOk, so a check that never writes its status fails the
    // expectation below.
    int status = -1;
    family.checkCatalogFields(status, contextOf(family, errors, domain));
    EXPECT_EQ(status, eCatOk);
    return codesOf(errors);
  }
};

TEST_F(FamilyValidation, AFamilyWithEverythingInPlacePassesWithOnlyItsSummary) {
  PnDataPartFamily family(goodTable());
  PnPartValidationErrorArray errors;
  // The return value is the summary code, and the same code is appended to the list as its last
  // entry. The second argument keeps missing recipe entries in the list.
  EXPECT_EQ(family.validate(errors, true), Error::eSummaryPassed) << messagesOf(errors);
  EXPECT_EQ(codesOf(errors), std::vector<int>{Error::eSummaryPassed}) << messagesOf(errors);
  // Without a content type column a family with a domain holds every kind of content.
  EXPECT_EQ(family.getValidationContext().getContentType(), 4);
  EXPECT_EQ(family.getValidationContext().getPartName(), L"Good Pipe");
  EXPECT_EQ(family.getValidationContext().getPartId(), L"3F2504E0-4F89-11D3-9A0C-0305E82C3301");
}

TEST_F(FamilyValidation, AContentTypeAboveFourIsErrorFourEndingInZeroAndStopsTheSequence) {
  PnDataRawTable* table = goodTable();
  PnDataField* contentType = namedField(PnContextId::eContentType, 0, PnDataType::eInteger, L"CT");
  // Nine lies above the highest accepted content type, 4, which is also the value the passing
  // family ends up with.
  contentType->setIntValue(9);
  table->appendConstantColumn(contentType);
  // A check that would run next would report the missing image.
  table->setImagePath(L"");
  PnDataPartFamily family(table);
  PnPartValidationErrorArray errors;
  EXPECT_EQ(family.validate(errors, true), Error::eSummaryFailed);
  // An assertion and not an expectation, because the next line reads entry 0.
  ASSERT_EQ(codesOf(errors), (std::vector<int>{Error::eNoContentType, Error::eSummaryFailed}));
  // The message ends in 0 and not in 9: the value is reset before the text is put together, and
  // the line below shows that the reset reaches the table's own column.
  EXPECT_EQ(errors.getMessageAt(0), Error::standardMessage(Error::eNoContentType) + L"0");
  EXPECT_EQ(constantOf(*family.getTable(), PnContextId::eContentType)->getIntValue(), 0);
}

TEST_F(FamilyValidation, AnUndefinedDomainIsErrorFiveAlone) {
  PnDataRawTable* table = goodTable();
  constantOf(*table, PnContextId::eCatalogDomain)->setStringValue(L"Undefined_Domain");
  // Serves as a tripwire: if the sequence went on after the domain error, the missing image would
  // add a second finding.
  table->setImagePath(L"");
  PnDataPartFamily family(table);
  PnPartValidationErrorArray errors;
  EXPECT_EQ(family.validate(errors, true), Error::eSummaryFailed);
  EXPECT_EQ(codesOf(errors), (std::vector<int>{Error::eNoDomain, Error::eSummaryFailed}));
}

TEST_F(FamilyValidation, APartTypeTheTableDoesNotShareWithTheConfigurationIsErrorSix) {
  PnDataPartFamily family(goodTable());
  // This table is only lent to the context and never given to a family, so the test has to free it
  // itself.
  std::unique_ptr<PnDataRawTable> other(goodTable());
  constantOf(*other, PnContextId::eCatalogPartType)->setStringValue(L"Struct_Junction");
  // The cast gives both list elements the same type, without which the loop's initializer list
  // could not be deduced. A null table must end like a table of another part type: status
  // eCatEmptyText and one entry.
  for (PnDataRawTable* table : {other.get(), static_cast<PnDataRawTable*>(nullptr)}) {
    PnPartValidationErrorArray errors;
    PnDataPfValidationContext& context = contextOf(family, errors);
    context.setTable(table);
    int status = -1;
    family.checkDomainAndPartType(status, context);
    EXPECT_EQ(status, eCatEmptyText);
    EXPECT_EQ(codesOf(errors), std::vector<int>{Error::eNoPartType});
    // The failed check leaves the part type set by contextOf untouched.
    EXPECT_EQ(context.getPartType(), PnPartTypeId::ePipe);
  }
  // The same family with its own table passes, so the earlier failures came from the substituted
  // tables and left nothing behind.
  PnPartValidationErrorArray errors;
  int status = -1;
  family.checkDomainAndPartType(status, contextOf(family, errors));
  EXPECT_EQ(status, eCatOk);
  EXPECT_TRUE(errors.isEmpty());
}

// The summary is worked out from the whole list, including entries the caller put there before the
// call.
TEST_F(FamilyValidation, TheSummaryCountsTheCallersEntriesAndOneWinsOverTwo) {
  {
    PnDataPartFamily family(goodTable());
    PnPartValidationErrorArray errors;
    errors.append(Error(40));
    EXPECT_EQ(family.validate(errors, true), Error::eSummaryWarnings);
    // The caller's entry plus the summary: a good table adds nothing in between.
    EXPECT_EQ(errors.getCount(), 2);
  }
  {
    PnDataPartFamily family(goodTable());
    PnPartValidationErrorArray errors;
    errors.append(Error(40));
    // The failing entry stands between two that would only give warnings, so neither the first nor
    // the last entry may decide the summary.
    errors.append(Error(Error::eMissingRowId));
    errors.append(Error(40));
    EXPECT_EQ(family.validate(errors, true), Error::eSummaryFailed);
  }
  {
    // Only severity-4 findings: the family passes and they stay listed.
    PnDataRawTable* table = goodTable();
    // SetUp never writes none.png, so the path is filled in but the file is absent. The message
    // then ends with that path.
    table->setImagePath(folder.wide("none.png"));
    PnDataPartFamily family(table);
    PnPartValidationErrorArray errors;
    EXPECT_EQ(family.validate(errors, true), Error::eSummaryPassed);
    EXPECT_EQ(codesOf(errors), (std::vector<int>{Error::eMissingImage, Error::eSummaryPassed}));
    EXPECT_EQ(errors.getMessageAt(0), Error::standardMessage(Error::eMissingImage) + folder.wide("none.png"));
  }
}

TEST_F(FamilyValidation, WithoutKeepingRecipesEveryMissingRecipeEntryGoesEvenTwoInARow) {
  PnDataRawTable* table = goodTable();
  table->setRecipePath(folder.wide("none.pnd"));
  {
    PnDataPartFamily family(table);
    PnPartValidationErrorArray errors;
    // The caller's entry is followed directly by the one the sequence adds for none.pnd. A removal
    // loop that steps past the element after each erased one would leave the second entry behind.
    errors.append(Error(Error::eMissingRecipe));
    // The entries are gone before the summary is worked out, so the result is a pass and not
    // merely a shorter list of findings.
    EXPECT_EQ(family.validate(errors, false), Error::eSummaryPassed);
    EXPECT_EQ(codesOf(errors), std::vector<int>{Error::eSummaryPassed});
  }
  PnDataRawTable* again = goodTable();
  again->setRecipePath(L"");
  PnDataPartFamily family(again);
  PnPartValidationErrorArray errors;
  // With recipes kept, an empty recipe path is reported and fails the family, unlike a missing
  // image, which still lets it pass.
  EXPECT_EQ(family.validate(errors, true), Error::eSummaryFailed);
  EXPECT_EQ(codesOf(errors), (std::vector<int>{Error::eMissingRecipe, Error::eSummaryFailed}));
}

TEST_F(FamilyValidation, ATableLackingTheCatalogColumnsGetsOneErrorEach) {
  // Builds a new table on each call because every family here needs its own. Domain and part type
  // are present, so the sequence gets past its first checks and reaches the catalog fields.
  auto lacking = [] {
    auto* table = new PnDataRawTable;
    table->appendConstantColumn(textField(PnContextId::eCatalogDomain, L"PDom", L"Pipe_Domain"));
    table->appendConstantColumn(textField(PnContextId::eCatalogPartType, L"PTyp", L"Pipe"));
    return table;
  };
  const std::vector<int> pipe = catalogFieldCodes(lacking());
  EXPECT_EQ(std::count(pipe.begin(), pipe.end(), Error::eMissingSubtype), 1);
  // Set against goodTable, the six are size name, part name, description, part id, data version
  // and swept shape. The missing subtype has its own code, which makes seven entries in all.
  EXPECT_EQ(std::count(pipe.begin(), pipe.end(), Error::eMissingColumn), 6);
  EXPECT_EQ(pipe.size(), 7u);
  // The table still says Pipe_Domain, but the check goes by the context's domain. A structure
  // needs no swept shape, so five columns and the subtype remain, six entries.
  const std::vector<int> structure = catalogFieldCodes(lacking(), PnDomain::eStructure);
  EXPECT_EQ(std::count(structure.begin(), structure.end(), Error::eMissingColumn), 5);
  EXPECT_EQ(structure.size(), 6u);

  // The whole sequence reports them too, though the family's own set-up stops early.
  PnDataPartFamily family(lacking());
  PnPartValidationErrorArray errors;
  EXPECT_EQ(family.validate(errors, true), Error::eSummaryFailed);
  // Counts one code only, because the full sequence also runs checks outside the catalog fields.
  EXPECT_EQ(countOf(errors, Error::eMissingColumn), 6) << messagesOf(errors);
  // The missing column is named by its context.
  PnPartValidationErrorArray named;
  PnDataPartFamily again(lacking());
  int status = -1;
  again.checkCatalogFields(status, contextOf(again, named));
  // Reading entry 1 also fixes the order of the report: the size name has to be the second
  // finding.
  EXPECT_EQ(named.getMessageAt(1), Error::standardMessage(Error::eMissingColumn) +
                                       PnNetworkPartEnumMapMgr::getContextDisplayName(PnContextId::ePartSizeName));
}

TEST_F(FamilyValidation, DataVersionsBelowTwoOrNoNumberAreErrorTen) {
  // The limit is numeric and inclusive: 1.99 fails just below it and 2 passes without a decimal
  // part. Text that is no number fails in the same way as a negative version.
  for (const auto& [version, fails] : std::vector<std::pair<const wchar_t*, bool>>{
           {L"1.99", true}, {L"x", true}, {L"2", false}, {L"3.0", false}, {L"-0.5", true}}) {
    PnDataRawTable* table = goodTable();
    constantOf(*table, PnContextId::eDataVersion)->setStringValue(version);
    const std::vector<int> codes = catalogFieldCodes(table);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), Error::eOldDataVersion), fails ? 1 : 0) << version;
  }
}

TEST_F(FamilyValidation, SubtypeNamesCompareWithoutCaseAgainstTheCurrentCatalog) {
  {
    PnDataRawTable* table = goodTable();
    // The catalog spells it Concrete, so an exact comparison would report an unknown subtype here.
    constantOf(*table, PnContextId::eCatalogSubType)->setStringValue(L"CONCRETE");
    EXPECT_TRUE(catalogFieldCodes(table).empty());
  }
  {
    PnDataRawTable* table = goodTable();
    constantOf(*table, PnContextId::eCatalogSubType)->setStringValue(L"Plastic");
    EXPECT_EQ(catalogFieldCodes(table), std::vector<int>{Error::eUnknownSubtype});
  }
  // The current catalog's structure file is gone: the subtype cannot be known.
  std::filesystem::remove(folder.path() / "structures.xml");
  PnDataPartFamily family(goodTable());
  PnPartValidationErrorArray errors;
  int status = -1;
  family.checkCatalogFields(status, contextOf(family, errors));
  // The entry is the same as for a name the catalog does not list. Only the catalog's last error
  // tells the two causes apart.
  EXPECT_EQ(codesOf(errors), std::vector<int>{Error::eUnknownSubtype});
  EXPECT_EQ(getCatalogLastError(), eCatErrCatalogMissing);
}

TEST_F(FamilyValidation, KindAndDataTypeAreJudgedApart) {
  struct Case {
    const char* name;
    // Only the NumberConstant case uses this. The list cases leave it null and build their column
    // in the loop.
    PnDataField* column;  // replaces the description constant
    std::vector<int> codes;
  };
  Case cases[] = {
      {"TextOfAnotherKind", nullptr, {Error::eNotConstant}},
      {"NumberOfAnotherKind", nullptr, {Error::eNotConstant, Error::eNotText}},
      {"NumberConstant", doubleField(PnContextId::eCatalogPartDesc, L"PrtD", 1.0), {Error::eNotText}},
  };
  for (Case& c : cases) {
    PnDataRawTable* table = goodTable();
    // The good description has to go first, or the table would hold two columns for the same
    // context and the check might read the valid one.
    ASSERT_TRUE(table->removeColumn(PnContextId::eCatalogPartDesc, 0));
    if (std::string(c.name) == "NumberConstant") {
      table->appendConstantColumn(c.column);
    } else {
      // A list column of the description: the first element is what the check reads.
      auto* list = new PnDataList;
      // The fixed list source alone gives eNotConstant, and a double in that list adds eNotText.
      // Neither finding hides the other, and the kind is reported before the data type.
      list->appendElement(std::string(c.name) == "TextOfAnotherKind"
                              ? textField(PnContextId::eCatalogPartDesc, L"PrtD", L"x", PnDataSource::eFixedList)
                              : doubleField(PnContextId::eCatalogPartDesc, L"PrtD", 1.0, PnDataSource::eFixedList));
      table->appendConstListColumn(list);
    }
    EXPECT_EQ(catalogFieldCodes(table), c.codes) << c.name;
  }
  // A calculated size name must give text; it need not be a constant.
  PnDataRawTable* table = goodTable();
  // The column stays calculated and keeps its expression. Changing only the declared value type is
  // enough to be reported.
  table->getCalcColumnAt(0)->getHeader()->setCalcValueType(PnDataType::eDouble);
  EXPECT_EQ(catalogFieldCodes(table), std::vector<int>{Error::eSizeNameNotText});
  // An unknown swept shape, for pipes only.
  PnDataRawTable* shaped = goodTable();
  constantOf(*shaped, PnContextId::eSweptShape)->setStringValue(L"SweptShape_Star");
  EXPECT_EQ(catalogFieldCodes(shaped), std::vector<int>{Error::eUnknownSweptShape});
}

// A part name of the wrong data type must not reach the context, while the check carries on with
// the columns that remain.
TEST_F(FamilyValidation, ANumberAsPartNameIsErrorThirteenAndNoPartName) {
  PnDataRawTable* table = goodTable();
  ASSERT_TRUE(table->removeColumn(PnContextId::eCatalogPartName, 0));
  PnDataField* name = namedField(PnContextId::eCatalogPartName, 0, PnDataType::eInteger, L"PrtNm");
  name->setIntValue(12);
  table->appendConstantColumn(name);
  PnDataPartFamily family(table);
  PnPartValidationErrorArray errors;
  int status = -1;
  PnDataPfValidationContext& context = contextOf(family, errors);
  family.checkCatalogFields(status, context);
  EXPECT_EQ(codesOf(errors), std::vector<int>{Error::eNotText});
  EXPECT_TRUE(context.getPartName().isEmpty());
  // The part id is still filled in, so the bad name did not end the check.
  EXPECT_EQ(context.getPartId(), L"3F2504E0-4F89-11D3-9A0C-0305E82C3301");
}

// Row ids: rows made by addDoubleRows hold "row0", "row1"...
TEST_F(FamilyValidation, RowIdsAreExactAndTheFirstProblemEndsTheWalk) {
  // Builds one row per id and runs the row id check alone. A null id means a row whose id field is
  // empty; withoutIdField means rows with no id field at all. Returns the codes and the first
  // message, which is empty when nothing was reported.
  auto rowIdCodes = [this](const std::vector<const wchar_t*>& ids, bool withoutIdField = false) {
    PnDataRawTable* table = goodTable(false);
    PnDataRecord* first = nullptr;
    for (std::size_t i = 0; i < ids.size(); ++i) {
      auto* row = new PnDataRecord;
      // The first row is built by hand and the later ones are copied from it, so all rows have the
      // same fields in the same order.
      if (first == nullptr) {
        if (!withoutIdField) row->appendField(textField(PnContextId::eBasicTableRowId, L"BTRowID", L"", PnDataSource::eBasicTable));
        row->appendField(doubleField(PnContextId::ePipeInnerDiameter, L"PID", 300.0, PnDataSource::eBasicTable));
        first = row;
      } else {
        first->copyTo(row);
      }
      // Has to come after the copy, since a copied row starts with the first row's id. Field 0 is
      // the id only when that field was appended; otherwise it is the diameter, hence the guard.
      if (!withoutIdField) row->getFieldAt(0)->setStringValue(ids[i] != nullptr ? ids[i] : L"");
      table->appendRow(row);
    }
    PnDataPartFamily family(table);
    PnPartValidationErrorArray errors;
    int status = -1;
    family.checkRowIds(status, contextOf(family, errors));
    EXPECT_EQ(status, eCatOk);
    return std::pair{codesOf(errors), errors.getCount() > 0 ? errors.getMessageAt(0) : EvRmCString()};
  };
  // Ids that differ only in case count as different, unlike subtype names.
  EXPECT_TRUE(rowIdCodes({L"r1", L"R1", L"x"}).first.empty());
  // The third row repeats the first and ends the walk, so neither the fourth row's repeat nor the
  // fifth row's empty id adds an entry.
  const auto repeated = rowIdCodes({L"a", L"b", L"a", L"a", nullptr});
  EXPECT_EQ(repeated.first, std::vector<int>{Error::eRepeatedRowId});
  EXPECT_EQ(repeated.second, Error::standardMessage(Error::eRepeatedRowId) + L"a");
  // The empty id in row two is met before the repeat in row three, so only the missing id is
  // reported.
  EXPECT_EQ(rowIdCodes({L"a", nullptr, L"a"}).first, std::vector<int>{Error::eMissingRowId});
  // A row with no id field is treated like one with an empty id, and two such rows still give a
  // single entry.
  EXPECT_EQ(rowIdCodes({L"a", L"b"}, true).first, std::vector<int>{Error::eMissingRowId});
}

TEST_F(FamilyValidation, ASizeRecordOfAnotherFieldCountIsErrorThirtyTwo) {
  PnDataRawTable* table = goodTable();
  // The current row lacks a field the first row has.
  delete table->getRowAt(1)->detachFieldAt(1);
  // The check looks at the current row, so the shortened row has to be made current before it can
  // be noticed.
  table->setCurrentRow(1);
  PnDataPartFamily family(table);
  PnPartValidationErrorArray errors;
  int status = -1;
  family.checkSizeRecordColumns(status, contextOf(family, errors));
  EXPECT_EQ(status, eCatOk);
  EXPECT_EQ(codesOf(errors), std::vector<int>{Error::eSizeRecordCount});
  // With the first row current there is nothing to differ from, so the same table passes although
  // row 1 is still short.
  table->setCurrentRow(0);
  PnPartValidationErrorArray none;
  family.checkSizeRecordColumns(status, contextOf(family, none));
  EXPECT_TRUE(none.isEmpty());
}

TEST_F(FamilyValidation, RequiredParametersAreFoundByIdentityAndJudgedByTypeAndName) {
  PnDataRawTable* table = goodTable();
  // The wall thickness calculated, giving a double: its plain data type is text.
  ASSERT_TRUE(table->removeColumn(PnContextId::eWallThickness, 0));
  table->insertCalcColumn(1, calcField(PnContextId::eWallThickness, L"WTh", L"$PID / 12", PnDataType::eDouble));
  table->appendConstantColumn(doubleField(PnValidationContext::eGeometryModelParameter, L"ModelName", 1.0));
  PnDataPartFamily family(table);
  // The search record lists the parameters the part needs. Each one is looked up in the table by
  // context, then its data type and name are compared; the values given here play no part in the
  // result.
  PnDataRecord& required = family.getSizeData().getSearchRecord();
  // Same context and type as the table's PID column but another name, which gives the
  // eParameterName entry.
  required.appendField(doubleField(PnContextId::ePipeInnerDiameter, L"InnerDia", 0.0));
  required.appendField(doubleField(PnContextId::eWallThickness, L"WTh", 0.0));
  // The table calls this one ModelName, yet no entry is expected: a geometry model parameter may
  // carry a different name.
  required.appendField(doubleField(PnValidationContext::eGeometryModelParameter, L"MPar", 0.0));
  required.appendField(textField(PnContextId::eCatalogPartId, L"PrtID", L""));
  // No column of the table has this context, so it is the one missing parameter.
  required.appendField(doubleField(PnContextId::ePipeInnerHeight, L"PIH", 0.0));
  PnPartValidationErrorArray errors;
  int status = -1;
  family.checkRequiredFields(status, contextOf(family, errors));
  EXPECT_EQ(status, eCatOk);
  EXPECT_EQ(codesOf(errors), (std::vector<int>{Error::eParameterName, Error::eMissingParameter})) << messagesOf(errors);
  // The table's name comes first and the required name second, joined and closed by texts from the
  // module's resources.
  EXPECT_EQ(errors.getMessageAt(0), Error::standardMessage(Error::eParameterName) + L"PID" + loadModuleString(1027) +
                                        L"InnerDia" + loadModuleString(1026));
}

TEST_F(FamilyValidation, AnotherDataTypeOfARequiredParameterIsErrorThirtySix) {
  PnDataPartFamily family(goodTable());
  PnDataRecord& required = family.getSizeData().getSearchRecord();
  // The table holds the wall thickness as a double under the same name, so only the data type
  // differs and a single entry results.
  required.appendField(textField(PnContextId::eWallThickness, L"WTh", L""));
  PnPartValidationErrorArray errors;
  int status = -1;
  family.checkRequiredFields(status, contextOf(family, errors));
  EXPECT_EQ(codesOf(errors), std::vector<int>{Error::eParameterType});
  // As with names, the table's type is given before the required one.
  EXPECT_EQ(errors.getMessageAt(0), Error::standardMessage(Error::eParameterType) +
                                        PnNetworkPartEnumMapMgr::getDataTypeDisplayName(PnDataType::eDouble) +
                                        loadModuleString(1027) +
                                        PnNetworkPartEnumMapMgr::getDataTypeDisplayName(PnDataType::eString) +
                                        loadModuleString(1026));
}

TEST_F(FamilyValidation, FieldIndexesFollowTheCatalogDefinitions) {
  const PnNetworkCatDef* definitions = PnNetworkCatDef::instance();
  // The cases below rest on these definitions, so the test stops here if they change: the two
  // slice angles have no field with index 0, while the wall thickness has one.
  ASSERT_FALSE(definitions->hasZeroIndexField(PnValidationContext::eBodySliceVectorAngleEnd));
  ASSERT_FALSE(definitions->hasZeroIndexField(PnValidationContext::eBodySliceVectorAngleStart));
  ASSERT_TRUE(definitions->hasZeroIndexField(PnContextId::eWallThickness));
  PnDataRawTable* table = goodTable();
  // Index 0 on a context defined without it gives eIndexZero.
  table->appendConstantColumn(namedField(PnValidationContext::eBodySliceVectorAngleEnd, 0, PnDataType::eDouble, L"SlE"));
  // Also index 0 on a context without one, yet no entry is expected: the start angle is exempt,
  // and the only eIndexZero message names SlE.
  table->appendConstantColumn(namedField(PnValidationContext::eBodySliceVectorAngleStart, 0, PnDataType::eDouble, L"SlS"));
  // Index 2 on a context that has a zero index gives eIndexAboveZero. The wall thickness goodTable
  // already holds is not reported.
  table->appendConstantColumn(namedField(PnContextId::eWallThickness, 2, PnDataType::eDouble, L"WTh2"));
  PnDataPartFamily family(table);
  PnPartValidationErrorArray errors;
  int status = -1;
  family.checkFieldIndexes(status, contextOf(family, errors));
  EXPECT_EQ(status, eCatOk);
  EXPECT_EQ(codesOf(errors), (std::vector<int>{Error::eIndexZero, Error::eIndexAboveZero}));
  // The message names the column first, then its context with the index in brackets.
  EXPECT_EQ(errors.getMessageAt(0), Error::standardMessage(Error::eIndexZero) + L"SlE (" +
                                        PnNetworkPartEnumMapMgr::getContextName(113) + L"[0])");

  PnPartValidationErrorArray alone;
  // The same table that gave two findings gives none without a domain. The check gives up through
  // its status and does not touch the list.
  family.checkFieldIndexes(status, contextOf(family, alone, PnDomain::eUndefined));
  EXPECT_EQ(status, eCatMissingDomain);
  EXPECT_TRUE(alone.isEmpty());
}

TEST_F(FamilyValidation, NextContextIndexNeedsATable) {
  PnDataRawTable* table = goodTable();
  table->insertCalcColumn(0, calcField(PnContextId::eConditionalTest, L"T0", L"1", PnDataType::eBoolean));
  PnDataField* third = calcField(PnContextId::eConditionalTest, L"T3", L"1", PnDataType::eBoolean);
  // Leaves a gap in the indexes, so the expected 4 can only be the highest index plus one:
  // counting the columns would give 2, and the first free index would be 1.
  third->getHeader()->setIndex(3);
  // Inserted at the front, so the column with the highest index is not the last one met.
  table->insertCalcColumn(0, third);
  PnDataPartFamily family(table);
  int status = -1;
  int index = -1;
  family.getNextContextIndex(status, PnContextId::eConditionalTest, index);
  EXPECT_EQ(status, eCatOk);
  EXPECT_EQ(index, 4);
  // A family can be built without a table. The request then fails through its status, and the
  // index is not looked at.
  PnDataPartFamily empty(static_cast<PnDataRawTable*>(nullptr));
  empty.getNextContextIndex(status, PnContextId::eConditionalTest, index);
  EXPECT_EQ(status, eCatMissingObject);
}

}  // namespace
