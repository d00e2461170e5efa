// Calculated columns parsed once against the text route: for every expression of the sample
// tables and a table of written and generated ones, over many sets of values, the program's
// evaluation gives what writing the values into the text and evaluating that gives: the
// same value of the same type (doubles to the bit), the same error of the host, the same
// messages.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "catalog/PnDataList.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnDataRecord.h"
#include "catalog/tools/PnuCalcExpression.h"
#include "catalog/tools/PnuCalcProgram.h"
#include "catalog/tools/PnuCatalogScriptEngine.h"
#include "catalog/tools/PnuCatalogXmlPart.h"
#include "catalog/tools/PnuGeneratedTableText.h"
#include "catalog/tools/PnuToolsTestSupport.h"
#include "com/ComScriptHost.h"
#include "com/ComScriptHostFactory.h"
#include "com/ComVariant.h"
#include "win/ScratchFolder.h"

namespace {

using namespace toolstest;

// A host that notes the error of every evaluation it makes (the engine's probe included).
class NotingHost : public ComScriptHost {
public:
  static std::vector<ComScriptError>& errors() {
    static std::vector<ComScriptError> noted;
    return noted;
  }

protected:
  ComScriptStatus doEvaluate(const std::wstring& text, ComVariant& result) override {
    const ComScriptStatus status = ComScriptHost::doEvaluate(text, result);
    errors().push_back(lastError());
    return status;
  }
  ComScriptStatus doEvaluate(const ComScriptExpression& program, std::span<const ComVariant> slots,
                             ComVariant& result) override {
    const ComScriptStatus status = ComScriptHost::doEvaluate(program, slots, result);
    errors().push_back(lastError());
    return status;
  }
};

// What one evaluation came to, as far as anyone can see it.
struct Evaluation {
  bool produced = false;
  ComVariant value;
  std::vector<ComScriptError> errors;
  std::vector<std::wstring> messages;
};

std::string describe(const ComVariant& value) {
  std::ostringstream out;
  out << value;
  if (value.type() == ComVariant::eR8) {
    char bits[32];
    std::snprintf(bits, sizeof bits, " %a", value.r8());
    out << bits;
  }
  return out.str();
}

bool sameValue(const ComVariant& a, const ComVariant& b) {
  if (a.type() != b.type()) return false;
  if (a.type() != ComVariant::eR8) return a == b;
  const double x = a.r8(), y = b.r8();
  return std::memcmp(&x, &y, sizeof x) == 0;
}

// The first difference between two evaluations, or an empty text.
std::string difference(const Evaluation& text, const Evaluation& program) {
  if (text.produced != program.produced) return "produced " + std::to_string(text.produced) + " by the text";
  if (!sameValue(text.value, program.value))
    return "value " + describe(text.value) + " by the text, " + describe(program.value) + " by the program";
  if (text.errors != program.errors) return "the host's errors differ";
  if (text.messages != program.messages) return "the messages differ";
  return {};
}

class CalcProgramEquivalenceTest : public ToolsTest {
protected:
  void SetUp() override {
    ToolsTest::SetUp();
    ComScriptHostFactory::setFactory([] { return std::make_unique<NotingHost>(); });
  }

  template <typename Run>
  Evaluation observe(Run run) {
    NotingHost::errors().clear();
    printed.clear();
    Evaluation e;
    e.produced = run(e.value);
    e.errors = NotingHost::errors();
    e.messages = printed;
    return e;
  }

  // The expression evaluated for the record both ways; the first difference or empty.
  std::string compare(const EvRmCString& expression, bool degreeMode, const PnDataRecord& record,
                      PnuCalcProgram& program) {
    PnDataRecord references;
    resolveReferenceIndexes(expression, references, record);
    const Evaluation byText = observe([&](ComVariant& value) {
      const EvRmCString prepared = substituteReferences(expression, degreeMode, references, &record);
      return !prepared.isEmpty() && engine.evaluate(prepared, value);
    });
    const Evaluation bySlots = observe([&](ComVariant& value) {
      const PnuCalcProgram::Outcome outcome = program.evaluate(engine, degreeMode, references, record, value);
      if (outcome == PnuCalcProgram::Outcome::eUseText) {
        ++textRouteTaken;
        const EvRmCString prepared = substituteReferences(expression, degreeMode, references, &record);
        return !prepared.isEmpty() && engine.evaluate(prepared, value);
      }
      ++slotRouteTaken;
      return outcome == PnuCalcProgram::Outcome::eEvaluated;
    });
    return difference(byText, bySlots);
  }

