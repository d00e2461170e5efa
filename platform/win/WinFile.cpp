// WinFile.cpp — file and folder helpers on POSIX calls and std::filesystem.
#include "win/WinFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "win/WinFileReader.h"
#include "win/WinFileStaging.h"
#include "win/WinPath.h"
#include "win/WinText.h"

namespace fs = std::filesystem;

namespace {

std::atomic<std::uint64_t> g_folderReads{0};

// Seconds from 1601-01-01 to 1970-01-01.
constexpr std::uint64_t kUnixEpochInFileTimeSeconds = 11644473600ULL;

// Never destroyed: the process-wide registry store may still save from its destructor
// while statics are torn down at exit.
WinWriteFailureHook& writeFailureHook() {
  static auto* hook = new WinWriteFailureHook;
  return *hook;
}

bool injectedFailure(WinWriteStage stage, std::wstring_view path) {
  const WinWriteFailureHook& hook = writeFailureHook();
  return hook && hook(stage, path);
}

bool statPath(std::wstring_view path, struct stat& st) { return ::stat(winPathToNative(path).c_str(), &st) == 0; }

bool modeIsReadOnly(mode_t mode) { return (mode & S_IWUSR) == 0; }

mode_t defaultFileMode() {
  // umask can only be read by setting it; the host runs single-threaded.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // best effort: the rename itself has already happened
  ::close(fd);
}

std::string nativeFolderOf(const std::string& native) {
  const fs::path parent = fs::path(native).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

// Checks a target that is about to be replaced; eSuccess when it may be written.
Win::Status checkReplaceable(const std::string& native, bool mustNotExist, mode_t& mode) {
  struct stat st {};
  if (::stat(native.c_str(), &st) != 0) return Win::eSuccess;
  if (mustNotExist) return Win::eAlreadyExists;
  if (S_ISDIR(st.st_mode)) return Win::eAccessDenied;
  if (modeIsReadOnly(st.st_mode)) return Win::eAccessDenied;
  mode = st.st_mode & 07777;
  return Win::eSuccess;
}

// The safe-write sequence shared by whole-file writes and copies: temp file in the target's
// folder, content, mode, fsync, rename, folder sync. `produce` writes the content to the fd.
// A target that is a symbolic link is written where the link points, so the link stays.
std::string followLinks(const std::string& native) {
  struct stat st {};
  if (::lstat(native.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return native;
  char* resolved = ::realpath(native.c_str(), nullptr);
  if (resolved == nullptr) return native;
  std::string out(resolved);
  std::free(resolved);
  return out;
}

// Temporaries of a safe write are "<target>.~" and six characters of mkstemp's alphabet;
// the writer holds an exclusive advisory lock on its temporary until it has been renamed.
constexpr std::string_view kTempMarker = ".~";
constexpr std::size_t kTempRandomChars = 6;

bool isTemporaryNameOf(std::string_view name, std::string_view target) {
  if (name.size() != target.size() + kTempMarker.size() + kTempRandomChars) return false;
  if (name.substr(0, target.size()) != target || name.substr(target.size(), kTempMarker.size()) != kTempMarker)
    return false;
  return std::all_of(name.begin() + static_cast<long>(target.size() + kTempMarker.size()), name.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Removes the temporaries of `native` that a killed writer left: one whose lock can be
// taken is being written by no process. Only regular files of exactly that naming are
// touched, and only when the name still names the file that was locked.
void removeStaleTemporaries(const std::string& native) {
  const std::string folder = nativeFolderOf(native);
  const std::string target = fs::path(native).filename().string();
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    if (!isTemporaryNameOf(entry->d_name, target)) continue;
    const std::string path = folder + "/" + entry->d_name;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat locked {};
    struct stat named {};
    if (::fstat(fd, &locked) == 0 && S_ISREG(locked.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(path.c_str(), &named) == 0 && sameFile(locked, named))
      ::unlink(path.c_str());
    ::close(fd);
  }
  ::closedir(dir);
}

// A new temporary beside `native`, locked; -1 on failure. A sweep of another writer may
// remove a temporary between its creation and its lock, so the name is checked to still
// name the locked file, and a new one is made when it does not.
int createLockedTemporary(const std::string& native, std::string& temp) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    temp = native + std::string(kTempMarker) + std::string(kTempRandomChars, 'X');
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return -1;
    struct stat opened {};
    struct stat named {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && ::lstat(temp.c_str(), &named) == 0 &&
        sameFile(opened, named))
      return fd;
    ::close(fd);
  }
  return -1;
}

// The first half of the safe-write sequence: temp file in the target's folder, content,
// mode; the sync hook is asked here, on the writer's thread. `produce` writes the content to
// the fd. A target that is a symbolic link is written where the link points, so the link stays.
template <typename Produce>
Win::Status stageThroughTemp(std::wstring_view path, mode_t mode, Produce produce, WinFileStaging::Staged& staged) {
  staged.native = followLinks(winPathToNative(path));
  staged.folder = nativeFolderOf(staged.native);
  struct stat folderStat {};
  if (::stat(staged.folder.c_str(), &folderStat) != 0 || !S_ISDIR(folderStat.st_mode)) return Win::ePathNotFound;

  if (injectedFailure(WinWriteStage::eCreateTemp, path)) return Win::eWriteFault;
  staged.fd = createLockedTemporary(staged.native, staged.temp);
  if (staged.fd < 0) return Win::eWriteFault;
  // The temporary stays open, and so locked, until it has been renamed or removed.
  if (injectedFailure(WinWriteStage::eWrite, path) || !produce(staged.fd) || ::fchmod(staged.fd, mode) != 0 ||
      injectedFailure(WinWriteStage::eSync, path)) {
    WinFileStaging::abandon(staged);
    return Win::eWriteFault;
  }
  return Win::eSuccess;
}

template <typename Produce>
Win::Status writeThroughTemp(std::wstring_view path, mode_t mode, Produce produce) {
  WinFileStaging::Staged staged;
  if (const Win::Status status = stageThroughTemp(path, mode, produce, staged); status != Win::eSuccess) return status;
  return WinFileStaging::commit(path, staged, ::fsync(staged.fd) == 0);
}

bool changeWriteBits(std::wstring_view path, bool writable) {
  struct stat st {};
  const std::string native = winPathToNative(path);
  if (::stat(native.c_str(), &st) != 0) return false;
  const mode_t mode = writable ? (st.st_mode | S_IWUSR) : (st.st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH));
  return ::chmod(native.c_str(), mode & 07777) == 0;
}

}  // namespace

bool winFileExists(std::wstring_view path) {
  struct stat st {};
  return statPath(path, st);
}

bool winIsSymbolicLink(std::wstring_view path) {
  struct stat st {};
  return ::lstat(winPathToNative(path).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool winIsDirectory(std::wstring_view path) {
  struct stat st {};
  return statPath(path, st) && S_ISDIR(st.st_mode);
}

std::uint32_t winGetFileAttributes(std::wstring_view path) {
  struct stat st {};
  if (!statPath(path, st)) return WinFileAttr::kInvalid;
  std::uint32_t attributes = 0;
  if (S_ISDIR(st.st_mode)) attributes |= WinFileAttr::kDirectory;
  if (modeIsReadOnly(st.st_mode)) attributes |= WinFileAttr::kReadOnly;
  return attributes == 0 ? WinFileAttr::kNormal : attributes;
}

bool winIsReadOnly(std::wstring_view path) {
  struct stat st {};
  return statPath(path, st) && modeIsReadOnly(st.st_mode);
}

bool winSetFileNormal(std::wstring_view path) { return changeWriteBits(path, true); }
bool winSetReadOnly(std::wstring_view path) { return changeWriteBits(path, false); }

bool winSetFileAttributes(std::wstring_view path, std::uint32_t attributes) {
  return changeWriteBits(path, (attributes & WinFileAttr::kReadOnly) == 0);
}

bool winCreateFolder(std::wstring_view path) {
  std::error_code ec;
  const fs::path native = winPathToNative(path);
  fs::create_directories(native, ec);
  return fs::is_directory(native, ec);
}

bool winMatchWildcard(std::wstring_view pattern, std::wstring_view name) {
  if (pattern.empty() || pattern == L"*.*") pattern = L"*";
  std::size_t p = 0, n = 0;
  std::size_t starAt = std::wstring_view::npos, starMatched = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == L'*') {
      starAt = p++;
      starMatched = n;
      continue;
    }
    if (p < pattern.size() && (pattern[p] == L'?' || winFoldCase(pattern[p]) == winFoldCase(name[n]))) {
      ++p, ++n;
      continue;
    }
    if (starAt == std::wstring_view::npos) return false;
    // Let the last star take one more character and retry from there.
    p = starAt + 1;
    n = ++starMatched;
  }
  while (p < pattern.size() && pattern[p] == L'*') ++p;
  return p == pattern.size();
}

bool winListFolder(std::wstring_view folder, std::wstring_view pattern, WinListKind kind,
                   std::vector<std::wstring>& names) {
  names.clear();
  std::vector<WinFindEntry> entries;
  if (!winFindFiles(folder, pattern, entries)) return false;
  for (WinFindEntry& entry : entries) {
    if (kind == WinListKind::eFiles && entry.isFolder()) continue;
    if (kind == WinListKind::eFolders && !entry.isFolder()) continue;
    names.push_back(std::move(entry.name));
  }
  return true;
}

std::uint64_t winFolderReadCount() { return g_folderReads.load(); }

bool winFindFiles(std::wstring_view folder, std::wstring_view pattern, std::vector<WinFindEntry>& entries) {
  entries.clear();
  std::error_code ec;
  fs::directory_iterator it(winPathToNative(folder), ec);
  if (ec) return false;
  ++g_folderReads;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return false;
    std::wstring name = winFromUtf8(it->path().filename().native());
    if (!winMatchWildcard(pattern, name)) continue;
    // The entry's type comes from the directory read itself; only links cost a status call.
    std::error_code typeError;
    std::uint32_t attributes = 0;
    if (it->is_symlink(typeError)) attributes |= WinFileAttr::kReparsePoint;
    if (it->is_directory(typeError)) attributes |= WinFileAttr::kDirectory;
    entries.push_back(WinFindEntry{std::move(name), attributes == 0 ? WinFileAttr::kNormal : attributes});
  }
  std::sort(entries.begin(), entries.end(),
            [](const WinFindEntry& a, const WinFindEntry& b) { return WinNoCaseLess{}(a.name, b.name); });
  return true;
}

bool winDeleteFile(std::wstring_view path) {
  const std::string native = winPathToNative(path);
  struct stat st {};
  if (::lstat(native.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  if (!S_ISLNK(st.st_mode) && modeIsReadOnly(st.st_mode)) return false;
  return ::unlink(native.c_str()) == 0;
}

Win::Status winCopyFile(std::wstring_view from, std::wstring_view to, bool failIfExists) {
  const std::string source = winPathToNative(from);
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno == ENOENT ? Win::eFileNotFound : Win::eAccessDenied;
  struct stat st {};
  if (::fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(in);
    return Win::eAccessDenied;
  }
  mode_t ignored = 0;
  Win::Status status = checkReplaceable(winPathToNative(to), failIfExists, ignored);
  if (status == Win::eSuccess) {
    status = writeThroughTemp(to, st.st_mode & 07777, [in](int out) {
      char buffer[65536];
      for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n == 0) return true;
        if (n < 0) {
          if (errno == EINTR) continue;
          return false;
        }
        if (!writeAll(out, buffer, static_cast<std::size_t>(n))) return false;
      }
    });
  }
  ::close(in);
  return status;
}

Win::Status winMoveFile(std::wstring_view from, std::wstring_view to, bool replaceExisting) {
  const std::string source = winPathToNative(from);
  const std::string target = winPathToNative(to);
  struct stat st {};
  if (::lstat(source.c_str(), &st) != 0) return Win::eFileNotFound;
  mode_t ignored = 0;
  const Win::Status status = checkReplaceable(target, !replaceExisting, ignored);
  if (status != Win::eSuccess) return status;
  if (::rename(source.c_str(), target.c_str()) == 0) return Win::eSuccess;
  if (errno != EXDEV || S_ISDIR(st.st_mode)) return Win::eWriteFault;
  // Another file system: copy, then remove the source only once the copy is in place.
  const Win::Status copied = winCopyFile(from, to, false);
  if (copied != Win::eSuccess) return copied;
  return ::unlink(source.c_str()) == 0 ? Win::eSuccess : Win::eWriteFault;
}

bool winFileSize(std::wstring_view path, std::uint64_t& size) {
  struct stat st {};
  if (!statPath(path, st) || S_ISDIR(st.st_mode)) return false;
  size = static_cast<std::uint64_t>(st.st_size);
  return true;
}

bool winLastWriteTime(std::wstring_view path, std::uint64_t& fileTime) {
  struct stat st {};
  if (!statPath(path, st)) return false;
  const auto seconds = static_cast<std::uint64_t>(st.st_mtim.tv_sec) + kUnixEpochInFileTimeSeconds;
  fileTime = seconds * 10000000ULL + static_cast<std::uint64_t>(st.st_mtim.tv_nsec) / 100;
  return true;
}

std::wstring winTempFileName(std::wstring_view folder, std::wstring_view prefix) {
  static constexpr std::string_view kSuffix = ".tmp";
  const std::wstring nameTemplate = std::wstring(prefix) + L"XXXXXX";
  std::string native = winPathToNative(winPathJoin(folder, nameTemplate)) + std::string(kSuffix);
  const int fd = ::mkstemps(native.data(), static_cast<int>(kSuffix.size()));
  if (fd < 0) return {};
  ::close(fd);
  const std::wstring name = winFromUtf8(fs::path(native).filename().native());
  return winPathJoin(folder, name);
}

std::wstring winCurrentFolder() {
  std::error_code ec;
  const fs::path cwd = fs::current_path(ec);
  return ec ? std::wstring() : winFromUtf8(cwd.native());
}

namespace {

// Reads to the end in chunks (a pipe or device has no size to read to).
bool readToEnd(WinFileReader& file, std::string& bytes) {
  std::uint8_t buffer[65536];
  for (;;) {
    std::size_t n = 0;
    if (!file.read(buffer, sizeof buffer, n)) return false;
    bytes.append(reinterpret_cast<const char*>(buffer), n);
    if (n < sizeof buffer) return true;
  }
}

// A block for a whole file. A large one asks for huge pages where the system gives them on
// request: the read then touches a few large pages instead of thousands of small ones.
std::unique_ptr<std::uint8_t[]> newFileBlock(std::size_t size) {
  std::unique_ptr<std::uint8_t[]> block(new std::uint8_t[size == 0 ? 1 : size]);
  constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
  if (size >= 4 * kHugePage) {
    const auto start = (reinterpret_cast<std::uintptr_t>(block.get()) + kHugePage - 1) & ~(kHugePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(block.get()) + size) & ~(kHugePage - 1);
    if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);  // a hint only
  }
  return block;
}

}  // namespace

