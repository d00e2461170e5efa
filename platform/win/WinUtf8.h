// WinUtf8.h — conversions between UTF-8 (files, narrow interfaces) and wide text.
#pragma once
#include <string>
#include <string_view>

// Invalid UTF-8 sequences become U+FFFD; nothing is dropped silently.
namespace WinUtf8 {
std::wstring toWide(std::string_view utf8);
std::string fromWide(std::wstring_view wide);
}  // namespace WinUtf8
