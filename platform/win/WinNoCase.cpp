// WinNoCase.cpp — case-insensitive comparison, hashing and case mapping.
#include "win/WinNoCase.h"

#include <cwctype>
#include <functional>

namespace WinNoCase {

int compare(std::wstring_view a, std::wstring_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::wint_t ca = std::towlower(static_cast<std::wint_t>(a[i]));
    const std::wint_t cb = std::towlower(static_cast<std::wint_t>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::wstring lower(std::wstring_view s) {
  std::wstring out(s);
  for (wchar_t& c : out) c = static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(c)));
  return out;
}

std::wstring upper(std::wstring_view s) {
  std::wstring out(s);
  for (wchar_t& c : out) c = static_cast<wchar_t>(std::towupper(static_cast<std::wint_t>(c)));
  return out;
}

std::size_t hash(std::wstring_view s) { return std::hash<std::wstring>{}(lower(s)); }

}  // namespace WinNoCase
