// WinFileTestSupport.h — what the file writer tests share: a folder's entries and a write-failure hook for one scope.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ScratchFolder.h"
#include "win/WinFile.h"

// Entries of the folder as the file system has them, for checking that nothing is left over.
inline std::vector<std::wstring> folderEntries(const ScratchFolder& folder) {
  std::vector<std::wstring> names;
  EXPECT_TRUE(winListFolder(folder.wide(), L"*", WinListKind::eFilesAndFolders, names));
  return names;
}

// Sets the write-failure hook while it lives.
struct HookScope {
  explicit HookScope(WinWriteFailureHook hook) { winSetWriteFailureHook(std::move(hook)); }
  ~HookScope() { winSetWriteFailureHook({}); }
};
