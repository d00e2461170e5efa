// WinFileWalk.cpp — walking a folder tree depth first, a folder's files before its sub-folders.
#include "win/WinFileWalk.h"

#include "win/WinFile.h"
#include "win/WinPath.h"

bool winFindFilesRecursive(std::wstring_view folder, std::wstring_view pattern, bool withTopFiles,
                           std::vector<std::wstring>& paths, std::size_t* linkedFiles) {
  struct Pending {
    std::wstring folder;
    bool top;
  };
  std::vector<Pending> stack{{std::wstring(folder), true}};
  std::vector<WinFindEntry> entries;
  while (!stack.empty()) {
    const Pending current = std::move(stack.back());
    stack.pop_back();
    entries.clear();
    if (!winFindFiles(current.folder, L"*", entries)) {
      if (current.top) return false;
      continue;
    }
    if (!current.top || withTopFiles)
      for (const WinFindEntry& entry : entries)
        if (!entry.isFolder() && winMatchWildcard(pattern, entry.name)) {
          paths.push_back(winPathJoin(current.folder, entry.name));
          if (linkedFiles != nullptr && entry.isLink()) ++*linkedFiles;
        }
    // Pushed last to first, so the first sub-folder is searched next.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
      if (it->isFolder() && !it->isLink()) stack.push_back({winPathJoin(current.folder, it->name), false});
  }
  return true;
}
