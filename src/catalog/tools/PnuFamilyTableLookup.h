// PnuFamilyTableLookup.h — loading a catalog family's table, through the catalog's most-recently-used cache.
#pragma once
#include <cstdint>
#include <functional>

#include "ev/EvRmCString.h"

class PnDataPartLookup;
class PnDataRawTable;
class PnPartCatalog;

// How the lookup finds a family's catalog entry (the reference to its table file) by domain
// and family id: the catalog's family search (`PnPartCatalog::findPartFamily`) unless a
// test sets another finder; an empty finder finds nothing. Answers the finder it replaced.
using PnuPartFamilyFinder = std::function<bool(PnPartCatalog& catalog, std::int32_t domain,
                                               const EvRmCString& partFamilyId, PnDataPartLookup& hit)>;
PnuPartFamilyFinder setPartFamilyFinder(PnuPartFamilyFinder finder);

// Loads the family's table into `table`: last error 0 first; with `useCache`, a catalog
// cache size of at least 1 and domain 1 or 2, a table cached under the id (exact case) is
// moved to the front of the domain's cache and copied out without reading a file.
// Otherwise the family is found, its table file read relative to the folder of the
// domain's catalog file and stamped with the catalog's id, and, when caching, a copy is
// stored first in the cache, dropping the least recently used tables beyond its capacity.
// False when the family is not found or its table cannot be read; the cache is unchanged.
bool lookupCatalogPartFamily(PnPartCatalog& catalog, std::int32_t domain, const EvRmCString& partFamilyId,
                             PnDataRawTable& table, bool useCache);
