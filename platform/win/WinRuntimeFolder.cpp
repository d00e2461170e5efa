// WinRuntimeFolder.cpp — the private runtime folder, and files read through its descriptor.
#include "win/WinRuntimeFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

bool isPrivateFolder(const struct stat& info) {
  return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 0777) == 0700;
}

std::string baseFolder() {
  // The user's runtime folder counts only when it is private to the user.
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && runtime[0] == '/') {
    struct stat info{};
    if (::lstat(runtime, &info) == 0 && isPrivateFolder(info)) return runtime;
  }
  if (const char* temporary = std::getenv("TMPDIR"); temporary != nullptr && temporary[0] == '/') return temporary;
  return "/tmp";
}

}  // namespace

WinRuntimeFolder::WinRuntimeFolder(const std::string& prefix) {
  std::string pattern = baseFolder() + "/" + prefix + "XXXXXX";
  // mkdtemp makes a fresh folder of mode 0700 or fails; it never reuses an existing name.
  if (::mkdtemp(pattern.data()) == nullptr) return;
  const int fd = ::open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    ::rmdir(pattern.c_str());
    return;
  }
  m_path = pattern;
  m_fd = fd;
  if (!isPrivate()) {
    ::close(m_fd);
    m_fd = -1;
    ::rmdir(m_path.c_str());
  }
}

WinRuntimeFolder::~WinRuntimeFolder() {
  if (m_fd < 0) return;
  const int listing = ::dup(m_fd);
  if (DIR* dir = listing >= 0 ? ::fdopendir(listing) : nullptr; dir != nullptr) {
    ::rewinddir(dir);
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != ".." && ::unlinkat(m_fd, name.c_str(), 0) != 0)
        ::unlinkat(m_fd, name.c_str(), AT_REMOVEDIR);  // an empty folder
    }
    ::closedir(dir);
  } else if (listing >= 0) {
    ::close(listing);
  }
  ::close(m_fd);
  ::rmdir(m_path.c_str());
}

bool WinRuntimeFolder::isPrivate() const {
  struct stat info{};
  struct stat named{};
  // The descriptor's folder, and the name still leading to that very folder.
  return m_fd >= 0 && ::fstat(m_fd, &info) == 0 && isPrivateFolder(info) && ::lstat(m_path.c_str(), &named) == 0 &&
         isPrivateFolder(named) && named.st_dev == info.st_dev && named.st_ino == info.st_ino;
}

std::string WinRuntimeFolder::entryName(const std::string& path) const {
  if (m_fd < 0 || path.size() <= m_path.size() + 1 || path.compare(0, m_path.size(), m_path) != 0 ||
      path[m_path.size()] != '/')
    return {};
  std::string name = path.substr(m_path.size() + 1);
  if (name == "." || name == ".." || name.find('/') != std::string::npos || name.find('\0') != std::string::npos)
    return {};
  return name;
}

bool WinRuntimeFolder::readFile(const std::string& path, std::vector<std::uint8_t>& bytes,
                                std::size_t maxBytes) const {
  bytes.clear();
  const std::string name = entryName(path);
  if (name.empty()) return false;
  // No link is followed and a fifo does not block the open; the type is checked on the
  // descriptor itself, so what is read is what was checked.
  const int fd = ::openat(m_fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info{};
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0 &&
            static_cast<std::uint64_t>(info.st_size) <= maxBytes;
  if (ok) {
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
      const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) ok = false;
      else done += static_cast<std::size_t>(got);
    }
    // A file that grew past its size while it was read is refused too.
    std::uint8_t more = 0;
    if (ok && ::read(fd, &more, 1) != 0) ok = false;
  }
  ::close(fd);
  if (!ok) bytes.clear();
  return ok;
}

bool WinRuntimeFolder::removeFile(const std::string& path) const {
  const std::string name = entryName(path);
  if (name.empty()) return false;
  struct stat info{};
  if (::fstatat(m_fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) return false;
  return ::unlinkat(m_fd, name.c_str(), 0) == 0;
}
