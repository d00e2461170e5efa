// Calculated columns in dependency order, the reference-cycle report, and whole-name references.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "PnCatalogTableBuilder.h"
#include "catalog/PnCalcReferences.h"
#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataRawTable.h"
#include "frame/PnResourceModule.h"
#include "ox/OxEdCommandLine.h"

namespace {

using namespace catalogtest;

// Calculated columns with the given codes and expressions, in that order.
void addCalcColumns(PnDataRawTable& table, const std::vector<std::pair<const wchar_t*, const wchar_t*>>& columns) {
  // Context ids count up from eFirstDynamic, one per column, so the columns of one call differ by
  // context as well as by position.
  int context = PnContextId::eFirstDynamic;
  // The insert position is the current column count, so every insertion appends: the first pair
  // lands at index 0 of an empty table, the second at 1.
  for (const auto& [code, expression] : columns)
    table.insertCalcColumn(table.getCalcColumnCount(), calcField(context++, code, expression));
}

std::vector<EvRmCString> codesOf(const PnDataRawTable& table) {
  std::vector<EvRmCString> codes;
  for (int i = 0; i < table.getCalcColumnCount(); ++i) codes.push_back(table.getCalcColumnAt(i)->getHeader()->getCode());
  return codes;
}

// Runs the ordering with the command line captured.
std::vector<std::wstring> orderCapturing(PnDataRawTable& table, int& status) {
  // The sink fills this vector through a reference capture, so the previous sink has to be back in
  // place before the function returns and the local goes out of scope.
  std::vector<std::wstring> printed;
  OxEdCommandLine::Sink previous = OxEdCommandLine::setCaptureSink([&](const std::wstring& text) { printed.push_back(text); });
  table.orderCalculatedColumns(status);
  OxEdCommandLine::setCaptureSink(previous);
  return printed;
}

TEST(PnCalcOrder, AChainInReverseOrderEndsWithEachColumnAfterWhatItReferences) {
  PnDataRawTable table;
  // W waits for X, X for Y and Y for Z, so Z is the only column that can come first, and the chain
  // has exactly one valid order, the full reversal.
  addCalcColumns(table, {{L"W", L"$X+1"}, {L"X", L"$Y"}, {L"Y", L"$Z"}, {L"Z", L"2"}});
  PnDataField* w = table.getCalcColumnAt(0);
  int status = -1;
  EXPECT_TRUE(orderCapturing(table, status).empty());
  EXPECT_EQ(status, eCatOk);
  EXPECT_EQ(codesOf(table), (std::vector<EvRmCString>{L"Z", L"Y", L"X", L"W"}));
  // The columns themselves move: a pointer to one stays valid and keeps its expression.
  EXPECT_EQ(table.getCalcColumnAt(3), w);
  EXPECT_EQ(w->getStringValue(), L"$X+1");
  EXPECT_EQ(w->getHeader()->getDataSource(), PnDataSource::eCalculated);
}

TEST(PnCalcOrder, OrderingKeepsIndependentColumnsAndIgnoresNonCalculatedReferences) {
  struct Case {
    std::vector<std::pair<const wchar_t*, const wchar_t*>> columns;
    std::vector<EvRmCString> order;
  };
  // In the second case $PID names no calculated column, so B waits for nothing and the order stays
  // A, B, C. In the fourth, A waits for AB, while $AB_2 is a longer name than AB and binds to no
  // column, so B is free as well.
  const Case cases[] = {
      {{{L"A", L"$B*2"}, {L"B", L"$C"}, {L"C", L"1"}}, {L"C", L"B", L"A"}},
      {{{L"A", L"1"}, {L"B", L"$PID"}, {L"C", L"$A+$B"}}, {L"A", L"B", L"C"}},
      // References bind without case, and "$AB" does not name "A".
      {{{L"x", L"$Y"}, {L"y", L"1"}}, {L"y", L"x"}},
      {{{L"A", L"$AB"}, {L"AB", L"1"}, {L"B", L"$AB_2"}}, {L"AB", L"B", L"A"}},
  };
  for (const Case& c : cases) {
    PnDataRawTable table;
    addCalcColumns(table, c.columns);
    int status = -1;
    orderCapturing(table, status);
    EXPECT_EQ(status, eCatOk);
    EXPECT_EQ(codesOf(table), c.order);
  }
}

TEST(PnCalcOrder, AColumnNamingItsOwnCodeEndsWithTheCycleReportAndText) {
  PnDataRawTable table;
  addCalcColumns(table, {{L"PID", L"$PID+1"}});
  // Starting from eCatOk means that only a write by the ordering itself can produce the error
  // checked below.
  int status = eCatOk;
  const std::vector<std::wstring> printed = orderCapturing(table, status);
  EXPECT_EQ(status, eCatBadArguments);
  ASSERT_EQ(printed.size(), 1u);
  // The report is one piece of text: string 1225, the column's code, string 1226, then the
  // expression as it was before the replacement, and a newline.
  EXPECT_EQ(printed[0], loadModuleString(1225) + L"PID" + loadModuleString(1226) + L"$PID+1\n");
  // The expression itself is overwritten with string 1109, so the original "$PID+1" survives only
  // in the printed report.
  EXPECT_EQ(table.getCalcColumnAt(0)->getStringValue(), loadModuleString(1109));
  EXPECT_EQ(table.getCalcColumnAt(0)->getHeader()->getDataType(), PnDataType::eString);
}

TEST(PnCalcOrder, TwoColumnsReferencingEachOtherStopTheOrdering) {
  PnDataRawTable table;
  // The expression holds format directives: it is printed as it stands.
  addCalcColumns(table, {{L"A", L"$B %s %d"}, {L"B", L"$A"}, {L"C", L"3"}});
  int status = eCatOk;
  const std::vector<std::wstring> printed = orderCapturing(table, status);
  EXPECT_EQ(status, eCatBadArguments);
  ASSERT_EQ(printed.size(), 1u);
  // Had the expression been used as a format string, the directives would have been consumed;
  // finding them intact shows it was passed on as plain text.
  EXPECT_NE(printed[0].find(L"%s %d"), std::wstring::npos);
  // Only one of A and B may receive the cycle text, and the test leaves open which. C refers to
  // nothing and is no part of the cycle.
  int cycleTexts = 0;
  for (int i = 0; i < table.getCalcColumnCount(); ++i)
    if (table.getCalcColumnAt(i)->getStringValue() == loadModuleString(1109)) ++cycleTexts;
  EXPECT_EQ(cycleTexts, 1);
}

TEST(PnCalcOrder, AColumnThatDoesNotHoldTextStopsWithMissingObject) {
  PnDataRawTable table;
  addCalcColumns(table, {{L"A", L"$B"}, {L"B", L"1"}});
  // B keeps its text value but its header now declares a double. A refers to B without any cycle,
  // so the error has to come from the type and not from the order.
  table.getCalcColumnAt(1)->getHeader()->setDataType(PnDataType::eDouble);
  int status = eCatOk;
  orderCapturing(table, status);
  EXPECT_EQ(status, eCatMissingObject);
}

TEST(PnCalcReferences, NamesRunOverLettersDigitsAndUnderscoresAndMatchWhole) {
  std::vector<EvRmCString> names;
  // A name ends at the first character that is no letter, digit or underscore. The "$" before a
  // space therefore yields no name, and in "$x1$y" the second "$" closes x1 and opens y.
  parseCalcReferenceNames(L"$Inner_Dia*2+$PID-$ + $x1$y", names);
  EXPECT_EQ(names, (std::vector<EvRmCString>{L"Inner_Dia", L"PID", L"x1", L"y"}));

  struct Case {
    const wchar_t* expression;
    const wchar_t* code;
    bool references;
  };
  // "$PIDX" and "$PID_" each read as one longer name, "$A_PID" only ends in the code, and a bare
  // "PID" lacks the "$". An empty code matches no reference.
  const Case cases[] = {
      {L"$PIDX*2", L"PID", false}, {L"$PID*2", L"PID", true}, {L"$pid", L"PID", true},
      {L"$A_PID", L"PID", false},  {L"PID", L"PID", false},   {L"$PID_", L"PID", false},
      {L"1+$PID", L"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(referencesCode(c.expression, c.code), c.references) << c.expression;
}

}  // namespace
