// PnPartMgr.h — the part manager: the catalog that parts are created from.
#pragma once
#include "catalog/PnPartCatalogId.h"
#include "ev/EvRmCString.h"

class PnPartCatalog;

// Holds the catalog it works with (given at construction, replaced by
// setStructureCatalogId); the catalog belongs to the registry. Family and size lookups
// and the part factories come with the parts-list work.
class PnPartMgr {
public:
  explicit PnPartMgr(PnPartCatalog* catalog = nullptr) : m_catalog(catalog) {}

  PnPartCatalog* getPartCatalog() const { return m_catalog; }
  // The id read from the catalog's files: the root "id" of its structure catalog file and
  // of its pipe catalog file, both upper-cased (empty without a catalog). Answers `id`.
  PnPartCatalogId& getPartCatalogId(PnPartCatalogId& id) const;
  // Switches to the catalog of (the given structure id, the root "id" of the current
  // pipe catalog file), both upper-cased, taken from the registry.
  void setStructureCatalogId(const EvRmCString& structureCatalogId);

private:
  PnPartCatalog* m_catalog;
};
