// PnPartCatalogId.cpp — ordering and case of catalog ids.
#include "catalog/PnPartCatalogId.h"

#include "win/WinNoCase.h"

// Orders and upper-cases pairs of catalog ids: pipe ids are compared only when the structure ids
// are equal without case, and makeUpper changes the object in place.
int PnPartCatalogId::compare(const PnPartCatalogId& other) const {
  if (const int structure = WinNoCase::compare(m_structureCatalogId, other.m_structureCatalogId); structure != 0)
    return structure;
  return WinNoCase::compare(m_pipeCatalogId, other.m_pipeCatalogId);
}

PnPartCatalogId& PnPartCatalogId::makeUpper() {
  m_structureCatalogId.makeUpper();
  m_pipeCatalogId.makeUpper();
  return *this;
}
