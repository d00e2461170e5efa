// PnNetworkPartCatalogInfo.cpp — the catalog's questions answered by a network part.
#include "parts/PnNetworkPartCatalogInfo.h"

#include "parts/PnDbNetworkPartBase.h"

// Forwards the catalog's questions to the referenced part and stores no answers, so they follow
// the part's present state, and the part has to stay open and outlive this object.
std::int32_t PnNetworkPartCatalogInfo::getDomain() const { return m_part.getPartDomain(); }

std::int32_t PnNetworkPartCatalogInfo::getPartTypeId() const { return m_part.getPartType(); }

EvRmCString& PnNetworkPartCatalogInfo::getCatalogId(EvRmCString& id) const {
  id = m_part.getCatalogId();
  return id;
}

EvRmCString PnNetworkPartCatalogInfo::getPartFamilyId() const { return m_part.getCatalogPartId(); }

const PnDataRecord* PnNetworkPartCatalogInfo::getCatalogSizeRecord() const { return m_part.getPartSizeRecord(); }
