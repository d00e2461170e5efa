// The restricted expression evaluator: values and types, refusals, limits, the parse cache.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "com/ComScriptEvaluator.h"
#include "com/ComScriptParser.h"

namespace {

using V = ComVariant;
using E = ComScriptError;

// Makes a wide text printable for SCOPED_TRACE. Characters from 32 to 126 pass unchanged and each
// other one becomes '?', so the tab that opens one of the Round rows shows as '?' and the label
// keeps one character per input character.
std::string narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text)
    out.push_back(c >= 32 && c < 127 ? static_cast<char>(c) : '?');
  return out;
}

// One row of the success table. The expected variant is built by a factory that names its type, so
// a row fixes the type as well as the number: 2^2 is expected as fromR8(4), while 2 + 3 * 4 is
// expected as fromI2(14).
struct ValueCase {
  std::wstring text;
  V expected;
};

// One row of the failure table. It needs no expected value, because the test that walks the table
// demands an empty result from each row.
struct ErrorCase {
  std::wstring text;
  E error;
};

const std::vector<ValueCase>& valueCases() {
  static const std::vector<ValueCase> cases = {
      // Literals and their types.
      {L"2.0 * 4.0", V::fromR8(8)},
      {L"  42  ", V::fromI2(42)},
      {L"32767", V::fromI2(32767)},
      {L"32768", V::fromI4(32768)},
      {L"2147483648", V::fromR8(2147483648.0)},
      {L"-32768", V::fromI4(-32768)},
      {L"1.5e3", V::fromR8(1500)},
      {L".5", V::fromR8(0.5)},
      {L"\"He said \"\"hi\"\"\"", V::fromText(L"He said \"hi\"")},
      {L"\"\"", V::fromText(L"")},
      {L"TRUE", V::fromBool(true)},
      {L"false", V::fromBool(false)},
      // Precedence and associativity.
      {L"-2^2", V::fromR8(-4)},
      {L"2^-2", V::fromR8(0.25)},
      {L"2^3^2", V::fromR8(64)},
      {L"2 + 3 * 4", V::fromI2(14)},
      {L"(2 + 3) * 4", V::fromI2(20)},
      {L"10 - 2 - 3", V::fromI2(5)},
      {L"2 * 3 Mod 4", V::fromI2(2)},
      {L"7 Mod 4 \\ 2", V::fromI2(1)},
      {L"8 \\ 2 * 2", V::fromI2(2)},
      {L"1 + 2 & 3", V::fromText(L"33")},
      {L"1 & 2 + 3", V::fromText(L"15")},
      {L"1 + 2 = 3", V::fromBool(true)},
      {L"1 < 2 = True", V::fromBool(true)},
      {L"Not 1 = 2", V::fromBool(true)},
      {L"Not 1 And 0", V::fromI2(0)},
      {L"True Or False And False", V::fromBool(true)},
      {L"2 mod 3", V::fromI2(2)},
      // Integer arithmetic widens; "/" and "^" give Double.
      {L"7 \\ 2", V::fromI2(3)},
      {L"-7 \\ 2", V::fromI2(-3)},
      {L"-7 Mod 3", V::fromI2(-1)},
      {L"7.5 \\ 2", V::fromI4(4)},
      {L"6.5 Mod 4", V::fromI4(2)},
      {L"32767+1", V::fromI4(32768)},
      {L"200*200", V::fromI4(40000)},
      {L"2147483647+1", V::fromR8(2147483648.0)},
      {L"65536*65536", V::fromR8(4294967296.0)},
      {L"-32768 \\ -1", V::fromI4(32768)},
      {L"7/2", V::fromR8(3.5)},
      {L"4/2", V::fromR8(2)},
      {L"2^2", V::fromR8(4)},
      {L"True + True", V::fromI2(-2)},
      // Text and "+": joins two texts, reads a text beside a number.
      {L"1 & 2", V::fromText(L"12")},
      {L"2.5 & \"\"", V::fromText(L"2.5")},
      {L"0.1 & \"\"", V::fromText(L"0.1")},
      {L"1/3 & \"\"", V::fromText(L"0.333333333333333")},
      {L"True & 1", V::fromText(L"True1")},
      {L"\"a\" + \"b\"", V::fromText(L"ab")},
      {L"\"2\" + 3", V::fromR8(5)},
      {L"\" 2 \" * \"3\"", V::fromR8(6)},
      // Comparisons give -1 or 0 truth values; numbers sort below texts.
      {L"3 > 2", V::fromBool(true)},
      {L"3 <= 2", V::fromBool(false)},
      {L"2 >= 2", V::fromBool(true)},
      {L"1 <> 1.0", V::fromBool(false)},
      {L"\"B\" < \"a\"", V::fromBool(true)},
      {L"\"abc\" = \"ABC\"", V::fromBool(false)},
      {L"1 < \"a\"", V::fromBool(true)},
      {L"\"10\" = 10", V::fromBool(false)},
      // Logic: truth values give truth values, numbers combine bitwise.
      {L"Not 0", V::fromI2(-1)},
      {L"Not True", V::fromBool(false)},
      {L"Not 2.6", V::fromI4(-4)},
      {L"True And False", V::fromBool(false)},
      {L"True Xor True", V::fromBool(false)},
      {L"True Eqv False", V::fromBool(false)},
      {L"False Imp False", V::fromBool(true)},
      {L"5 And 3", V::fromI2(1)},
      {L"5 Or 3", V::fromI2(7)},
      {L"5 Xor 3", V::fromI2(6)},
      {L"12 And True", V::fromI2(12)},
      {L"70000 Or 1", V::fromI4(70001)},
      {L"\"true\" And True", V::fromBool(true)},
      // A bare name is Empty.
      {L"abc", V()},
      {L"Empty", V()},
      {L"Len(abc)", V::fromI4(0)},
      {L"abc + 1", V::fromI2(1)},
      {L"-abc", V::fromI2(0)},
      {L"abc & \"x\"", V::fromText(L"x")},
      {L"abc + \"x\"", V::fromText(L"x")},
      {L"abc = 0", V::fromBool(true)},
      {L"abc = \"\"", V::fromBool(true)},
      {L"Concrete = Concrete", V::fromBool(true)},
      {L"Not abc", V::fromI2(-1)},
      // Functions, case ignored.
      {L"Abs(-3)", V::fromI2(3)},
      {L"ABS(-2.5)", V::fromR8(2.5)},
      {L"Abs(-32767 - 1)", V::fromI4(32768)},
      {L"Sgn(-2.5)", V::fromI2(-1)},
      {L"sgn(0)", V::fromI2(0)},
      {L"Int(-2.5)", V::fromR8(-3)},
      {L"Fix(-2.5)", V::fromR8(-2)},
      {L"Int(7)", V::fromI2(7)},
      {L"Round(2.5)", V::fromR8(2)},
      {L"Round(3.5)", V::fromR8(4)},
      {L"Round(-2.5)", V::fromR8(-2)},
      {L"Round(2.4999)", V::fromR8(2)},
      {L"Round(7)", V::fromI2(7)},
      {L"Round(12.345678*2, 3)", V::fromR8(24.691)},
      {L"Round(2.675, 2)", V::fromR8(2.68)},
      {L"Round(2.665, 2)", V::fromR8(2.66)},
      {L"Round(0.1, 400)", V::fromR8(0.1)},
      {L"Sqr(16)", V::fromR8(4)},
      {L"Exp(0)", V::fromR8(1)},
      {L"Log(1)", V::fromR8(0)},
      {L"Sin(0)", V::fromR8(0)},
      {L"Cos(0)", V::fromR8(1)},
      {L"Tan(0)", V::fromR8(0)},
      {L"Atn(1) * 4", V::fromR8(4 * std::atan(1.0))},
      {L"CDbl(\"1.5\")", V::fromR8(1.5)},
      {L"CDbl(abc)", V::fromR8(0)},
      {L"CInt(2.5)", V::fromI2(2)},
      {L"CInt(3.5)", V::fromI2(4)},
      {L"CLng(\"70000\")", V::fromI4(70000)},
      {L"CBool(\"true\")", V::fromBool(true)},
      {L"CBool(0)", V::fromBool(false)},
      {L"CStr(8)", V::fromText(L"8")},
      {L"CStr(True)", V::fromText(L"True")},
      {L"Len(\"abc\")", V::fromI4(3)},
      {L"len(123)", V::fromI4(3)},
      {L"Left(\"abcdef\", 2)", V::fromText(L"ab")},
      {L"Left(\"ab\", 5)", V::fromText(L"ab")},
      {L"Right(\"abcdef\", 2)", V::fromText(L"ef")},
      {L"Right(\"ab\", 5)", V::fromText(L"ab")},
      {L"Mid(\"abcdef\", 2, 3)", V::fromText(L"bcd")},
      {L"Mid(\"abcdef\", 4)", V::fromText(L"def")},
      {L"Mid(\"abc\", 5)", V::fromText(L"")},
      {L"UCase(\"aB1\")", V::fromText(L"AB1")},
      {L"LCase(\"aB1\")", V::fromText(L"ab1")},
      {L"Trim(\"  a b  \")", V::fromText(L"a b")},
      {L"Trim(\"   \")", V::fromText(L"")},
      {L"Len (\"ab\")", V::fromI4(2)},
      // Texts as the catalog prepares them, trailing blank included.
      {L"2.000000*25.400000+3 ", V::fromR8(2.0 * 25.4 + 3)},
      {L"(150.000000/2)^2*3.14159 ", V::fromR8(std::pow(150.0 / 2, 2) * 3.14159)},
      {L"0.017453292*45.000000 ", V::fromR8(0.017453292 * 45.0)},
      {L"1 ", V::fromI2(1)},
      {L"\tRound(12.345678*2, 3)\r\n", V::fromR8(24.691)},
  };
  // The table is a function-local static, built on the first call and alive until the program
  // ends, so callers may hold the returned reference.
  return cases;
}

