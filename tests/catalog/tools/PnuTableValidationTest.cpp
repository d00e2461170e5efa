// One family table validated: header checks and corrections, duplicate and calculated columns, files, write-back.
#include <gtest/gtest.h>

#include "PnuValidatorFixture.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnPartValidationError.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "win/WinGuid.h"

namespace {

using namespace validationtest;

// The tests write small table files, read them into raw tables and compare the lines that the
// validator puts into its results file. Most expected lines are a message text looked up by its
// number, followed by the value in question. The validator keeps state between calls: its modes,
// the flag for a changed table and the registry of accepted part IDs and names. A test that checks
// one family repeatedly therefore has to reset the registry in between. The first group calls
// single checks on a table in memory, the second runs the whole check on a file and watches
// whether the file is rewritten.
constexpr char kId[] = "3F2504E0-4F89-11D3-9A0C-000000000001";

// Runs the header check by itself. The check corrects the table it is given, so a test that wants
// to see corrected columns must hold the table and call headerLinesOf; headerLines reads a table
// of its own and drops it afterwards.
class TableValidation : public ValidatorFixture {
protected:
  // The header lines of the table file for the entry.
  std::vector<std::wstring> headerLines(const std::string& relative, const PnDataPartLookup& lookup,
                                        bool* passed = nullptr, PnDataQuery* query = nullptr) {
    PnDataRawTable table;
    EXPECT_TRUE(readTable(relative, table));
    return headerLinesOf(table, lookup, passed, query);
  }
  std::vector<std::wstring> headerLinesOf(PnDataRawTable& table, const PnDataPartLookup& lookup,
                                          bool* passed = nullptr, PnDataQuery* query = nullptr) {
    // Stands in when the caller does not care about the search attributes, as the check needs a
    // query to fill.
    PnDataQuery own;
    PnDataQuery& used = query ? *query : own;
    return linesOf([&](WinTextFile& results) {
      const bool ok = validator().checkTableHeader(PnDomain::ePipe, lookup, table, used, results);
      if (passed) *passed = ok;
    });
  }
  static PnDataField* columnOf(PnDataRawTable& table, int contextId) {
    // Starts as null, and the callers dereference the answer directly, so they ask for columns
    // that their table file is known to have.
    PnDataField* field = nullptr;
    table.findColumnField(contextId, field);
    return field;
  }
};

TEST_F(TableValidation, AGoodTableWritesOneLinePerStepAndRecordsItsSearchAttributes) {
  ValidationTable good;
  good.placeholder = true;
  good.placeholderValue = true;
  writeTable("Fam\\Good.xml", good);
  PnDataQuery query;
  bool passed = false;
  // The entry's name, the file title and the part name are all Good, and the entry's ID is the
  // table's, which a passing header needs.
  const std::vector<std::wstring> lines = headerLines("Fam\\Good.xml", entry("Good", kId, "Fam\\Good.xml"), &passed, &query);
  EXPECT_TRUE(passed) << joined(lines);
  // The full list is compared, which fixes the order of the steps as well as their texts. A new
  // step in the header check has to be added here at its place.
  EXPECT_EQ(lines, (std::vector<std::wstring>{msg(1096), msg(1035) + L"Pipe_Domain", msg(1092), msg(1121) + L"Concrete",
                                              msg(1146) + L"Good described", msg(1147) + L"Good", msg(1148),
                                              msg(1149) + EvRmCString::fromUtf8(kId), msg(1113) + L"3.0", msg(1138),
                                              msg(1123)}));
  EXPECT_EQ(query.getDomain(), static_cast<std::int32_t>(PnDomain::ePipe));
  EXPECT_EQ(query.getPartType(), PnPartTypeId::ePipe);
  EXPECT_EQ(query.getPartSubtype(), L"Concrete");
  // The placeholder flag was written with the value true; that value, and not just the presence of
  // the column, is what the query takes over.
  EXPECT_EQ(query.getPlaceholderFilter(), PnDataQuery::eOnlyMarked);
  // The family is registered as accepted.
  EXPECT_EQ(validator().getRegistry().find(EvRmCString::fromUtf8(kId), L"Good"), PnuCatalogGuidRegistry::Match::eBoth);

  // Without rows and without a placeholder flag: nine lines.
  ValidationTable bare;
  // Dropping the rows and the placeholder flag takes away one line each, so eleven lines become
  // nine. Name and ID are new because the registry still holds the first family, which would
  // otherwise collide.
  bare.rowIds.clear();
  bare.name = "Bare";
  bare.id = "3F2504E0-4F89-11D3-9A0C-000000000002";
  writeTable("Fam\\Bare.xml", bare);
  EXPECT_EQ(headerLines("Fam\\Bare.xml", entry("Bare", bare.id, "Fam\\Bare.xml")).size(), 9u);
}

TEST_F(TableValidation, ThePartNameMustBeTheFileTitleAndTheEntrysNameInAnyCase) {
  ValidationTable upper;
  // Table, file title and entry spell the name as GOOD, Good and good. That passes, and the line
  // quotes the table's own spelling.
  upper.name = "GOOD";
  writeTable("Fam\\Good.xml", upper);
  bool passed = false;
  std::vector<std::wstring> lines = headerLines("Fam\\Good.xml", entry("good", kId, "Fam\\Good.xml"), &passed);
  EXPECT_TRUE(passed);
  EXPECT_TRUE(holdsLine(lines, msg(1147) + L"GOOD")) << joined(lines);

  // Another name than the title: reported, and with write-back the title is taken.
  ValidationTable other;
  other.name = "Other";
  other.description = "Good described";
  writeTable("Fam\\Good.xml", other);
  // The first run has registered this ID under GOOD. Without clearing, the ID would already be
  // taken and add a finding that has nothing to do with the title.
  validator().getRegistry().clear();
  PnDataRawTable table;
  ASSERT_TRUE(readTable("Fam\\Good.xml", table));
  lines = headerLinesOf(table, entry("Good", kId, "Fam\\Good.xml"), &passed);
  EXPECT_FALSE(passed);
  // The line names both sides of the mismatch, the part name and the file name with its extension.
  EXPECT_TRUE(holdsLine(lines, msg(1089) + L"Other | Good.xml")) << joined(lines);
  EXPECT_EQ(columnOf(table, PnContextId::eCatalogPartName)->getStringValue(), L"Other");
  // A finding that is only reported must leave the flag alone, since the flag stands for an edit
  // of the table.
  EXPECT_FALSE(validator().isTableChanged());

  validator().setWritebackMode(PnuValidationSettings::eAutoCorrect);
  validator().getRegistry().clear();
  // The same table object goes through again and still holds Other, so the name Good seen
  // afterwards was set by this run.
  lines = headerLinesOf(table, entry("Good", kId, "Fam\\Good.xml"), &passed);
  EXPECT_EQ(columnOf(table, PnContextId::eCatalogPartName)->getStringValue(), L"Good");
  EXPECT_TRUE(validator().isTableChanged());
}

TEST_F(TableValidation, ALowDataVersionIsCorrectedToTheLevelsThreshold) {
  struct Case {
    std::int32_t mode;
    const char* version;
    std::int32_t writeback;
    const wchar_t* line;     // the expected line's text after its message
    int textId;
    const wchar_t* stored;
  };
  // The threshold depends on the level: 0.5 is raised to 1.00 in Level1, where 2.0 is accepted,
  // while in Level3 the same 2.0 is raised to 3.00. The text v3 does not start with a number and
  // is replaced by 3.00 in Level2. Without write-back 0.5 is still reported under 1048, but quoted
  // and kept as it is.
  const Case cases[] = {
      {PnuValidationSettings::eLevel1, "0.5", PnuValidationSettings::eAutoCorrect, L"1.00", 1048, L"1.00"},
      {PnuValidationSettings::eLevel1, "0.5", PnuValidationSettings::eNone, L"0.5", 1048, L"0.5"},
      {PnuValidationSettings::eLevel1, "2.0", PnuValidationSettings::eAutoCorrect, L"2.0", 1113, L"2.0"},
      {PnuValidationSettings::eLevel3, "2.0", PnuValidationSettings::eForceAll, L"3.00", 1048, L"3.00"},
      {PnuValidationSettings::eLevel2, "v3", PnuValidationSettings::eSpecialCaseOnly, L"3.00", 1048, L"3.00"},
  };
  for (const Case& c : cases) {
    ValidationTable t;
    t.dataVersion = c.version;
    writeTable("Fam\\Good.xml", t);
    validator().setValidationMode(c.mode);
    validator().setWritebackMode(c.writeback);
    // The flag and the registry outlive a pass of the loop; left alone, they would carry the
    // previous case's result into this one.
    validator().setTableChanged(false);
    validator().getRegistry().clear();
    PnDataRawTable table;
    ASSERT_TRUE(readTable("Fam\\Good.xml", table));
    const std::vector<std::wstring> lines = headerLinesOf(table, entry("Good", kId, "Fam\\Good.xml"));
    // The line quotes the value after a correction, so a raised 0.5 appears as 1.00 and not as the
    // text from the file.
    EXPECT_TRUE(holdsLine(lines, msg(c.textId) + c.line)) << c.version << "\n" << joined(lines);
    EXPECT_EQ(columnOf(table, PnContextId::eDataVersion)->getStringValue(), c.stored) << c.version;
    // The flag must be set exactly when the stored text differs from the file's: 0.5 to 1.00 sets
    // it, 2.0 kept as 2.0 does not.
    EXPECT_EQ(validator().isTableChanged(), std::wstring(c.stored) != EvRmCString::fromUtf8(c.version)) << c.version;
  }
}

TEST_F(TableValidation, ARegisteredPartIdOrNameOfAnotherFamilyFailsTheSecondTable) {
  writeTable("Fam\\Good.xml", ValidationTable{});
  // Run for its effect on the registry: the family Good is now accepted with this ID, and the
  // tables below collide with it.
  headerLines("Fam\\Good.xml", entry("Good", kId, "Fam\\Good.xml"));

  ValidationTable sameId;
  // Only the name changes, so the table still carries the ID that Good has registered.
  sameId.name = "Twin";
  writeTable("Fam\\Twin.xml", sameId);
  PnDataRawTable table;
  ASSERT_TRUE(readTable("Fam\\Twin.xml", table));
  bool passed = true;
  std::vector<std::wstring> lines = headerLinesOf(table, entry("Twin", kId, "Fam\\Twin.xml"), &passed);
  EXPECT_FALSE(passed);
  // The message is followed by a GUID that differs from the table's ID and cannot be known
  // beforehand. The test therefore looks for the message by its start, then checks that the rest
  // parses as a GUID and is not the old one.
  const std::wstring start = msg(1065);
  ASSERT_EQ(countStarting(lines, start), 1) << joined(lines);
  for (const std::wstring& line : lines) {
    if (line.rfind(start, 0) != 0) continue;
    WinGuid guid;
    EXPECT_TRUE(WinGuid::parse(line.substr(start.size()), guid)) << line;
    EXPECT_NE(line.substr(start.size()), EvRmCString::fromUtf8(kId));
  }
  // The table keeps its id; the registry gains nothing.
  EXPECT_EQ(columnOf(table, PnContextId::eCatalogPartId)->getStringValue(), EvRmCString::fromUtf8(kId));
  // A table that fails is not registered, so it cannot block a later table by its ID or name.
  EXPECT_EQ(validator().getRegistry().getCount(), 1);

  // The reverse collision: the ID is new, but the name Good is taken. The other folder does not
  // help, as names are compared across the catalog.
  ValidationTable sameName;
  sameName.id = "3F2504E0-4F89-11D3-9A0C-000000000009";
  writeTable("Other\\Good.xml", sameName);
  lines = headerLines("Other\\Good.xml", entry("Good", sameName.id, "Other\\Good.xml"), &passed);
  EXPECT_FALSE(passed);
  EXPECT_TRUE(holdsLine(lines, msg(1068) + L"Good" + msg(1114))) << joined(lines);
  EXPECT_EQ(validator().getRegistry().getCount(), 1);

  // A part ID other than the catalog entry's.
  ValidationTable third;
  third.name = "Third";
  third.id = "3F2504E0-4F89-11D3-9A0C-00000000000A";
  writeTable("Fam\\Third.xml", third);
  // The IDs ending in A and B are both unknown to the registry, so the failure comes from the
  // difference between table and entry alone. The line quotes the table's ID.
  lines = headerLines("Fam\\Third.xml", entry("Third", "3F2504E0-4F89-11D3-9A0C-00000000000B", "Fam\\Third.xml"), &passed);
  EXPECT_FALSE(passed);
  EXPECT_TRUE(holdsLine(lines, msg(1066) + EvRmCString::fromUtf8(third.id))) << joined(lines);
}

TEST_F(TableValidation, ASizeNameFormulaNamingThePartNameColumnOnceNamesTheDescriptionInstead) {
  // The formula is rewritten only if the write-back mode permits this correction, so the mode is
  // set before the cases run.
  validator().setWritebackMode(PnuValidationSettings::eSpecialCaseOnly);
  struct Case {
    const char* formula;
    int textId;
    const wchar_t* stored;
  };
  // The formulas are XML text, where &amp; is read as &. A single $PrtNm is replaced by $PrtD. Two
  // mentions of $PrtNm stay as they are and pass, and so does a formula that refers to another
  // column.
  const Case cases[] = {{"$PrtNm &amp; \" mm\"", 1016, L"$PrtD & \" mm\""},
                        {"$PrtNm &amp; $PrtNm", 1148, L"$PrtNm & $PrtNm"},
                        {"CStr($PID)", 1148, L"CStr($PID)"}};
  for (const Case& c : cases) {
    ValidationTable t;
    t.sizeName = c.formula;
    writeTable("Fam\\Good.xml", t);
    validator().setTableChanged(false);
    validator().getRegistry().clear();
    PnDataRawTable table;
    ASSERT_TRUE(readTable("Fam\\Good.xml", table));
    bool passed = false;
    const std::vector<std::wstring> lines = headerLinesOf(table, entry("Good", kId, "Fam\\Good.xml"), &passed);
    EXPECT_TRUE(holdsLine(lines, msg(c.textId))) << c.formula << "\n" << joined(lines);
    // A corrected formula still fails the table in this run; the two formulas left unchanged pass.
    EXPECT_EQ(passed, c.textId == 1148) << c.formula;
    EXPECT_EQ(columnOf(table, PnContextId::ePartSizeName)->getStringValue(), c.stored);
  }
}

TEST_F(TableValidation, RepeatedRowIdsAndMissingColumnsFailTheirSteps) {
  ValidationTable t;
  // Two rows with one ID: the first line of the result must name it in brackets.
  t.rowIds = {"r0", "r0"};
  writeTable("Fam\\Good.xml", t);
  PnDataRawTable table;
  ASSERT_TRUE(readTable("Fam\\Good.xml", table));
  // The columns are taken out after the read, so the file itself stays complete and just the
  // header check meets the gaps.
  ASSERT_TRUE(table.removeColumn(PnContextId::eCatalogSubType, 0));
  ASSERT_TRUE(table.removeColumn(PnContextId::eDataVersion, 0));
  bool passed = true;
  const std::vector<std::wstring> lines = headerLinesOf(table, entry("Good", kId, "Fam\\Good.xml"), &passed);
  EXPECT_FALSE(passed);
  EXPECT_EQ(lines.front(), msg(1095) + L" (r0)");
  // The check goes on after a failed step. The repeated row ID is reported first, and both missing
  // columns still get their lines.
  EXPECT_TRUE(holdsLine(lines, msg(1120)));
  EXPECT_TRUE(holdsLine(lines, msg(1047)));
}

TEST_F(TableValidation, ColumnsSharingANameDescriptionOrKeyAreReported) {
  // Builds a constant column from the four properties the duplicate check compares: context and
  // index, which form the key, then name and description. Each call below varies them so that the
  // rule under test is the one that answers.
  auto constant = [](int context, int index, const wchar_t* code, const wchar_t* description) {
    PnDataField* field = namedField(context, index, PnDataType::eDouble, code, PnDataSource::eConstant);
    field->getHeader()->setDescription(description);
    return field;
  };
  auto check = [&](std::initializer_list<PnDataField*> fields, bool* passed) {
    PnDataRawTable table;
    for (PnDataField* field : fields) table.appendConstantColumn(field);
    return linesOf([&](WinTextFile& results) { *passed = validator().checkDuplicateColumns(table, results); });
  };
  bool passed = true;
  // Three of one name: the second and the third each report it, the third not twice.
  std::vector<std::wstring> lines =
      check({constant(401, 0, L"X", L"a"), constant(402, 0, L"x", L"b"), constant(403, 0, L"X", L"c")}, &passed);
  EXPECT_FALSE(passed);
  EXPECT_EQ(lines, (std::vector<std::wstring>{msg(1053) + L"x", msg(1053) + L"X"}));
  // Body geometry fields of one index share their key without a report.
  lines = check({constant(102, 1, L"B1", L"a"), constant(102, 1, L"B2", L"b")}, &passed);
  EXPECT_TRUE(passed);
  EXPECT_TRUE(lines.empty());
  // Two rules apply to one pair. The descriptions match without regard to case and are reported
  // first; then the repeated key is given as the context's name with the index in brackets.
  lines = check({constant(401, 1, L"A", L"desc"), constant(401, 1, L"B", L"DESC")}, &passed);
  EXPECT_FALSE(passed);
  EXPECT_EQ(lines, (std::vector<std::wstring>{msg(1052) + L"DESC",
                                              msg(1051) + PnNetworkPartEnumMapMgr::getContextName(401) + L" (1)"}));
  // An index above 200 is told but passes.
  lines = check({constant(401, 250, L"Big", L"big")}, &passed);
  // A line without a failure: callers must go by the returned value and not by whether lines were
  // written.
  EXPECT_TRUE(passed);
  EXPECT_EQ(lines, std::vector<std::wstring>{msg(1055) + L"Big (250)"});
}

TEST_F(TableValidation, CalculatedColumnsAreListedWithTheReferenceTestsOutcome) {
  PnDataRawTable none;
  bool passed = false;
  std::vector<std::wstring> lines =
      linesOf([&](WinTextFile& results) { passed = validator().reportCalculatedColumns(none, results, false); });
  EXPECT_TRUE(passed);
  // The frame of blank line, heading and blank line is written even when there is no calculated
  // column to list.
  EXPECT_EQ(lines, (std::vector<std::wstring>{L" ", msg(1143), L" "}));

  PnDataRawTable table;
  // The one column the formulas can refer to as $PID; nothing in the table is named Nope.
  table.appendConstantColumn(doubleField(PnContextId::ePipeInnerDiameter, L"PID", 300.0));
  // Path angles and materials must be one reference to a column; a path angle passes anyway.
  table.insertCalcColumn(0, calcField(PnContextId::ePathAngle, L"Ang", L"$PID + $PID"));
  table.insertCalcColumn(1, calcField(PnContextId::eMaterialType, L"Mat", L"$Nope", PnDataType::eString));
  // A wall thickness is not held to the single reference, so the division is listed as good.
  table.insertCalcColumn(2, calcField(PnContextId::eWallThickness, L"WTh", L"$PID / 12"));
  lines = linesOf([&](WinTextFile& results) { passed = validator().reportCalculatedColumns(table, results, false); });
  // The material alone causes the failure, because $Nope finds no column. The angle is a sum and
  // not a single reference, yet it is listed like a good column.
  EXPECT_FALSE(passed);
  const std::wstring angle = PnNetworkPartEnumMapMgr::getContextName(PnContextId::ePathAngle);
  const std::wstring material = PnNetworkPartEnumMapMgr::getContextName(PnContextId::eMaterialType);
  const std::wstring wall = PnNetworkPartEnumMapMgr::getContextName(PnContextId::eWallThickness);
  EXPECT_EQ(lines, (std::vector<std::wstring>{
                       L" ", msg(1143), msg(1144) + L"Ang" + msg(1145) + angle,
                       msg(1141) + L"Mat" + msg(1145) + material + msg(1142) + L" $Nope",
                       msg(1144) + L"WTh" + msg(1145) + wall, L" "}));
}

// The whole table check on a file, with its write-back.
class FamilyTableCheck : public TableValidation {
protected:
  // Runs the check on the table file; answers its lines, and whether it was rewritten (the
  // writer leaves out the marker comment the test file starts with).
  std::vector<std::wstring> check(std::int32_t domain, const std::string& relative, const PnDataPartLookup& lookup,
                                  bool& passed, bool& written) {
    // The text is kept from before the run because the comparison afterwards is the sign of a
    // rewrite.
    const std::string before = folder.readText(native(relative));
    std::vector<std::wstring> lines = linesOf([&](WinTextFile& results) {
      PnDataQuery query;
      passed = validator().checkFamilyTable(domain, folder.wide("pipes.xml"), catalogFolder(), lookup, query, results);
    });
    written = folder.readText(native(relative)) != before;
    // Cleared after every run so that a test can check the same family again. The registry is
    // therefore of no use to a test once this helper has returned.
    validator().getRegistry().clear();
    return lines;
  }
  void writeMarked(const std::string& relative, const ValidationTable& table) const {
    std::string textOf = validationTableText(table);
    // XML allows a comment in front of the root element, so the marker changes the file's text but
    // not the table that is read from it.
    textOf.insert(textOf.find("<pXMLTable"), "<!-- as written by the test -->\n");
    writeText(relative, textOf);
  }
};

TEST_F(FamilyTableCheck, APipeGetsThePartTypeLineExceptInBasic) {
  writeMarked("Fam\\Good.xml", ValidationTable{});
  bool passed = false;
  bool written = false;
  // The registry is emptied by the helper, so the second mode checks the same file as if it were
  // new.
  for (std::int32_t mode : {PnuValidationSettings::eBasic, PnuValidationSettings::eLevel1}) {
    validator().setValidationMode(mode);
    const std::vector<std::wstring> lines =
        check(PnDomain::ePipe, "Fam\\Good.xml", entry("Good", kId, "Fam\\Good.xml"), passed, written);
    EXPECT_TRUE(passed) << joined(lines);
    EXPECT_FALSE(written);
    // 1013 and 1037 first, then the header lines, then the column lines.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], msg(1013));
    EXPECT_EQ(lines[1], msg(1037));
    EXPECT_EQ(lines[2], msg(1096));
    const std::wstring typeLine = msg(1122) + L" " + PnNetworkPartEnumMapMgr::getPartTypeDisplayName(PnPartTypeId::ePipe);
    if (mode == PnuValidationSettings::eBasic) {
      EXPECT_FALSE(holdsLine(lines, typeLine));
      // In Basic the closing blank of the calculated columns, a single space, stays last. In
      // Level1 a truly empty line and the part type line follow it.
      EXPECT_EQ(lines.back(), L" ");
    } else {
      ASSERT_GE(lines.size(), 2u);
      EXPECT_EQ(lines[lines.size() - 2], L"");
      EXPECT_EQ(lines.back(), typeLine);
    }
  }
}

TEST_F(FamilyTableCheck, TheWritebackModeDecidesWhenTheTableIsWrittenBack) {
  ValidationTable low;
  low.dataVersion = "0.5";
  // Its image and recipe name files that do not exist. That fails the table but gives the
  // validator no value in it to correct, which sets it apart from the table with the low version.
  ValidationTable failing;
  failing.image = "none.png";
  failing.recipe = "none.pnd";
  struct Case {
    std::int32_t writeback;
    const ValidationTable* table;
    bool written;
  };
  const ValidationTable good;
  // No write-back leaves the file alone even when it fails. Auto-correct rewrites a failing table
  // but not a good one. The special-case mode rewrites the low version, which it corrects, and not
  // the missing files, which it cannot. Forcing rewrites even a good table.
  const Case cases[] = {
      {PnuValidationSettings::eNone, &low, false},           {PnuValidationSettings::eNone, &good, false},
      {PnuValidationSettings::eAutoCorrect, &good, false},   {PnuValidationSettings::eAutoCorrect, &failing, true},
      {PnuValidationSettings::eSpecialCaseOnly, &failing, false}, {PnuValidationSettings::eSpecialCaseOnly, &low, true},
      {PnuValidationSettings::eForceAll, &good, true},
  };
  for (const Case& c : cases) {
    writeMarked("Fam\\Good.xml", *c.table);
    validator().setWritebackMode(c.writeback);
    bool passed = false;
    bool written = false;
    const std::vector<std::wstring> lines =
        check(PnDomain::ePipe, "Fam\\Good.xml", entry("Good", kId, "Fam\\Good.xml"), passed, written);
    EXPECT_EQ(written, c.written) << "mode " << c.writeback << " version " << c.table->dataVersion << "\n"
                                  << joined(lines);
    // The address tells the good table from the other two. A low version counts as a failure even
    // in the run that corrects it.
    EXPECT_EQ(passed, c.table == &good) << joined(lines);
  }
  // A table written back with its correction reads back corrected.
  PnDataRawTable table;
  ASSERT_TRUE(readTable("Fam\\Good.xml", table));
  // Written anew, because the loop has left the file as its last case made it.
  writeMarked("Fam\\Good.xml", low);
  validator().setWritebackMode(PnuValidationSettings::eAutoCorrect);
  bool passed = true;
  bool written = false;
  check(PnDomain::ePipe, "Fam\\Good.xml", entry("Good", kId, "Fam\\Good.xml"), passed, written);
  ASSERT_TRUE(written);
  PnDataRawTable back;
  ASSERT_TRUE(readTable("Fam\\Good.xml", back));
  // Read from the file again, which proves that 1.00 reached the disk and not just the table in
  // memory.
  EXPECT_EQ(columnOf(back, PnContextId::eDataVersion)->getStringValue(), L"1.00");
}

TEST_F(FamilyTableCheck, AnUnreadableTableIsReportedAndNeverWritten) {
  // The mode that rewrites even a good table, so a file kept here is kept because it could not be
  // read.
  validator().setWritebackMode(PnuValidationSettings::eForceAll);
  folder.writeText("Fam/Broken.xml", "<pXMLTable><ColumnConstView>");
  // Both start as the opposite of what is expected, so a value that the check failed to set would
  // be noticed.
  bool passed = true;
  bool written = true;
  std::vector<std::wstring> lines =
      check(PnDomain::ePipe, "Fam\\Broken.xml", entry("Broken", kId, "Fam\\Broken.xml"), passed, written);
  EXPECT_FALSE(passed);
  EXPECT_FALSE(written);
  // One line and nothing after it: the header and column checks do not run on a table that was not
  // read.
  EXPECT_EQ(lines, std::vector<std::wstring>{msg(1042)});
  // Columns of unequal row counts have a text of their own.
  ValidationTable t;
  writeMarked("Fam\\Rows.xml", t);
  std::string rows = folder.readText("Fam/Rows.xml");
  // Puts one more value into a single column, which then no longer has as many rows as the others.
  // The file stays well-formed XML, so the reader reaches its row count and gives 1043 instead of
  // 1042.
  rows.replace(rows.find("    <Row id=\"r1\">"), 0, "    <Row id=\"r9\">1.0</Row>\n");
  folder.writeText("Fam/Rows.xml", rows);
  // The entry's name differs from the file title, but the failed read ends the check before names
  // are compared.
  lines = check(PnDomain::ePipe, "Fam\\Rows.xml", entry("Good", kId, "Fam\\Rows.xml"), passed, written);
  EXPECT_EQ(lines, std::vector<std::wstring>{msg(1043)});
  EXPECT_FALSE(written);
}

TEST_F(FamilyTableCheck, AStructuresTableImageAndRecipeShareOneNameInAnyCase) {
  struct Case {
    const char* image;
    const char* recipe;
    bool sameNames;
  };
  // Names are compared without folder, extension or case, so good.PNG, GOOD.pnd and Good.xml
  // agree. In the last case image and recipe agree with each other but not with the table, and
  // that is reported too.
  const Case cases[] = {{"Fam/good.PNG", "Fam/GOOD.pnd", true}, {"Fam/Good.png", "Fam/Other.pnd", false},
                        {"Fam/Other.png", "Fam/Other.pnd", false}};
  for (const Case& c : cases) {
    ValidationTable t;
    t.image = c.image;
    t.recipe = c.recipe;
    writeMarked("Fam\\Good.xml", t);
    bool passed = true;
    bool written = false;
    const std::vector<std::wstring> lines =
        check(PnDomain::eStructure, "Fam\\Good.xml", entry("Good", kId, "Fam\\Good.xml"), passed, written);
    EXPECT_EQ(holdsLine(lines, msg(1020)), !c.sameNames) << c.image << " " << c.recipe;
    // A pipe table checked as a structure fails its domain anyway.
    EXPECT_FALSE(passed);
  }
}

TEST_F(FamilyTableCheck, WithoutTheCatalogLinksNothingIsCheckedOrWritten) {
  // A validator of its own that is given no links, in place of the fixture's.
  PnuCatalogValidate unlinked;
  writeMarked("Fam\\Good.xml", ValidationTable{});
  PnDataRawTable table;
  // The table is read from a good file, so the refusals below cannot come from its content.
  ASSERT_TRUE(readTable("Fam\\Good.xml", table));
  // All six calls write to one results file, so the single empty list at the end covers them
  // together. A caller gets false and finds no reason in the results.
  const std::vector<std::wstring> lines = linesOf([&](WinTextFile& results) {
    PnDataQuery query;
    EvRmCString message;
    const PnDataPartLookup lookup = entry("Good", kId, "Fam\\Good.xml");
    EXPECT_FALSE(unlinked.checkFamilyTable(PnDomain::ePipe, folder.wide("pipes.xml"), catalogFolder(), lookup, query,
                                           results));
    EXPECT_FALSE(unlinked.checkPartFamily(table, results));
    EXPECT_FALSE(unlinked.checkTableHeader(PnDomain::ePipe, lookup, table, query, results));
    EXPECT_FALSE(unlinked.checkTableRowIds(table, results, message));
    EXPECT_FALSE(unlinked.checkDuplicateColumns(table, results));
    EXPECT_FALSE(unlinked.reportCalculatedColumns(table, results, true));
  });
  EXPECT_TRUE(lines.empty());
}

TEST_F(FamilyTableCheck, FamilyFindingsAreListedByTheirSeverityAndTheLevel) {
  // A missing image only (severity 4): the family passes and the entry is not listed.
  ValidationTable noImage;
  noImage.image = "none.png";
  writeMarked("Fam\\Good.xml", noImage);
  PnDataRawTable table;
  ASSERT_TRUE(readTable("Fam\\Good.xml", table));
  std::vector<std::wstring> lines;
  bool passed = false;
  lines = linesOf([&](WinTextFile& results) { passed = validator().checkPartFamily(table, results); });
  EXPECT_TRUE(passed);
  // For a family that passes, 1037 follows 1013. Once it fails, the findings stand in its place.
  EXPECT_EQ(lines, (std::vector<std::wstring>{msg(1013), msg(1037)}));
  // Next to a severity-1 finding it is listed in Level2 only.
  ValidationTable both = noImage;
  both.recipe = "none.pnd";
  writeMarked("Fam\\Good.xml", both);
  PnDataRawTable failing;
  ASSERT_TRUE(readTable("Fam\\Good.xml", failing));
  // A finding is its standard text with the full path behind it, so the relative name from the
  // table appears joined to the catalog folder.
  const std::wstring image = PnPartValidationError::standardMessage(PnPartValidationError::eMissingImage) +
                             catalogFolder() + L"none.png";
  const std::wstring recipe = PnPartValidationError::standardMessage(PnPartValidationError::eMissingRecipe) +
                              catalogFolder() + L"none.pnd";
  lines = linesOf([&](WinTextFile& results) { passed = validator().checkPartFamily(failing, results); });
  EXPECT_FALSE(passed);
  // The image is missing as before, but at this level the less severe finding is left out.
  EXPECT_EQ(lines, (std::vector<std::wstring>{msg(1013), recipe}));
  validator().setValidationMode(PnuValidationSettings::eLevel2);
  lines = linesOf([&](WinTextFile& results) { validator().checkPartFamily(failing, results); });
  // The same table in Level2 lists both, the image ahead of the recipe.
  EXPECT_EQ(lines, (std::vector<std::wstring>{msg(1013), image, recipe}));
}

}  // namespace