  // Every expression over every record, in both degree modes; failures name the case.
  void compareAll(const std::vector<EvRmCString>& expressions, const std::vector<std::unique_ptr<PnDataRecord>>& records,
                  const std::string& label) {
    for (const EvRmCString& expression : expressions) {
      for (const bool degreeMode : {false, true}) {
        PnuCalcProgram program(expression);
        for (std::size_t r = 0; r < records.size(); ++r) {
          const std::string found = compare(expression, degreeMode, *records[r], program);
          ASSERT_EQ(found, "") << label << ": " << expression.toUtf8() << " (degree mode " << degreeMode
                               << ") record " << r << ": " << recordText(*records[r]);
        }
      }
    }
  }

  static std::string recordText(const PnDataRecord& record) {
    std::ostringstream out;
    for (const PnDataField* field : record.fields()) {
      out << field->getHeader()->getCode().toUtf8() << "=";
      switch (field->getHeader()->getDataType()) {
        case PnDataType::eDouble: {
          char text[40];
          std::snprintf(text, sizeof text, "%.17g", field->getDoubleValue());
          out << text;
          break;
        }
        case PnDataType::eInteger: out << field->getIntValue(); break;
        case PnDataType::eBoolean: out << field->getBoolValue(); break;
        default: out << '"' << field->getStringValue().toUtf8() << '"';
      }
      out << " ";
    }
    return out.str();
  }

  PnuCatalogScriptEngine engine;
  std::size_t slotRouteTaken = 0;
  std::size_t textRouteTaken = 0;
};

// Doubles that probe the six-decimal rounding: exact ties of the seventh decimal (k / 2^n),
// values a hair beside them, tiny and large magnitudes up to past the exact range, signed
// zeros, and many random ones.
std::vector<double> doubleValues(std::mt19937_64& random, int count) {
  std::vector<double> values = {0.0,      -0.0,          1.0,          -1.0,          0.0078125,      -0.0078125,
                                2.5e-7,   5e-7,          1.5e-6,       0.0000005,     1.0000005,      2.0000015,
                                123.4567885, 0.1,         1e-300,       4.9e-324,      -4.9e-324,      8999999999.9999995,
                                9e9,      1e10,          -2.5e12,      1e300,         3.0000005,      0.4999995,
                                45.0,     90.0,          -45.0,        360.0,         1e-7,           -1e-9};
  while (static_cast<int>(values.size()) < count) {
    switch (random() % 4) {
      case 0: {
        // An exact tie: an odd multiple of 5 x 10^-7 that is a binary fraction.
        const double tie = std::ldexp(static_cast<double>((random() % 2000) * 2 + 1), -static_cast<int>(random() % 7));
        values.push_back((random() % 2 ? 1 : -1) * (std::floor(tie * 1e6) + 0.5) / 1e6);
        break;
      }
      case 1: values.push_back(std::ldexp(static_cast<double>(random() >> 11), -static_cast<int>(random() % 90))); break;
      case 2: values.push_back((random() % 2 ? 1.0 : -1.0) * static_cast<double>(random() % 100000) / 8.0); break;
      default: {
        const double x = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 60) - 70);
        values.push_back(random() % 2 ? x : -x);
      }
    }
  }
  return values;
}

std::vector<int> intValues(std::mt19937_64& random, int count) {
  std::vector<int> values = {0, 1, -1, 2, 32767, 32768, -32767, -32768, -32769, INT_MAX, INT_MIN, INT_MIN + 1, 40000};
  while (static_cast<int>(values.size()) < count) values.push_back(static_cast<int>(random()) >> (random() % 31));
  return values;
}

// Records of fields A, B (doubles), G (an angle), N, M (integers), F (a truth value) and
// T (a text), their values taken round the lists.
std::vector<std::unique_ptr<PnDataRecord>> generatedRecords(int count) {
  std::mt19937_64 random(1414);
  const std::vector<double> doubles = doubleValues(random, count);
  const std::vector<int> ints = intValues(random, count);
  const wchar_t* texts[] = {L"abc", L"1+2", L" 7", L"", L"\"q\"", L"3.5"};
  std::vector<std::unique_ptr<PnDataRecord>> records;
  for (int i = 0; i < count; ++i) {
    auto record = std::make_unique<PnDataRecord>();
    record->appendField(doubleField(L"A", doubles[static_cast<std::size_t>(i)]));
    record->appendField(doubleField(L"B", doubles[static_cast<std::size_t>(i * 7 + 3) % doubles.size()]));
    record->appendField(doubleField(L"G", doubles[static_cast<std::size_t>(i * 13 + 5) % doubles.size()], angleContextId()));
    record->appendField(intField(L"N", ints[static_cast<std::size_t>(i)]));
    record->appendField(intField(L"M", ints[static_cast<std::size_t>(i * 5 + 1) % ints.size()]));
    record->appendField(boolField(L"F", i % 3 == 0));
    record->appendField(textField(L"T", texts[i % 6]));
    records.push_back(std::move(record));
  }
  return records;
}