const std::vector<ErrorCase>& errorCases() {
  static const std::vector<ErrorCase> cases = {
      // Statements and other non-expressions.
      {L"x = 1 : y = 2", E::eSyntax},
      {L"Dim a", E::eSyntax},
      {L"MsgBox 1", E::eSyntax},
      {L"Set x = Nothing", E::eSyntax},
      {L"If 1 Then 2", E::eSyntax},
      {L"x = 1\ny = 2", E::eSyntax},
      {L"1 ' comment", E::eSyntax},
      {L"Null", E::eSyntax},
      {L"1 Is 1", E::eSyntax},
      {L"#1/1/2000#", E::eSyntax},
      {L"", E::eSyntax},
      {L"   ", E::eSyntax},
      {L"(1", E::eSyntax},
      {L"1)", E::eSyntax},
      {L"1 +", E::eSyntax},
      {L"* 2", E::eSyntax},
      {L"\"abc", E::eSyntax},
      {L"2abc", E::eSyntax},
      {L"1.2.3", E::eSyntax},
      {L"1e", E::eSyntax},
      {L"1 2", E::eSyntax},
      {L"True(1)", E::eSyntax},
      {L"Left(\"a\" 1)", E::eSyntax},
      // Functions the evaluator does not offer, and wrong calls.
      {L"CreateObject(\"x\")", E::eUnknownFunction},
      {L"createobject(\"x\").Run(\"y\")", E::eUnknownFunction},
      {L"GetObject(\"x\")", E::eUnknownFunction},
      {L"Eval(\"1\")", E::eUnknownFunction},
      {L"Execute(\"x = 1\")", E::eUnknownFunction},
      {L"IIf(1, 2, 3)", E::eUnknownFunction},
      {L"abc(1)", E::eUnknownFunction},
      {L"Len", E::eWrongArgumentCount},
      {L"Len()", E::eWrongArgumentCount},
      {L"Len(1, 2)", E::eWrongArgumentCount},
      {L"Left(\"a\")", E::eWrongArgumentCount},
      {L"Mid(\"a\", 1, 2, 3)", E::eWrongArgumentCount},
      // Failures while evaluating.
      {L"1/0", E::eDivisionByZero},
      {L"1 \\ 0", E::eDivisionByZero},
      {L"1 Mod 0.4", E::eDivisionByZero},
      {L"0^-1", E::eDivisionByZero},
      {L"0/0", E::eOverflow},
      {L"1e308*10", E::eOverflow},
      {L"10^400", E::eOverflow},
      {L"1e400", E::eOverflow},
      {L"Exp(1000)", E::eOverflow},
      {L"CInt(32768)", E::eOverflow},
      {L"CLng(2147483648)", E::eOverflow},
      {L"-2147483648 \\ -1", E::eOverflow},
      {L"1e10 \\ 2", E::eOverflow},
      {L"Sqr(-1)", E::eInvalidArgument},
      {L"Log(0)", E::eInvalidArgument},
      {L"(-8)^(1/3)", E::eInvalidArgument},
      {L"Left(\"a\", -1)", E::eInvalidArgument},
      {L"Mid(\"a\", 0)", E::eInvalidArgument},
      {L"Mid(\"a\", 1, -1)", E::eInvalidArgument},
      {L"Round(1.5, -1)", E::eInvalidArgument},
      {L"\"abc\" + 1", E::eTypeMismatch},
      {L"\"abc\" * 2", E::eTypeMismatch},
      {L"-\"abc\"", E::eTypeMismatch},
      {L"Not \"abc\"", E::eTypeMismatch},
      {L"CBool(\"yes\")", E::eTypeMismatch},
      {L"CDbl(\"\")", E::eTypeMismatch},
      // An error inside a part that the result would not need still counts.
      {L"True Or 1/0", E::eDivisionByZero},
  };
  return cases;
}

