// WinStagedWrite.h — a safe whole-file write whose sync goes on while the caller works.
#pragma once
#include <future>
#include <string>
#include <string_view>

#include "win/WinFileStaging.h"
#include "win/WinStatus.h"

// For a caller with other work to do while written bytes become durable: start writes
// them to a temporary beside the target as winWriteFile does (same checks, statuses and
// failure hook, all on the caller's thread) and syncs the temporary on a thread of its
// own; finish waits for that sync, then renames the temporary into place and syncs the
// folder. The target holds the old bytes until finish answers success, and finish
// answers success only for bytes that are durable. A write started and not finished is
// removed (after its sync) when the object goes.
class WinStagedWrite {
public:
  WinStagedWrite() = default;
  ~WinStagedWrite();
  WinStagedWrite(const WinStagedWrite&) = delete;
  WinStagedWrite& operator=(const WinStagedWrite&) = delete;

  // eSuccess, or what winWriteFile would answer, with nothing left behind. One write per object.
  Win::Status start(std::wstring_view path, std::string_view bytes);
  // The status of the whole write: start's failure, or eWriteFault when the sync or the
  // rename failed (eAccessDenied when the target became read-only), eSuccess once in place.
  Win::Status finish();

private:
  std::wstring m_path;
  WinFileStaging::Staged m_staged;
  std::future<bool> m_synced;
  Win::Status m_status = Win::eWriteFault;
};
