// VARIANT values: conversions between types, text forms, truth values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "com/ComVariant.h"

namespace {

using V = ComVariant;

// Each wide character is cut to one byte, which keeps only ASCII readable. That is enough for the
// trace labels it makes here, whose texts are plain ASCII.
std::string narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// One row of a conversion table. Rows that expect a failure give `{}` for the expected value, an
// empty variant that is not compared.
struct ConversionCase {
  V source;
  V::Type target;
  ComVariantStatus status;
  V expected;  // when the conversion succeeds
};

// Runs each row on its own and checks the value as well as the status. A refused conversion must
// leave both type and content as they were, so callers can go on using the variant after an error.
void expectConversions(const std::vector<ConversionCase>& cases) {
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.source) + " to type " + std::to_string(c.target));
    // `changeType` converts in place, so it works on a copy and `c.source` stays available for the
    // unchanged check below.
    V value = c.source;
    EXPECT_EQ(value.changeType(c.target), c.status);
    // The branch follows the status the table expects, not the one returned, so a wrong status
    // also shows up as a wrong value.
    if (comSucceeded(c.status))
      EXPECT_EQ(value, c.expected);
    else
      EXPECT_EQ(value, c.source) << "a failed conversion changes nothing";
  }
}

}  // namespace

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. The range is judged
// on the rounded number, so 32766.5 becomes 32766 and fits an I2, while 32767.5 becomes 32768 and
// overflows.
TEST(ComVariant, ConvertsNumbersRoundingHalfToEvenAndRefusesOverflow) {
  const double infinity = std::numeric_limits<double>::infinity();
  expectConversions({
      {V::fromR8(2.5), V::eI4, ComVariantStatus::eOk, V::fromI4(2)},
      {V::fromR8(3.5), V::eI2, ComVariantStatus::eOk, V::fromI2(4)},
      {V::fromR8(-2.5), V::eI4, ComVariantStatus::eOk, V::fromI4(-2)},
      {V::fromR8(2.6), V::eInt, ComVariantStatus::eOk, V::fromInt(3)},
      {V::fromR8(32766.5), V::eI2, ComVariantStatus::eOk, V::fromI2(32766)},
      {V::fromR8(-32768.0), V::eI2, ComVariantStatus::eOk, V::fromI2(-32768)},
      {V::fromI2(5), V::eR8, ComVariantStatus::eOk, V::fromR8(5)},
      {V::fromI4(5), V::eInt, ComVariantStatus::eOk, V::fromInt(5)},
      {V::fromInt(-7), V::eI4, ComVariantStatus::eOk, V::fromI4(-7)},
      {V::fromR4(1.5f), V::eR8, ComVariantStatus::eOk, V::fromR8(1.5)},
      {V::fromI4(70000), V::eR4, ComVariantStatus::eOk, V::fromR4(70000.0f)},
      // Out of range, also after rounding (32767.5 rounds to 32768).
      {V::fromI4(70000), V::eI2, ComVariantStatus::eOverflow, {}},
      {V::fromR8(32767.5), V::eI2, ComVariantStatus::eOverflow, {}},
      {V::fromR8(1e10), V::eI4, ComVariantStatus::eOverflow, {}},
      {V::fromR8(-2147483649.0), V::eInt, ComVariantStatus::eOverflow, {}},
      {V::fromR8(1e39), V::eR4, ComVariantStatus::eOverflow, {}},
      {V::fromR8(infinity), V::eI4, ComVariantStatus::eOverflow, {}},
  });
}

TEST(ComVariant, ConvertsTruthValuesAndEmpty) {
  expectConversions({
      {V::fromBool(true), V::eI2, ComVariantStatus::eOk, V::fromI2(-1)},
      {V::fromBool(true), V::eR8, ComVariantStatus::eOk, V::fromR8(-1)},
      {V::fromBool(false), V::eI4, ComVariantStatus::eOk, V::fromI4(0)},
      {V::fromR8(0.25), V::eBool, ComVariantStatus::eOk, V::fromBool(true)},
      {V::fromI2(0), V::eBool, ComVariantStatus::eOk, V::fromBool(false)},
      {V(), V::eI2, ComVariantStatus::eOk, V::fromI2(0)},
      {V(), V::eR8, ComVariantStatus::eOk, V::fromR8(0)},
      {V(), V::eText, ComVariantStatus::eOk, V::fromText(L"")},
      {V(), V::eBool, ComVariantStatus::eOk, V::fromBool(false)},
      {V::fromI2(3), V::eEmpty, ComVariantStatus::eOk, V()},
  });
  // The stored truth value is itself -1, so code that compares `boolValue()` with 1 would miss a
  // true.
  EXPECT_EQ(V::fromBool(true).boolValue(), V::kTrue);
  EXPECT_EQ(V::kTrue, -1);
}

