// PnLandRecordFiling.cpp — counts, record versions and finite points of the land objects' records.
#include "land/PnLandRecordFiling.h"

#include <cmath>
#include <limits>
#include <string>

// Checks that land records share when filed: a list count that fits 32 bits, a record version the
// reader knows, and finite points. Each function returns false on failure, and the errors raised
// here start with `what`, the caller's name for the object. A caller should stop filing at the
// first false.
bool PnLandRecordFiling::writeCount(OxDbDwgFiler* filer, std::size_t count, const wchar_t* what) {
  // Without this test the cast below would wrap, and 4294967296 would be written as 0.
  if (count > std::numeric_limits<std::uint32_t>::max()) {
    filer->setError(Oxad::eInvalidInput, std::wstring(what) + L" with a list too long for its record");
    return false;
  }
  filer->writeUInt32(static_cast<std::uint32_t>(count));
  return true;
}

bool PnLandRecordFiling::readRecordVersion(OxDbDwgFiler* filer, std::uint16_t newest, const wchar_t* what) {
  std::uint16_t version = 0;
  if (filer->readUInt16(&version) != Oxad::eOk) return false;
  // Older versions pass, but the number is not handed back.
  if (version <= newest) return true;
  filer->setError(Oxad::eUnsupportedVersion, std::wstring(what) + L" record of version " + std::to_wstring(version) +
                                                 L" is newer than this reader");
  return false;
}

bool PnLandRecordFiling::finite(OxDbDwgFiler* filer, const std::vector<OxGePoint2d>& points, const wchar_t* what) {
  for (const OxGePoint2d& p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      filer->setError(Oxad::eFilerError, std::wstring(what) + L" with a point that is not finite");
      return false;
    }
  return true;
}
