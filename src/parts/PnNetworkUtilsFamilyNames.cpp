// PnNetworkUtilsFamilyNames.cpp — part family names and GUIDs translated through the current catalog.
#include <memory>

#include "catalog/PnDataPartFamily.h"
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataPartsList.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnPartCatalog.h"
#include "catalog/PnPartCatalogMap.h"
#include "frame/PnResourceModule.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"

namespace {

// Translates part family names into GUIDs and back through the current catalog, searching pipes
// before structures. One pair, the module text with this id and the fixed GUID below, is answered
// without a catalog. An empty name gives that fixed GUID, but an empty GUID gives an empty name.
// No catalog, no match and a failed load all give an empty string.
constexpr int kNullStructureNameId = 2189;
constexpr wchar_t kNullStructureFamilyId[] = L"D45435F0-874A-4754-BF5E-FE9D18BE870F";

// The current id is looked up in the catalog map; callers must test the result for null.
PnPartCatalog* currentCatalog() {
  PnPartCatalogId id;
  return getPartCatalog(getPartCatalogMap(), getCurrentPartCatalogId(id));
}

// The GUID of the last family of the domain with that name; empty for none.
EvRmCString lastGuidOfName(PnPartCatalog& catalog, std::int32_t domain, const EvRmCString& name) {
  // The query narrows by domain only, so the names are compared one by one in the loop.
  PnDataQuery query;
  query.setDomain(domain);
  PnDataPartsList hits;
  EvRmCString guid;
  if (!catalog.runQuery(&query, &hits)) return guid;
  for (int i = 0; i < hits.getCount(); ++i) {
    const PnDataPartLookup* hit = hits.getAt(i);
    if (hit != nullptr && hit->getName() == name) guid = hit->getPartFamilyId();
  }
  return guid;
}

}  // namespace

EvRmCString PnNetworkUtils::getPartFamilyGuidFromName(const EvRmCString& name) {
  if (name.isEmpty() || name == loadModuleString(kNullStructureNameId)) return EvRmCString(kNullStructureFamilyId);
  PnPartCatalog* catalog = currentCatalog();
  if (catalog == nullptr) return EvRmCString();
  // A name used in both domains gives the pipe family's GUID, since structures are searched only
  // after pipes yield nothing.
  EvRmCString guid = lastGuidOfName(*catalog, PnDomain::ePipe, name);
  if (guid.isEmpty()) guid = lastGuidOfName(*catalog, PnDomain::eStructure, name);
  return guid;
}

EvRmCString PnNetworkUtils::getPartFamilyNameFromGuid(const EvRmCString& guid) {
  if (guid.isEmpty()) return EvRmCString();
  if (guid == kNullStructureFamilyId) return loadModuleString(kNullStructureNameId);
  PnPartCatalog* catalog = currentCatalog();
  if (catalog == nullptr) return EvRmCString();
  PnDataPartLookup hit;
  // Remembers the domain in which the GUID was found, because loading the family needs it as well
  // as the table.
  std::int32_t domain = PnDomain::ePipe;
  if (!catalog->findPartFamily(domain, guid, hit)) {
    domain = PnDomain::eStructure;
    if (!catalog->findPartFamily(domain, guid, hit)) return EvRmCString();
  }
  PnDataPartFamily family;
  if (!catalog->loadDomainPartFamily(hit.getTableUrl(), domain, family)) return EvRmCString();
  return family.getPartName();
}