// Expressions of the restricted language over A, B, G, N, M, F and T.
std::vector<EvRmCString> generatedExpressions(int count) {
  std::mt19937_64 random(14);
  const wchar_t* operands[] = {L"$A", L"$B", L"$G", L"$N", L"$M", L"$F", L"$a", L"2", L"0.5", L"1E3", L"40000",
                               L"$T", L"\"s\"", L"True"};
  const wchar_t* binary[] = {L" + ", L" - ", L" * ", L" / ", L" \\ ", L" Mod ", L"^", L" & ", L" = ", L" <> ",
                             L" < ", L" >= ", L" And ", L" Or ", L" Xor "};
  const wchar_t* functions[] = {L"Abs", L"Sgn", L"Int", L"Fix", L"Sqr", L"Sin", L"Cos", L"Atn", L"CStr",
                                L"CDbl", L"CInt", L"CLng", L"CBool", L"Len", L"Round"};
  std::function<std::wstring(int)> make = [&](int depth) -> std::wstring {
    const auto pick = random() % 10;
    if (depth == 0 || pick < 3) return operands[random() % std::size(operands)];
    if (pick < 5) return L"-" + make(depth - 1);
    if (pick < 6) return L"Not " + make(depth - 1);
    if (pick < 7) return std::wstring(functions[random() % std::size(functions)]) + L"(" + make(depth - 1) + L")";
    if (pick < 8) return L"(" + make(depth - 1) + binary[random() % std::size(binary)] + make(depth - 1) + L")";
    return make(depth - 1) + binary[random() % std::size(binary)] + make(depth - 1);
  };
  std::vector<EvRmCString> expressions;
  for (int i = 0; i < count; ++i) expressions.emplace_back(make(3));
  return expressions;
}

TEST_F(CalcProgramEquivalenceTest, WrittenExpressionsGiveWhatTheirTextsGive) {
  const std::vector<EvRmCString> expressions = {
      // Signs and the degree factor bind as the tokens they are.
      L"$A^2", L"-$A^2", L"2^$A", L"2^-$A", L"$B - -$B", L"$A * $A", L"$A / $G", L"2 / $G", L"$G ^ 2", L"Sin($G)",
      L"$G * 2", L"-$G", L"$N * 40000", L"$N * $M", L"$N \\ 3", L"$N Mod 7", L"$M ^ $N", L"$F And $N", L"Not $F",
      L"$A = $B", L"$A > 1E3", L"Round($A, 3)", L"Round($G)", L"CStr($A) & \" mm\"", L"Len(CStr($B))", L"$A & $N",
      L"($A + $B) / 2", L"$a + $A", L"  $A + 1", L"\t$A", L"Abs($N) + $M", L"CInt($A)", L"CLng($B) \\ 2",
      // Literals that would run into their neighbours, and references the text route cannot bind.
      L"$A$B", L"2$A", L"$A.5", L"\"$A\"", L"\"x$A y\" & $B", L"$ A", L"$", L"$A + $", L"$A)", L"($A", L"",
      L"$Missing + 1", L"$A_B", L"1e$A", L"$A e2", L"$T", L"$T + 1", L"$T & $A", L"2.0 * 4.0", L"1/0", L"$A / 0",
      L"Sqr(-$N)", L"$N + 2147483647", L"Dim x", L"CreateObject(\"x\")",
  };
  compareAll(expressions, generatedRecords(200), "written");
  // The slots carry most values: only texts, magnitudes past exact rounding and texts that
  // splice badly go the long way.
  EXPECT_GT(slotRouteTaken, textRouteTaken);
}

TEST_F(CalcProgramEquivalenceTest, GeneratedExpressionsGiveWhatTheirTextsGive) {
  compareAll(generatedExpressions(150), generatedRecords(60), "generated");
  EXPECT_GT(slotRouteTaken, textRouteTaken);
}

