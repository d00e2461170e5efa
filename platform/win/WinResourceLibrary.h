// WinResourceLibrary.h — a resource library loaded as a data file: its string table by id.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

// A module's texts kept outside the module, loaded only for their strings (no code runs).
// The library's string table is UTF-8 text, one string a line: the decimal id, a tab, the
// text. Lines that are not of that form are skipped.
class WinResourceLibrary {
public:
  // The largest library read; a larger file is refused.
  static constexpr std::uint64_t kMaxBytes = 1 << 20;

  // Loads the library at an absolute path (a relative one is refused: a library is never
  // looked for in the working folder); null when the path is relative, the file cannot be
  // read or is larger than kMaxBytes.
  static std::unique_ptr<WinResourceLibrary> loadAsDataFile(const std::wstring& path);

  // The string of the id; empty when the library has none.
  std::wstring string(int id) const;
  // The same in place, for readers taking many texts: null when the library has none.
  const std::wstring* find(int id) const;
  std::size_t size() const { return m_strings.size(); }

private:
  std::unordered_map<int, std::wstring> m_strings;
};
