// WinTextFile.h — text files written line by line and read as lines, in UTF-8.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// The class library's text file as the catalog tools use it: a report opened for writing
// (created, or emptied when it exists), for overwriting or for appending, written piece by
// piece, closed.
// Texts are written as UTF-8 exactly as given (no line-end translation). A read-only file
// (no owner write bit) is not opened for writing. The text is gathered in memory and
// written in large pieces, a short report in one; closing writes the rest, and the file
// closes with the object too.
class WinTextFile {
public:
  // eOverwrite writes over an existing file in place and cuts it to the new length when
  // it is closed: the file keeps its inode, so a report rewritten on every run costs the
  // file system neither a deletion nor a new file, and no flush on close as emptying it
  // would. A link is not followed (the open fails); a missing file is created.
  enum class Mode { eCreate, eAppend, eOverwrite };

  WinTextFile() = default;
  WinTextFile(const WinTextFile&) = delete;
  WinTextFile& operator=(const WinTextFile&) = delete;
  ~WinTextFile();

  // False when the file cannot be opened (a missing folder, a read-only file); a file
  // open before is closed first.
  bool open(std::wstring_view path, Mode mode);
  bool isOpen() const { return m_fd >= 0; }
  // False when the file is not open or the write fails.
  bool write(std::wstring_view text);
  // False when the file was not open or the last bytes could not be written.
  bool close();

  // The file's lines without their line ends (LF or CR LF); a byte order mark is
  // skipped. False, with `lines` untouched, when the file cannot be read.
  static bool readLines(std::wstring_view path, std::vector<std::wstring>& lines);

private:
  // Writes out what is gathered; false when the system refuses some of it.
  bool flush();

  int m_fd = -1;
  std::string m_pending;
  // Set when a write to the file failed: the close reports it.
  bool m_failed = false;
  // The bytes written to the file so far.
  long long m_written = 0;
  // An overwritten file's length before, cut to the written length at close; -1 else.
  long long m_oldSize = -1;
};
