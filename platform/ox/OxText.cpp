// OxText.cpp — UTF-8 conversion and comparison without case.
#include "ox/OxText.h"

#include <cwctype>
#include <type_traits>

namespace {

// Converts between wide strings and UTF-8, and compares or folds names without case. Encoding
// replaces invalid characters, while decoding has a strict form that stops at the first bad
// sequence and a lenient one that substitutes and goes on. Both share decodeOne(), which moves the
// index only on success.
constexpr char32_t kReplacement = 0xFFFD;

bool isValidCodePoint(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

void appendCodePoint(std::string& out, char32_t c) {
  if (!isValidCodePoint(c)) c = kReplacement;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    // U+20AC gives E2 82 AC: the top 4 bits go in the lead byte, then 6 bits in each following
    // byte.
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Decodes one sequence at bytes[i]; advances i. Answers false on a malformed
// sequence (overlong forms, surrogates and truncated tails included).
bool decodeOne(std::string_view bytes, std::size_t& i, char32_t& out) {
  const auto b0 = static_cast<unsigned char>(bytes[i]);
  if (b0 < 0x80) {
    out = b0;
    ++i;
    return true;
  }
  int extra = 0;
  char32_t c = 0;
  char32_t minimum = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1; c = b0 & 0x1F; minimum = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2; c = b0 & 0x0F; minimum = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3; c = b0 & 0x07; minimum = 0x10000;
  } else {
    return false;
  }
  // A lead byte E2 needs two more bytes; with only E2 82 left, 2 <= 2 rejects it before reading
  // past the end.
  if (bytes.size() - i <= static_cast<std::size_t>(extra)) return false;
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(bytes[i + k]);
    if ((b & 0xC0) != 0x80) return false;
    c = (c << 6) | (b & 0x3F);
  }
  // The minimum catches overlong forms: C0 80 decodes to 0, below 0x80.
  if (c < minimum || !isValidCodePoint(c)) return false;
  out = c;
  i += extra + 1;
  return true;
}

}  // namespace

void oxAppendUtf8(std::string& out, std::wstring_view text) {
  for (wchar_t w : text) {
    // Going through the unsigned type keeps a signed wchar_t narrower than 32 bits from being
    // sign-extended.
    const auto c = static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(w));
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    appendCodePoint(out, c);
  }
}

std::string oxUtf8FromWide(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  oxAppendUtf8(out, text);
  return out;
}

bool oxWideFromUtf8(std::string_view bytes, std::wstring& out) {
  out.clear();
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    char32_t c = 0;
    if (!decodeOne(bytes, i, c)) return false;
    // One wchar_t per code point relies on a 32-bit wchar_t; there is no splitting into
    // surrogates.
    out.push_back(static_cast<wchar_t>(c));
  }
  return true;
}

std::wstring oxWideFromUtf8Lenient(std::string_view bytes) {
  std::wstring out;
  std::size_t i = 0;
  while (i < bytes.size()) {
    char32_t c = 0;
    if (!decodeOne(bytes, i, c)) {
      c = kReplacement;
      // Skipping one byte guarantees progress and retries at the next: E2 82 41 becomes U+FFFD,
      // U+FFFD, "A".
      ++i;
    }
    out.push_back(static_cast<wchar_t>(c));
  }
  return out;
}

int oxCompareNoCase(std::wstring_view a, std::wstring_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    // towupper follows the current C locale, so a locale change can alter the order that maps
    // using OxNoCaseLess were built with.
    const std::wint_t ca = std::towupper(static_cast<std::wint_t>(a[i]));
    const std::wint_t cb = std::towupper(static_cast<std::wint_t>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  // When one string is a prefix of the other, the shorter comes first: "AB" against "abc" gives
  // -1.
  return a.size() < b.size() ? -1 : 1;
}

std::wstring oxNoCaseKey(std::wstring_view text) {
  std::wstring key(text);
  // The same folding as in oxCompareNoCase(), so names that compare equal get the same key.
  for (wchar_t& c : key) c = static_cast<wchar_t>(std::towupper(static_cast<std::wint_t>(c)));
  return key;
}
