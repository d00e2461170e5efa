// WinFileStaging.h — the halves of a safe whole-file write, for the platform's own writers.
#pragma once
#include <string>
#include <string_view>

#include "win/WinStatus.h"

// winWriteFile in two steps with the sync between them left to the caller: stage writes
// the bytes to a locked temporary beside the target (the same checks, statuses and failure
// hook stages as winWriteFile); the caller syncs `fd` (on any thread); commit renames the
// temporary into place and syncs the folder, or removes it when the sync failed. Until
// commit the target is untouched.
namespace WinFileStaging {

struct Staged {
  std::string native;
  std::string folder;
  std::string temp;
  int fd = -1;
};

Win::Status stage(std::wstring_view path, std::string_view bytes, Staged& staged);
Win::Status commit(std::wstring_view path, Staged& staged, bool synced);
// Removes the temporary of a staged write that is not committed; nothing for none.
void abandon(Staged& staged);

}  // namespace WinFileStaging
