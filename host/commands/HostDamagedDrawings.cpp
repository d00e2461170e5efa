// HostDamagedDrawings.cpp — the demo's damaged drawings: copies of the saved demo drawing
// damaged as broken disks and other programs damage files, and what a user then sees.
//
// Each copy has one record changed and its checksum recomputed, so it passes the file's
// own checks and reaches the record readers: a record handle made 0xFFFFFFFFFFFFFFFF (far
// beyond any handle a drawing gives out) is refused with a status; a model space whose
// record lost its handle reads, the audit reports it and the sized-parts report says so
// instead of failing.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "HostCommandEntries.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDwgFile.h"
#include "ox/OxDbFileWriter.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxEdCommandLine.h"

namespace {

namespace fs = std::filesystem;

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

std::wstring status(Oxad::ErrorStatus es) {
  return std::to_wstring(static_cast<int>(es)) + L" (" + Oxad::errorStatusText(es) + L")";
}

// A copy of the drawing's bytes with one record's handle changed, the checksum recomputed;
// false when no record passes `which`.
template <class Which>
bool writeWithHandle(const std::vector<std::uint8_t>& bytes, const OxDbDwgFile::Info& info, Which which,
                     std::uint64_t handle, const fs::path& path) {
  for (const OxDbDwgFile::RecordInfo& record : info.records) {
    if (!which(record)) continue;
    std::vector<std::uint8_t> damaged = bytes;
    std::memcpy(damaged.data() + record.offset, &handle, sizeof handle);
    const std::uint32_t crc = OxDbDwgFile::crc32(damaged.data(), damaged.size() - 4);
    std::memcpy(damaged.data() + damaged.size() - 4, &crc, sizeof crc);
    return OxDbFileWriter::writeAtomically(path, damaged.data(), damaged.size()) == Oxad::eOk;
  }
  return false;
}

}  // namespace

// The section's entry: `file` is the saved demo drawing, `scratch` a folder for the copies.
// 0 when each copy gave what it should.
extern "C" int pnHostDamagedDrawings(const wchar_t* file, const wchar_t* scratch) {
  if (file == nullptr || scratch == nullptr) return 1;
  std::vector<std::uint8_t> bytes;
  OxDbDwgFile::Info info;
  if (OxDbFileWriter::readAll(file, bytes) != Oxad::eOk ||
      OxDbDwgFile::inspect(bytes.data(), bytes.size(), info) != Oxad::eOk || info.records.empty()) {
    say(L"  the demo drawing does not read");
    return 1;
  }

  int code = 0;
  const fs::path beyond = fs::path(scratch) / "damaged-handle.oxd";
  const auto last = [&](const OxDbDwgFile::RecordInfo& record) { return record.offset == info.records.back().offset; };
  if (!writeWithHandle(bytes, info, last, ~std::uint64_t{0}, beyond)) return 1;
  OxDbDatabase refused(false);
  const Oxad::ErrorStatus es = refused.readVexFile(beyond);
  say(L"  the demo drawing with its last record's handle made FFFFFFFFFFFFFFFF: " +
      (es == Oxad::eOk ? std::wstring(L"read (it should not be)") : L"not read, status " + status(es)));
  if (es == Oxad::eOk) code = 1;

  // The model space is the block table's record named "*Model_Space": the copy gives that
  // record a handle the table does not know.
  OxDbHandle modelSpace;
  {
    OxDbDatabase db(false);
    if (db.readVexFile(file) != Oxad::eOk) return 1;
    modelSpace = db.modelSpaceId().handle();
  }
  const fs::path lost = fs::path(scratch) / "damaged-model-space.oxd";
  const auto space = [&](const OxDbDwgFile::RecordInfo& record) { return record.handle == modelSpace; };
  if (!writeWithHandle(bytes, info, space, info.handseed.value() + 0x1000, lost)) return 1;
  OxDbDatabase db(false);
  if (const Oxad::ErrorStatus opened = db.readVexFile(lost); opened != Oxad::eOk) {
    say(L"  the demo drawing with its model space's handle changed: not read, status " + status(opened));
    return 1;
  }
  OxDbAuditInfo audit;
  db.audit(&audit);
  say(L"  the demo drawing with its model space's handle changed: read, " + std::to_wstring(db.numObjects()) +
      L" objects; the audit reports:");
  for (const std::wstring& line : audit.reportLines())
    if (line.find(L"Model_Space") != std::wstring::npos) say(L"    " + line);
  OxDbHostApplicationServices* services = oxdbHostApplicationServices();
  OxDbDatabase* working = services->workingDatabase();
  services->setWorkingDatabase(&db);
  say(L"  and the sized-parts report on it answers:");
  const int sized = pnHostReportSizedParts(&db);
  services->setWorkingDatabase(working);
  // The report cannot list the parts of a model space that does not open: it fails.
  return code != 0 || sized == 0 ? 1 : 0;
}
