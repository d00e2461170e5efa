// OxDbFileWriter.cpp — temporary file, fsync, rename, folder sync.
#include "ox/OxDbFileWriter.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

OxDbFileWriter::FaultHook& faultHook() {
  static OxDbFileWriter::FaultHook hook;
  return hook;
}

bool injected(OxDbFileWriter::Step step) { return faultHook() && faultHook()(step); }

// Large writes go in chunks, so an injected write failure can strike mid-file.
constexpr std::size_t kChunk = 1 << 20;

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    if (injected(OxDbFileWriter::Step::kWrite)) return false;
    const std::size_t n = size < kChunk ? size : kChunk;
    const ssize_t done = ::write(fd, data, n);
    if (done < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += done;
    size -= static_cast<std::size_t>(done);
  }
  return true;
}

void syncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

Oxad::ErrorStatus OxDbFileWriter::writeAtomically(const std::filesystem::path& path, const std::uint8_t* data,
                                                  std::size_t size) {
  if (path.empty() || !path.has_filename()) return Oxad::eInvalidInput;
  const std::filesystem::path folder = path.parent_path();
  std::string pattern = (folder / (path.filename().string() + ".tmp-XXXXXX")).string();
  if (injected(Step::kCreate)) return Oxad::eFileAccessErr;
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return Oxad::eFileAccessErr;
  // mkstemp makes the file 0600; a drawing gets the usual mode less the umask.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);

  bool ok = writeAll(fd, data, size);
  ok = ok && !injected(Step::kSync) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  ok = ok && !injected(Step::kRename) && ::rename(pattern.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(pattern.c_str());
    return Oxad::eFileAccessErr;
  }
  syncFolder(folder);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbFileWriter::readAll(const std::filesystem::path& path, std::vector<std::uint8_t>& out) {
  out.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Oxad::eFileAccessErr;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Oxad::eFileAccessErr;
  }
  out.resize(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  while (got < out.size()) {
    const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  // A file that shrank while being read is read as far as it went.
  out.resize(got);
  return Oxad::eOk;
}

OxDbFileWriter::FaultHook OxDbFileWriter::setFaultHook(FaultHook hook) {
  FaultHook old = std::move(faultHook());
  faultHook() = std::move(hook);
  return old;
}
