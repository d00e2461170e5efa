// Storing calculated results and evaluating calculated columns for size records.
#include <gtest/gtest.h>

#include <memory>

#include "catalog/PnDataList.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnDataRecord.h"
#include "catalog/tools/PnuCatalogScriptEngine.h"
#include "catalog/tools/PnuCatalogXmlPart.h"
#include "catalog/tools/PnuToolsTestSupport.h"
#include "com/ComScriptHost.h"
#include "com/ComVariant.h"

namespace {

using namespace toolstest;
using Part = PnuCatalogXmlPart;

// The stored value of a double, integer or truth-value field (truth values as 1/0).
double storedNumber(const PnDataField& field) {
  // A text field has no case of its own and would fall into the integer branch, so the tests
  // compare texts through getStringValue instead.
  switch (field.getHeader()->getDataType()) {
    case PnDataType::eBoolean: return field.getBoolValue() ? 1 : 0;
    case PnDataType::eDouble: return field.getDoubleValue();
    default: return field.getIntValue();
  }
}

// Each test works on one handler with a script engine attached and one record.
// evaluateCalcIntoRecord uses that record twice: it binds the references to the fields already
// there and appends its result as a new last field, which lastField() then reads. Field counts
// therefore tell whether an evaluation stored anything.
class CalcEvaluationTest : public ToolsTest {
protected:
  void SetUp() override {
    ToolsTest::SetUp();
    handler.setScriptEngine(&engine);
  }

  // The field the last evaluation appended.
  const PnDataField* lastField() const { return record.getFieldAt(record.getFieldCount() - 1); }

