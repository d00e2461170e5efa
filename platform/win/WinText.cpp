// WinText.cpp — case folding and UTF-8 conversion.
#include "win/WinText.h"

#include <locale.h>
#include <wctype.h>

#include <cstdint>
#include <cwctype>

namespace {

constexpr char32_t kEscapeBase = 0xDC80;  // lone bytes of invalid UTF-8 map to U+DC80..U+DCFF
constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Decodes one sequence at bytes[i]; returns the code point and advances i, or returns
// false (i untouched) when the sequence is invalid, overlong, a surrogate or too large.
bool decodeOne(std::string_view bytes, std::size_t& i, char32_t& cp) {
  const auto b0 = static_cast<unsigned char>(bytes[i]);
  if (b0 < 0x80) {
    cp = b0;
    ++i;
    return true;
  }
  std::size_t len = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, value = b0 & 0x1F, minimum = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, value = b0 & 0x0F, minimum = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, value = b0 & 0x07, minimum = 0x10000;
  } else {
    return false;
  }
  if (i + len > bytes.size()) return false;
  for (std::size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(bytes[i + k]);
    if (!isContinuation(b)) return false;
    value = (value << 6) | (b & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
  cp = value;
  i += len;
  return true;
}

template <typename Bytes>
void appendUtf8(Bytes& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Folding goes through a locale object of our own, so it covers all of Unicode and does not
// change with the process's global locale (which stays "C" unless someone sets it).
locale_t foldingLocale() {
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return locale;
}

}  // namespace

wchar_t winFoldCase(wchar_t c) {
  // ASCII, nearly every character of names and keys, folds as the locale folds it.
  if (static_cast<std::uint32_t>(c) < 0x80) return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - 0x20) : c;
  const locale_t locale = foldingLocale();
  const auto wide = static_cast<wint_t>(c);
  return static_cast<wchar_t>(locale ? towupper_l(wide, locale) : std::towupper(wide));
}

int winCompareNoCase(std::wstring_view a, std::wstring_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const wchar_t ca = winFoldCase(a[i]);
    const wchar_t cb = winFoldCase(b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool winEqualNoCase(std::wstring_view a, std::wstring_view b) {
  return a.size() == b.size() && winCompareNoCase(a, b) == 0;
}

std::wstring winUpperCase(std::wstring_view text) {
  std::wstring out(text);
  for (wchar_t& c : out) c = winFoldCase(c);
  return out;
}

std::wstring winNoCaseKey(std::wstring_view text) {
  std::wstring key(text);
  for (wchar_t& c : key) c = winFoldCase(c);
  return key;
}

bool WinNoCaseLess::operator()(std::wstring_view a, std::wstring_view b) const {
  const int c = winCompareNoCase(a, b);
  if (c != 0) return c < 0;
  return a < b;
}

std::string winToUtf8(std::wstring_view text) {
  std::string out;
  winAppendUtf8(out, text);
  return out;
}

namespace {

template <typename Bytes>
void appendText(Bytes& out, std::wstring_view text) {
  // Most texts are ASCII: one byte a character, written in place. The test runs over
  // the whole text without branching, so that it goes many characters a step.
  std::uint32_t bits = 0;
  for (const wchar_t wc : text) bits |= static_cast<std::uint32_t>(wc);
  if (bits < 0x80) {
    const std::size_t at = out.size();
    out.resize(at + text.size());
    for (std::size_t i = 0; i < text.size(); ++i) out[at + i] = static_cast<char>(text[i]);
    return;
  }
  out.reserve(out.size() + text.size());
  for (wchar_t wc : text) {
    const auto cp = static_cast<char32_t>(static_cast<std::uint32_t>(wc));
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp >= kEscapeBase && cp <= kEscapeBase + 0x7F) {
      out.push_back(static_cast<char>(cp - kEscapeBase + 0x80));
    } else if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
      appendUtf8(out, kReplacement);
    } else {
      appendUtf8(out, cp);
    }
  }
}

}  // namespace

void winAppendUtf8(std::string& out, std::wstring_view text) { appendText(out, text); }

void winAppendUtf8(std::vector<std::uint8_t>& out, std::wstring_view text) { appendText(out, text); }

std::wstring winFromUtf8(std::string_view bytes) {
  // Most texts are ASCII: their leading ASCII run is widened in one step.
  std::size_t i = 0;
  while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80) ++i;
  std::wstring out(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(i));
  if (i == bytes.size()) return out;
  out.reserve(bytes.size());
  while (i < bytes.size()) {
    char32_t cp = 0;
    if (decodeOne(bytes, i, cp)) {
      out.push_back(static_cast<wchar_t>(cp));
      continue;
    }
    const auto b = static_cast<unsigned char>(bytes[i]);
    // ASCII never fails to decode, so every failing lead byte is 0x80 or above.
    out.push_back(static_cast<wchar_t>(kEscapeBase + (b - 0x80)));
    ++i;
  }
  return out;
}

bool winFromUtf8Strict(std::string_view bytes, std::wstring& out) {
  // Never more characters than bytes: the text is sized once and written in place.
  out.resize(bytes.size());
  std::size_t i = 0;
  std::size_t n = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      out[n++] = static_cast<wchar_t>(b);
      ++i;
      continue;
    }
    char32_t cp = 0;
    if (!decodeOne(bytes, i, cp)) {
      out.resize(n);
      return false;
    }
    out[n++] = static_cast<wchar_t>(cp);
  }
  out.resize(n);
  return true;
}
