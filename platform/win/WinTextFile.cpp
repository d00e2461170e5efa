// WinTextFile.cpp — report files written in UTF-8 and text files read as lines.
#include "win/WinTextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "win/WinFile.h"
#include "win/WinPath.h"
#include "win/WinText.h"

WinTextFile::~WinTextFile() { close(); }

bool WinTextFile::open(std::wstring_view path, Mode mode) {
  close();
  if (path.empty()) return false;
  const std::string native = winPathToNative(path);
  if (mode != Mode::eOverwrite) {
    if (winIsDirectory(path) || winIsReadOnly(path)) return false;
    m_file = std::fopen(native.c_str(), mode == Mode::eCreate ? "wb" : "ab");
    return m_file != nullptr;
  }
  // The file opened is the one judged: a plain file with its owner write bit (a folder
  // fails to open; no wait on a pipe).
  const int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) != 0) m_file = ::fdopen(fd, "wb");
  if (m_file == nullptr) {
    ::close(fd);
    return false;
  }
  m_oldSize = static_cast<long long>(st.st_size);
  return true;
}

bool WinTextFile::write(std::wstring_view text) {
  if (m_file == nullptr) return false;
  const std::string bytes = winToUtf8(text);
  return std::fwrite(bytes.data(), 1, bytes.size(), m_file) == bytes.size();
}

bool WinTextFile::close() {
  if (m_file == nullptr) return false;
  bool flushed = std::fflush(m_file) == 0;
  if (m_oldSize >= 0) {
    // What the old file held past the new text goes.
    const long end = std::ftell(m_file);
    if (end < 0 || (end < m_oldSize && ::ftruncate(::fileno(m_file), static_cast<off_t>(end)) != 0)) flushed = false;
    m_oldSize = -1;
  }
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
