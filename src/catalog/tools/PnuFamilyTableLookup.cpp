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

constexpr wchar_t kCatalogIdCode[] = L"CatID";
constexpr int kCatalogIdDescriptionTextId = 1032;

PnuPartFamilyFinder& finder() {
  static PnuPartFamilyFinder find;
  return find;
}

bool cachesDomain(const PnPartCatalog& catalog, std::int32_t domain, bool useCache) {
  return useCache && catalog.getRawTableCacheSize() >= 1 &&
         (domain == static_cast<std::int32_t>(PnDomain::ePipe) || domain == static_cast<std::int32_t>(PnDomain::eStructure));
}

// The catalog's id as a constant column, unless the table names its catalog already.
void stampCatalogId(PnDataRawTable& table, const EvRmCString& catalogId) {
  PnDataField* present = nullptr;
  if (catalogId.isEmpty() || table.findColumnField(PnContextId::eCatalogId, present) != PnDataRawTable::eAnyKind) return;
  auto* field = new PnDataField;
  PnDataFieldHeader* header = field->getHeader();
  fillFieldContextEntry(PnContextId::eCatalogId, header);
  header->setCode(kCatalogIdCode);
  header->setDescription(loadModuleString(kCatalogIdDescriptionTextId));
  header->setUnits(EvRmCString());
  header->setDataType(PnDataType::eString);
  field->setStringValue(catalogId);
  table.appendConstantColumn(field);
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
  const auto read = pnCatalogServiceSlots().readPartTable;
  if (read == nullptr) return false;
  const EvRmCString catalogFile = catalog.getCatalogFileForDomain(domain);
  const EvRmCString folder = PnCatalogUtils::getFolderOfFile(catalogFile);
  const EvRmCString relative = PnCatalogUtils::makeRelativeToFolder(folder, hit.getTableUrl());
  EvRmCString catalogId;
  catalog.getDomainCatalogId(catalogId, domain);
  if (!read(catalog, relative, catalogFile, table)) return false;
  stampCatalogId(table, catalogId);

  if (caching) {
    auto* copy = new PnDataRawTable;
    *copy = table;
    catalog.obtainRawTableCache(domain)->add(partFamilyId, copy);
  }
  return true;
}
