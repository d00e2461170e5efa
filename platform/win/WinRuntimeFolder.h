// WinRuntimeFolder.h — a private folder for the files and sockets a helper program shares with us.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A folder that this process made for itself: a fresh name, mode 0700, owned by the
// user, never a symbolic link. A peer names files in it by their full path; only a
// regular file directly inside the folder is ever read or deleted, whatever the path
// says (another folder, "..", a symbolic link, a socket or a device are all refused).
class WinRuntimeFolder {
public:
  // A new folder named `prefix` plus a random part, under the user's runtime folder
  // when that is private to the user, else the temporary folder. Check isOpen().
  explicit WinRuntimeFolder(const std::string& prefix);
  WinRuntimeFolder(const WinRuntimeFolder&) = delete;
  WinRuntimeFolder& operator=(const WinRuntimeFolder&) = delete;
  // Removes the files and empty folders left directly inside, then the folder.
  ~WinRuntimeFolder();

  bool isOpen() const { return m_fd >= 0; }
  const std::string& path() const { return m_path; }
  // Whether the folder is still ours: a directory (not a link) of this user, mode 0700.
  bool isPrivate() const;
  // The path of the entry `name` inside.
  std::string pathOf(const std::string& name) const { return m_path + "/" + name; }
  // The bytes of the regular file `path` names inside the folder, at most `maxBytes`;
  // false for any other path or a longer file.
  bool readFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t maxBytes) const;
  // Deletes the regular file `path` names inside the folder; false for any other path.
  bool removeFile(const std::string& path) const;

private:
  // The entry name when `path` names an entry directly inside; empty otherwise.
  std::string entryName(const std::string& path) const;

  std::string m_path;
  int m_fd = -1;
};