Win::Status winReadFile(std::wstring_view path, std::string& bytes) {
  bytes.clear();
  WinFileReader file;
  if (const Win::Status status = file.open(path); status != Win::eSuccess) return status;
  if (readToEnd(file, bytes)) return Win::eSuccess;
  bytes.clear();
  return Win::eReadFault;
}

Win::Status winReadFile(std::wstring_view path, std::unique_ptr<std::uint8_t[]>& bytes, std::size_t& size) {
  bytes.reset();
  size = 0;
  WinFileReader file;
  if (const Win::Status status = file.open(path); status != Win::eSuccess) return status;
  bool read = false;
  if (file.isRegular()) {
    bytes = newFileBlock(static_cast<std::size_t>(file.size()));
    read = file.read(bytes.get(), static_cast<std::size_t>(file.size()), size);
  } else {
    std::string all;
    read = readToEnd(file, all);
    size = all.size();
    bytes.reset(new std::uint8_t[size == 0 ? 1 : size]);
    std::copy(all.begin(), all.end(), bytes.get());
  }
  if (read) return Win::eSuccess;
  bytes.reset();
  size = 0;
  return Win::eReadFault;
}

namespace WinFileStaging {

Win::Status stage(std::wstring_view path, std::string_view bytes, Staged& staged) {
  mode_t mode = defaultFileMode();
  const Win::Status status = checkReplaceable(winPathToNative(path), false, mode);
  if (status != Win::eSuccess) return status;
  return stageThroughTemp(path, mode, [bytes](int fd) { return writeAll(fd, bytes.data(), bytes.size()); }, staged);
}

Win::Status commit(std::wstring_view path, Staged& staged, bool synced) {
  if (!synced || injectedFailure(WinWriteStage::eRename, path)) {
    abandon(staged);
    return Win::eWriteFault;
  }
  // The target may have become read-only while the temporary file was written; the mode
  // bits decide, not the permission check (which root passes).
  struct stat target {};
  if (::stat(staged.native.c_str(), &target) == 0 && modeIsReadOnly(target.st_mode)) {
    abandon(staged);
    return Win::eAccessDenied;
  }
  if (::rename(staged.temp.c_str(), staged.native.c_str()) != 0) {
    abandon(staged);
    return Win::eWriteFault;
  }
  // Synced already: a failing close cannot lose the bytes.
  ::close(staged.fd);
  staged.fd = -1;
  syncFolder(staged.folder);
  removeStaleTemporaries(staged.native);
  return Win::eSuccess;
}

void abandon(Staged& staged) {
  if (staged.fd < 0) return;
  ::unlink(staged.temp.c_str());
  ::close(staged.fd);
  staged.fd = -1;
}

}  // namespace WinFileStaging

Win::Status winWriteFile(std::wstring_view path, std::string_view bytes) {
  return winWriteFile(path, [bytes](const WinByteSink& sink) { return sink(bytes.data(), bytes.size()); });
}

Win::Status winWriteFile(std::wstring_view path, const std::function<bool(const WinByteSink& sink)>& produce) {
  mode_t mode = defaultFileMode();
  const Win::Status status = checkReplaceable(winPathToNative(path), false, mode);
  if (status != Win::eSuccess) return status;
  return writeThroughTemp(path, mode, [&produce](int fd) {
    return produce(
        [fd](const void* data, std::size_t size) { return writeAll(fd, static_cast<const char*>(data), size); });
  });
}

WinWriteFailureHook winSetWriteFailureHook(WinWriteFailureHook hook) {
  WinWriteFailureHook previous = std::move(writeFailureHook());
  writeFailureHook() = std::move(hook);
  return previous;
}
