// Case-blind comparison and UTF-8 conversion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

#include "win/WinNoCase.h"
#include "win/WinText.h"

TEST(WinText, ComparesWithoutCaseAndOrdersTotally) {
  EXPECT_TRUE(winEqualNoCase(L"PnContent_Dir", L"PNCONTENT_DIR"));
  EXPECT_FALSE(winEqualNoCase(L"abc", L"abcd"));
  EXPECT_LT(winCompareNoCase(L"abc", L"ABD"), 0);
  EXPECT_GT(winCompareNoCase(L"b", L"A"), 0);
  std::vector<std::wstring> names = {L"b", L"B", L"a", L"A", L"ab"};
  std::sort(names.begin(), names.end(), WinNoCaseLess{});
  EXPECT_EQ(names, (std::vector<std::wstring>{L"A", L"a", L"ab", L"B", L"b"}));
}

TEST(WinText, AsciiFoldsAndLowersAsTheLibraryDoes) {
  // ASCII takes a short way past the library calls: every character must come out as they
  // make it.
  for (wchar_t c = 0; c < 0x80; ++c) {
    SCOPED_TRACE(static_cast<int>(c));
    EXPECT_EQ(winFoldCase(c), static_cast<wchar_t>(std::towupper(static_cast<std::wint_t>(c))));
    EXPECT_EQ(WinNoCase::lower(std::wstring(1, c)),
              std::wstring(1, static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(c)))));
  }
  EXPECT_EQ(winFoldCase(L'\u00e9'), L'\u00c9') << "beyond ASCII the folding locale decides";
}

TEST(WinText, Utf8RoundTripsEveryCharacterAndKeepsInvalidBytes) {
  const std::wstring text = L"a\u00fc\u20ac\U0001F600";
  const std::string utf8 = winToUtf8(text);
  EXPECT_EQ(utf8, "a\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80");
  EXPECT_EQ(winFromUtf8(utf8), text);
  std::wstring strict;
  ASSERT_TRUE(winFromUtf8Strict(utf8, strict));
  EXPECT_EQ(strict, text);

  // Bytes that are not UTF-8 (a name on disk, say) survive the round trip.
  const std::string invalid[] = {"\xFF", "a\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82"};
  for (const std::string& bytes : invalid) {
    EXPECT_EQ(winToUtf8(winFromUtf8(bytes)), bytes);
    EXPECT_FALSE(winFromUtf8Strict(bytes, strict));
  }
  // ASCII runs before, between and after other characters or bad bytes.
  EXPECT_EQ(winFromUtf8("abc\xC3\xBC" "de"), L"abc\u00fcde");
  EXPECT_EQ(winToUtf8(winFromUtf8("ab\xFF" "cd")), "ab\xFF" "cd");
  EXPECT_EQ(winFromUtf8("plain"), L"plain");
  EXPECT_EQ(winFromUtf8(""), L"");
  // Characters UTF-8 cannot carry become U+FFFD.
  EXPECT_EQ(winToUtf8(std::wstring(1, static_cast<wchar_t>(0xD800))), "\xEF\xBF\xBD");
}
