// OxText.h — text helpers shared by the host: UTF-8 conversion and comparison without case.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 form of a wide string. Characters that are not valid code points
// (lone surrogates, values past U+10FFFF) become U+FFFD.
std::string oxUtf8FromWide(std::wstring_view text);
// Appends the UTF-8 form of `text` to `out` (the filers' hot path).
void oxAppendUtf8(std::string& out, std::wstring_view text);
// Decodes UTF-8 into `out`; false (and `out` unspecified) on a malformed sequence.
bool oxWideFromUtf8(std::string_view bytes, std::wstring& out);
// Decodes UTF-8, replacing malformed sequences with U+FFFD.
std::wstring oxWideFromUtf8Lenient(std::string_view bytes);

// The one comparison without case of the host: character by character after towupper.
int oxCompareNoCase(std::wstring_view a, std::wstring_view b);
inline bool oxEqualNoCase(std::wstring_view a, std::wstring_view b) {
  return a.size() == b.size() && oxCompareNoCase(a, b) == 0;
}
// The key a name is looked up by when case does not count.
std::wstring oxNoCaseKey(std::wstring_view text);

// Orders strings without case, for ordered maps keyed by names.
struct OxNoCaseLess {
  using is_transparent = void;
  bool operator()(std::wstring_view a, std::wstring_view b) const { return oxCompareNoCase(a, b) < 0; }
};
