// drawing_read.cpp — libFuzzer harness: a drawing file read and taken through every step a
// user takes after it.
//
// The checksum is recomputed over every mutated input before it is read: without that
// nearly every input stops at the checksum test and the record readers are never reached.
// The bodies of a drawing that reads go through the body operations; then the file goes
// through the drawing walk (listing, audit, plan and view drawing, the shell's reports,
// save, reopen and comparison, the editing commands and a second save). A walk whose save
// reopens with a status, or whose round trip changed what was read, is a finding.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "FuzzModule.h"
#include "HostDrawingWalk.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDwgFile.h"
#include "ox/OxEdCommandLine.h"
#include "ox/OxRxClass.h"
#include "win/WinText.h"

namespace {

namespace fs = std::filesystem;

// The folder each run writes its input, saves and pictures into (one per process).
const fs::path& scratch() {
  static const fs::path folder = [] {
    const char* chosen = std::getenv("PN_FUZZ_SCRATCH");
    fs::path path = chosen != nullptr ? fs::path(chosen) : fs::temp_directory_path();
    path /= "drawing-" + std::to_string(::getpid());
    fs::create_directories(path);
    return path;
  }();
  return folder;
}

void exerciseBodies(const std::vector<std::uint8_t>& bytes) {
  OxDbDatabase db(false);
  if (OxDbDwgFile::decode(db, bytes.data(), bytes.size()) != Oxad::eOk) return;
  for (const OxDbObjectId& id : db.objectIds()) {
    if (id.objectClass() == nullptr || !id.objectClass()->isDerivedFrom(OxDbModelerEntity::desc())) continue;
    OxDbModelerEntity* entity = nullptr;
    if (oxdbOpenObject(entity, id, OxDb::kForRead) != Oxad::eOk) continue;
    pnfuzz::exerciseBody(entity->body());
    entity->close();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!pnfuzz::loadModuleOnce()) return 1;
  // The reports' listings would only slow the runs down.
  OxEdCommandLine::setCaptureSink([](const std::wstring&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  if (bytes.size() >= 4) {
    const std::uint32_t crc = OxDbDwgFile::crc32(bytes.data(), bytes.size() - 4);
    for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
  }
  exerciseBodies(bytes);

  const fs::path input = scratch() / "input.oxd";
  {
    std::ofstream out(input, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return 0;
  }
  const HostDrawingWalk::Result result = HostDrawingWalk::walk(input, scratch());
  if (result.steps.read != Oxad::eOk) return 0;
  if (result.steps.saved == Oxad::eOk && result.steps.reopened != Oxad::eOk) {
    std::fprintf(stderr, "the saved drawing does not reopen: status %d\n", static_cast<int>(result.steps.reopened));
    std::abort();
  }
  if (!result.altered.empty()) {
    for (const std::wstring& line : result.altered) std::fprintf(stderr, "altered: %s\n", winToUtf8(line).c_str());
    std::abort();
  }
  return 0;
}
