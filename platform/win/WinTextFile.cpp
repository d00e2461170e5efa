// WinTextFile.cpp — report files written in UTF-8 and text files read as lines.
#include "win/WinTextFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "win/WinFile.h"
#include "win/WinPath.h"
#include "win/WinText.h"

namespace {

// Past this much gathered text a write goes to the file.
constexpr std::size_t kPendingLimit = 64 * 1024;

}  // namespace

WinTextFile::~WinTextFile() { close(); }

bool WinTextFile::open(std::wstring_view path, Mode mode) {
  close();
  if (path.empty()) return false;
  const std::string native = winPathToNative(path);
  m_failed = false;
  m_written = 0;
  m_oldSize = -1;
  if (mode != Mode::eOverwrite) {
    if (winIsDirectory(path) || winIsReadOnly(path)) return false;
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == Mode::eCreate ? O_TRUNC : O_APPEND);
    m_fd = ::open(native.c_str(), flags, 0666);
    return m_fd >= 0;
  }
  // The file opened is the one judged: a plain file with its owner write bit (a folder
  // fails to open; no wait on a pipe).
  const int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & S_IWUSR) == 0) {
    ::close(fd);
    return false;
  }
  m_fd = fd;
  m_oldSize = static_cast<long long>(st.st_size);
  return true;
}

bool WinTextFile::write(std::wstring_view text) {
  if (m_fd < 0) return false;
  winAppendUtf8(m_pending, text);
  return m_pending.size() < kPendingLimit || flush();
}

bool WinTextFile::flush() {
  std::size_t done = 0;
  while (done < m_pending.size()) {
    const ssize_t n = ::write(m_fd, m_pending.data() + done, m_pending.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      m_failed = true;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  m_written += static_cast<long long>(done);
  m_pending.clear();
  return !m_failed;
}

bool WinTextFile::close() {
  if (m_fd < 0) return false;
  bool flushed = flush();
  // What an overwritten file held past the new text goes.
  if (m_oldSize >= 0 && m_written < m_oldSize && ::ftruncate(m_fd, static_cast<off_t>(m_written)) != 0) flushed = false;
  m_oldSize = -1;
  const bool closed = ::close(m_fd) == 0;
  m_fd = -1;
  m_pending.clear();
  m_pending.shrink_to_fit();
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
