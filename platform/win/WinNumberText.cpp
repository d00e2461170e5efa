// WinNumberText.cpp — numbers as text through std::to_chars, the buffer grown until it fits.
#include "win/WinNumberText.h"

#include <system_error>

std::string winNumberText(double value, std::chars_format format, int precision) {
  // Most numbers fit the first size; fixed notation of a large value takes one more round.
  std::string text(32, '\0');
  for (;;) {
    const std::to_chars_result r = std::to_chars(text.data(), text.data() + text.size(), value, format, precision);
    if (r.ec == std::errc()) {
      text.resize(static_cast<std::size_t>(r.ptr - text.data()));
      return text;
    }
    text.resize(text.size() * 2);
  }
}

std::wstring winNumberWText(double value, std::chars_format format, int precision) {
  const std::string text = winNumberText(value, format, precision);
  return std::wstring(text.begin(), text.end());
}

std::string winHexText(std::uint64_t value, int width, bool upperCase) {
  // Sixteen digits hold every 64-bit value.
  char digits[16];
  const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value, 16);
  const auto count = static_cast<int>(r.ptr - digits);
  std::string text(static_cast<std::size_t>(count < width ? width - count : 0), '0');
  for (const char* c = digits; c != r.ptr; ++c) text.push_back(upperCase && *c >= 'a' ? static_cast<char>(*c - 'a' + 'A') : *c);
  return text;
}

std::wstring winHexWText(std::uint64_t value, int width) {
  const std::string text = winHexText(value, width, true);
  return std::wstring(text.begin(), text.end());
}
