// WinFileReader.cpp — reading a file in order on POSIX calls.
#include "win/WinFileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "win/WinPath.h"

WinFileReader::~WinFileReader() {
  if (m_fd >= 0) ::close(m_fd);
}

Win::Status WinFileReader::open(std::wstring_view path) {
  // A reader can be opened again: the earlier descriptor is closed first, and kind and size are
  // reset so that a failed open does not report those of the previous file.
  if (m_fd >= 0) ::close(m_fd);
  m_regular = false;
  m_size = 0;
  m_fd = ::open(winPathToNative(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (m_fd < 0) return errno == ENOENT || errno == ENOTDIR ? Win::eFileNotFound : Win::eAccessDenied;
  struct stat st {};
  if (::fstat(m_fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(m_fd);
    // Back to -1, or the destructor would close the same number twice.
    m_fd = -1;
    return Win::eAccessDenied;
  }
  m_regular = S_ISREG(st.st_mode);
  m_size = m_regular ? static_cast<std::uint64_t>(st.st_size) : 0;
  return Win::eSuccess;
}

bool WinFileReader::read(std::uint8_t* data, std::size_t size, std::size_t& read) {
  read = 0;
  if (m_fd < 0) return false;
  while (read < size) {
    // One call may deliver less than was asked for, so the loop continues behind the bytes already
    // read.
    const ssize_t n = ::read(m_fd, data + read, size - read);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    read += static_cast<std::size_t>(n);
  }
  return true;
}
