// WinFile.h — files and folders: attributes by mode bits, wildcard listing, safe whole-file writes.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "win/WinStatus.h"

// Paths are wide, with "\" or "/" (see WinPath.h); they are converted with winPathToNative
// before reaching the file system.
//
// Read-only is a property of the mode bits: a file whose owner write bit is clear is
// read-only. Processes running as root may write such files anyway, so nothing here (and
// nothing above) learns read-only-ness by trying a write.

namespace WinFileAttr {
inline constexpr std::uint32_t kReadOnly = 0x1;
inline constexpr std::uint32_t kDirectory = 0x10;
inline constexpr std::uint32_t kReparsePoint = 0x400;  // a symbolic link (listings only)
inline constexpr std::uint32_t kNormal = 0x80;
inline constexpr std::uint32_t kInvalid = 0xFFFFFFFF;
}  // namespace WinFileAttr

// True for anything that exists (file or folder), links followed.
bool winFileExists(std::wstring_view path);
bool winIsDirectory(std::wstring_view path);
// True for a symbolic link itself (the link is not followed).
bool winIsSymbolicLink(std::wstring_view path);
// kInvalid when the path does not exist; otherwise kDirectory and/or kReadOnly, or kNormal.
std::uint32_t winGetFileAttributes(std::wstring_view path);
// Existing and without the owner write bit.
bool winIsReadOnly(std::wstring_view path);
// Gives the owner write bit back ("normal" attributes).
bool winSetFileNormal(std::wstring_view path);
// Clears every write bit.
bool winSetReadOnly(std::wstring_view path);
// Honours kReadOnly of `attributes`; the other bits cannot be set and are ignored.
bool winSetFileAttributes(std::wstring_view path, std::uint32_t attributes);

// Creates the folder and any missing parents; true when the folder exists afterwards.
bool winCreateFolder(std::wstring_view path);

enum class WinListKind { eFilesAndFolders, eFiles, eFolders };
// Names (not paths) of the entries of `folder` matching `pattern`, without "." and "..",
// sorted by winCompareNoCase (names equal but for case then ordinally). False when the
// folder cannot be read.
bool winListFolder(std::wstring_view folder, std::wstring_view pattern, WinListKind kind,
                   std::vector<std::wstring>& names);
// One entry of a folder listing: its name and attributes.
struct WinFindEntry {
  std::wstring name;
  std::uint32_t attributes = WinFileAttr::kNormal;
  bool isFolder() const { return (attributes & WinFileAttr::kDirectory) != 0; }
  bool isLink() const { return (attributes & WinFileAttr::kReparsePoint) != 0; }
};
// The entries of `folder` matching `pattern` from one read of the folder, in the order of
// winListFolder. kDirectory marks a folder (a link to a folder too) and kReparsePoint a
// symbolic link, so scans can decline to follow links; kReadOnly is not reported (it would
// cost a status call per entry: ask winGetFileAttributes). False when the folder cannot be read.
bool winFindFiles(std::wstring_view folder, std::wstring_view pattern, std::vector<WinFindEntry>& entries);
// How many folder reads (winFindFiles and winListFolder calls that opened a folder) the
// process has made, for measuring scans.
std::uint64_t winFolderReadCount();
// "*" matches any run, "?" exactly one character, case does not count; "*.*" matches
// every name, as on Windows.
bool winMatchWildcard(std::wstring_view pattern, std::wstring_view name);

// Removes a file (not a folder). Read-only files are refused, as on Windows.
bool winDeleteFile(std::wstring_view path);
// Copies through a temporary file renamed into place; the copy keeps the source's mode.
// eAlreadyExists when `to` exists and failIfExists; eAccessDenied when `to` is read-only.
Win::Status winCopyFile(std::wstring_view from, std::wstring_view to, bool failIfExists);
// Renames, or copies and deletes across file systems. eAlreadyExists when `to` exists and
// !replaceExisting; eAccessDenied when an existing `to` is read-only.
Win::Status winMoveFile(std::wstring_view from, std::wstring_view to, bool replaceExisting);

bool winFileSize(std::wstring_view path, std::uint64_t& size);
// Last modification, in 100-nanosecond intervals since 1601-01-01 UTC.
bool winLastWriteTime(std::wstring_view path, std::uint64_t& fileTime);
// Creates a new empty file with a unique name "<prefix>XXXXXX.tmp" in `folder` and returns
// its path; empty when it cannot.
std::wstring winTempFileName(std::wstring_view folder, std::wstring_view prefix);
// The current working folder, "/" separators.
std::wstring winCurrentFolder();

// The whole file as bytes. eFileNotFound, eAccessDenied for a folder, eReadFault otherwise.
Win::Status winReadFile(std::wstring_view path, std::string& bytes);
// The same into one block of the file's size, left uninitialised before the read, for
// readers that parse or decode the bytes where they lie: a regular file is read straight
// into it (up to the size it had when opened), anything else is read to its end first.
Win::Status winReadFile(std::wstring_view path, std::unique_ptr<std::uint8_t[]>& bytes, std::size_t& size);
// Writes to a temporary file in the same folder, syncs it, renames it over `path` and syncs
// the folder, so `path` holds either the old or the new bytes, never a part. A replaced file
// keeps its mode. ePathNotFound without the folder; eAccessDenied when `path` is read-only
// or a folder, checked before the write and again just before the rename; eWriteFault when
// a step fails (the old file is left as it was). The temporary, "<path>.~" and six random
// characters, is locked while it is written; a successful write removes the temporaries
// of `path` that no process holds locked any more (left by a writer that was killed).
Win::Status winWriteFile(std::wstring_view path, std::string_view bytes);
// The same for bytes that are made while they are written: `produce` hands them to the
// sink it is given, piece by piece (the sink answers false when a write fails), and answers
// whether it made them all. False from `produce` is a failed write (eWriteFault): the
// target is left as it was.
using WinByteSink = std::function<bool(const void* data, std::size_t size)>;
Win::Status winWriteFile(std::wstring_view path, const std::function<bool(const WinByteSink& sink)>& produce);

// Error injection for tests of callers: the hook is asked before each step of a safe write
// (including copies) and makes that step fail by returning true. An empty hook turns it off;
// the previous hook is returned.
enum class WinWriteStage { eCreateTemp, eWrite, eSync, eRename };
using WinWriteFailureHook = std::function<bool(WinWriteStage stage, std::wstring_view path)>;
WinWriteFailureHook winSetWriteFailureHook(WinWriteFailureHook hook);
