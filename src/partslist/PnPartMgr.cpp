// PnPartMgr.cpp — the part manager's catalog identity and catalog switch.
#include "partslist/PnPartMgr.h"

#include "catalog/PnPartCatalog.h"
#include "catalog/PnPartCatalogMap.h"
#include "parts/PnPartDataIds.h"

PnPartCatalogId& PnPartMgr::getPartCatalogId(PnPartCatalogId& id) const {
  id = PnPartCatalogId();
  if (m_catalog == nullptr) return id;
  EvRmCString pipeId;
  EvRmCString structureId;
  m_catalog->getDomainCatalogId(pipeId, PnDomain::ePipe);
  m_catalog->getDomainCatalogId(structureId, PnDomain::eStructure);
  id = PnPartCatalogId(structureId, pipeId);
  id.makeUpper();
  return id;
}

void PnPartMgr::setStructureCatalogId(const EvRmCString& structureCatalogId) {
  EvRmCString pipeId;
  if (m_catalog != nullptr) m_catalog->getDomainCatalogId(pipeId, PnDomain::ePipe);
  PnPartCatalogId id(structureCatalogId, pipeId);
  id.makeUpper();
  if (PnPartCatalog* catalog = ::getPartCatalog(getPartCatalogMap(), id)) m_catalog = catalog;
}
