// ComVariantText.cpp — number and truth-value texts for variant conversions.
#include "com/ComVariantText.h"

#include "win/WinText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cwctype>
#include <string>
#include <system_error>

namespace {

bool isBlank(wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; }
bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Prints in the style of "%.<digits>G" in the C locale: std::to_chars never
// looks at the process locale, so a decimal comma cannot creep in.
template <typename Real>
bool formatGeneral(Real value, int digits, std::wstring& out) {
  if (!std::isfinite(value))
    return false;
  if (value == 0) {
    out = L"0";  // also for -0, which has no text of its own
    return true;
  }
  char buffer[64];
  std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value,
                                         std::chars_format::general, digits);
  out.clear();
  for (const char* p = buffer; p != r.ptr; ++p)
    out.push_back(*p == 'e' ? L'E' : static_cast<wchar_t>(*p));
  return true;
}

}  // namespace

bool ComVariantText::formatDouble(double value, std::wstring& out) {
  return formatGeneral(value, 15, out);
}

bool ComVariantText::formatSingle(float value, std::wstring& out) {
  return formatGeneral(value, 7, out);
}

ComVariantStatus ComVariantText::parseNumber(std::wstring_view text, double& out) {
  std::wstring_view t = trimBlanks(text);
  std::size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == L'+' || t[i] == L'-')) {
    negative = t[i] == L'-';
    ++i;
  }
  const std::size_t mantissaStart = i;
  std::size_t digits = 0;
  // Digits before the point that are not leading zeros: the first estimate
  // of the decimal exponent, used to tell overflow from underflow below.
  long long magnitude = 0;
  bool leadingZeros = true;
  while (i < t.size() && isDigit(t[i])) {
    if (t[i] != L'0')
      leadingZeros = false;
    if (!leadingZeros)
      ++magnitude;
    ++digits;
    ++i;
  }
  if (i < t.size() && t[i] == L'.') {
    ++i;
    while (i < t.size() && isDigit(t[i])) {
      if (leadingZeros && t[i] == L'0')
        --magnitude;
      else
        leadingZeros = false;
      ++digits;
      ++i;
    }
  }
  if (digits == 0)
    return ComVariantStatus::eTypeMismatch;
  if (i < t.size() && (t[i] == L'e' || t[i] == L'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < t.size() && (t[i] == L'+' || t[i] == L'-')) {
      negativeExponent = t[i] == L'-';
      ++i;
    }
    long long exponent = 0;
    std::size_t exponentDigits = 0;
    for (; i < t.size() && isDigit(t[i]); ++i, ++exponentDigits)
      exponent = std::min(exponent * 10 + (t[i] - L'0'), 100000LL);
    if (exponentDigits == 0)
      return ComVariantStatus::eTypeMismatch;
    magnitude += negativeExponent ? -exponent : exponent;
  }
  if (i != t.size())
    return ComVariantStatus::eTypeMismatch;

  // Every character is now an ASCII digit, point, sign or exponent letter.
  std::string narrow;
  narrow.reserve(t.size() - mantissaStart);
  for (std::size_t k = mantissaStart; k < t.size(); ++k)
    narrow.push_back(static_cast<char>(t[k]));
  double value = 0;
  std::from_chars_result r = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
  if (r.ec == std::errc::result_out_of_range) {
    if (!leadingZeros && magnitude > 0)
      return ComVariantStatus::eOverflow;
    value = 0;
  } else if (r.ec != std::errc() || r.ptr != narrow.data() + narrow.size()) {
    return ComVariantStatus::eTypeMismatch;
  }
  out = negative ? -value : value;
  return ComVariantStatus::eOk;
}

bool ComVariantText::parseBoolWord(std::wstring_view text, bool& out) {
  std::wstring_view t = trimBlanks(text);
  if (winEqualNoCase(t, L"true")) {
    out = true;
    return true;
  }
  if (winEqualNoCase(t, L"false")) {
    out = false;
    return true;
  }
  return false;
}

std::wstring_view ComVariantText::trimBlanks(std::wstring_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && isBlank(text[begin]))
    ++begin;
  while (end > begin && isBlank(text[end - 1]))
    --end;
  return text.substr(begin, end - begin);
}
