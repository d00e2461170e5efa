// OxDbFileWriter.cpp — drawing-file writes and reads over the platform's safe file writer.
#include "ox/OxDbFileWriter.h"

#include "win/WinFile.h"
#include "win/WinText.h"

namespace {

// Carries drawing bytes to and from disk through the platform's file functions, reducing their
// results to eOk or eFileAccessErr. Both writes, from a finished buffer or from a producer, end in
// winWriteFile, and the vector read goes through the block read. A process-wide hook, translated
// from platform stages to this class's steps, can make writes fail.
std::wstring widePath(const std::filesystem::path& path) { return winFromUtf8(path.string()); }

OxDbFileWriter::Step stepOf(WinWriteStage stage) {
  switch (stage) {
    case WinWriteStage::eCreateTemp: return OxDbFileWriter::Step::kCreate;
    case WinWriteStage::eWrite: return OxDbFileWriter::Step::kWrite;
    case WinWriteStage::eSync: return OxDbFileWriter::Step::kSync;
    // Leaves the switch for the return below, which gives every path a value.
    case WinWriteStage::eRename: break;
  }
  return OxDbFileWriter::Step::kRename;
}

OxDbFileWriter::FaultHook& currentHook() {
  // Created on first use and shared by all callers; the platform's callback looks the hook up
  // here.
  static OxDbFileWriter::FaultHook hook;
  return hook;
}

}  // namespace

Oxad::ErrorStatus OxDbFileWriter::writeAtomically(const std::filesystem::path& path, const std::uint8_t* data,
                                                  std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  return winWriteFile(widePath(path), bytes) == Win::eSuccess ? Oxad::eOk : Oxad::eFileAccessErr;
}

Oxad::ErrorStatus OxDbFileWriter::writeAtomically(const std::filesystem::path& path,
                                                  const std::function<bool(const Sink& sink)>& produce) {
  const auto written = winWriteFile(widePath(path), [&produce](const WinByteSink& out) {
    // The sink refers to the platform's own sink, so the producer must not keep it after
    // returning.
    return produce([&out](const std::uint8_t* data, std::size_t size) { return out(data, size); });
  });
  return written == Win::eSuccess ? Oxad::eOk : Oxad::eFileAccessErr;
}

Oxad::ErrorStatus OxDbFileWriter::readAll(const std::filesystem::path& path, std::vector<std::uint8_t>& out) {
  std::unique_ptr<std::uint8_t[]> bytes;
  std::size_t size = 0;
  if (const Oxad::ErrorStatus es = readAll(path, bytes, size); es != Oxad::eOk) return es;
  // Reached only after a successful read, so a failure leaves `out` unchanged.
  out.assign(bytes.get(), bytes.get() + size);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbFileWriter::readAll(const std::filesystem::path& path, std::unique_ptr<std::uint8_t[]>& bytes,
                                          std::size_t& size) {
  return winReadFile(widePath(path), bytes, size) == Win::eSuccess ? Oxad::eOk : Oxad::eFileAccessErr;
}

OxDbFileWriter::FaultHook OxDbFileWriter::setFaultHook(FaultHook hook) {
  FaultHook previous = std::move(currentHook());
  currentHook() = std::move(hook);
  // With no hook the platform's callback is removed too; otherwise it would call an empty
  // std::function, which throws.
  if (!currentHook()) {
    winSetWriteFailureHook({});
  } else {
    winSetWriteFailureHook([](WinWriteStage stage, std::wstring_view) { return currentHook()(stepOf(stage)); });
  }
  return previous;
}
