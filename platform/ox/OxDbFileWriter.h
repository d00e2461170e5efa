// OxDbFileWriter.h — whole-file writes that replace a file only once the new one is on disk.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "ox/OxadErrorStatus.h"

// Drawing-file I/O in host statuses over the platform's safe writer (winWriteFile): a temporary
// file in the target's folder, synced and renamed over the target; any failure leaves
// the target as it was. Paths are used as given (no shell, no expansion).
class OxDbFileWriter {
public:
  // The steps a test can make fail.
  enum class Step { kCreate, kWrite, kSync, kRename };
  // A hook asked before each step (each chunk for kWrite); true makes the step fail.
  using FaultHook = std::function<bool(Step step)>;

  static Oxad::ErrorStatus writeAtomically(const std::filesystem::path& path, const std::uint8_t* data,
                                           std::size_t size);
  // The same for bytes made while they are written: `produce` hands them to the sink in
  // pieces and answers whether it made them all; false fails the write (eFileAccessErr)
  // with the file left as it was.
  using Sink = std::function<bool(const std::uint8_t* data, std::size_t size)>;
  static Oxad::ErrorStatus writeAtomically(const std::filesystem::path& path,
                                           const std::function<bool(const Sink& sink)>& produce);
  // Reads a whole file; eFileAccessErr when it cannot be opened or read.
  static Oxad::ErrorStatus readAll(const std::filesystem::path& path, std::vector<std::uint8_t>& out);
  // The same into one block of the file's size, read straight into it.
  static Oxad::ErrorStatus readAll(const std::filesystem::path& path, std::unique_ptr<std::uint8_t[]>& bytes,
                                   std::size_t& size);
  // Installs a fault hook (empty to remove it); answers the one it replaced.
  static FaultHook setFaultHook(FaultHook hook);
};
