// WinNumberText.h — numbers as text of any size, in the C locale, into growing strings.
#pragma once
#include <charconv>
#include <cstdint>
#include <string>

// What printf's "%.<precision>f" (fixed) and "%.<precision>g" (general) print, whatever
// the process locale, for every double: 1e300 with two decimals is 303 characters, and
// the text grows to hold it instead of being cut off in a fixed buffer. Non-finite values
// print as "inf", "-inf" and "nan".
std::string winNumberText(double value, std::chars_format format, int precision);
std::wstring winNumberWText(double value, std::chars_format format, int precision);
// "%.<decimals>f" and "%.<digits>g" as wide text, the host's and the module's listings.
inline std::wstring winFixedWText(double value, int decimals) {
  return winNumberWText(value, std::chars_format::fixed, decimals);
}
inline std::wstring winGeneralWText(double value, int digits = 6) {
  return winNumberWText(value, std::chars_format::general, digits);
}
// "%lld" as wide text, without the formatter std::to_wstring goes through.
inline std::wstring winDecimalWText(long long value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return std::wstring(digits, end);
}
// Hexadecimal digits, zero-padded to at least `width` ("%0<width>x"; "%0<width>X" with
// upper case, which the wide form always has).
std::string winHexText(std::uint64_t value, int width = 0, bool upperCase = false);
std::wstring winHexWText(std::uint64_t value, int width = 0);
