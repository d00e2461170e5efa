// WinRegistryStore.h — a registry tree of root hives, in memory or kept in one file.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "win/WinRegistryFile.h"
#include "win/WinStatus.h"

// One store holds the root hives. Without a file it lives in memory only (the default, and
// what tests use); attachFile loads a file and save() writes the whole tree back through a
// temporary file renamed into place. The process-wide store is what the key-handle calls
// of WinRegistry.h act on; tests may also build their own stores and open their roots.
//
// A damaged file is not loaded: the store stays empty, attachFile says why, and the
// damaged file is moved aside to "<path>.damaged" before the first save replaces it, so
// nothing in it is lost.
class WinRegistryStore {
public:
  WinRegistryStore();
  ~WinRegistryStore();
  WinRegistryStore(const WinRegistryStore&) = delete;
  WinRegistryStore& operator=(const WinRegistryStore&) = delete;

  static WinRegistryStore& process();
  // Empties the process-wide store and detaches it from its file (nothing is saved).
  static void resetProcess();

  const std::shared_ptr<WinRegistryKey>& root(WinReg::Hive hive) const { return m_roots[hive]; }

  // Replaces the contents with those of `path` (a missing file gives an empty store) and
  // saves there from now on.
  // eBadFile for a damaged file (see lastError), eReadFault when it cannot be read.
  Win::Status attachFile(std::wstring_view path);
  // Keeps the contents in memory only; nothing is written.
  void detachFile();
  const std::wstring& filePath() const { return m_path; }
  const std::wstring& lastError() const { return m_lastError; }

  // Writes the tree to the attached file; eSuccess without a file.
  Win::Status save();
  // Changes made through key handles mark the store dirty; saveIfDirty writes only then.
  void markDirty() { m_dirty = true; }
  bool isDirty() const { return m_dirty; }
  Win::Status saveIfDirty();

  // Deletes every key and value; open handles on keys below the hives see them deleted.
  void clear();

  // Path helpers; paths are backslash-separated subkey names below the hive ("" = the hive).
  std::shared_ptr<WinRegistryKey> openKey(WinReg::Hive hive, std::wstring_view path) const;
  // Creates the key and any missing parents; null for a bad name or a key too deep.
  std::shared_ptr<WinRegistryKey> createKey(WinReg::Hive hive, std::wstring_view path);
  // Removes the key and everything below it; eFileNotFound when it does not exist,
  // eInvalidParameter for the hive itself.
  Win::Status deleteKey(WinReg::Hive hive, std::wstring_view path);

  // Alive as long as the store; key handles hold it weakly to notice a store that is gone.
  std::weak_ptr<void> lifeToken() const { return m_lifeToken; }

private:
  WinRegistryFile::Roots m_roots;
  std::wstring m_path;
  std::wstring m_lastError;
  bool m_dirty = false;
  bool m_damagedFileInPlace = false;
  std::shared_ptr<int> m_lifeToken;
};
