// Numbers as text of any size: what printf prints, without a fixed buffer to overflow.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "win/WinNumberText.h"

namespace {

// What printf prints for the format and value, into a buffer large enough for any double.
std::string printed(const char* format, double value) {
  std::vector<char> text(512);
  std::snprintf(text.data(), text.size(), format, value);
  return text.data();
}

}  // namespace

// The texts are printf's for values of every size, 1e300 in fixed notation (303 characters,
// which a 64-character buffer cut off, unterminated) included.
TEST(WinNumberText, FixedAndGeneralTextsAreWhatPrintfGivesForValuesOfAnySize) {
  const double values[] = {0.0,    -0.0,  0.125, -2.675,  1.0 / 3.0, 99.995, 1e-7, 123456789.0,
                           4.7e226, 1.2e156, -1e300, 1.7976931348623157e308, 5e-324,
                           std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  struct Format {
    const char* printf;
    std::chars_format format;
    int precision;
  };
  const Format formats[] = {{"%.0f", std::chars_format::fixed, 0}, {"%.2f", std::chars_format::fixed, 2},
                            {"%.3f", std::chars_format::fixed, 3}, {"%f", std::chars_format::fixed, 6},
                            {"%g", std::chars_format::general, 6}, {"%.4g", std::chars_format::general, 4},
                            {"%.15g", std::chars_format::general, 15}, {"%.17g", std::chars_format::general, 17}};
  for (const Format& f : formats)
    for (const double value : values) {
      SCOPED_TRACE(std::string(f.printf) + " of " + printed("%.17g", value));
      const std::string expected = printed(f.printf, value);
      EXPECT_EQ(winNumberText(value, f.format, f.precision), expected);
      EXPECT_EQ(winNumberWText(value, f.format, f.precision), std::wstring(expected.begin(), expected.end()));
    }
  EXPECT_EQ(winFixedWText(1e300, 2).size(), 304u);
  EXPECT_EQ(winGeneralWText(2.5), L"2.5");
}

TEST(WinNumberText, HexTextIsPaddedToItsWidth) {
  EXPECT_EQ(winHexWText(0x2A, 8), L"0000002A");
  EXPECT_EQ(winHexWText(0xFFFFFFFFFFFFFFFFull), L"FFFFFFFFFFFFFFFF");
  EXPECT_EQ(winHexWText(0), L"0");
  EXPECT_EQ(winHexText(0xc0, 2), "c0");
  EXPECT_EQ(winHexText(5, 2), "05");
  EXPECT_EQ(winHexText(0xabc, 0, true), "ABC");
}
