// WinFileReader.h — a file read in order, a piece at a time.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "win/WinStatus.h"

// For readers that take a file in pieces into a buffer of their own instead of whole into
// one block of its size (a large drawing is decoded while it is read). Closes the file when
// it goes.
class WinFileReader {
public:
  WinFileReader() = default;
  ~WinFileReader();
  WinFileReader(const WinFileReader&) = delete;
  WinFileReader& operator=(const WinFileReader&) = delete;

  // eFileNotFound, eAccessDenied (also for a folder) or success.
  Win::Status open(std::wstring_view path);
  // A regular file has a size (the one it had when opened); a pipe or device has none.
  bool isRegular() const { return m_regular; }
  std::uint64_t size() const { return m_size; }
  // Reads until `size` bytes are read or the file ends: false on an error, else `read`
  // holds the count (less than `size` only at the end of the file).
  bool read(std::uint8_t* data, std::size_t size, std::size_t& read);

private:
  int m_fd = -1;
  bool m_regular = false;
  std::uint64_t m_size = 0;
};
