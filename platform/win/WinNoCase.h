// WinNoCase.h — the one rule for comparing text without regard to case.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Functors for containers keyed without case, over winCompareNoCase / winFoldCase
// (WinText.h): "ABC", "abc" and "Abc" are one key.
namespace WinNoCase {

int compare(std::wstring_view a, std::wstring_view b);
inline bool equals(std::wstring_view a, std::wstring_view b) { return compare(a, b) == 0; }
std::wstring lower(std::wstring_view s);
std::wstring upper(std::wstring_view s);
std::size_t hash(std::wstring_view s);

struct Less {
  bool operator()(std::wstring_view a, std::wstring_view b) const { return compare(a, b) < 0; }
};
struct Equal {
  bool operator()(std::wstring_view a, std::wstring_view b) const { return equals(a, b); }
};
struct Hash {
  std::size_t operator()(std::wstring_view s) const { return hash(s); }
};

}  // namespace WinNoCase
