// Expanding a family table into its size records: parameters, ranges, calculated levels and the completion steps.
#include <gtest/gtest.h>

#include "catalog/PnCatalogLastError.h"
#include "catalog/PnCatalogStatus.h"
#include "catalog/tools/PnuCatalogToolCodes.h"
#include "catalog/tools/PnuLookupTestSupport.h"

namespace {

using namespace lookuptest;
using std::vector;
using std::wstring;

// The mode that sends each lookup through the expander, whether or not the table has a size
// validation test.
constexpr int kFullExpansion = 1;

// The expansion works in two stages, which explain the field and record orders expected below.
// Columns that a search field or an expression names become parameters and are combined level by
// level, with calculated values and size tests applied on the way. Completion then adds the row
// id, the remaining columns and the closing CSP field to the surviving records.
class TableExpansionTest : public LookupTest {
protected:
  bool expand() { return lookup(kFullExpansion); }
  PnuCatalogPartTableExpander& expander() { return handler.getExpander(); }
};

TEST_F(TableExpansionTest, AFixedValueWithinARangeBecomesOneOfItsItems) {
  build.rows({{kPid, L"PID"}}, {{1}, {2}}).range(kWall, L"WTh", 1, 10, 5);
  const PnDataList& range = *table.getRangeColumnAt(0);
  query.addSearchField(kWall, 0, 7.0, L"");
  ASSERT_TRUE(expand());
  EXPECT_EQ(numbersOf(result, {L"WTh", L"PID"}), (vector<vector<double>>{{7, 1}, {7, 2}}));
  // The expansion changes the table itself: the range began with its single item 5 and now also
  // holds 7, under the header of the first item.
  ASSERT_EQ(range.getElementCount(), 2);
  EXPECT_EQ(range.getElementAt(1)->getDoubleValue(), 7);
  EXPECT_EQ(range.getElementAt(1)->getHeader(), range.getFirstElement()->getHeader());
  // The second expansion finds the value among the items and adds nothing.
  ASSERT_TRUE(expand());
  EXPECT_EQ(result.getRowCount(), 2);
  EXPECT_EQ(range.getElementCount(), 2);
  // The bounds themselves are within the range.
  query.reset();
  query.addSearchField(kWall, 0, 10.0, L"");
  // 10 is the upper bound and not yet an item, so this call adds it. The range now holds 5, 7 and
  // 10, which is the count of three expected by the failing cases.
  EXPECT_TRUE(expand());

  const struct {
    const char* what;
    bool integer;
    double value;
    int status;
  } failing[] = {{"above the maximum", false, 10.5, eCatOk},
                 {"below the minimum", false, 0.5, eCatOk},
                 {"another data type than the bounds", true, 7, eCatBadArguments}};
  for (const auto& c : failing) {
    query.reset();
    // The overload fixes the field's data type: an int gives an integer field, which can't be
    // compared with the double bounds even though 7 lies between them.
    if (c.integer) query.addSearchField(kWall, 0, static_cast<int>(c.value), L"");
    else query.addSearchField(kWall, 0, c.value, L"");
    EXPECT_FALSE(expand()) << c.what;
    EXPECT_EQ(result.getRowCount(), 0) << c.what;
    // A value outside the bounds is an ordinary miss and leaves eCatOk, while a wrong data type is
    // an error. Both return false, so only the status tells them apart.
    EXPECT_EQ(expander().getLastStatus(), c.status) << c.what;
    EXPECT_EQ(range.getElementCount(), 3) << c.what;
  }
}

TEST_F(TableExpansionTest, ACalculatedParameterNamingNoColumnStillExpands) {
  build.rows({{kPid, L"PID"}}, {{1}, {2}})
      .constantText(PnContextId::eCatalogPartName, L"PrtNm", L"Clay Pipe")
      .calc(kTest, L"STest", L"$Nothing & \"x\"", PnDataType::eString);
  // An unresolved reference is no failure by itself. The string column can store the expression
  // text as it stands, and both rows survive.
  ASSERT_TRUE(expand());
  ASSERT_EQ(result.getRowCount(), 2);
  for (const PnDataRecord* record : result.rows())
    EXPECT_EQ(fieldOf(*record, L"STest")->getStringValue(), L"$Nothing & \"x\"");
  EXPECT_EQ(numbersOf(result, {L"PID"}), (vector<vector<double>>{{1}, {2}}));

  // A numeric result cannot hold the expression: the whole result goes.
  while (table.getCalcColumnCount() > 0) table.removeCalcColumnAt(0);
  // The same unknown reference with a double result has no storable value, so even rows that were
  // fine are dropped.
  build.calc(kTest, L"STest", L"$Nothing * 2", PnDataType::eDouble);
  EXPECT_FALSE(expand());
  EXPECT_EQ(result.getRowCount(), 0);
  EXPECT_EQ(expander().getLastStatus(), eCatCalcNotEvaluated);
  EXPECT_EQ(getCatalogLastError(), eCatErrCalcNotStored);
  EXPECT_EQ(messagesWith(1232), 1);
  EXPECT_NE(printed.back().find(L"Clay Pipe"), wstring::npos);
}

TEST_F(TableExpansionTest, ReferencedColumnsBecomeParametersAndAreNotAppendedAgain) {
  build.rows({{kPid, L"PID"}, {kHeight, L"PIH"}}, {{1, 10}, {2, 20}, {3, 30}})
      .list(kWidth, L"PIW", {100, 200})
      .calc(kWall, L"WTh", L"$PID * 2", PnDataType::eDouble)
      .calc(kTest, L"STest", L"$WTh > 2 And $PIW > 100", PnDataType::eBoolean);
  ASSERT_TRUE(expand());
  // Parameters: the row column, the list, then the calculated columns in table order.
  vector<wstring> parameters;
  for (const PnDataField* p : expander().getParameterSet().fields()) parameters.push_back(p->getHeader()->getCode());
  // PIH is missing here because neither the query nor an expression names it. It joins the records
  // later, during completion.
  EXPECT_EQ(parameters, (vector<wstring>{L"PID", L"PIW", L"WTh", L"STest"}));
  // PID 1 gives WTh 2, which is not above 2, and the width 100 is not above 100. Of the six
  // combinations only PID 2 and 3 with width 200 remain.
  EXPECT_EQ(numbersOf(result, {L"PID", L"PIW", L"WTh", L"PIH"}),
            (vector<vector<double>>{{2, 200, 4, 20}, {3, 200, 6, 30}}));
  for (const PnDataRecord* record : result.rows())
    EXPECT_EQ(codesOf(*record), (vector<wstring>{L"PID", L"PIW", L"WTh", L"STest", L"BTRowID", L"PIH", L"CSP"}));
}

TEST_F(TableExpansionTest, EachSizeValidationTestKeepsItsOwnColumnWhenTheyShareAnIdentity) {
  build.rows({{kPid, L"PID"}}, {{1}, {2}, {3}})
      .calc(kTest, L"Above", L"$PID > 1", PnDataType::eBoolean)
      .calc(kTest, L"Below", L"$PID < 3", PnDataType::eBoolean);
  ASSERT_TRUE(expand());
  // The first test removes 1 and the second removes 3. If a lookup by context id found the first
  // column twice, 3 would survive.
  EXPECT_EQ(numbersOf(result, {L"PID"}), (vector<vector<double>>{{2}}));
  EXPECT_EQ(codesOf(*result.getRowAt(0)), (vector<wstring>{L"PID", L"Above", L"Below", L"BTRowID", L"CSP"}));
}

TEST_F(TableExpansionTest, AnExpressionWithoutReferencesIsEvaluatedAsItStands) {
  // Without a $ reference the column depends on nothing, so 2.5 * 4 gives 10 for each row in both
  // modes.
  build.rows({{kPid, L"PID"}}, {{1}, {2}}).calc(kWall, L"WTh", L"2.5 * 4", PnDataType::eDouble);
  for (int mode : {0, 1}) {
    ASSERT_TRUE(lookup(mode)) << mode;
    EXPECT_EQ(numbersOf(result, {L"PID", L"WTh"}), (vector<vector<double>>{{1, 10}, {2, 10}})) << mode;
  }
}

TEST_F(TableExpansionTest, NonParameterListsMultiplyTheRecordsItemsOuter) {
  build.rows({{kPid, L"PID"}}, {{1}, {2}}).list(kWidth, L"PIW", {10, 20, 30});
  ASSERT_TRUE(expand());
  // No parameters exist, so completion builds everything: the rows come first, and the whole set
  // is then repeated for each list item.
  EXPECT_EQ(numbersOf(result, {L"PID", L"PIW"}),
            (vector<vector<double>>{{1, 10}, {2, 10}, {1, 20}, {2, 20}, {1, 30}, {2, 30}}));
  EXPECT_EQ(result.getExpansionCount(), 6);
}

TEST_F(TableExpansionTest, AListParameterIsMultipliedByTheRowsRowsOuter) {
  build.rows({{kPid, L"PID"}}, {{1}, {2}, {3}, {4}}).list(kWidth, L"PIW", {10, 20, 30});
  // The only parameter, fixed by the query: one record per row, each ending with its row.
  query.addSearchField(kWidth, 0, 20.0, L"");
  ASSERT_TRUE(expand());
  // The query fixes the list at 20, leaving one parameter record, which the four rows multiply
  // into four sizes.
  EXPECT_EQ(numbersOf(result, {L"PIW", L"PID"}), (vector<vector<double>>{{20, 1}, {20, 2}, {20, 3}, {20, 4}}));
  EXPECT_EQ(codesOf(*result.getRowAt(0)), (vector<wstring>{L"PIW", L"BTRowID", L"PID", L"CSP"}));

  // A list parameter that a size test reads varies over all its items; the rows multiply
  // those records outside.
  query.reset();
  build.calc(kTest, L"STest", L"$PIW > 0", PnDataType::eBoolean);
  ASSERT_TRUE(expand());
  vector<vector<double>> expected;
  // The order is the reverse of the plain list case. The list records exist before the rows are
  // joined, so the three widths run through for PID 1, then for PID 2 and so on, twelve records in
  // all.
  for (double pid : {1, 2, 3, 4})
    for (double piw : {10, 20, 30}) expected.push_back({piw, pid});
  EXPECT_EQ(numbersOf(result, {L"PIW", L"PID"}), expected);
}

TEST_F(TableExpansionTest, RangesAndConstantsThatAreNoParametersJoinEveryRecord) {
  build.rows({{kPid, L"PID"}}, {{1}, {2}}).range(kWall, L"WTh", 1, 10, 5).constant(kHeight, L"PIH", 0.25);
  ASSERT_TRUE(expand());
  // An unfixed range adds only its item 5 and not its bounds, so it does not multiply the two
  // rows.
  EXPECT_EQ(numbersOf(result, {L"PID", L"WTh", L"PIH"}), (vector<vector<double>>{{1, 5, 0.25}, {2, 5, 0.25}}));
}

TEST_F(TableExpansionTest, EveryFinishedRecordEndsWithTheCustomSizeField) {
  // The test drops PID 2, so the check also covers records that follow a removed one.
  build.rows({{kPid, L"PID"}}, {{1}, {2}, {3}}).calc(kTest, L"STest", L"$PID <> 2", PnDataType::eBoolean);
  ASSERT_TRUE(expand());
  ASSERT_EQ(result.getRowCount(), 2);
  const PnDataFieldHeader* shared = nullptr;
  for (const PnDataRecord* record : result.rows()) {
    const PnDataField* flag = record->getFieldAt(record->getFieldCount() - 1);
    const PnDataFieldHeader* header = flag->getHeader();
    EXPECT_EQ(header->getCode(), L"CSP");
    EXPECT_EQ(header->getContextId(), 215);
    EXPECT_EQ(header->getDataType(), PnDataType::eBoolean);
    EXPECT_EQ(header->getDataSource(), PnDataSource::eRuntimeCalc);
    EXPECT_EQ(header->getUsage(), PnUsage::eBoolGeneral);
    // The flag is false on each record that the table yields.
    EXPECT_FALSE(flag->getBoolValue());
    if (shared == nullptr) shared = header;
    // The first record's header is remembered, and the others must point to the same object, not
    // merely to an equal one.
    EXPECT_EQ(header, shared);
  }
}

TEST_F(TableExpansionTest, RecordsShareOneHeaderPerColumn) {
  build.rows({{kPid, L"PID"}}, {{1}, {2}, {3}})
      .list(kWidth, L"PIW", {10, 20})
      .calc(kWall, L"WTh", L"$PID * 2", PnDataType::eDouble)
      .calc(kTest, L"STest", L"$WTh > 0", PnDataType::eBoolean);
  ASSERT_TRUE(expand());
  // Three rows times two widths; the size test holds for all of them, so nothing is lost.
  ASSERT_EQ(result.getRowCount(), 6);
  const PnDataRecord& first = *result.getRowAt(0);
  for (const PnDataRecord* record : result.rows()) {
    ASSERT_EQ(record->getFieldCount(), first.getFieldCount());
    for (int i = 0; i < first.getFieldCount(); ++i)
      EXPECT_EQ(record->getFieldAt(i)->getHeader(), first.getFieldAt(i)->getHeader()) << i;
  }
  // Field 1 is PID, since field 0 of a table row is the row id.
  EXPECT_EQ(fieldOf(first, L"PID")->getHeader(), table.getRowAt(0)->getFieldAt(1)->getHeader());
  // A calculated value has a header of its own: the column keeps its expression type.
  EXPECT_NE(fieldOf(first, L"WTh")->getHeader(), table.getCalcColumnAt(0)->getHeader());
  EXPECT_EQ(fieldOf(first, L"WTh")->getHeader()->getDataType(), PnDataType::eDouble);
  EXPECT_EQ(table.getCalcColumnAt(0)->getHeader()->getDataType(), PnDataType::eString);
  // The last record comes from the third row, where 3 * 2 gives 6, so sharing headers does not mix
  // up the values.
  EXPECT_EQ(numbersOf(result, {L"PID", L"WTh"}).back(), (vector<double>{3, 6}));
}

TEST_F(TableExpansionTest, ARowLimitKeepsAtMostThatManyCompleteRecords) {
  build.rows({{kPid, L"PID"}}, {{1}, {2}, {3}}).list(kWidth, L"PIW", {10, 20, 30}).list(kHeight, L"PIH", {7, 8});
  // In the recursion (the size test makes the first list a parameter) and in the completion.
  for (const bool tested : {false, true}) {
    // The test is true for each width, so the full product stays 3 x 3 x 2 = 18 and only the place
    // where the limit takes effect changes.
    if (tested) build.calc(kTest, L"STest", L"$PIW > 0", PnDataType::eBoolean);
    // The limits stop at the first record, in the middle of a multiplication and one short of the
    // full 18.
    for (std::uint32_t limit : {1u, 4u, 5u, 17u}) {
      result.setRowLimit(limit);
      ASSERT_TRUE(expand()) << limit;
      ASSERT_EQ(result.getRowCount(), static_cast<int>(std::min(limit, 18u))) << limit;
      const PnDataRecord& last = *result.getRowAt(result.getRowCount() - 1);
      // Cutting must not leave a half-built record at the end: the last one has as many fields as
      // the first and closes with CSP.
      EXPECT_EQ(last.getFieldCount(), result.getRowAt(0)->getFieldCount()) << limit;
      EXPECT_EQ(last.getFieldAt(last.getFieldCount() - 1)->getHeader()->getCode(), L"CSP") << limit;
      // The expansion may use the limit internally but must hand it back as the caller set it.
      EXPECT_EQ(result.getRowLimit(), limit);
    }
  }
}

}  // namespace
