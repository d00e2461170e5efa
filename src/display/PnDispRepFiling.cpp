// PnDispRepFiling.cpp — version checks and the exchange form of the representations' records.
#include "display/PnDispRepFiling.h"

#include <string>
#include <variant>

#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbDxfFiler.h"
#include "pnv/PnvVersionReports.h"

namespace {
// Shared by writeExchange and readExchange. If the two used different codes, the reader would push
// the version back as a foreign item and assume the current one.
constexpr int kVersionGroupCode = 170;
}

Oxad::ErrorStatus PnDispRepFiling::writeVersion(OxDbDwgFiler* filer, std::int16_t current) {
  return filer->writeInt16(current);
}

Oxad::ErrorStatus PnDispRepFiling::readVersion(OxDbDwgFiler* filer, const wchar_t* className, std::int16_t oldest,
                                               std::int16_t current) {
  std::int16_t version = 0;
  if (const Oxad::ErrorStatus es = filer->readInt16(&version); es != Oxad::eOk) return es;
  OxDbDatabase* db = filer->database();
  // Comes before the range check, so a version that is then refused is reported as read too.
  if (filer->filerType() == OxDb::kFileFiler) PnvVersionReports::reportRead(db, version);
  // Both bounds are accepted. With an oldest version of 127, a record of 126 is refused without a
  // newer report, while 127 is read and reported as older if the current version is higher.
  if (version < oldest || version > current) {
    if (version > current) PnvVersionReports::reportNewer(db, className, version);
    // The error is also set on the filer, so that later checks of its status see the refusal and
    // not only this caller.
    filer->setError(Oxad::eUnsupportedVersion,
                    std::wstring(className) + L" record of version " + std::to_wstring(version) + L" is not supported");
    return Oxad::eUnsupportedVersion;
  }
  if (version < current) PnvVersionReports::reportOlder(db, className, version);
  if (filer->companion() != nullptr) PnvVersionReports::reportAuxiliaryObject(db, filer->companion());
  return filer->filerStatus();
}

Oxad::ErrorStatus PnDispRepFiling::writeExchange(OxDbDxfFiler* filer, const wchar_t* className, std::int16_t current) {
  if (filer->filerType() == OxDb::kFileFiler) return Oxad::eNotImplemented;
  filer->writeSubclassMarker(className);
  // The bag filer gets the marker alone. Reading it back works because readExchange starts from
  // the current version.
  if (filer->filerType() != OxDb::kBagFiler) filer->writeInt16(kVersionGroupCode, current);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnDispRepFiling::readExchange(OxDbDxfFiler* filer, const wchar_t* className, std::int16_t current) {
  if (filer->filerType() == OxDb::kFileFiler) return Oxad::eBadDxfSequence;
  if (!filer->atSubclassData(className)) return Oxad::eBadDxfSequence;
  std::int16_t version = current;
  // Looks at one item only. Anything but a 16-bit group 170 is pushed back, so the next reader
  // finds it unread.
  if (OxDbDxfItem item; !filer->atEOF() && filer->readItem(&item) == Oxad::eOk) {
    if (item.groupCode == kVersionGroupCode && std::holds_alternative<std::int16_t>(item.value))
      version = std::get<std::int16_t>(item.value);
    else
      filer->pushBackItem();
  }
  // Only newer versions are refused here. There is no oldest bound, and older versions pass
  // without a report, unlike in readVersion.
  if (version > current) {
    PnvVersionReports::reportNewer(filer->database(), className, version);
    return Oxad::eUnsupportedVersion;
  }
  return filer->filerStatus();
}
