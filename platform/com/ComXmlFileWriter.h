// ComXmlFileWriter.h — replaces a file's content safely: temporary file, sync, rename.
#pragma once
#include <string>
#include <string_view>

// Writes a whole file so that readers see either the old content or the new, never a
// part: the bytes go to a temporary file in the same folder, which is synced and renamed
// over the target. A target whose mode has no owner write bit is refused before anything
// is written (the mode bits are tested, since root may write anyway). The target keeps
// its permission bits; no temporary file remains after success or failure.
class ComXmlFileWriter {
public:
  // path is UTF-8. False, with the target unchanged, when any step fails.
  static bool writeFile(const std::string& path, std::string_view bytes);
};
