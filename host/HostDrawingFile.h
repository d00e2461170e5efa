// HostDrawingFile.h — why a drawing file cannot be read, in words a user understands.
#pragma once
#include <filesystem>
#include <string>

#include "ox/OxadErrorStatus.h"

// The host shell's checks of a drawing file before and after it reads it: the reason is a
// few words (no such file, is a directory, permission denied, an empty file, not a drawing
// file, damaged at byte N) followed by the status name, so a user knows what to do and a
// developer what failed.
class HostDrawingFile {
public:
  // Before any work: empty when the file looks like a drawing file (it exists, is a file,
  // can be read and starts as one); otherwise the reason.
  static std::wstring problem(const std::filesystem::path& file);
  // After a read or an inspection failed with `status`: the reason and the status name.
  static std::wstring whyUnreadable(const std::filesystem::path& file, Oxad::ErrorStatus status);
};