// Every text of both tables, for checks that hold for any text.
std::vector<std::wstring> allTexts() {
  // Copies the texts, successes first and failures after them. Repeated texts are not removed, so
  // code that counts on this list has to allow for duplicates.
  std::vector<std::wstring> texts;
  for (const ValueCase& c : valueCases())
    texts.push_back(c.text);
  for (const ErrorCase& c : errorCases())
    texts.push_back(c.text);
  return texts;
}

// Joins count copies of part. A count of zero or less gives an empty text, and so does an empty
// part, which the nesting test uses for prefix operators that have nothing to close.
std::wstring repeat(const std::wstring& part, int count) {
  std::wstring out;
  for (int i = 0; i < count; ++i)
    out += part;
  return out;
}

// GoogleTest builds a new fixture object for each test, so no evaluator state passes from one test
// to the next.
class ComScriptEvaluatorTest : public ::testing::Test {
protected:
  E evaluate(const std::wstring& text, V& result) { return m_evaluator.evaluate(text, result); }

  // A capacity of 0 keeps the cache empty, so these tests exercise the parser on each call and not
  // a stored form.
  ComScriptEvaluator m_evaluator{0};
};

}  // namespace

TEST_F(ComScriptEvaluatorTest, EvaluatesExpressionsToTheLanguagesValuesAndTypes) {
  for (const ValueCase& c : valueCases()) {
    SCOPED_TRACE(narrow(c.text));
    // Starts with a value that no row expects. With an empty start, rows such as abc, which expect
    // Empty, would pass even if the evaluator never wrote its result.
    V result = V::fromText(L"stale");
    EXPECT_EQ(evaluate(c.text, result), E::eNone);
    EXPECT_EQ(result, c.expected);
  }
}

