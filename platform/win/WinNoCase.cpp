// WinNoCase.cpp — functors and case mapping over the stack's one case-blind rule (WinText).
#include "win/WinNoCase.h"

#include <cstdint>
#include <cwctype>
#include <functional>

#include "win/WinText.h"

namespace WinNoCase {

int compare(std::wstring_view a, std::wstring_view b) { return winCompareNoCase(a, b); }

std::wstring lower(std::wstring_view s) {
  std::wstring out(s);
  for (wchar_t& c : out) {
    // ASCII lowers as the library lowers it, without the two calls.
    if (static_cast<std::uint32_t>(c) < 0x80) {
      if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c + 0x20);
      continue;
    }
    c = static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(winFoldCase(c))));
  }
  return out;
}

std::wstring upper(std::wstring_view s) { return winUpperCase(s); }

std::size_t hash(std::wstring_view s) {
  std::wstring folded(s);
  for (wchar_t& c : folded) c = winFoldCase(c);
  return std::hash<std::wstring>{}(folded);
}

}  // namespace WinNoCase
