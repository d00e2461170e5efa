// WinUtf8.cpp — UTF-8 and wide-character conversions.
#include "win/WinUtf8.h"

namespace WinUtf8 {

// Reads one sequence per turn: the high bits of the lead byte give its length and first payload
// bits, and each continuation byte adds six more.
std::wstring toWide(std::string_view utf8) {
  std::wstring out;
  // A sequence of one or more bytes gives one character, so the byte count is always room enough.
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    char32_t cp = 0;
    size_t len = 1;
    if (c < 0x80) { cp = c; }
    else if ((c >> 5) == 0x6) { cp = c & 0x1F; len = 2; }
    else if ((c >> 4) == 0xE) { cp = c & 0x0F; len = 3; }
    else if ((c >> 3) == 0x1E) { cp = c & 0x07; len = 4; }
    else { out.push_back(L'\uFFFD'); ++i; continue; }
    // A sequence cut off by the end gives one U+FFFD for all the bytes left; stopping here keeps
    // the reads below in range.
    if (i + len > utf8.size()) { out.push_back(L'\uFFFD'); break; }
    bool ok = true;
    for (size_t k = 1; k < len; ++k) {
      const unsigned char cc = static_cast<unsigned char>(utf8[i + k]);
      if ((cc >> 6) != 0x2) { ok = false; break; }
      // For E2 82 AC, cp goes from 0x2 to 0x82 to 0x20AC.
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Only the lead byte is passed over, so C3 41 gives U+FFFD and then "A".
    if (!ok) { out.push_back(L'\uFFFD'); ++i; continue; }
    out.push_back(static_cast<wchar_t>(cp));
    i += len;
  }
  return out;
}

std::string fromWide(std::wstring_view wide) {
  std::string out;
  out.reserve(wide.size());
  for (wchar_t wc : wide) {
    const auto cp = static_cast<char32_t>(wc);
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      // U+20AC splits into 2, 2 and 0x2C, written as E2 82 AC.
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
  return out;
}

}  // namespace WinUtf8
