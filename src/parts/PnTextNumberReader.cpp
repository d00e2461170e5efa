// PnTextNumberReader.cpp — catalog numbers from UTF-8 texts, as the wide scanners read them.
#include "parts/PnTextNumberReader.h"

#include <langinfo.h>

#include <charconv>
#include <cmath>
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
