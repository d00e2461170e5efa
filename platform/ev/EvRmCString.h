// EvRmCString.h — the framework's wide-character string.
#pragma once
#include <cstdarg>
#include <string>
#include <string_view>

// A std::wstring with the handful of text operations the framework's callers use.
// Comparisons without case go through WinNoCase so every lookup agrees on one rule.
class EvRmCString : public std::wstring {
public:
  using std::wstring::wstring;
  EvRmCString() = default;
  EvRmCString(const std::wstring& s) : std::wstring(s) {}
  EvRmCString(std::wstring&& s) noexcept : std::wstring(std::move(s)) {}
  EvRmCString(const wchar_t* s) : std::wstring(s ? s : L"") {}

  int getLength() const { return static_cast<int>(size()); }
  bool isEmpty() const { return empty(); }
  const wchar_t* kwszPtr() const { return c_str(); }
  operator const wchar_t*() const { return c_str(); }

  int compare(const wchar_t* other) const;
  int compareNoCase(const wchar_t* other) const;
  bool equalsNoCase(const wchar_t* other) const { return compareNoCase(other) == 0; }

  EvRmCString& makeUpper();
  EvRmCString& makeLower();
  EvRmCString& trim();
  EvRmCString& trimLeft();
  EvRmCString& trimRight();

  EvRmCString left(int count) const;
  EvRmCString right(int count) const;
  EvRmCString mid(int first, int count = -1) const;
  // Index of the first occurrence at or after `start`, -1 when absent. A negative start
  // (or a null text) answers -1, not found, whatever the string holds: callers that search
  // from -1 never find anything.
  int findText(const wchar_t* what, int start = 0) const;
  int findChar(wchar_t what, int start = 0) const;
  int reverseFind(wchar_t what) const;
  // Replaces every occurrence; answers the number of replacements.
  int replaceAll(const wchar_t* from, const wchar_t* to);

  // printf-style formatting with the C library's wide rules ("%lf" gives six decimals).
  // The format must come from code, never from data.
  static EvRmCString format(const wchar_t* fmt, ...);
  static EvRmCString vformat(const wchar_t* fmt, va_list args);

  // UTF-8 conversions for files and narrow interfaces.
  static EvRmCString fromUtf8(std::string_view utf8);
  std::string toUtf8() const;
};
