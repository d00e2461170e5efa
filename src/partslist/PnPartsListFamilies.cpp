// PnPartsListFamilies.cpp — the open list, the catalog's identity and its listed families.
#include "partslist/PnPartsListFamilies.h"

#include "catalog/PnDataPartLookup.h"
#include "catalog/PnPartCatalog.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnDbPartFamilyItem.h"
#include "partslist/PnPartMgr.h"
#include "partslist/PnPartsListCatalog.h"

// Each early return leaves the remaining members at their defaults, so a list that does not open
// or a missing catalog gives an empty hits(), and loops over it do nothing.
PnPartsListFamilies::PnPartsListFamilies(const OxDbObjectId& partsListId, std::int32_t domain) : m_list(partsListId) {
  if (!m_list.isOpen()) return;
  m_catalog = PnPartsListCatalog::current();
  if (m_catalog == nullptr) return;
  // Without a shared content path the id and description stay empty, and add() passes them on
  // empty.
  if (!m_catalog->getSharedContentPath().isEmpty()) {
    const PnPartsListCatalog::Identity identity = PnPartsListCatalog::identity(*m_catalog, domain);
    m_catalogId = identity.catalogId;
    m_description = identity.description;
  }
  PnPartMgr manager(m_catalog);
  const bool listed = domain == PnDomain::ePipe ? manager.listPipeFamilies(m_hits) : manager.listStructureFamilies(m_hits);
  if (!listed) return;
  // The stored pointers come from m_hits, so m_hits must stay unchanged while hits() is in use.
  for (int i = 0; i < m_hits.getCount(); ++i)
    if (const PnDataPartLookup* hit = m_hits.getAt(i); hit != nullptr && !hit->isHidden()) m_visible.push_back(hit);
}

// Dereferences the list unchecked, so callers test isOpen() first.
OxDbObjectId PnPartsListFamilies::add(PnDbPartFamilyItem* item) {
  OxDbObjectId id;
  return m_list->addPartFamily(id, item, m_catalogId, m_description);
}

PnDbPartFamilyItem* PnPartsListFamilies::makeItem(const PnDataPartLookup& hit) {
  auto* item = new PnDbPartFamilyItem;
  item->setName(hit.getName());
  item->setFamilyName(hit.getName());
  item->setFamilyId(hit.getPartFamilyId());
  item->setDomain(hit.getDomain());
  item->setPartType(hit.getPartType());
  // The shape's meaning depends on the domain: swept shape for pipes, bounding shape for
  // structures. A hit of another domain gets no shape.
  if (hit.getDomain() == static_cast<std::int32_t>(PnDomain::ePipe)) item->setShape(hit.getDomain(), hit.getSweptShape());
  else if (hit.getDomain() == static_cast<std::int32_t>(PnDomain::eStructure))
    item->setShape(hit.getDomain(), hit.getBoundingShape());
  return item;
}
