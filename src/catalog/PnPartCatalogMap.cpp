// PnPartCatalogMap.cpp — the catalog registry, refresh, the current catalog id and the catalog of a part.
#include "catalog/PnPartCatalogMap.h"

#include "catalog/PnCatalogPartInfo.h"
#include "catalog/PnCatalogServiceSlots.h"
#include "catalog/PnPartCatalog.h"
#include "frame/PnFrameCallbacks.h"
#include "ox/OxDbHostApplicationServices.h"
#include "parts/PnPartDataIds.h"
#include "pnv/PnvDrawingSettings.h"
#include "win/WinNoCase.h"

namespace {

// Keeps one catalog per pair of ids and works out which pair applies to the drawing or to a single
// part. A lookup goes from the drawing settings, or the default ids, to an id pair, and from there
// to the registry, which creates the catalog on a miss. Refreshing puts a new catalog under the
// same id and retires the old one, so pointers handed out earlier stay valid until the registry is
// cleared.
constexpr wchar_t kPipeNetworkSettingsNode[] = L"PnPipeNetwork";
// String settings of the "PnPipeNetwork" node.
constexpr std::uint32_t kPartCatalogStructureId = 0x0405C12F;
constexpr std::uint32_t kPartCatalogPipeId = 0x0405C130;

EvRmCString readPipeNetworkSetting(std::uint32_t attributeId) {
  EvRmCString value;
  PnvDrawingSettings::getString(oxdbHostApplicationServices()->workingDatabase(), kPipeNetworkSettingsNode,
                                attributeId, value);
  return value;
}

// Module unload empties the registry through the frame's slot.
const bool g_clearSlotFilled = [] {
  // Loading only stores this function; the registry is not created before something asks for it.
  pnFrameCallbacks().clearCatalogRegistry = [] { clearPartCatalogMap(getPartCatalogMap()); };
  return true;
}();

}  // namespace

PnPartCatalogMap::PnPartCatalogMap() = default;

PnPartCatalogMap::~PnPartCatalogMap() = default;

PnPartCatalog* PnPartCatalogMap::find(const PnPartCatalogId& id) const {
  const auto it = m_catalogs.find(id);
  return it == m_catalogs.end() ? nullptr : it->second.get();
}

PnPartCatalog* PnPartCatalogMap::insert(const PnPartCatalogId& id, std::unique_ptr<PnPartCatalog> catalog) {
  // Taken before the move below, after which catalog is null.
  PnPartCatalog* added = catalog.get();
  // An unknown id gets an empty slot here, so only a slot that already held a catalog adds to the
  // retired ones.
  std::unique_ptr<PnPartCatalog>& slot = m_catalogs[id];
  if (slot) m_retired.push_back(std::move(slot));
  slot = std::move(catalog);
  return added;
}

void PnPartCatalogMap::clear() {
  // Catalogs are deleted one by one, so a destructor that reaches the registry sees it consistent.
  while (!m_catalogs.empty()) {
    // The local outlives the erase, so the catalog is destroyed at the end of the loop body, when
    // the map no longer lists it.
    std::unique_ptr<PnPartCatalog> catalog = std::move(m_catalogs.begin()->second);
    m_catalogs.erase(m_catalogs.begin());
  }
  while (!m_retired.empty()) {
    std::unique_ptr<PnPartCatalog> catalog = std::move(m_retired.back());
    m_retired.pop_back();
  }
}

PnPartCatalogMap& getPartCatalogMap() {
  static PnPartCatalogMap map;
  return map;
}

PnPartCatalog* getPartCatalog(PnPartCatalogMap& map, const PnPartCatalogId& id) {
  if (PnPartCatalog* found = map.find(id)) return found;
  return map.insert(id, std::make_unique<PnPartCatalog>(id));
}

PnPartCatalog* createPartCatalog(const PnPartCatalogId& id) { return new PnPartCatalog(id); }

bool refreshPartCatalog(PnPartCatalogMap& map, const PnPartCatalogId& id, const EvRmCString& pipeFile,
                        const EvRmCString& structureFile) {
  PnPartCatalog* current = map.find(id);
  if (current == nullptr) return false;
  if (WinNoCase::equals(current->getCatalogFileForDomain(PnDomain::ePipe), pipeFile) &&
      WinNoCase::equals(current->getStructureCatalogFile(), structureFile))
    return false;
  map.insert(id, std::make_unique<PnPartCatalog>(id));
  return true;
}

void clearPartCatalogMap(PnPartCatalogMap& map) { map.clear(); }

PnPartCatalogId& getCurrentPartCatalogId(PnPartCatalogId& id) {
  const EvRmCString structureId = readPipeNetworkSetting(kPartCatalogStructureId);
  const EvRmCString pipeId = readPipeNetworkSetting(kPartCatalogPipeId);
  // One id alone does not count: with a structure id set and the pipe id empty, both come from the
  // defaults.
  if (!structureId.isEmpty() && !pipeId.isEmpty()) {
    id = PnPartCatalogId(structureId, pipeId);
    id.makeUpper();
    return id;
  }
  // Reset first, so that an empty slot yields an empty pair and not the caller's old value.
  id = PnPartCatalogId();
  if (auto getDefaults = pnCatalogServiceSlots().getDefaultCatalogIds) getDefaults(id);
  return id;
}

PnPartCatalog* getPartCatalogForPart(const PnCatalogPartInfo& part) {
  PnPartCatalogId id;
  getCurrentPartCatalogId(id);
  const std::int32_t domain = part.getDomain();
  if (domain == PnDomain::eStructure && part.getPartTypeId() == PnPartTypeId::eStructNull)
    return getPartCatalog(getPartCatalogMap(), id);
  // With the current pair (S1, P1), a pipe whose own id is P2 gets the catalog of (S1, P2). A part
  // without an own id keeps the current pair.
  EvRmCString own;
  part.getCatalogId(own);
  if (!own.isEmpty()) {
    own.makeUpper();
    if (domain == PnDomain::ePipe) id.setPipeCatalogId(own);
    else id.setStructureCatalogId(own);
  }
  return getPartCatalog(getPartCatalogMap(), id);
}
