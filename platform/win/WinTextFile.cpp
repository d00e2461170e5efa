// WinTextFile.cpp — report files written in UTF-8 and text files read as lines.
#include "win/WinTextFile.h"

#include "win/WinFile.h"
#include "win/WinPath.h"
#include "win/WinText.h"

WinTextFile::~WinTextFile() { close(); }

bool WinTextFile::open(std::wstring_view path, Mode mode) {
  close();
  if (path.empty() || winIsDirectory(path) || winIsReadOnly(path)) return false;
  m_file = std::fopen(winPathToNative(path).c_str(), mode == Mode::eCreate ? "wb" : "ab");
  return m_file != nullptr;
}

bool WinTextFile::write(std::wstring_view text) {
  if (m_file == nullptr) return false;
  const std::string bytes = winToUtf8(text);
  return std::fwrite(bytes.data(), 1, bytes.size(), m_file) == bytes.size();
}

bool WinTextFile::close() {
  if (m_file == nullptr) return false;
  const bool flushed = std::fflush(m_file) == 0;
  const bool closed = std::fclose(m_file) == 0;
  m_file = nullptr;
  return flushed && closed;
}

bool WinTextFile::readLines(std::wstring_view path, std::vector<std::wstring>& lines) {
  std::string bytes;
  if (winIsDirectory(path) || winReadFile(path, bytes) != Win::eSuccess) return false;
  std::string_view rest(bytes);
  if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
  lines.clear();
  while (!rest.empty()) {
    std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(winFromUtf8(line));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return true;
}
