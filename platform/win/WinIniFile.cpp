// WinIniFile.cpp — the profile-string reader of INI files.
#include "win/WinIniFile.h"

#include <string>

#include "win/WinFile.h"
#include "win/WinText.h"

namespace {

std::wstring_view trimBlanks(std::wstring_view text) {
  // Lines are split at LF only, so the CR of a CR LF file is still on the end of each line and has
  // to count as a blank here.
  const auto blank = [](wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// substr clamps the count, so a shorter value passes whole; the longest result is 2047 characters.
std::wstring cut(std::wstring_view value) {
  return std::wstring(value.substr(0, kIniValueBuffer - 1));
}

}  // namespace

std::wstring winGetPrivateProfileString(std::wstring_view section, std::wstring_view key,
                                        std::wstring_view defaultValue, std::wstring_view path) {
  std::string bytes;
  if (winReadFile(path, bytes) != Win::eSuccess) return cut(defaultValue);
  // A mark left in place would sit in front of the first line, and a "[section]" header there
  // would not begin with '['.
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
  const std::wstring text = winFromUtf8(bytes);
  bool inSection = false;
  bool sectionSeen = false;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    const std::wstring_view line = trimBlanks(std::wstring_view(text).substr(start, end - start));
    // Moving past the line before any test lets every continue below go on safely. When the last
    // line has no LF, end is text.size() and start becomes one more, which ends the loop.
    start = end + 1;
    if (line.empty() || line.front() == L';') continue;
    if (line.front() == L'[') {
      const std::size_t close = line.find(L']');
      const std::wstring_view name = close == std::wstring_view::npos ? line.substr(1) : line.substr(1, close - 1);
      // Only the first section of the name is read, as the profile call reads it.
      if (inSection) break;
      inSection = !sectionSeen && winEqualNoCase(trimBlanks(name), section);
      sectionSeen = sectionSeen || inSection;
      continue;
    }
    if (!inSection) continue;
    const std::size_t equals = line.find(L'=');
    if (equals == std::wstring_view::npos || !winEqualNoCase(trimBlanks(line.substr(0, equals)), key)) continue;
    std::wstring_view value = trimBlanks(line.substr(equals + 1));
    // The length test keeps a lone quote character as a value. Blanks inside the quotes survive,
    // because trimming came first: `" a "` reads as a, with a blank on either side.
    if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    return cut(value);
  }
  return cut(defaultValue);
}
