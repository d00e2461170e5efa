// OxDbFileWriter.cpp — drawing-file writes and reads over the platform's safe file writer.
#include "ox/OxDbFileWriter.h"

#include "win/WinFile.h"
#include "win/WinText.h"

namespace {

std::wstring widePath(const std::filesystem::path& path) { return winFromUtf8(path.string()); }

OxDbFileWriter::Step stepOf(WinWriteStage stage) {
  switch (stage) {
    case WinWriteStage::eCreateTemp: return OxDbFileWriter::Step::kCreate;
    case WinWriteStage::eWrite: return OxDbFileWriter::Step::kWrite;
    case WinWriteStage::eSync: return OxDbFileWriter::Step::kSync;
    case WinWriteStage::eRename: break;
  }
  return OxDbFileWriter::Step::kRename;
}

OxDbFileWriter::FaultHook& currentHook() {
  static OxDbFileWriter::FaultHook hook;
  return hook;
}

}  // namespace

Oxad::ErrorStatus OxDbFileWriter::writeAtomically(const std::filesystem::path& path, const std::uint8_t* data,
                                                  std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  return winWriteFile(widePath(path), bytes) == Win::eSuccess ? Oxad::eOk : Oxad::eFileAccessErr;
}

Oxad::ErrorStatus OxDbFileWriter::readAll(const std::filesystem::path& path, std::vector<std::uint8_t>& out) {
  std::string bytes;
  if (winReadFile(widePath(path), bytes) != Win::eSuccess) return Oxad::eFileAccessErr;
  out.assign(bytes.begin(), bytes.end());
  return Oxad::eOk;
}

OxDbFileWriter::FaultHook OxDbFileWriter::setFaultHook(FaultHook hook) {
  FaultHook previous = std::move(currentHook());
  currentHook() = std::move(hook);
  if (!currentHook()) {
    winSetWriteFailureHook({});
  } else {
    winSetWriteFailureHook([](WinWriteStage stage, std::wstring_view) { return currentHook()(stepOf(stage)); });
  }
  return previous;
}