// Records of a table's sizes: each row's fields, then the first item of every list and
// range and every constant, with numbers varied round the table's own.
std::vector<std::unique_ptr<PnDataRecord>> tableRecords(const PnDataRawTable& table, int count) {
  std::mt19937_64 random(7);
  const std::vector<double> doubles = doubleValues(random, 97);
  const std::vector<int> ints = intValues(random, 31);
  std::vector<std::unique_ptr<PnDataRecord>> records;
  for (int i = 0; i < count; ++i) {
    auto record = std::make_unique<PnDataRecord>();
    if (table.getRowCount() > 0)
      for (const PnDataField* field : table.getRowAt(i % table.getRowCount())->fields())
        record->appendField(new PnDataField(*field));
    for (int c = 0; c < table.getConstListColumnCount(); ++c)
      if (const PnDataField* item = table.getConstListColumnAt(c)->getFirstElement())
        record->appendField(new PnDataField(*item));
    for (int c = 0; c < table.getRangeColumnCount(); ++c)
      if (const PnDataField* item = table.getRangeColumnAt(c)->getFirstElement())
        record->appendField(new PnDataField(*item));
    for (int c = 0; c < table.getConstantColumnCount(); ++c)
      record->appendField(new PnDataField(*table.getConstantColumnAt(c)));
    // The first records keep the table's values; later ones vary every number.
    for (int f = 0; i > 0 && f < record->getFieldCount(); ++f) {
      PnDataField* field = record->getFieldAt(f);
      const auto k = static_cast<std::size_t>(i * 11 + f);
      if (field->getHeader()->getDataType() == PnDataType::eDouble) field->setDoubleValue(doubles[k % doubles.size()]);
      if (field->getHeader()->getDataType() == PnDataType::eInteger) field->setIntValue(ints[k % ints.size()]);
      if (field->getHeader()->getDataType() == PnDataType::eBoolean) field->setBoolValue(k % 2 == 0);
    }
    records.push_back(std::move(record));
  }
  return records;
}

TEST_F(CalcProgramEquivalenceTest, EveryExpressionOfTheSampleTablesGivesWhatItsTextGives) {
  PnuCatalogXmlPart reader;
  const EvRmCString content = EvRmCString::fromUtf8(PN_SAMPLES_DIR) + L"/content/";
  ScratchFolder folder;
  folder.writeText("generated.xml", tabletext::generatedFamilyTable(20));
  const struct {
    EvRmCString folder;
    const wchar_t* table;
  } tables[] = {
      {content, L"Pipes/Circular Pipes/Concrete Circular Pipe.xml"},
      {content, L"Pipes/Elliptical Pipes/Concrete Elliptical Pipe.xml"},
      {content, L"Structures/Cylindrical Structures/Concentric Cylindrical Structure.xml"},
      {content, L"Structures/Rectangular Structures/Rectangular Structure.xml"},
      {content, L"Structures/Null Structure/Null Structure.xml"},
      {folder.wide() + L"/", L"generated.xml"},
  };
  std::size_t expressionsSeen = 0;
  for (const auto& t : tables) {
    PnDataRawTable table;
    ASSERT_TRUE(reader.readPartFamilyTable(t.table, t.folder, table)) << EvRmCString(t.table).toUtf8();
    std::vector<EvRmCString> expressions;
    for (int c = 0; c < table.getCalcColumnCount(); ++c) expressions.push_back(table.getCalcColumnAt(c)->getStringValue());
    expressionsSeen += expressions.size();
    compareAll(expressions, tableRecords(table, 120), EvRmCString(t.table).toUtf8());
  }
  EXPECT_GE(expressionsSeen, 10u);
  EXPECT_GT(slotRouteTaken, 0u);
}

// A host that cannot be made fails the program's evaluations as it fails the texts': the
// probe, the message and the literal fallback are the same.
TEST_F(CalcProgramEquivalenceTest, AHostThatCannotBeMadeFailsBothRoutesAlike) {
  ComScriptHostFactory::setFactory([] { return std::unique_ptr<ComScriptHost>(); });
  compareAll({L"$A + 1", L"-$N * 2"}, generatedRecords(3), "no host");
  EXPECT_GT(slotRouteTaken, 0u);
}

// Each combination of signs and degree factors is parsed once, whatever the number of records.
TEST_F(CalcProgramEquivalenceTest, EachCombinationOfSignsIsParsedOnce) {
  PnuCalcProgram program(L"$A * 2 + $N");
  const auto records = generatedRecords(200);
  PnDataRecord references;
  for (const auto& record : records) {
    resolveReferenceIndexes(L"$A * 2 + $N", references, *record);
    ComVariant value;
    program.evaluate(engine, false, references, *record, value);
  }
  EXPECT_EQ(program.parsedForms(), 4u);
}

}  // namespace
