// PnLandDefaultStyles.h — the land module's default label style and table style of a kind.
#pragma once
#include <cstdint>
#include <vector>

#include "ox/OxDbObjectId.h"

class OxDbDatabase;

// What commands and new networks start with: the drawing's default style of a label-style
// kind (0x0F00B43B pipe labels, 0x0F00B43C structure labels, ...) or of a table-style kind
// (332 pipe tables, 335 structure tables). The default is the first style of the kind's
// collection; a drawing without one answers the null id (nothing is made). `flags` 1 asks
// for the default itself; `purpose` (30: the style new objects take) is kept for the
// callers that name it and chooses nothing more here.
class PnLandDefaultStyles {
public:
  static constexpr int kDefaultFlag = 1;
  static constexpr int kNewObjectPurpose = 30;

  static OxDbObjectId labelStyleId(OxDbDatabase* db, std::uint32_t kind, int flags, int purpose);
  static OxDbObjectId tableStyleId(OxDbDatabase* db, std::uint32_t kind, int flags);
  // The table-style kinds the lookup was asked for in the drawing, in the order asked and
  // whatever it answered: the stand-in's record of its lookups, so that what a command's
  // preparation asked for can be seen. Empty for a drawing never asked; gone with it.
  static std::vector<std::uint32_t> tableKindsAsked(const OxDbDatabase* db);
};
