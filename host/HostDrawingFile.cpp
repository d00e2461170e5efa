// HostDrawingFile.cpp — a drawing file's problem in words: missing, a folder, unreadable, not a drawing, damaged.
#include "HostDrawingFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include "ox/OxDbDwgFile.h"
#include "ox/OxDbFileWriter.h"
#include "win/WinText.h"

namespace {

// Puts the trouble with a drawing file into a short reason followed by the status name in
// parentheses. Both public functions go from the outside in, and the first match wins: state on
// disk, reading the bytes, an empty file, then the first damaged byte. The check before a read
// picks the status itself, while the explanation after a failed read passes on the caller's.
std::wstring withStatus(const std::wstring& reason, Oxad::ErrorStatus status) {
  return reason + L" (" + Oxad::errorStatusText(status) + L")";
}

// The file's state on disk, or empty when it is a file that opens for reading.
std::wstring onDisk(const std::filesystem::path& file) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(file, ec);
  if (!std::filesystem::exists(status)) return L"no such file";
  if (std::filesystem::is_directory(status)) return L"is a directory, not a drawing file";
  if (!std::filesystem::is_regular_file(status)) return L"is not a regular file";
  std::FILE* opened = std::fopen(file.c_str(), "rb");
  if (opened == nullptr) {
    // Copied at once, since later library calls may overwrite errno.
    const int error = errno;
    if (error == EACCES || error == EPERM) return L"permission denied";
    return L"cannot be opened: " + winFromUtf8(std::strerror(error));
  }
  std::fclose(opened);
  return {};
}

}  // namespace

std::wstring HostDrawingFile::problem(const std::filesystem::path& file) {
  // The read would fail with the file access status.
  if (std::wstring disk = onDisk(file); !disk.empty()) return withStatus(disk, Oxad::eFileAccessErr);
  std::unique_ptr<std::uint8_t[]> bytes;
  std::size_t size = 0;
  if (OxDbFileWriter::readAll(file, bytes, size) != Oxad::eOk)
    return withStatus(L"cannot be read", Oxad::eFileAccessErr);
  if (size == 0) return withStatus(L"an empty file, not a drawing file", Oxad::eBadDwgHeader);
  // Only damage at byte 0 counts here, meaning the file does not even start as a drawing. Damage
  // further in passes this check and is left for the read to find.
  if (OxDbDwgFile::firstDamagedByte(bytes.get(), size) == 0)
    return withStatus(L"not a drawing file", Oxad::eBadDwgHeader);
  return {};
}

std::wstring HostDrawingFile::whyUnreadable(const std::filesystem::path& file, Oxad::ErrorStatus status) {
  // The disk is looked at again because the file may have changed since the first check.
  if (std::wstring disk = onDisk(file); !disk.empty()) return withStatus(disk, status);
  std::unique_ptr<std::uint8_t[]> bytes;
  std::size_t size = 0;
  if (OxDbFileWriter::readAll(file, bytes, size) != Oxad::eOk) return withStatus(L"cannot be read", status);
  if (size == 0) return withStatus(L"an empty file, not a drawing file", status);
  const std::size_t damaged = OxDbDwgFile::firstDamagedByte(bytes.get(), size);
  if (damaged == 0) return withStatus(L"not a drawing file", status);
  // A result equal to the size means the scan found no damage. For a file of 120 bytes, 57 gives
  // "damaged at byte 57", while 120 goes on to the tests below, where the status alone decides the
  // wording.
  if (damaged < size) return withStatus(L"damaged at byte " + std::to_wstring(damaged), status);
  if (status == Oxad::eDwgCRCError) return withStatus(L"damaged: its checksum does not match its contents", status);
  if (status == Oxad::eBadDwgHeader) return withStatus(L"a drawing file of a format this host does not read", status);
  return withStatus(L"damaged: an object in it does not read", status);
}
