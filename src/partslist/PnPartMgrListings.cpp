// PnPartMgrListings.cpp — the part manager's listings of the catalog's families.
#include "catalog/PnDataPartsList.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnPartCatalog.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnPartMgr.h"

namespace {

// Each listing fills a fresh local query and passes it to one shared helper, which runs it on the
// manager's catalog. The null test must come before the path test, which dereferences the catalog;
// when either one fails, the search is skipped and the caller's list keeps its earlier hits.
bool listFamilies(PnPartCatalog* catalog, PnDataQuery& query, PnDataPartsList& list) {
  if (catalog == nullptr || catalog->getSharedContentPath().isEmpty()) return false;
  return catalog->runQuery(&query, &list);
}

}  // namespace

bool PnPartMgr::listPipeFamilies(PnDataPartsList& list) {
  PnDataQuery query;
  query.setDomain(PnDomain::ePipe);
  query.setPartType(PnPartTypeId::ePipe);
  return listFamilies(m_catalog, query, list);
}

bool PnPartMgr::listStructureFamilies(PnDataPartsList& list) {
  PnDataQuery query;
  // The part type stays unset on purpose: setting one, as the pipe listing does, would narrow the
  // result to that type.
  query.setDomain(PnDomain::eStructure);
  return listFamilies(m_catalog, query, list);
}

bool PnPartMgr::listFamiliesByMaterial(std::int32_t domain, std::int32_t partType, const EvRmCString& material,
                                       PnDataPartsList& list) {
  PnDataQuery query;
  query.setDomain(domain);
  query.setPartType(partType);
  query.addSearchField(PnContextId::eMaterialType, 0, material, EvRmCString());
  return listFamilies(m_catalog, query, list);
}
