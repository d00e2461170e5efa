// PnPartCatalogId.h — the key of a part catalog: its structure catalog id and its pipe catalog id.
#pragma once
#include "ev/EvRmCString.h"

// Two catalog ids (GUID texts), structure first. Ids compare without case, structure id
// first, and that comparison is the only ordering of ids: two ids that differ only in
// case name the same catalog.
class PnPartCatalogId {
public:
  PnPartCatalogId() = default;
  PnPartCatalogId(EvRmCString structureCatalogId, EvRmCString pipeCatalogId)
      : m_structureCatalogId(std::move(structureCatalogId)), m_pipeCatalogId(std::move(pipeCatalogId)) {}

  const EvRmCString& getStructureCatalogId() const { return m_structureCatalogId; }
  const EvRmCString& getPipeCatalogId() const { return m_pipeCatalogId; }
  void setStructureCatalogId(const EvRmCString& id) { m_structureCatalogId = id; }
  void setPipeCatalogId(const EvRmCString& id) { m_pipeCatalogId = id; }

  // Negative, 0 or positive, without case: the structure ids, then the pipe ids.
  int compare(const PnPartCatalogId& other) const;
  // Both ids upper-cased, as ids taken from drawing settings are.
  PnPartCatalogId& makeUpper();

  struct Less {
    bool operator()(const PnPartCatalogId& a, const PnPartCatalogId& b) const { return a.compare(b) < 0; }
  };

private:
  EvRmCString m_structureCatalogId;
  EvRmCString m_pipeCatalogId;
};