// Blanks and tabs may surround a number but not split it, and the whole text has to be used up:
// "12abc" and "1e" are mismatches. Number text is then rounded like a number, so "2.5" gives 2 as
// an I2. Too large is an overflow, but too small is not: "1e-400" quietly becomes 0. The word
// "True" is no number here, even though a true variant converts to -1.
TEST(ComVariant, ReadsNumbersFromNumericTextOnly) {
  expectConversions({
      {V::fromText(L" 12 "), V::eI2, ComVariantStatus::eOk, V::fromI2(12)},
      {V::fromText(L"\t-3.25\t"), V::eR8, ComVariantStatus::eOk, V::fromR8(-3.25)},
      {V::fromText(L"1.5e2"), V::eR8, ComVariantStatus::eOk, V::fromR8(150)},
      {V::fromText(L"+.5E-1"), V::eR8, ComVariantStatus::eOk, V::fromR8(0.05)},
      {V::fromText(L"2.5"), V::eI2, ComVariantStatus::eOk, V::fromI2(2)},
      {V::fromText(L"1e-400"), V::eR8, ComVariantStatus::eOk, V::fromR8(0)},
      {V::fromText(L"70000"), V::eI2, ComVariantStatus::eOverflow, {}},
      {V::fromText(L"1e400"), V::eR8, ComVariantStatus::eOverflow, {}},
      {V::fromText(L"12abc"), V::eI2, ComVariantStatus::eTypeMismatch, {}},
      {V::fromText(L""), V::eR8, ComVariantStatus::eTypeMismatch, {}},
      {V::fromText(L"  "), V::eR8, ComVariantStatus::eTypeMismatch, {}},
      {V::fromText(L"1 2"), V::eR8, ComVariantStatus::eTypeMismatch, {}},
      {V::fromText(L"inf"), V::eR8, ComVariantStatus::eTypeMismatch, {}},
      {V::fromText(L"nan"), V::eR8, ComVariantStatus::eTypeMismatch, {}},
      {V::fromText(L"0x10"), V::eI4, ComVariantStatus::eTypeMismatch, {}},
      {V::fromText(L"1e"), V::eR8, ComVariantStatus::eTypeMismatch, {}},
      {V::fromText(L"."), V::eR8, ComVariantStatus::eTypeMismatch, {}},
      {V::fromText(L"True"), V::eI2, ComVariantStatus::eTypeMismatch, {}},
  });
}

TEST(ComVariant, ReadsTruthValuesFromWordsInAnyCaseOrNumbers) {
  struct Case {
    const wchar_t* text;
    ComVariantStatus status;
    // The default lets rows that expect a failure leave the value out; it is not looked at for
    // them.
    bool value = false;
  };
  const Case cases[] = {
      {L"True", ComVariantStatus::eOk, true},     {L"false", ComVariantStatus::eOk, false},
      {L"TRUE", ComVariantStatus::eOk, true},     {L"fAlSe", ComVariantStatus::eOk, false},
      {L" True ", ComVariantStatus::eOk, true},   {L"1", ComVariantStatus::eOk, true},
      {L"0", ComVariantStatus::eOk, false},       {L"-1", ComVariantStatus::eOk, true},
      {L"2.5", ComVariantStatus::eOk, true},      {L"0.0", ComVariantStatus::eOk, false},
      {L"yes", ComVariantStatus::eTypeMismatch},  {L"T", ComVariantStatus::eTypeMismatch},
      {L"Truex", ComVariantStatus::eTypeMismatch}, {L"", ComVariantStatus::eTypeMismatch},
      {L"1e400", ComVariantStatus::eOverflow},
  };
  // Words are matched whole and in any case, so "T" and "Truex" are refused. Other text is read as
  // a number, which is why "1e400" reports an overflow and not a type mismatch.
  for (const Case& c : cases) {
    SCOPED_TRACE(narrow(c.text));
    V value = V::fromText(c.text);
    EXPECT_EQ(value.changeType(V::eBool), c.status);
    if (comSucceeded(c.status)) {
      EXPECT_EQ(value.type(), V::eBool);
      EXPECT_EQ(value.isTrue(), c.value);
      EXPECT_EQ(value.boolValue(), c.value ? V::kTrue : V::kFalse);
    }
  }
}

