// EvRmCString.cpp — text operations of the framework string.
#include "ev/EvRmCString.h"

#include <cwchar>
#include <cwctype>
#include <vector>

#include "win/WinNoCase.h"
#include "win/WinText.h"

// Implements the framework string directly on its std::wstring base, either editing the text in
// place and returning the string for chaining, or building a new one. Positions and counts are int
// at the interface, so negative values are dealt with before any cast to size_type. Case rules and
// UTF-8 conversion are left to the shared Win helpers, and formatting to the C library.
int EvRmCString::compare(const wchar_t* other) const {
  return std::wstring::compare(other ? other : L"");
}

int EvRmCString::compareNoCase(const wchar_t* other) const {
  return WinNoCase::compare(*this, other ? other : L"");
}

EvRmCString& EvRmCString::makeUpper() {
  assign(WinNoCase::upper(*this));
  return *this;
}

EvRmCString& EvRmCString::makeLower() {
  assign(WinNoCase::lower(*this));
  return *this;
}

EvRmCString& EvRmCString::trimLeft() {
  size_type i = 0;
  while (i < size() && std::iswspace(static_cast<std::wint_t>((*this)[i]))) ++i;
  erase(0, i);
  return *this;
}

EvRmCString& EvRmCString::trimRight() {
  size_type n = size();
  while (n > 0 && std::iswspace(static_cast<std::wint_t>((*this)[n - 1]))) --n;
  erase(n);
  return *this;
}

// With the right end cut first, the left trim has fewer characters to move down.
EvRmCString& EvRmCString::trim() { return trimRight().trimLeft(); }

EvRmCString EvRmCString::left(int count) const {
  if (count <= 0) return {};
  return EvRmCString(substr(0, static_cast<size_type>(count)));
}

// The count is capped because size() - n would wrap around for a larger one: right(5) of "abc"
// uses n = 3 and gives the whole text.
EvRmCString EvRmCString::right(int count) const {
  if (count <= 0) return {};
  const size_type n = static_cast<size_type>(count) < size() ? static_cast<size_type>(count) : size();
  return EvRmCString(substr(size() - n));
}

// A negative first is moved to 0 without shortening the count, so mid(-2, 3) of "abcdef" gives
// "abc". A start at or past the end returns early, since substr throws beyond the end.
EvRmCString EvRmCString::mid(int first, int count) const {
  if (first < 0) first = 0;
  if (static_cast<size_type>(first) >= size() || count == 0) return {};
  return EvRmCString(substr(static_cast<size_type>(first),
                            count < 0 ? npos : static_cast<size_type>(count)));
}

int EvRmCString::findText(const wchar_t* what, int start) const {
  if (what == nullptr || start < 0) return -1;
  const size_type at = find(what, static_cast<size_type>(start));
  return at == npos ? -1 : static_cast<int>(at);
}

int EvRmCString::findChar(wchar_t what, int start) const {
  if (start < 0) return -1;
  const size_type at = find(what, static_cast<size_type>(start));
  return at == npos ? -1 : static_cast<int>(at);
}

int EvRmCString::reverseFind(wchar_t what) const {
  const size_type at = rfind(what);
  return at == npos ? -1 : static_cast<int>(at);
}

int EvRmCString::replaceAll(const wchar_t* from, const wchar_t* to) {
  // An empty search text would match at every position and the loop would not end.
  if (from == nullptr || *from == 0) return 0;
  const std::wstring f(from), t(to ? to : L"");
  int count = 0;
  // The search resumes behind the inserted text, so a replacement is not replaced again: "a" to
  // "aa" in "aba" gives "aabaa" and 2.
  for (size_type at = find(f); at != npos; at = find(f, at + t.size())) {
    replace(at, f.size(), t);
    ++count;
  }
  return count;
}

EvRmCString EvRmCString::format(const wchar_t* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  EvRmCString out = vformat(fmt, args);
  va_end(args);
  return out;
}

EvRmCString EvRmCString::vformat(const wchar_t* fmt, va_list args) {
  if (fmt == nullptr) return {};
  std::vector<wchar_t> buf(256);
  for (;;) {
    // vswprintf uses up the list it is given, so each attempt needs its own copy of args.
    va_list copy;
    va_copy(copy, args);
    const int n = std::vswprintf(buf.data(), buf.size(), fmt, copy);
    va_end(copy);
    if (n >= 0 && static_cast<size_t>(n) < buf.size()) return EvRmCString(buf.data(), static_cast<size_t>(n));
    // vswprintf reports -1 when the buffer is too small; grow until it fits.
    if (buf.size() > (1u << 24)) return {};
    // Sizes run 256, 1024, 4096 and on to 2^26; an error that no size cures ends there with an
    // empty string.
    buf.resize(buf.size() * 4);
  }
}

EvRmCString EvRmCString::fromUtf8(std::string_view utf8) { return EvRmCString(winFromUtf8(utf8)); }

std::string EvRmCString::toUtf8() const { return winToUtf8(*this); }
