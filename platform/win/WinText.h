// WinText.h — wide-string helpers shared by the whole stack: case-blind comparison and UTF-8.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Comparison without case, the way Windows names (registry keys, value names, file names,
// environment variables) compare: each character folded to upper case by the C library's
// Unicode tables (towupper_l in the C.UTF-8 locale, whatever the process locale), then
// ordinal order. Every lookup without case in the stack goes through here.
wchar_t winFoldCase(wchar_t c);
int winCompareNoCase(std::wstring_view a, std::wstring_view b);
bool winEqualNoCase(std::wstring_view a, std::wstring_view b);
std::wstring winUpperCase(std::wstring_view text);
// The key a name is looked up by when case does not count (each character folded).
std::wstring winNoCaseKey(std::wstring_view text);

// Orders names without case; names that differ only in case are then ordered ordinally so
// the order is total and stable.
struct WinNoCaseLess {
  using is_transparent = void;
  bool operator()(std::wstring_view a, std::wstring_view b) const;
};

// UTF-8 <-> wide (UTF-32 on Linux). winFromUtf8 never fails: a byte that is not part of a
// valid sequence becomes U+DC80+byte, and winToUtf8 turns those back into the byte, so a
// file name read from disk opens again. Other unpaired surrogates and values beyond U+10FFFF
// are written as U+FFFD.
std::string winToUtf8(std::wstring_view text);
// Appends the UTF-8 form of `text` to `out` (the filers' hot path).
void winAppendUtf8(std::string& out, std::wstring_view text);
void winAppendUtf8(std::vector<std::uint8_t>& out, std::wstring_view text);
std::wstring winFromUtf8(std::string_view bytes);
// Strict decoding for our own file formats: false on any invalid sequence.
bool winFromUtf8Strict(std::string_view bytes, std::wstring& out);
