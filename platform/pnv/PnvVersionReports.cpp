// PnvVersionReports.cpp — version reports per drawing.
#include "pnv/PnvVersionReports.h"

#include "pnv/PnvDatabaseRecords.h"

namespace {

// Keeps one set of counts per drawing in a process-wide table. A report obtains the drawing's
// entry and changes one field of it, and a null drawing is ignored. countsOf() only looks the
// entry up and returns a copy.
PnvDatabaseRecords<PnvVersionReports::Counts>& reports() {
  static auto* records = new PnvDatabaseRecords<PnvVersionReports::Counts>;  // databases may outlive statics
  return *records;
}

}  // namespace

void PnvVersionReports::reportRead(OxDbDatabase* db, std::int16_t version) {
  // Each report overwrites the last, so only the latest version read is kept.
  if (db != nullptr) reports().obtain(db).lastRead = version;
}

void PnvVersionReports::reportOlder(OxDbDatabase* db, const std::wstring&, std::int16_t) {
  // Only the count is kept; the class name and version are not used.
  if (db != nullptr) ++reports().obtain(db).older;
}

void PnvVersionReports::reportNewer(OxDbDatabase* db, const std::wstring&, std::int16_t) {
  if (db != nullptr) ++reports().obtain(db).newer;
}

void PnvVersionReports::reportAuxiliaryObject(OxDbDatabase*) {}

void PnvVersionReports::reportAuxiliaryObject(OxDbDatabase* db, const void* object) {
  if (db != nullptr && object != nullptr) ++reports().obtain(db).auxiliary;
}

PnvVersionReports::Counts PnvVersionReports::countsOf(const OxDbDatabase* db) {
  const Counts* counts = reports().find(db);
  return counts ? *counts : Counts();
}
