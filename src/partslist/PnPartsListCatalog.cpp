// PnPartsListCatalog.cpp — the current catalog and the identity of its domain files.
#include "partslist/PnPartsListCatalog.h"

#include "catalog/PnCatalogXmlDocuments.h"
#include "catalog/PnPartCatalog.h"
#include "catalog/PnPartCatalogMap.h"

PnPartCatalog* PnPartsListCatalog::current() {
  PnPartCatalogId id;
  getCurrentPartCatalogId(id);
  // A drawing whose settings name no catalog, without unit defaults either, has none.
  if (id.getStructureCatalogId().isEmpty() && id.getPipeCatalogId().isEmpty()) return nullptr;
  return getPartCatalog(getPartCatalogMap(), id);
}

PnPartsListCatalog::Identity PnPartsListCatalog::identity(PnPartCatalog& catalog, std::int32_t domain) {
  Identity identity;
  catalog.queryDomainCatalog(identity.catalogId, domain);
  if (!identity.catalogId.isEmpty()) identity.description = readCatalogFileDesc(catalog.getCatalogFileForDomain(domain));
  return identity;
}
