// PnTextNumberReader.cpp — catalog numbers from UTF-8 texts, as the wide scanners read them.
#include "parts/PnTextNumberReader.h"

#include <langinfo.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>

#include "com/ComXmlNodeView.h"
#include "parts/PnFieldHeaderXmlReader.h"

namespace {

// The blanks the C library skips before a number, in its "C" character classes.
bool isAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipSpaces(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isAsciiSpace(text[i])) ++i;
  return i;
}

// The decimals tables are full of ("150.2500", "-3"), read at once: an optional "-", digits,
// an optional point and digits, at most 19 digits in all, followed by anything but an
// exponent or a hexadecimal mark. When the digits read as an integer of at most 2^53 and
// no more than 22 of them follow the point, that integer and the power of ten are exact
// doubles and one division rounds their quotient correctly: the double any correct reader
// gives. False, reading nothing, for anything else (the caller reads it the general way).
bool readShortDecimal(std::string_view text, double& value) {
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr std::uint64_t kLargestExact = std::uint64_t{1} << 53;
  constexpr std::size_t kMaxDigits = 19;
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = p != end && *p == '-';
  if (negative) ++p;
  // Past 19 digits the sum may wrap; such a text is refused below before the sum is used.
  std::uint64_t digits = 0;
  const char* const whole = p;
  for (unsigned digit; p != end && (digit = static_cast<unsigned char>(*p) - 48u) <= 9; ++p) digits = digits * 10 + digit;
  std::size_t count = static_cast<std::size_t>(p - whole);
  std::size_t afterPoint = 0;
  if (p != end && *p == '.') {
    const char* const fraction = ++p;
    for (unsigned digit; p != end && (digit = static_cast<unsigned char>(*p) - 48u) <= 9; ++p) digits = digits * 10 + digit;
    afterPoint = static_cast<std::size_t>(p - fraction);
    count += afterPoint;
  }
  if (count == 0 || count > kMaxDigits || digits > kLargestExact || afterPoint >= std::size(kPowersOfTen)) return false;
  if (p != end && (*p == 'e' || *p == 'E' || *p == 'x' || *p == 'X')) return false;
  const double magnitude = static_cast<double>(digits) / kPowersOfTen[afterPoint];
  value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace

PnTextNumberReader::PnTextNumberReader() {
  const char* radix = nl_langinfo(RADIXCHAR);
  m_pointIsDot = radix != nullptr && radix[0] == '.' && radix[1] == '\0';
}

bool PnTextNumberReader::scanLeadingInt(std::string_view utf8, int& value) const {
  const std::size_t i = skipSpaces(utf8);
  const std::size_t digits = i < utf8.size() && utf8[i] == '-' ? i + 1 : i;
  if (digits < utf8.size() && isAsciiDigit(utf8[digits])) {
    int number = 0;
    const auto [end, error] = std::from_chars(utf8.data() + i, utf8.data() + utf8.size(), number);
    // Too large a number fails as "%d" fails it, whatever follows.
    if (error == std::errc::result_out_of_range) return false;
    if (error == std::errc()) {
      value = number;
      return true;
    }
  }
  return ::scanLeadingInt(ComXmlNodeView::widen(utf8), value);
}

bool PnTextNumberReader::scanLeadingDouble(std::string_view utf8, double& value) const {
  if (m_pointIsDot && readShortDecimal(utf8, value)) return true;
  return scanOtherDouble(utf8, value);
}

bool PnTextNumberReader::scanOtherDouble(std::string_view utf8, double& value) const {
  const std::size_t i = skipSpaces(utf8);
  const std::size_t start = i < utf8.size() && utf8[i] == '-' ? i + 1 : i;
  // Hexadecimal numbers, infinities and the like are left to the C library.
  const bool plain = start < utf8.size() && (isAsciiDigit(utf8[start]) || utf8[start] == '.') &&
                     !(utf8[start] == '0' && start + 1 < utf8.size() && (utf8[start + 1] | 0x20) == 'x');
  if (plain && m_pointIsDot) {
    double number = 0.0;
    const auto [end, error] = std::from_chars(utf8.data() + i, utf8.data() + utf8.size(), number);
    if (error == std::errc() && std::isfinite(number)) {
      value = number;
      return true;
    }
  }
  return ::scanLeadingDouble(ComXmlNodeView::widen(utf8), value);
}
