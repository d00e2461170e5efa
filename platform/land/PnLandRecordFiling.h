// PnLandRecordFiling.h — the pieces the land objects' own records share: counts, record versions, finite points.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbFilerLimits.h"
#include "ox/OxGePoint2d.h"

// A land object files its own fields after the shared record as a block that starts with
// its record version; a reader refuses a block newer than it knows, and data that could not
// have been written (a number that is not finite) is the filer's error, not an object.
class PnLandRecordFiling {
public:
  // Writes a list's count; a list too long for its record fails the write (eInvalidInput).
  static bool writeCount(OxDbDwgFiler* filer, std::size_t count, const wchar_t* what);
  // Reads the block's version: false, the filer failed, for a failed read or a version
  // newer than `newest` (eUnsupportedVersion).
  static bool readRecordVersion(OxDbDwgFiler* filer, std::uint16_t newest, const wchar_t* what);
  // True when every coordinate is finite; otherwise the filer's eFilerError.
  static bool finite(OxDbDwgFiler* filer, const std::vector<OxGePoint2d>& points, const wchar_t* what);
};