  // The handler is given this engine's address, so the engine is declared first and destroyed
  // after the handler.
  PnuCatalogScriptEngine engine;
  PnuCatalogXmlPart handler;
  PnDataRecord record;
};

TEST_F(CalcEvaluationTest, TextIsStoredByTheResultType) {
  // Texts are converted here, not evaluated: " 2.0 * 4.0" as a double gives 2.0, the number it
  // starts with, where a script would give 8. "$A" starts with no number and is refused. Type
  // codes 0 and 5 are refused even for the readable text "9".
  const struct {
    const wchar_t* text;
    unsigned type;
    bool stored;
    double number;  // doubles, integers, truth values (1/0)
  } cases[] = {
      {L"TRUE", PnDataType::eBoolean, true, 1}, {L"false", PnDataType::eBoolean, true, 0},
      {L"2", PnDataType::eBoolean, true, 1},    {L"0", PnDataType::eBoolean, true, 0},
      {L"yes", PnDataType::eBoolean, false, 0}, {L"12", PnDataType::eBoolean, false, 0},
      {L"2.5", PnDataType::eDouble, true, 2.5}, {L" 2.0 * 4.0", PnDataType::eDouble, true, 2.0},
      {L"$A", PnDataType::eDouble, false, 0},   {L"17", PnDataType::eInteger, true, 17},
      {L"x", PnDataType::eInteger, false, 0},   {L"9", 0, false, 0},
      {L"9", 5, false, 0},
  };
  for (const auto& c : cases) {
    // A new field for each case keeps the type and value of an earlier one from satisfying the
    // checks below.
    PnDataField target;
    EXPECT_EQ(Part::storeTextValue(c.text, c.type, &target), c.stored) << c.text << " as " << c.type;
    // For a refused text only the return value is fixed; what the target then holds is not
    // checked.
    if (!c.stored) continue;
    EXPECT_EQ(target.getHeader()->getDataType(), c.type) << c.text;
    EXPECT_EQ(storedNumber(target), c.number) << c.text;
  }
  PnDataField text;
  EXPECT_TRUE(Part::storeTextValue(L"abc", PnDataType::eString, &text));
  EXPECT_EQ(text.getStringValue(), L"abc");
  // An empty text is refused even for a string result, where any conversion would be trivial.
  EXPECT_FALSE(Part::storeTextValue(L"", PnDataType::eString, &text));
  EXPECT_FALSE(Part::storeTextValue(L"1", PnDataType::eDouble, nullptr));
}

TEST_F(CalcEvaluationTest, VariantsAreStoredByTypeAndClearedOnEveryPath) {
  // Numeric results are strict about the variant's type: every integer width and both float widths
  // enter a double, but a truth value or the text "1" does not, and an integer refuses the double
  // 1.5. Truth values are lenient: an empty variant counts as false and the text "True" as true,
  // while "yes" is refused.
  const struct {
    ComVariant value;
    unsigned type;
    bool stored;
    double number;
  } cases[] = {
      {ComVariant::fromR8(2.5), PnDataType::eDouble, true, 2.5},
      {ComVariant::fromR4(1.5f), PnDataType::eDouble, true, 1.5},
      {ComVariant::fromI2(6), PnDataType::eDouble, true, 6},
      {ComVariant::fromI4(70000), PnDataType::eInteger, true, 70000},
      {ComVariant::fromInt(-4), PnDataType::eInteger, true, -4},
      {ComVariant::fromR8(1.5), PnDataType::eInteger, false, 0},
      {ComVariant::fromBool(true), PnDataType::eDouble, false, 0},
      {ComVariant::fromText(L"1"), PnDataType::eDouble, false, 0},
      // A truth value reads the value itself: non-zero numbers, texts by their conversion.
      {ComVariant::fromBool(true), PnDataType::eBoolean, true, 1},
      {ComVariant::fromI2(2), PnDataType::eBoolean, true, 1},
      {ComVariant::fromR8(0.0), PnDataType::eBoolean, true, 0},
      {ComVariant::fromText(L"True"), PnDataType::eBoolean, true, 1},
      {ComVariant(), PnDataType::eBoolean, true, 0},
      {ComVariant::fromText(L"yes"), PnDataType::eBoolean, false, 0},
      {ComVariant::fromR8(1.0), 0, false, 0},
  };
  for (const auto& c : cases) {
    // The call empties the variant it is given, so it gets a copy; the case's own value is still
    // needed for the failure messages.
    ComVariant value = c.value;
    PnDataField target;
    EXPECT_EQ(Part::storeVariantValue(value, c.type, &target), c.stored) << c.value << " as " << c.type;
    // This stands before the skip of refused cases on purpose: a failed store must empty the
    // variant as well.
    EXPECT_TRUE(value.isEmpty()) << c.value;
    if (!c.stored) continue;
    EXPECT_EQ(target.getHeader()->getDataType(), c.type) << c.value;
    EXPECT_EQ(storedNumber(target), c.number) << c.value;
  }
  ComVariant number = ComVariant::fromR8(8.0);
  PnDataField text;
  EXPECT_TRUE(Part::storeVariantValue(number, PnDataType::eString, &text));
  // A whole double becomes text without decimals, unlike the six decimals that substitution writes
  // into an expression.
  EXPECT_EQ(text.getStringValue(), L"8");
  ComVariant orphan = ComVariant::fromR8(8.0);
  EXPECT_FALSE(Part::storeVariantValue(orphan, PnDataType::eDouble, nullptr));
  // A null target is refused, but the variant is still emptied, so a caller need not clear it
  // after a failure.
  EXPECT_TRUE(orphan.isEmpty());
}

// The type the script returns decides, not only the numeric value: with N = 3, "$N*2" yields the
// integer 6 and is stored.
TEST_F(CalcEvaluationTest, AnIntegerResultTakesIntegersOnly) {
  record.appendField(intField(L"N", 3));
  std::unique_ptr<PnDataField> times(calcColumn(L"R", L"$N*2", PnDataType::eInteger));
  ASSERT_TRUE(handler.evaluateCalcIntoRecord(times.get(), record));
  ASSERT_EQ(record.getFieldCount(), 2);
  EXPECT_EQ(lastField()->getIntValue(), 6);
  EXPECT_EQ(lastField()->getHeader()->getDataType(), PnDataType::eInteger);
  // The appended field carries the calculated column's code and not that of the referenced field,
  // so later columns can refer to it as $R.
  EXPECT_EQ(lastField()->getHeader()->getCode(), L"R");

  // "/" gives a Double; the literal fallback "$N/2" is no integer either.
  std::unique_ptr<PnDataField> divided(calcColumn(L"R", L"$N/2", PnDataType::eInteger));
  EXPECT_FALSE(handler.evaluateCalcIntoRecord(divided.get(), record));
  // A failed evaluation appends nothing: the two fields are still N and the earlier R.
  EXPECT_EQ(record.getFieldCount(), 2);
}

TEST_F(CalcEvaluationTest, ResultsOfEveryTypeComeFromTheBoundRecord) {
  record.appendField(doubleField(L"PID", 600.0));
  record.appendField(doubleField(L"Ang", 90.0, angleContextId()));
  // Worked values: 600 / 12 + 25 = 75, and $pid finds PID because record fields bind without
  // regard to case. For the sine, 90 becomes 0.017453292*90, a little short of a right angle, so
  // the expression rounds to six places to reach 1. With an angle as the result, 90 / 2 stays 45
  // and no factor is applied.
  const struct {
    const wchar_t* expression;
    unsigned type;
    int contextId;
    double number;
    const wchar_t* text;
  } cases[] = {
      {L"$PID / 12 + 25", PnDataType::eDouble, PnContextId::ePipeInnerDiameter, 75.0, nullptr},
      // Degree mode: the angle enters in radians.
      {L"Round(Sin($Ang), 6)", PnDataType::eDouble, PnContextId::ePipeInnerDiameter, 1.0, nullptr},
      // An angle result keeps its inputs in degrees.
      {L"$Ang / 2", PnDataType::eDouble, angleContextId(), 45.0, nullptr},
      {L"$pid > 500", PnDataType::eBoolean, 0, 1, nullptr},
      {L"CStr($PID) & \" mm\"", PnDataType::eString, 0, 0, L"600 mm"},
      // Without references the text is evaluated as it stands.
      {L"2.0 * 4.0", PnDataType::eDouble, 0, 8.0, nullptr},
      // What does not evaluate is kept as a literal.
      {L"1/0", PnDataType::eString, 0, 0, L"1/0"},
      {L"Concrete", PnDataType::eString, 0, 0, L"Concrete"},
  };
  for (const auto& c : cases) {
    std::unique_ptr<PnDataField> column(calcColumn(L"C", c.expression, c.type, c.contextId));
    // The count is taken before the call because each success adds exactly one field to the record
    // being read.
    const int before = record.getFieldCount();
    ASSERT_TRUE(handler.evaluateCalcIntoRecord(column.get(), record)) << c.expression;
    ASSERT_EQ(record.getFieldCount(), before + 1) << c.expression;
    const PnDataField* result = lastField();
    if (c.text != nullptr) {
      EXPECT_EQ(result->getStringValue(), c.text) << c.expression;
    } else {
      EXPECT_DOUBLE_EQ(storedNumber(*result), c.number) << c.expression;
    }
    // The result was appended to the same record that supplies the references, so the record is
    // rebuilt with only its two inputs; otherwise results would pile up and take part in the next
    // case's binding.
    record.clear();
    record.appendField(doubleField(L"PID", 600.0));
    record.appendField(doubleField(L"Ang", 90.0, angleContextId()));
  }
  // The host kept working: no evaluation above reported it.
  EXPECT_EQ(messagesWith(1227), 0);
}

TEST_F(CalcEvaluationTest, WithoutAnEngineExpressionsStayLiterals) {
  // This undoes the attachment made in SetUp; the same expression evaluates to 8 when an engine is
  // present.
  handler.setScriptEngine(nullptr);
  std::unique_ptr<PnDataField> column(calcColumn(L"C", L"2.0 * 4.0", PnDataType::eString));
  ASSERT_TRUE(handler.evaluateCalcIntoRecord(column.get(), record));
  EXPECT_EQ(lastField()->getStringValue(), L"2.0 * 4.0");
  // The literal must come from skipping evaluation altogether, not from a script that failed: no
  // host was created.
  EXPECT_EQ(ComScriptHostFactory::createCalls(), 0);
}

// The expression is the column's string value, so a double field has nothing to evaluate. It is
// refused like a null column, and the record stays empty.
TEST_F(CalcEvaluationTest, OnlyTextColumnsAreEvaluated) {
  std::unique_ptr<PnDataField> number(doubleField(L"C", 1.0));
  EXPECT_FALSE(handler.evaluateCalcIntoRecord(number.get(), record));
  EXPECT_FALSE(handler.evaluateCalcIntoRecord(nullptr, record));
  EXPECT_EQ(record.getFieldCount(), 0);
}

// Unlike evaluateCalcIntoRecord, this route writes to a separate target and only reads the record.
// $pid comes from the record, $WTh from the table's constant columns, giving 600 + 2 * 25 = 650.
TEST_F(CalcEvaluationTest, EvaluationForARecordBindsByNameAndFillsTheTarget) {
  PnDataRawTable table;
  table.appendConstantColumn(doubleField(L"WTh", 25.0));
  record.appendField(doubleField(L"PID", 600.0));
  std::unique_ptr<PnDataField> column(calcColumn(L"OD", L"$pid + 2 * $WTh", PnDataType::eDouble));
  PnDataField target;
  ASSERT_TRUE(handler.evaluateCalcForRecord(column.get(), &target, &record, &table));
  EXPECT_EQ(target.getDoubleValue(), 650.0);
  // The record still holds only PID, since the result went to the target.
  EXPECT_EQ(record.getFieldCount(), 1);

  // An unbound reference falls back to the literal, which no double reads.
  std::unique_ptr<PnDataField> unbound(calcColumn(L"OD", L"$Nothing + 1", PnDataType::eDouble));
  EXPECT_FALSE(handler.evaluateCalcForRecord(unbound.get(), &target, &record, &table));
  // The table is required even though a reference might be satisfied by the record alone, and the
  // target is required too; a null for either is refused.
  EXPECT_FALSE(handler.evaluateCalcForRecord(column.get(), &target, &record, nullptr));
  EXPECT_FALSE(handler.evaluateCalcForRecord(column.get(), nullptr, &record, &table));
}

TEST_F(CalcEvaluationTest, ASingleReferenceNamesOneColumnOfTheTable) {
  PnDataRawTable table;
  // PathA sits in a list column and Mat in a constant column, so the cases show that a reference
  // may name either kind.
  auto* list = new PnDataList;
  list->appendElement(doubleField(L"PathA", 45.0, 101));
  table.appendConstListColumn(list);
  table.appendConstantColumn(textField(L"Mat", L"Concrete"));

  const struct {
    const wchar_t* expression;
    bool single;
    const wchar_t* name;
  } cases[] = {{L"$PathA", true, L"PathA"},       {L"  $PathA  ", true, L"PathA"}, {L"$PathA + $Mat", false, L""},
               {L"45", false, L""},               {L"$Mat", true, L"Mat"}};
  for (const auto& c : cases) {
    std::unique_ptr<PnDataField> column(calcColumn(L"X", c.expression, PnDataType::eDouble, 101));
    EvRmCString name;
    EXPECT_EQ(handler.isSingleReferenceCalc(column.get(), table, name, false), c.single) << c.expression;
    // The name is also compared for refused cases: it must come back empty and not keep part of an
    // expression such as "$PathA + $Mat".
    EXPECT_EQ(name, c.name) << c.expression;
  }
  // Not being a single reference is an ordinary answer and sets no error; a lone reference to a
  // code the table lacks does, as the next check shows.
  EXPECT_EQ(getCatalogLastError(), eCatErrNone);

  // The table's codes are compared with case.
  std::unique_ptr<PnDataField> unknown(calcColumn(L"X", L"$patha", PnDataType::eDouble, 101));
  EvRmCString name;
  EXPECT_FALSE(handler.isSingleReferenceCalc(unknown.get(), table, name, false));
  EXPECT_EQ(getCatalogLastError(), eCatErrBadArgument);

  // Evaluated, the column must give back the referenced value.
  std::unique_ptr<PnDataField> same(calcColumn(L"X", L"$PathA", PnDataType::eDouble, 101));
  std::unique_ptr<PnDataField> other(calcColumn(L"X", L"$PathA * 2", PnDataType::eDouble, 101));
  EXPECT_TRUE(handler.isSingleReferenceCalc(same.get(), table, name, true));
  // "$PathA * 2" holds just one reference, but evaluates to 90 where the referenced value is 45.
  EXPECT_FALSE(handler.isSingleReferenceCalc(other.get(), table, name, true));
  // Only calculated columns qualify.
  std::unique_ptr<PnDataField> plain(textField(L"X", L"$PathA"));
  EXPECT_FALSE(handler.isSingleReferenceCalc(plain.get(), table, name, false));
}

TEST_F(CalcEvaluationTest, ReferenceColumnsArePathAngleAndMaterial) {
  PnDataRawTable table;
  // All three calculated columns below refer to this constant; its 45 is the value their evaluated
  // results are held against.
  table.appendConstantColumn(doubleField(L"PathA", 45.0, 101));
  std::unique_ptr<PnDataField> angle(doubleField(L"PathA", 45.0, 101));
  std::unique_ptr<PnDataField> other(doubleField(L"PID", 1.0, PnContextId::ePipeInnerDiameter));
  std::unique_ptr<PnDataField> none(doubleField(L"U", 1.0, 0));
  std::unique_ptr<PnDataField> singleCalc(calcColumn(L"M", L"$PathA", PnDataType::eDouble, 300));
  std::unique_ptr<PnDataField> formulaCalc(calcColumn(L"M", L"$PathA + 1", PnDataType::eDouble, 300));
  std::unique_ptr<PnDataField> otherCalc(calcColumn(L"W", L"$PathA + 1", PnDataType::eDouble, 301));

  EXPECT_TRUE(handler.checkReferenceColumn(angle.get(), table, false, false));
  EXPECT_FALSE(handler.checkReferenceColumn(other.get(), table, false, false));
  // A column with context id 0 is refused even with the first flag set, which admits the
  // calculated columns further down.
  EXPECT_FALSE(handler.checkReferenceColumn(none.get(), table, true, false));
  EXPECT_FALSE(handler.checkReferenceColumn(nullptr, table, true, false));
  EXPECT_TRUE(handler.checkReferenceColumn(angle.get(), table, true, false));
  EXPECT_TRUE(handler.checkReferenceColumn(singleCalc.get(), table, true, false));
  // Only a second reference disqualifies; evaluated, the formula no longer gives the value back.
  EXPECT_TRUE(handler.checkReferenceColumn(formulaCalc.get(), table, true, false));
  // With the second flag the formula is evaluated, and 45 + 1 = 46 differs from the referenced 45;
  // "$PathA" alone gives 45 back and passes.
  EXPECT_FALSE(handler.checkReferenceColumn(formulaCalc.get(), table, true, true));
  EXPECT_TRUE(handler.checkReferenceColumn(singleCalc.get(), table, true, true));
  EXPECT_TRUE(handler.checkReferenceColumn(otherCalc.get(), table, true, false));
}

}  // namespace
