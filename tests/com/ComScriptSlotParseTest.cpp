// Parsing with slots: a program that takes values where the text has slots evaluates as
// the text with those values written in does, and a slot whose literal would not stand
// alone is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/ComScriptExpression.h"
#include "com/ComScriptParser.h"

namespace {

using V = ComVariant;
using E = ComScriptError;
using Slot = ComScriptParser::Slot;

// The text with every "@" a slot of that prefix, and the same text with each slot written
// as `literal` after its prefix.
struct Spliced {
  std::wstring text;
  std::vector<Slot> slots;
  std::wstring written;
};

// The prefix is a literal of the test: the slots keep a view of it.
Spliced splice(const std::wstring& pattern, const wchar_t* prefix, const std::wstring& literal) {
  Spliced s;
  for (wchar_t c : pattern) {
    if (c != L'@') {
      s.text.push_back(c);
      s.written.push_back(c);
      continue;
    }
    s.slots.push_back({s.text.size(), 2, {}});
    s.text += L"$x";
    s.written += std::wstring(prefix) + literal;
  }
  for (Slot& slot : s.slots) slot.prefix = prefix;
  return s;
}

TEST(ComScriptSlotParse, AProgramWithSlotsGivesWhatTheWrittenTextGives) {
  const struct {
    const wchar_t* pattern;
    const wchar_t* prefix;
  } cases[] = {
      {L"@ + 1", L""},       {L"@^2", L"-"},           {L"2^@", L"-"},       {L"@ * 2", L"0.5*"},
      {L"2 / @", L"0.5*"},   {L"-@ ^ 3", L"0.5*-"},    {L"(@ + @) / 2", L""}, {L"Round(@, 2) & \"x\"", L"-"},
      {L"Not @ And @", L""}, {L"  @ Mod 7 ", L"-"},    {L"@ = @", L"0.5*"},   {L"Abs(@) \\ 3", L""},
  };
  const V values[] = {V::fromR8(2.5), V::fromI2(7), V::fromI4(40000), V::fromR8(0.0), V::fromI2(0)};
  const wchar_t* literals[] = {L"2.5", L"7", L"40000", L"0.0", L"0"};
  for (const auto& c : cases) {
    for (std::size_t v = 0; v < std::size(values); ++v) {
      const Spliced s = splice(c.pattern, c.prefix, literals[v]);
      ComScriptExpression program;
      ASSERT_EQ(ComScriptParser::parse(s.text, s.slots, program), E::eNone) << c.pattern;
      std::vector<V> slotValues(s.slots.size(), values[v]);
      V bySlots;
      const E slotError = program.evaluate(bySlots, slotValues);
      ComScriptExpression written;
      V byText;
      E textError = ComScriptParser::parse(s.written, written);
      if (textError == E::eNone) textError = written.evaluate(byText);
      EXPECT_EQ(slotError, textError) << c.pattern << " with " << v;
      EXPECT_EQ(bySlots, byText) << c.pattern << " with " << v;
    }
  }
}

TEST(ComScriptSlotParse, ASlotWhoseLiteralWouldNotStandAloneIsRefused) {
  for (const wchar_t* pattern : {L"2@", L"@@", L"@.5", L"x@", L"@e2", L"\"a@b\"", L"_@", L".@"}) {
    const Spliced s = splice(pattern, L"", L"5");
    ComScriptExpression program;
    EXPECT_EQ(ComScriptParser::parse(s.text, s.slots, program), E::eSyntax) << pattern;
    EXPECT_TRUE(program.isEmpty());
  }
}

TEST(ComScriptSlotParse, AProgramGivenTooFewValuesFailsInsteadOfReadingPastThem) {
  const Spliced s = splice(L"@ + @", L"", L"1");
  ComScriptExpression program;
  ASSERT_EQ(ComScriptParser::parse(s.text, s.slots, program), E::eNone);
  const V one[] = {V::fromI2(1)};
  V result;
  EXPECT_NE(program.evaluate(result, one), E::eNone);
  EXPECT_TRUE(result.isEmpty());
}

}  // namespace
