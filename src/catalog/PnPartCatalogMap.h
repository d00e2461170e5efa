// PnPartCatalogMap.h — the process-wide registry of part catalogs, keyed by catalog id.
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "catalog/PnPartCatalogId.h"
#include "ev/EvRmCString.h"

class PnCatalogPartInfo;
class PnPartCatalog;

// Owns every catalog it registers, ordered by PnPartCatalogId::compare (so ids differing
// only in case are one entry). A catalog that a refresh replaces is retired, not deleted:
// part managers and families may still point at it, so it stays valid until the registry
// is cleared at module unload.
class PnPartCatalogMap {
public:
  PnPartCatalogMap();
  PnPartCatalogMap(const PnPartCatalogMap&) = delete;
  PnPartCatalogMap& operator=(const PnPartCatalogMap&) = delete;
  ~PnPartCatalogMap();

  PnPartCatalog* find(const PnPartCatalogId& id) const;
  // Registers the catalog under the id; a catalog registered there before is retired.
  PnPartCatalog* insert(const PnPartCatalogId& id, std::unique_ptr<PnPartCatalog> catalog);
  // Deletes every registered and retired catalog.
  void clear();
  int getCount() const { return static_cast<int>(m_catalogs.size()); }
  int getRetiredCount() const { return static_cast<int>(m_retired.size()); }

private:
  std::map<PnPartCatalogId, std::unique_ptr<PnPartCatalog>, PnPartCatalogId::Less> m_catalogs;
  std::vector<std::unique_ptr<PnPartCatalog>> m_retired;
};

// The registry, created empty on first use.
PnPartCatalogMap& getPartCatalogMap();
// The registered catalog of the id; on a miss a new catalog is made and registered.
PnPartCatalog* getPartCatalog(PnPartCatalogMap& map, const PnPartCatalogId& id);
// A new catalog, not registered; the caller owns it.
PnPartCatalog* createPartCatalog(const PnPartCatalogId& id);
// For a registered id whose catalog files differ (without case) from the given ones: a
// new catalog reading its files anew is registered and true answered; the old one is
// retired. False when the id is not registered or the files are the same.
bool refreshPartCatalog(PnPartCatalogMap& map, const PnPartCatalogId& id, const EvRmCString& pipeFile,
                        const EvRmCString& structureFile);
// Deletes every catalog of the registry and empties it (module unload).
void clearPartCatalogMap(PnPartCatalogMap& map);

// The id the working drawing's "PnPipeNetwork" settings name: both catalog ids
// upper-cased when both are set, else the default pair of the drawing's unit system as
// it is given. Answers `id`.
PnPartCatalogId& getCurrentPartCatalogId(PnPartCatalogId& id);
// The catalog a pipe or structure was taken from: the current id with the part's own
// catalog id (upper-cased) in place of the pipe id for a pipe, of the structure id
// otherwise; a null structure takes the current catalog.
PnPartCatalog* getPartCatalogForPart(const PnCatalogPartInfo& part);
