// References of calculated-column expressions: parsing, binding, substitution, column names.
#include <gtest/gtest.h>

#include "catalog/PnDataRawTable.h"
#include "catalog/PnDataRecord.h"
#include "catalog/tools/PnuCalcExpression.h"
#include "catalog/tools/PnuToolsTestSupport.h"

namespace {

using namespace toolstest;

// Two ways of filling in references are covered. One parses them into a record, stores the
// position of each matching field and substitutes by those positions; the other,
// substituteReferencesByName, looks each name up while substituting and can also consult a table.
class CalcExpressionTest : public ToolsTest {
protected:
  // Binds by position and substitutes, as a size record's evaluation does.
  EvRmCString prepared(const EvRmCString& expression, bool degreeMode = false) {
    PnDataRecord references;
    // The result is not checked here because an unbound reference shows up anyway, as an empty
    // text from the substitution.
    resolveReferenceIndexes(expression, references, record);
    return substituteReferences(expression, degreeMode, references, &record);
  }

  PnDataRecord record;
};

TEST_F(CalcExpressionTest, ParsesEveryOccurrenceInOrder) {
  PnDataRecord references;
  // Five dollar signs give three references: the one right after $width and the one at the end are
  // followed by no name and add nothing.
  ASSERT_TRUE(parseExpressionReferences(L"$Width*2 + $Inner_Dia - $width$ + $", references));
  ASSERT_EQ(references.getFieldCount(), 3);
  EXPECT_EQ(references.getFieldAt(0)->getHeader()->getCode(), L"Width");
  EXPECT_EQ(references.getFieldAt(1)->getHeader()->getCode(), L"Inner_Dia");
  // A repeated name gets its own entry and keeps its own spelling; nothing is merged or folded at
  // this stage.
  EXPECT_EQ(references.getFieldAt(2)->getHeader()->getCode(), L"width");
  // The record is emptied first.
  EXPECT_FALSE(parseExpressionReferences(L"2.0 * 4.0", references));
  EXPECT_EQ(references.getFieldCount(), 0);
}

TEST_F(CalcExpressionTest, BindingIgnoresCaseAndReplacesARepeatedNameTwice) {
  // The unused depth field moves width to position 1, so a match index left at 0 would be noticed.
  record.appendField(doubleField(L"depth", 2.0));
  record.appendField(doubleField(L"width", 10.0));
  PnDataRecord references;
  ASSERT_TRUE(resolveReferenceIndexes(L"$Width*2 + $WIDTH", references, record));
  ASSERT_EQ(references.getFieldCount(), 2);
  EXPECT_EQ(references.getFieldAt(0)->getHeader()->getMatchIndex(), 1);
  EXPECT_EQ(references.getFieldAt(1)->getHeader()->getMatchIndex(), 1);
  // Doubles are written with six decimals, and the finished text ends in one added blank, which
  // the expected texts in these tests all include.
  EXPECT_EQ(substituteReferences(L"$Width*2 + $WIDTH", false, references, &record), L"10.000000*2 + 10.000000 ");
}

TEST_F(CalcExpressionTest, ValuesEnterAsTheTextsOfTheirTypes) {
  record.appendField(boolField(L"On", true));
  record.appendField(boolField(L"Off", false));
  record.appendField(intField(L"N", -3));
  // The quotes belong to the field's value. Substitution adds none, so a text without them would
  // enter the script as bare words.
  record.appendField(textField(L"Name", L"\"Pipe\""));
  record.appendField(doubleField(L"D", 0.5));
  EXPECT_EQ(prepared(L"$On + $Off"), L"1 + 0 ");
  EXPECT_EQ(prepared(L"$N * 2"), L"-3 * 2 ");
  EXPECT_EQ(prepared(L"$Name & $D"), L"\"Pipe\" & 0.500000 ");
}

TEST_F(CalcExpressionTest, DegreeModeTurnsAngleFieldsIntoRadians) {
  // Both fields hold 45, so only the context id can explain why one gets the factor and the other
  // does not.
  record.appendField(doubleField(L"Ang", 45.0, angleContextId()));
  record.appendField(doubleField(L"Len", 45.0, PnContextId::ePipeInnerDiameter));
  // The factor is spliced in as plain text without parentheses, so neighbouring operators bind to
  // it by the script's own precedence.
  EXPECT_EQ(prepared(L"Sin($Ang) * $Len", true), L"Sin(0.017453292*45.000000) * 45.000000 ");
  EXPECT_EQ(prepared(L"Sin($Ang) * $Len", false), L"Sin(45.000000) * 45.000000 ");
}

TEST_F(CalcExpressionTest, DegreeModeIsForDoubleResultsThatAreNoAngles) {
  // All three columns share the expression "$A"; only the result type and context differ, and
  // these alone decide the mode.
  std::unique_ptr<PnDataField> length(calcColumn(L"L", L"$A", PnDataType::eDouble, PnContextId::ePipeInnerDiameter));
  std::unique_ptr<PnDataField> angle(calcColumn(L"A", L"$A", PnDataType::eDouble, angleContextId()));
  std::unique_ptr<PnDataField> text(calcColumn(L"T", L"$A", PnDataType::eString, PnContextId::ePipeInnerDiameter));
  EXPECT_TRUE(isDegreeMode(*length));
  EXPECT_FALSE(isDegreeMode(*angle));
  EXPECT_FALSE(isDegreeMode(*text));
}

TEST_F(CalcExpressionTest, AnUnboundReferenceGivesEmptyText) {
  record.appendField(doubleField(L"A", 1.0));
  PnDataRecord references;
  EXPECT_FALSE(resolveReferenceIndexes(L"$A + $Missing", references, record));
  // The unbound reference stays in the list with index -1, so the entries still line up with the
  // references in the expression.
  EXPECT_EQ(references.getFieldAt(1)->getHeader()->getMatchIndex(), -1);
  // One missing name empties the whole text, although $A could have been filled in; a
  // half-substituted expression never reaches the script.
  EXPECT_EQ(substituteReferences(L"$A + $Missing", false, references, &record), L"");
  EXPECT_EQ(substituteReferences(L"$A", false, references, nullptr), L"");
  EXPECT_EQ(substituteReferences(L"", false, references, &record), L"");
  // Without references the text is ready as it stands.
  EXPECT_EQ(prepared(L"2.0 * 4.0"), L"2.0 * 4.0 ");
}

TEST_F(CalcExpressionTest, AnUnderscoreEndsANameOnlyWhenBoundByLookup) {
  // Both Inner and Inner_Dia exist, so each route finds a field and the value shows which name it
  // read.
  record.appendField(doubleField(L"Inner", 1.0));
  record.appendField(doubleField(L"Inner_Dia", 2.0));
  PnDataRecord references;
  ASSERT_TRUE(parseExpressionReferences(L"$Inner_Dia", references));
  EXPECT_EQ(references.getFieldAt(0)->getHeader()->getCode(), L"Inner_Dia");
  EXPECT_EQ(prepared(L"$Inner_Dia"), L"2.000000 ");
  // Lookup stops the name at the underscore, takes Inner = 1 and leaves "_Dia" behind as literal
  // text, where binding by position gives 2.
  EXPECT_EQ(substituteReferencesByName(L"$Inner_Dia", false, &record, nullptr), L"1.000000_Dia ");
}

TEST_F(CalcExpressionTest, LookupBindingFallsBackToTheTablesConstantColumnsOnly) {
  record.appendField(doubleField(L"Width", 3.0));
  PnDataRawTable table;
  table.appendConstantColumn(doubleField(L"Wall", 0.25));
  // Basic exists only in a table row, to show that row fields are not searched.
  auto* row = new PnDataRecord;
  row->appendField(doubleField(L"Basic", 7.0));
  table.appendRow(row);

  EXPECT_EQ(substituteReferencesByName(L"$width + $Wall", false, &record, &table), L"3.000000 + 0.250000 ");
  // The table's codes are compared with case, and only constants count.
  EXPECT_EQ(substituteReferencesByName(L"$width + $wall", false, &record, &table), L"");
  EXPECT_EQ(substituteReferencesByName(L"$Basic", false, &record, &table), L"");
  // A dollar sign without a name counts as an unbound reference here and empties the whole text.
  EXPECT_EQ(substituteReferencesByName(L"$ + 1", false, &record, &table), L"");
}

TEST_F(CalcExpressionTest, LookupBindingConvertsAnglesInDegreeMode) {
  record.appendField(doubleField(L"Ang", 45.0, angleContextId()));
  EXPECT_EQ(substituteReferencesByName(L"Cos($Ang)", true, &record, nullptr), L"Cos(0.017453292*45.000000) ");
  EXPECT_EQ(substituteReferencesByName(L"Cos($Ang)", false, &record, nullptr), L"Cos(45.000000) ");
}

// Replacing "$A" by "1" shortens the text and moves the following "$B" one place left; with the
// empty E it moves two. The search must resume right after the inserted value, or it would step
// over $B and leave it unreplaced.
TEST_F(CalcExpressionTest, LeadingBlanksGoAndShortValuesDoNotHideTheNextReference) {
  record.appendField(boolField(L"A", true));
  record.appendField(textField(L"E", L""));
  record.appendField(boolField(L"B", false));
  EXPECT_EQ(prepared(L"  $A$B"), L"10 ");
  EXPECT_EQ(prepared(L"$E$B"), L"0 ");
  EXPECT_EQ(substituteReferencesByName(L"  $A$B", false, &record, nullptr), L"10 ");
  EXPECT_EQ(substituteReferencesByName(L"$E$B", false, &record, nullptr), L"0 ");
}

TEST_F(CalcExpressionTest, ColumnNamesAreCorrectedCharacterByCharacter) {
  // A first character that is no letter becomes x, and later characters that are not allowed
  // become underscores: "1st dia" turns into "xst_dia". A leading underscore is replaced too,
  // though it is kept further on. The empty name is invalid but has nothing to correct.
  const struct {
    const wchar_t* name;
    const wchar_t* corrected;
    bool valid;
  } cases[] = {{L"1st dia", L"xst_dia", false}, {L"Dia_1", L"Dia_1", true}, {L"_a", L"xa", false},
               {L"a-b.c", L"a_b_c", false},     {L"", L"", false},          {L"W", L"W", true}};
  for (const auto& c : cases) {
    // The old content proves that the output is overwritten in every case, including valid names
    // and the empty one.
    EvRmCString corrected = L"stale";
    EXPECT_EQ(makeValidColumnName(c.name, corrected), c.valid) << c.name;
    EXPECT_EQ(corrected, c.corrected) << c.name;
  }
}

}  // namespace
