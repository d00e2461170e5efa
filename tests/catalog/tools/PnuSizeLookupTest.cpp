// The size lookup of a family table: search fields, the constructive steps, calculated columns, the existence query and the modes.
#include <gtest/gtest.h>

#include "catalog/PnCatalogFileFixture.h"
#include "catalog/PnCatalogLastError.h"
#include "catalog/PnCatalogStatus.h"
#include "catalog/tools/PnuCatalogToolCodes.h"
#include "catalog/tools/PnuLookupTestSupport.h"

namespace {

using namespace lookuptest;
using std::vector;


// Each test fills the table through build, puts search fields into query and reads result after
// lookup(mode). Mode 0 is the constructive lookup, which combines rows, lists and constants step
// by step. Mode 1 is the full expansion, and mode 2 picks between the two by the table's size
// validation test.
class SizeLookupTest : public LookupTest {};

TEST_F(SizeLookupTest, SearchFieldsThatNoColumnOrValueSatisfiesGiveNothingInEveryMode) {
  build.rows({{kPid, L"PID"}}, {{1}, {2}}).constant(kWall, L"WTh", 0.5).list(kWidth, L"PIW", {10, 20});
  // Mode 2 expands only with a size validation test: one of the tables has one.
  PnDataRawTable tested;
  TableBuilder(tested).rows({{kPid, L"PID"}}, {{1}, {2}}).constant(kWall, L"WTh", 0.5).list(kWidth, L"PIW", {10, 20})
      .calc(kTest, L"STest", L"$PID > 0", PnDataType::eBoolean);
  const struct {
    const char* what;
    int context;
    double value;
  } cases[] = {{"no column of that identity", kHeight, 1}, {"another constant", kWall, 0.7}, {"no item holds it", kWidth, 15}};
  for (const auto& c : cases) {
    for (PnDataRawTable* subject : {&table, &tested}) {
      for (int mode : kEveryMode) {
        // The query is emptied for each run, so the one field added next is the sole reason for
        // the failure.
        query.reset();
        query.addSearchField(c.context, 0, c.value, L"");
        handler.setTableExpandMode(mode);
        result.appendRow(new PnDataRecord);  // a result in use before keeps nothing
        EXPECT_FALSE(handler.lookupSize(query, *subject, result, false)) << c.what << " mode " << mode;
        EXPECT_EQ(result.getRowCount(), 0) << c.what << " mode " << mode;
      }
    }
  }
  // Inside the expansion a field that names no column stops it at once.
  query.reset();
  query.addSearchField(kHeight, 0, 1.0, L"");
  // The expander is called directly here because its status and parameter set tell why it stopped,
  // which the handler's false does not.
  EXPECT_FALSE(handler.getExpander().expand(query, table, result, false));
  EXPECT_EQ(handler.getExpander().getLastStatus(), eCatUnusableContext);
  EXPECT_EQ(handler.getExpander().getParameterSet().getFieldCount(), 0);

  // The same fields with values the table holds find sizes.
  query.reset();
  // 0.5 is the constant and 20 the second list item, so both fields are satisfied whichever mode
  // runs.
  query.addSearchField(kWall, 0, 0.5, L"");
  query.addSearchField(kWidth, 0, 20.0, L"");
  for (int mode : kEveryMode) EXPECT_TRUE(lookup(mode)) << mode;
}

TEST_F(SizeLookupTest, RowsWithoutSearchFieldsGiveOneRecordPerRowSharingTheColumnHeaders) {
  build.rows({{kPid, L"PID"}, {kHeight, L"PIH"}}, {{1, 10}, {2, 20}, {3, 30}});
  ASSERT_TRUE(lookup(0));
  ASSERT_EQ(result.getRowCount(), 3);
  EXPECT_EQ(numbersOf(result, {L"PID", L"PIH"}), (vector<vector<double>>{{1, 10}, {2, 20}, {3, 30}}));
  for (int r = 0; r < 3; ++r) {
    const PnDataRecord& record = *result.getRowAt(r);
    // The tag index keeps the number of the table row from which the record was made.
    EXPECT_EQ(record.getTagIndex(), r);
    // Two columns give three fields, because the row id BTRowID stands in front of them.
    ASSERT_EQ(record.getFieldCount(), 3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(record.getFieldAt(i)->getHeader(), table.getRowAt(0)->getFieldAt(i)->getHeader());
      // The header is shared with the table but the field is a copy, so a changed value in the
      // result does not reach the table.
      EXPECT_NE(record.getFieldAt(i), table.getRowAt(r)->getFieldAt(i));
    }
  }

  // The limit belongs to the result and is kept by the next lookup, which then stops after two of
  // the three rows.
  result.setRowLimit(2);
  ASSERT_TRUE(lookup(0));
  EXPECT_EQ(numbersOf(result, {L"PID"}), (vector<vector<double>>{{1}, {2}}));
}

TEST_F(SizeLookupTest, ConstantListsMultiplyTheRecordsWithEarlierRowsAndListsVaryingFastest) {
  build.list(kHeight, L"PIH", {1, 2}).list(kWidth, L"PIW", {10, 20, 30}).range(kWall, L"WTh", 1, 5, 2);
  ASSERT_TRUE(lookup(0));
  // Each further list repeats all records so far once per item: the heights 1 and 2 are joined
  // with 10, then with 20, then with 30, giving 2 x 3 = 6 records.
  EXPECT_EQ(numbersOf(result, {L"PIH", L"PIW"}),
            (vector<vector<double>>{{1, 10}, {2, 10}, {1, 20}, {2, 20}, {1, 30}, {2, 30}}));
  EXPECT_EQ(result.getExpansionCount(), 6);
  // A range column takes no part in the constructive lookup.
  for (const PnDataRecord* record : result.rows()) EXPECT_EQ(fieldOf(*record, L"WTh"), nullptr);
  // Field 1 of the last record holds 30, the third item, yet its header is that of the list's
  // first element: one header serves the whole column.
  EXPECT_EQ(result.getRowAt(5)->getFieldAt(1)->getHeader(), table.getConstListColumnAt(1)->getFirstElement()->getHeader());

  PnDataRawTable withRows;
  TableBuilder(withRows).rows({{kPid, L"PID"}}, {{100}, {200}}).list(kWidth, L"PIW", {10, 20});
  // A second table needs the direct call, so the mode has to be set on the handler by hand.
  handler.setTableExpandMode(0);
  ASSERT_TRUE(handler.lookupSize(query, withRows, result, false));
  // Rows are taken before lists and so vary fastest: both rows with 10, then both rows with 20.
  EXPECT_EQ(numbersOf(result, {L"PID", L"PIW"}), (vector<vector<double>>{{100, 10}, {200, 10}, {100, 20}, {200, 20}}));

  // The row limit cuts the product.
  result.setRowLimit(3);
  ASSERT_TRUE(handler.lookupSize(query, withRows, result, false));
  EXPECT_EQ(numbersOf(result, {L"PID", L"PIW"}), (vector<vector<double>>{{100, 10}, {200, 10}, {100, 20}}));
}

TEST_F(SizeLookupTest, SearchValuesNarrowRowsAndListsAndConstantsJoinEveryRecord) {
  build.rows({{kPid, L"PID"}}, {{1}, {2}, {3}}).list(kWidth, L"PIW", {10, 20, 30}).constant(kWall, L"WTh", 0.5);
  query.addSearchField(kPid, 0, 2.0, L"");
  query.addSearchField(kWidth, 0, 30.0, L"");
  ASSERT_TRUE(lookup(0));
  // The search leaves one row and one list item, so the product is 1 x 1. The constant is not
  // searched for and still joins the record.
  EXPECT_EQ(numbersOf(result, {L"PID", L"PIW", L"WTh"}), (vector<vector<double>>{{2, 30, 0.5}}));
}

TEST_F(SizeLookupTest, TheResultTakesTheTablesPathsAttributeAndCustomSizingFlag) {
  build.rows({{kPid, L"PID"}}, {{1}});
  table.setImagePath(L"c:\\content\\pipe.png");
  table.setRecipePath(L"c:\\content\\pipe.oxd");
  table.setFamilyValue(0x5A);
  table.setCustomSizing(false);
  for (int mode : {0, 1}) {
    // Without the reset the second mode could pass on paths and flags left behind by the first.
    result.reset();
    ASSERT_TRUE(lookup(mode));
    EXPECT_EQ(result.getImagePath(), L"c:\\content\\pipe.png");
    EXPECT_EQ(result.getRecipePath(), L"c:\\content\\pipe.oxd");
    EXPECT_EQ(result.getFamilyValue(), 0x5Au);
    EXPECT_FALSE(result.getCustomSizing());
  }
}

TEST_F(SizeLookupTest, ASizeValidationTestThatFailsRemovesItsRecord) {
  build.rows({{kPid, L"PID"}}, {{1}, {2}, {3}});
  for (int mode : {0, 1}) {
    while (table.getCalcColumnCount() > 0) table.removeCalcColumnAt(0);
    // The test column is built anew for each mode, because the previous round ends with the
    // stricter test still in the table.
    build.calc(kTest, L"STest", L"$PID > 1", PnDataType::eBoolean);
    ASSERT_TRUE(lookup(mode)) << mode;
    EXPECT_EQ(numbersOf(result, {L"PID"}), (vector<vector<double>>{{2}, {3}})) << mode;

    while (table.getCalcColumnCount() > 0) table.removeCalcColumnAt(0);
    build.calc(kTest, L"STest", L"$PID > 5", PnDataType::eBoolean);
    // When the test rejects every row the lookup returns false, the same answer as for a search
    // that finds nothing.
    EXPECT_FALSE(lookup(mode)) << mode;
    EXPECT_EQ(result.getRowCount(), 0) << mode;
  }
}

TEST_F(SizeLookupTest, ACalculatedSearchFieldKeepsTheRecordsWhoseValueItEquals) {
  build.rows({{kPid, L"PID"}}, {{12}, {24}, {36}}).calc(kWall, L"WTh", L"$PID / 12", PnDataType::eDouble);
  // The searched column exists only as an expression. The rows give 12 / 12 = 1, 24 / 12 = 2 and
  // 36 / 12 = 3, so the value 2 keeps the row with 24.
  query.addSearchField(kWall, 0, 2.0, L"");
  for (int mode : {0, 1}) {
    ASSERT_TRUE(lookup(mode)) << mode;
    EXPECT_EQ(numbersOf(result, {L"PID", L"WTh"}), (vector<vector<double>>{{24, 2}})) << mode;
  }
}

TEST_F(SizeLookupTest, AnUnstorableCalculatedValueClearsTheResultWithLastErrorTenAndTheMessage) {
  // The reference names no column, so the expression yields no number that a double field could
  // hold. The part name constant is there because the message quotes it.
  build.rows({{kPid, L"PID"}}, {{1}, {2}})
      .constantText(PnContextId::eCatalogPartName, L"PrtNm", L"Clay Pipe")
      .calc(kWall, L"WTh", L"$Nothing * 2", PnDataType::eDouble);
  for (int mode : {0, 1}) {
    printed.clear();
    // Both the messages and the last error outlive a lookup, so they are cleared before each mode.
    // An error left from mode 0 would otherwise satisfy the check for mode 1.
    setCatalogLastError(eCatErrNone);
    EXPECT_FALSE(lookup(mode)) << mode;
    EXPECT_EQ(result.getRowCount(), 0) << mode;
    EXPECT_EQ(getCatalogLastError(), eCatErrCalcNotStored) << mode;
    // The message appears once although the table has two rows: the first failure ends the work
    // and discards the whole result.
    ASSERT_EQ(printed.size(), 1u) << mode;
    EXPECT_EQ(printed[0], loadModuleString(1232) + L"Clay Pipe\n") << mode;
  }
}

TEST_F(SizeLookupTest, ALastErrorPresentBeforeAConstructiveStepEndsTheLookup) {
  build.rows({{kPid, L"PID"}}, {{1}, {2}});
  // The table itself is sound. The error left in the global state is enough to make the
  // constructive lookup give up, so a caller must clear it before asking; the same query then
  // finds both rows.
  setCatalogLastError(eCatErrTableRead);
  EXPECT_FALSE(lookup(0));
  EXPECT_EQ(result.getRowCount(), 0);
  setCatalogLastError(eCatErrNone);
  EXPECT_TRUE(lookup(0));
  EXPECT_EQ(result.getRowCount(), 2);
}

TEST_F(SizeLookupTest, TheExistenceQueryAnswersAsSoonAsEverySearchFieldIsSatisfied) {
  build.rows({{kPid, L"PID"}}, {{1}, {2}, {3}}).constant(kWall, L"WTh", 0.5);
  // No search fields, and fields satisfied by the classification: in every mode.
  for (int mode : kEveryMode) {
    query.reset();
    // For an existence query the answer is the return value. The result stays empty here because
    // the search fields are settled before any record is built.
    EXPECT_TRUE(lookup(mode, true)) << mode;
    EXPECT_EQ(result.getRowCount(), 0) << mode;
    query.addSearchField(kWall, 0, 0.5, L"");
    EXPECT_TRUE(lookup(mode, true)) << mode;
    EXPECT_EQ(result.getRowCount(), 0) << mode;
  }
  // A row that matches answers the constructive lookup; the constant stays satisfied
  // through the rows before it.
  query.addSearchField(kPid, 0, 3.0, L"");
  // The query now asks for the constant and for PID 3. The rows 1 and 2 fail first, and these
  // failures must not undo the match already noted for the constant.
  EXPECT_TRUE(lookup(0, true));
  EXPECT_EQ(result.getRowCount(), 0);
  EXPECT_TRUE(lookup(0));
  EXPECT_EQ(result.getRowCount(), 1);
  // The expansion looks for one record and does not complete it.
  result.setRowLimit(50);
  EXPECT_TRUE(lookup(1, true));
  ASSERT_EQ(result.getRowCount(), 1);
  // The two completion fields BTRowID and CSP are absent, which shows that the expansion stopped
  // before finishing the record.
  EXPECT_EQ(codesOf(*result.getRowAt(0)), (vector<std::wstring>{L"PID", L"WTh"}));
  // Searching for a single record must not cost the caller the limit: the 50 set before is still
  // there afterwards.
  EXPECT_EQ(result.getRowLimit(), 50u);
  // Without the flag the same query gives the completed size.
  EXPECT_TRUE(lookup(1));
  ASSERT_EQ(result.getRowCount(), 1);
  EXPECT_EQ(codesOf(*result.getRowAt(0)), (vector<std::wstring>{L"PID", L"WTh", L"BTRowID", L"CSP"}));
}

TEST_F(SizeLookupTest, ModeTwoExpandsOnlyTablesWithASizeValidationTest) {
  build.rows({{kPid, L"PID"}}, {{1}, {2}});
  ASSERT_TRUE(lookup(2));
  ASSERT_EQ(result.getRowCount(), 2);
  // The field order reveals which path ran. The constructive lookup starts with the row id and
  // adds no CSP, while the expansion below puts parameters first and ends with CSP.
  EXPECT_EQ(codesOf(*result.getRowAt(0)), (vector<std::wstring>{L"BTRowID", L"PID"}));

  build.calc(kTest, L"STest", L"$PID > 1", PnDataType::eBoolean);
  ASSERT_TRUE(lookup(2));
  ASSERT_EQ(result.getRowCount(), 1);
  EXPECT_EQ(codesOf(*result.getRowAt(0)), (vector<std::wstring>{L"PID", L"STest", L"BTRowID", L"CSP"}));
}

// The expand mode a catalog takes from "PnCatCfg.xml" decides the lookup.
class ExpandModeConfigurationTest : public catalogtest::CatalogFileFixture {};

TEST_F(ExpandModeConfigurationTest, TheCatalogConfigurationSelectsTheMode) {
  useScratchContent();
  // Only 0, 1, 2 and -1 are taken over. A number outside these, a word or a missing node gives
  // mode 0.
  const struct {
    const char* element;  // null: no node
    std::int32_t mode;
  } cases[] = {{"0", 0}, {"1", 1}, {"2", 2}, {"-1", -1}, {"3", 0}, {"one", 0}, {nullptr, 0}};
  for (const auto& c : cases) {
    writeConfiguration(c.element ? std::string("<PnTableExpandMode>") + c.element + "</PnTableExpandMode>" : "");
    // Dropping the loaded catalogs forces testCatalog to load again and so to read the file just
    // written. Without it the mode of the previous case would remain.
    clearPartCatalogMap(getPartCatalogMap());
    PnuCatalogXmlPart& handler = testCatalog()->getTableHandler();
    EXPECT_EQ(handler.getTableExpandMode(), c.mode) << (c.element ? c.element : "none");
    // The value -1 is also passed on to the expander as a flag of its own, which must be off again
    // for the other values.
    EXPECT_EQ(handler.getExpander().getMinusOneMode(), c.mode == -1) << (c.element ? c.element : "none");
  }
  std::filesystem::remove(folder.path() / "PnCatCfg.xml");
  clearPartCatalogMap(getPartCatalogMap());
  // A missing file and a missing node differ: without the file the mode is 1, without the node it
  // was 0 above.
  EXPECT_EQ(testCatalog()->getTableHandler().getTableExpandMode(), 1);
}

}  // namespace
