// PnCatalogWritePath.h — where a catalog write may land: paths checked against the folder they write into.
#pragma once
#include "ev/EvRmCString.h"

// Family tables and chapter entries are written below a catalog folder, under names
// that come from tables and callers. A name is accepted only when it stays inside that
// folder: a full path inside the folder is first made relative to it; then a name that
// is empty, still absolute or drive-qualified, has an empty, "." or ".." component, or
// whose canonical form (links resolved) is not strictly below the folder is refused.
class PnCatalogWritePath {
public:
  // A file below the folder. True with `relative` the name below the folder and `full`
  // the path to write.
  static bool resolveFile(const EvRmCString& folder, const EvRmCString& path, EvRmCString& relative,
                          EvRmCString& full);
  // The checks of resolveFile on the names alone, leaving out the canonical containment
  // (for a caller that tests it its own way, such as PnCatalogAddPass).
  static bool resolveFileNames(const EvRmCString& folder, const EvRmCString& path, EvRmCString& relative,
                               EvRmCString& full);
  // A chapter path below the folder, split into chapter names as the catalog splits
  // them; a trailing separator is allowed. True with `relative` the path below the folder.
  static bool resolveChapterPath(const EvRmCString& folder, const EvRmCString& path, EvRmCString& relative);
};
