// PnCalcReferences.cpp — the column references of a calculated column's expression.
#include "catalog/PnCalcReferences.h"

#include <cwctype>

#include "win/WinNoCase.h"

namespace {

// Raised by parseCalcReferenceNames alone; the span and code searches below leave it as it is.
std::uint64_t g_parseCount = 0;

// Beyond the underscore, what counts as a letter or digit follows the process's C locale.
bool isNameChar(wchar_t c) { return c == L'_' || std::iswalnum(static_cast<std::wint_t>(c)); }

// Calls `take` with each reference name and the position of its "$", in order; stops
// early when it answers true.
template <typename Take>
bool forEachReference(const EvRmCString& expression, Take take) {
  const std::size_t length = expression.size();
  std::size_t at = expression.find(L'$');
  while (at != std::wstring::npos) {
    std::size_t end = at + 1;
    while (end < length && isNameChar(expression[end])) ++end;
    // A "$" with no name after it is passed over: in "$$PID" the first gives an empty run, and the
    // second gives PID at position 1.
    if (end > at + 1 && take(std::wstring_view(expression).substr(at + 1, end - at - 1), at)) return true;
    // The search resumes at the character that ended the name, so "$A$B" gives both names.
    at = expression.find(L'$', end);
  }
  return false;
}

}  // namespace

void parseCalcReferenceNames(const EvRmCString& expression, std::vector<EvRmCString>& names) {
  ++g_parseCount;
  forEachReference(expression, [&](std::wstring_view name, std::size_t) {
    names.emplace_back(std::wstring(name));
    return false;
  });
}

void findCalcReferenceSpans(const EvRmCString& expression, std::vector<PnCalcReferenceSpan>& spans) {
  forEachReference(expression, [&](std::wstring_view name, std::size_t at) {
    // The length counts the "$" too: "2*$PID" gives position 2, length 4.
    spans.push_back({at, name.size() + 1});
    return false;
  });
}

bool referencesCode(const EvRmCString& expression, const EvRmCString& code) {
  if (code.isEmpty()) return false;
  return forEachReference(expression,
                          [&](std::wstring_view name, std::size_t) { return WinNoCase::equals(name, code); });
}

std::uint64_t getCalcReferenceParseCount() { return g_parseCount; }
