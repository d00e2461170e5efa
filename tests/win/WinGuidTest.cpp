// GUID creation, text form, byte layout and the generator hook.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <vector>

#include "win/WinGuid.h"

namespace {

// Creates GUIDs, turns them into text and bytes and reads them back, using one known text as the
// fixed point for fields, layout and parsing. Two stand-alone generators replace the normal one
// through a scope object, so the failure path and a predictable result can be tested. The
// generator setting outlives a single call, so a test that changes it must put the former one
// back.
constexpr wchar_t kKnownText[] = L"{D45435F0-874A-4754-BF5E-FE9D18BE870F}";

// Leaves its argument untouched, so a null GUID seen after a failure was written by winCreateGuid.
bool failingGenerator(WinGuid&) { return false; }

bool fixedGenerator(WinGuid& guid) { return WinGuid::parse(kKnownText, guid); }

// Restores libuuid even when an assertion ends the test early.
struct GeneratorScope {
  // Setting a generator returns the one it replaces, which is kept here for the destructor.
  explicit GeneratorScope(WinGuidGenerator g) : previous(winSetGuidGenerator(g)) {}
  ~GeneratorScope() { winSetGuidGenerator(previous); }
  WinGuidGenerator previous;
};

}  // namespace

TEST(WinGuid, CreatesDistinctRandomGuidsThatRoundTripThroughText) {
  WinGuid a, b;
  ASSERT_TRUE(winCreateGuid(a));
  ASSERT_TRUE(winCreateGuid(b));
  EXPECT_FALSE(a.isNull());
  EXPECT_NE(a, b);
  // Random (version 4) GUIDs of the standard variant.
  EXPECT_EQ(a.Data3 >> 12, 4);
  // The mask keeps the top two bits of the byte; 0x80 means they are 10.
  EXPECT_EQ(a.Data4[0] & 0xC0, 0x80);

  const std::wstring text = a.toString();
  // 32 hex digits, four dashes and two braces make 38 characters.
  ASSERT_EQ(text.size(), 38u);
  EXPECT_EQ(text.front(), L'{');
  EXPECT_EQ(text.back(), L'}');
  EXPECT_EQ(text.find_first_of(L"abcdef"), std::wstring::npos) << "text form is upper case";

  std::wstring lower = a.toString(false);
  // The lowered copy checks that parsing takes hex digits of either case.
  std::transform(lower.begin(), lower.end(), lower.begin(), ::towlower);
  for (const std::wstring& form : {text, a.toString(false), lower}) {
    WinGuid parsed;
    ASSERT_TRUE(WinGuid::parse(form, parsed)) << form.c_str();
    EXPECT_EQ(parsed, a);
  }
  WinGuid narrow;
  ASSERT_TRUE(WinGuid::parse(a.toNarrowString(), narrow));
  EXPECT_EQ(narrow, a);
}

TEST(WinGuid, KnownTextGivesTheWindowsFieldsAndByteLayout) {
  WinGuid g;
  ASSERT_TRUE(WinGuid::parse(kKnownText, g));
  EXPECT_EQ(g.Data1, 0xD45435F0u);
  EXPECT_EQ(g.Data2, 0x874A);
  EXPECT_EQ(g.Data3, 0x4754);
  const std::uint8_t data4[8] = {0xBF, 0x5E, 0xFE, 0x9D, 0x18, 0xBE, 0x87, 0x0F};
  EXPECT_EQ(std::memcmp(g.Data4, data4, 8), 0);
  EXPECT_EQ(g.toString(), kKnownText);

  // The first three groups lie little-endian in memory, the last eight bytes as written.
  const std::array<std::uint8_t, 16> expected = {0xF0, 0x35, 0x54, 0xD4, 0x4A, 0x87, 0x54, 0x47,
                                                 0xBF, 0x5E, 0xFE, 0x9D, 0x18, 0xBE, 0x87, 0x0F};
  EXPECT_EQ(g.toBytes(), expected);
  // Comparing the struct's raw memory also needs its fields to lie without padding.
  EXPECT_EQ(std::memcmp(&g, expected.data(), 16), 0) << "struct layout on this little-endian host";
  EXPECT_EQ(WinGuid::fromBytes(expected), g);
}

TEST(WinGuid, RejectsMalformedTextAndLeavesTheOutputAlone) {
  const wchar_t* bad[] = {
      L"",
      L"{D45435F0-874A-4754-BF5E-FE9D18BE870F",    // one brace
      L"D45435F0-874A-4754-BF5E-FE9D18BE870F}",
      L"(D45435F0-874A-4754-BF5E-FE9D18BE870F)",
      L"D45435F0874A4754BF5EFE9D18BE870F",        // no dashes
      L"D45435F0-874A4-754-BF5E-FE9D18BE870F",    // dash out of place
      L"D45435F0-874A-4754-BF5E-FE9D18BE870G",    // not hex
      L" D45435F0-874A-4754-BF5E-FE9D18BE870F",   // blank
      L"D45435F0-874A-4754-BF5E-FE9D18BE870F0",   // too long
      L"{D45435F0-874A-4754-BF5E-FE9D18BE870}",   // too short
  };
  // A value that is not null shows whether a failed parse clears the output or leaves it alone.
  WinGuid sentinel;
  sentinel.Data1 = 0x12345678;
  for (const wchar_t* text : bad) {
    WinGuid out = sentinel;
    EXPECT_FALSE(WinGuid::parse(text, out)) << text;
    EXPECT_EQ(out, sentinel) << text;
  }
}

TEST(WinGuid, FailingGeneratorGivesTheNullGuid) {
  GeneratorScope scope(&failingGenerator);
  WinGuid g;
  // Filled first, so that the null result below cannot come from a fresh object.
  ASSERT_TRUE(WinGuid::parse(kKnownText, g));
  EXPECT_FALSE(winCreateGuid(g));
  EXPECT_TRUE(g.isNull());
  EXPECT_EQ(g.toString(), L"{00000000-0000-0000-0000-000000000000}");
}

TEST(WinGuid, GeneratorHookCanFixTheOutputAndIsRestored) {
  WinGuid known;
  ASSERT_TRUE(WinGuid::parse(kKnownText, known));
  {
    GeneratorScope scope(&fixedGenerator);
    WinGuid g;
    EXPECT_TRUE(winCreateGuid(g));
    EXPECT_EQ(g, known);
  }
  // The inner scope has ended, so this call uses the former generator again.
  WinGuid g;
  EXPECT_TRUE(winCreateGuid(g));
  EXPECT_NE(g, known);
}

TEST(WinGuid, OrderFollowsTheText) {
  std::vector<WinGuid> guids(20);
  for (WinGuid& g : guids) ASSERT_TRUE(winCreateGuid(g));
  std::sort(guids.begin(), guids.end());
  for (std::size_t i = 1; i < guids.size(); ++i) {
    // Data1 must be compared as a number: 0xD45435F0 lies in memory as F0 35 54 D4, and comparing
    // those bytes would order by the wrong digits. The strict comparison also fails on duplicates.
    EXPECT_LT(guids[i - 1].toString(), guids[i].toString());
  }
}