TEST_F(ComScriptEvaluatorTest, RefusesStatementsUnknownFunctionsAndFailedOperations) {
  for (const ErrorCase& c : errorCases()) {
    SCOPED_TRACE(narrow(c.text));
    // Starts non-empty for the same purpose: the emptiness check below then proves that the
    // failing call cleared the variant.
    V result = V::fromI2(5);
    EXPECT_EQ(evaluate(c.text, result), c.error);
    EXPECT_TRUE(result.isEmpty()) << "a failed evaluation leaves no value behind";
  }
}

TEST_F(ComScriptEvaluatorTest, BoundsTextLength) {
  // Outer blanks count towards the length.
  const std::size_t limit = ComScriptParser::kMaxTextLength;
  V result;
  // The blanks and the digit make exactly limit characters, the longest text still accepted. The
  // next line has one character more and must be refused, although its expression is just as
  // short.
  EXPECT_EQ(evaluate(std::wstring(limit - 1, L' ') + L"1", result), E::eNone);
  EXPECT_EQ(evaluate(std::wstring(limit, L' ') + L"1", result), E::eTextTooLong);

  // The longest sum the limit admits evaluates without deep recursion.
  std::wstring sum = L"1" + repeat(L"+1", static_cast<int>((limit - 1) / 2));
  // The sum is one digit plus two characters per added term, so it has limit characters when limit
  // is odd and limit - 1 when it is even. With a limit of 9 it would be 1+1+1+1+1.
  ASSERT_LE(sum.size(), limit);
  ASSERT_EQ(evaluate(sum, result), E::eNone);
  // The sum equals its number of ones: a limit of 9 would give (9 - 1) / 2 + 1 = 5. The 16-bit
  // expectation holds only while that count is at most 32767, so a length limit above 65534 would
  // need an I4 here.
  EXPECT_EQ(result, V::fromI2(static_cast<std::int16_t>((limit - 1) / 2 + 1)));
  // Four more characters pass the limit whether it is odd or even.
  EXPECT_EQ(evaluate(sum + L"+1+1", result), E::eTextTooLong);

  // The cache refuses the same way.
  ComScriptEvaluator cached;
  // A default-constructed evaluator does cache, so the size of 0 afterwards shows that a text
  // refused for its length takes up no entry.
  EXPECT_EQ(cached.evaluate(sum + L"+1+1", result), E::eTextTooLong);
  EXPECT_EQ(cached.cacheSize(), 0u);
}

