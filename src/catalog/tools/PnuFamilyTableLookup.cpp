// PnuFamilyTableLookup.cpp — loading a catalog family's table, through the catalog's most-recently-used cache.
#include "catalog/tools/PnuFamilyTableLookup.h"

#include "catalog/PnCatalogLastError.h"
#include "catalog/PnCatalogServiceSlots.h"
#include "catalog/PnCatalogUtils.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnFieldContextDictionary.h"
#include "catalog/PnPartCatalog.h"
#include "catalog/PnPartTableCache.h"
#include "frame/PnResourceModule.h"
#include "parts/PnPartDataIds.h"

namespace {

// The catalog's own family search unless a test put another finder in its place.
PnuPartFamilyFinder& finder() {
  static PnuPartFamilyFinder find = [](PnPartCatalog& catalog, std::int32_t domain, const EvRmCString& id,
                                       PnDataPartLookup& hit) { return catalog.findPartFamily(domain, id, hit); };
  return find;
}

bool cachesDomain(const PnPartCatalog& catalog, std::int32_t domain, bool useCache) {
  return useCache && catalog.getRawTableCacheSize() >= 1 &&
         (domain == static_cast<std::int32_t>(PnDomain::ePipe) || domain == static_cast<std::int32_t>(PnDomain::eStructure));
}

}  // namespace

PnuPartFamilyFinder setPartFamilyFinder(PnuPartFamilyFinder find) {
  PnuPartFamilyFinder previous = std::move(finder());
  finder() = std::move(find);
  return previous;
}

bool lookupCatalogPartFamily(PnPartCatalog& catalog, std::int32_t domain, const EvRmCString& partFamilyId,
                             PnDataRawTable& table, bool useCache) {
  setCatalogLastError(eCatErrNone);
  const bool caching = cachesDomain(catalog, domain, useCache);
  if (caching) {
    if (PnPartTableCache* cache = catalog.getRawTableCache(domain)) {
      if (const PnDataRawTable* cached = cache->find(partFamilyId)) {
        table = *cached;
        return true;
      }
    }
  }

  PnDataPartLookup hit;
  if (!finder() || !finder()(catalog, domain, partFamilyId, hit)) return false;
  // The catalog's table read makes the path relative to its catalog folder and adds the
  // catalog-id column.
  if (!catalog.readPartTable(hit.getTableUrl(), catalog.getCatalogFileForDomain(domain), table)) return false;

  if (caching) {
    auto* copy = new PnDataRawTable;
    *copy = table;
    catalog.obtainRawTableCache(domain)->add(partFamilyId, copy);
  }
  return true;
}
