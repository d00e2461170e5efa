// WinResourceLibrary.cpp — reading a library's string table.
#include "win/WinResourceLibrary.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "win/WinFile.h"
#include "win/WinPath.h"
#include "win/WinText.h"

namespace {

// The line's id and text; false for a line that is not "<id>\t<text>" with an id in range.
bool parseLine(const std::string& line, int& id, std::string& text) {
  const std::size_t tab = line.find('\t');
  // A tab in first place means there is no id.
  if (tab == std::string::npos || tab == 0) return false;
  const std::string digits = line.substr(0, tab);
  char* end = nullptr;
  // strtol sets errno on overflow but never clears it, so an old ERANGE would reject a good line.
  errno = 0;
  const long value = std::strtol(digits.c_str(), &end, 10);
  // The end test refuses ids with trailing characters, such as 12x. The int limits matter where
  // long is wider than int.
  if (end != digits.c_str() + digits.size() || errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
  id = static_cast<int>(value);
  text = line.substr(tab + 1);
  // getline strips only the newline, so files with CRLF line ends leave a carriage return here.
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return true;
}

}  // namespace

std::unique_ptr<WinResourceLibrary> WinResourceLibrary::loadAsDataFile(const std::wstring& path) {
  if (path.empty() || !std::filesystem::path(winPathToNative(path)).is_absolute()) return nullptr;
  std::uint64_t size = 0;
  // The size is checked before reading, so an oversized file is never brought into memory.
  if (!winFileSize(path, size) || size > kMaxBytes) return nullptr;
  std::string bytes;
  if (winReadFile(path, bytes) != Win::eSuccess) return nullptr;
  auto library = std::make_unique<WinResourceLibrary>();
  std::istringstream lines(bytes);
  std::string line;
  while (std::getline(lines, line)) {
    int id = 0;
    std::string text;
    // When an id occurs twice, the later line replaces the earlier text.
    if (parseLine(line, id, text)) library->m_strings[id] = winFromUtf8(text);
  }
  return library;
}

std::wstring WinResourceLibrary::string(int id) const {
  const std::wstring* found = find(id);
  return found != nullptr ? *found : std::wstring();
}

// The pointer leads into the library's own table and must not be used after the library is
// destroyed.
const std::wstring* WinResourceLibrary::find(int id) const {
  const auto it = m_strings.find(id);
  return it == m_strings.end() ? nullptr : &it->second;
}