TEST_F(ComScriptEvaluatorTest, BoundsNestingOfParenthesesCallsAndPrefixOperators) {
  const int limit = ComScriptParser::kMaxNesting;
  // One way to nest: open is repeated before the operand and close equally often after it. Prefix
  // operators nest without a closing part.
  struct Case {
    std::wstring open;
    std::wstring close;
  };
  const Case cases[] = {
      {L"(", L")"},
      {L"Abs(", L")"},
      {L"-", L""},
      {L"Not ", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(narrow(c.open));
    V result;
    // Exactly limit levels must pass and one more must fail, which pins the boundary from both
    // sides for each kind of nesting.
    EXPECT_EQ(evaluate(repeat(c.open, limit) + L"1" + repeat(c.close, limit), result), E::eNone);
    EXPECT_EQ(evaluate(repeat(c.open, limit + 1) + L"1" + repeat(c.close, limit + 1), result),
              E::eNestingTooDeep);
  }
  V result;
  ASSERT_EQ(evaluate(repeat(L"-", limit) + L"1", result), E::eNone);
  // The minus signs cancel in pairs, so the value is 1 only for an even limit: two signs give 1,
  // three give -1. An odd kMaxNesting would need -1 here.
  EXPECT_EQ(result, V::fromI2(1));
}

TEST(ComScriptEvaluatorCache, CachedFormsGiveExactlyWhatParsingAgainGives) {
  // The evaluator without a cache parses each time and serves as the reference for the caching
  // one.
  ComScriptEvaluator uncached(0);
  ComScriptEvaluator cached;
  const std::vector<std::wstring> texts = allTexts();
  // The first round fills the cache and the second asks for the same texts again, failing ones
  // included, so stored forms must reproduce errors as well as values.
  for (int round = 0; round < 2; ++round) {
    for (const std::wstring& text : texts) {
      SCOPED_TRACE(narrow(text) + (round == 0 ? " (first)" : " (from the cache)"));
      V fresh;
      // The two variants start out different, so a result that both evaluators left untouched
      // would not compare equal.
      V fromCache = V::fromText(L"stale");
      EXPECT_EQ(cached.evaluate(text, fromCache), uncached.evaluate(text, fresh));
      EXPECT_EQ(fromCache, fresh);
    }
  }
  EXPECT_EQ(uncached.cacheSize(), 0u);
  // Every distinct text was parsed once; the second round came from the cache.
  EXPECT_GT(cached.cacheSize(), 0u);
  // Of 2N lookups only the first one of each distinct text misses, which leaves N + (N - distinct)
  // hits. Three texts with one repeated give 3 + 1 = 4. This holds only if failing texts are
  // cached too and nothing is evicted, so the default capacity has to exceed the number of
  // distinct texts.
  EXPECT_EQ(cached.cacheHits(), texts.size() + (texts.size() - cached.cacheSize()));
}

TEST(ComScriptEvaluatorCache, StaysWithinItsCapacity) {
  ComScriptEvaluator cached(2);
  // Three distinct texts go through two places before 1+1 returns, so its value must be right
  // whether or not its form was kept. The last text fails and leaves the variant empty.
  const std::wstring texts[] = {L"1+1", L"2*3", L"\"a\" & 1", L"1+1", L"1/0"};
  const V expected[] = {V::fromI2(2), V::fromI2(6), V::fromText(L"a1"), V::fromI2(2), V()};
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    V result;
    // The returned error is not checked, since 1/0 is meant to fail; the comparison with expected
    // covers that case through the empty value.
    cached.evaluate(texts[i], result);
    EXPECT_EQ(result, expected[i]);
    EXPECT_LE(cached.cacheSize(), 2u);
  }
}