// Fifteen digits hide binary noise: 0.1 + 0.2 is stored as 0.30000000000000004 and written as 0.3.
// A whole number of fifteen digits stays plain, while 1e15 needs sixteen and switches to an
// exponent. On the small side 0.0001 is plain and 0.00001 becomes 1E-05. R4 values get seven
// digits, so 0.1f does not show the digits a double would add. Negative zero loses its sign.
TEST(ComVariant, WritesNumbersWithFifteenSignificantDigits) {
  struct Case {
    V value;
    const wchar_t* text;
  };
  const Case cases[] = {
      {V::fromR8(8), L"8"},
      {V::fromR8(2.5), L"2.5"},
      {V::fromR8(0.1), L"0.1"},
      {V::fromR8(0.1 + 0.2), L"0.3"},
      {V::fromR8(1.0 / 3), L"0.333333333333333"},
      {V::fromR8(-0.0), L"0"},
      {V::fromR8(53.8), L"53.8"},
      {V::fromR8(123456789012345), L"123456789012345"},
      {V::fromR8(1e15), L"1E+15"},
      {V::fromR8(1.5e20), L"1.5E+20"},
      {V::fromR8(0.0001), L"0.0001"},
      {V::fromR8(0.00001), L"1E-05"},
      {V::fromR8(-2.5e-7), L"-2.5E-07"},
      {V::fromR4(0.1f), L"0.1"},
      {V::fromR4(1.0f / 3), L"0.3333333"},
      {V::fromI2(-5), L"-5"},
      {V::fromI4(70000), L"70000"},
      {V::fromInt(7), L"7"},
      {V::fromBool(true), L"True"},
      {V::fromBool(false), L"False"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(narrow(c.text));
    V value = c.value;
    // Stops at a failed conversion, because `text()` of a variant that holds no text is just empty
    // and would give a misleading second message.
    ASSERT_EQ(value.changeType(V::eText), ComVariantStatus::eOk);
    EXPECT_EQ(value.text(), c.text);
  }
  // Infinity has no text form and is reported as an overflow.
  V infinite = V::fromR8(std::numeric_limits<double>::infinity());
  EXPECT_EQ(infinite.changeType(V::eText), ComVariantStatus::eOverflow);
}

// Writing keeps fifteen digits, so the number read back may differ slightly: 1.0 / 7 is written as
// 0.142857142857143. The rounding error is at most 5e-15 of the value, which the tolerance of
// 1e-14 covers, scaled to each number's size.
TEST(ComVariant, NumberTextReadsBackAsTheSameNumberWithinFifteenDigits) {
  for (double v : {0.1, 2.5, 1e-7, 123.456, 1.0 / 7, 6.02214076e23}) {
    V value = V::fromR8(v);
    ASSERT_EQ(value.changeType(V::eText), ComVariantStatus::eOk);
    ASSERT_EQ(value.changeType(V::eR8), ComVariantStatus::eOk);
    EXPECT_NEAR(value.r8(), v, std::fabs(v) * 1e-14);
  }
}

TEST(ComVariant, ToBoolReadsNumbersTextAndEmpty) {
  struct Case {
    V value;
    bool ok;
    bool truth;
  };
  const Case cases[] = {
      {V(), true, false},
      {V::fromI2(0), true, false},
      {V::fromI4(-3), true, true},
      {V::fromR8(0.5), true, true},
      {V::fromR4(0.0f), true, false},
      {V::fromBool(true), true, true},
      {V::fromText(L"False"), true, false},
      {V::fromText(L"true"), true, true},
      {V::fromText(L"7"), true, true},
      {V::fromText(L"abc"), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.value));
    // Starts as the opposite of the expected answer, so a `toBool` that reports success without
    // writing the result is caught.
    bool truth = !c.truth;
    ComVariantStatus status = ComVariantStatus::eOk;
    // `toBool` is called on a const value: unlike `changeType` it answers without converting the
    // variant.
    EXPECT_EQ(c.value.toBool(truth, status), c.ok);
    if (c.ok) {
      EXPECT_EQ(status, ComVariantStatus::eOk);
      EXPECT_EQ(truth, c.truth);
    } else {
      // The status started as `eOk`, so a failing call has to write the reason itself.
      EXPECT_EQ(status, ComVariantStatus::eTypeMismatch);
    }
  }
}

// Accessors read only their own type and do not convert: the text "12" gives 0 as an I4, and an
// Int 9 gives 0 through `i4()` but 9 through `machineInt()`. Equality is as strict, so an I2 of 1
// differs from an I4 of 1. Convert with `changeType` before reading or comparing mixed types.
TEST(ComVariant, AccessorsOfAnotherTypeAnswerZeroAndEqualityNeedsTheSameType) {
  V text = V::fromText(L"12");
  EXPECT_EQ(text.i4(), 0);
  EXPECT_EQ(text.r8(), 0.0);
  EXPECT_FALSE(text.isTrue());
  EXPECT_TRUE(V::fromI2(3).text().empty());
  EXPECT_EQ(V::fromInt(9).i4(), 0);
  EXPECT_EQ(V::fromInt(9).machineInt(), 9);
  EXPECT_NE(V::fromI2(1), V::fromI4(1));
  EXPECT_NE(V::fromI4(1), V::fromInt(1));
  // The explicit length 3 carries the embedded null character into the string; built from the bare
  // literal it would end after "a". The variant has to keep all three characters.
  EXPECT_EQ(V::fromText(std::wstring(L"a\0b", 3)).text().size(), 3u);
  text.clear();
  EXPECT_TRUE(text.isEmpty());
  EXPECT_EQ(text, V());
}
