// ComXmlFileWriter.cpp — whole-file replacement through a synced temporary file.
#include "com/ComXmlFileWriter.h"

#include <atomic>
#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Closes and removes the temporary file unless the rename has taken it.
class TempFile {
public:
  TempFile(int fd, std::string path) : m_fd(fd), m_path(std::move(path)) {}
  ~TempFile() {
    if (m_fd >= 0) ::close(m_fd);
    if (!m_path.empty()) ::unlink(m_path.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int fd() const { return m_fd; }
  const std::string& path() const { return m_path; }
  bool close() {
    int fd = m_fd;
    m_fd = -1;
    return ::close(fd) == 0;
  }
  void release() { m_path.clear(); }

private:
  int m_fd;
  std::string m_path;
};

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// A new file beside the target, created exclusively so no other file is ever reused.
int createTemp(const fs::path& target, std::string& tempPath) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate = target;
    candidate += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      tempPath = candidate.string();
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

void syncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool ComXmlFileWriter::writeFile(const std::string& path, std::string_view bytes) {
  fs::path target(path);
  std::error_code ec;
  // A link is kept as a link: the file it names is the one replaced.
  if (fs::is_symlink(target, ec)) {
    target = fs::canonical(target, ec);
    if (ec) return false;
  }
  struct stat existing {};
  bool exists = ::stat(target.c_str(), &existing) == 0;
  if (!exists && errno != ENOENT) return false;
  if (exists && (existing.st_mode & S_IWUSR) == 0) return false;

  std::string tempPath;
  int fd = createTemp(target, tempPath);
  if (fd < 0) return false;
  TempFile temp(fd, tempPath);
  if (exists) {
    // The new file takes the old one's permissions (and owner, where allowed).
    if (::fchmod(temp.fd(), existing.st_mode & 07777) != 0) return false;
    if (::fchown(temp.fd(), existing.st_uid, existing.st_gid) != 0) {
      // Only a privileged process may give a file away; the permission bits still hold.
    }
  }
  if (!writeAll(temp.fd(), bytes) || ::fsync(temp.fd()) != 0 || !temp.close()) return false;
  // A target that is a folder fails here, like any failure once the temporary exists.
  if (::rename(temp.path().c_str(), target.c_str()) != 0) return false;
  temp.release();
  syncFolder(target.parent_path());
  return true;
}
