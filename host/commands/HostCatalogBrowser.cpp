// HostCatalogBrowser.cpp — the command module's catalog browser: the current catalog's families and their size lists.
//
// The host's command modules reach the network module through its exported class
// interface; this one is linked against libpnnetwork.so and loaded by the host shell
// after the module, so it runs inside the loaded module's catalog registry.
#include <string>

#include "HostCatalogText.h"
#include "catalog/PnCatalogLastError.h"
#include "catalog/PnCatalogStatus.h"
#include "catalog/PnCatalogUtils.h"
#include "catalog/PnCatalogXmlDocuments.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataPartFamily.h"
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataPartsList.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnDataRecordDfExt.h"
#include "catalog/PnDataSortedSizeTable.h"
#include "catalog/PnFieldContextDictionary.h"
#include "catalog/PnPartCatalog.h"
#include "catalog/PnPartCatalogMap.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnPartDataIds.h"

namespace {

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

// Lists one domain's families the way a user browsing the catalog meets them: the search
// gives the families, each is found again by its id and loaded with its table.
bool browseDomain(PnPartCatalog& catalog, std::int32_t domain) {
  const EvRmCString file = catalog.getCatalogFileForDomain(domain);
  EvRmCString id;
  catalog.getDomainCatalogId(id, domain);
  say(L"");
  say(std::wstring(domain == PnDomain::ePipe ? L"Pipe" : L"Structure") + L" catalog " + id + L": " +
      readCatalogFileDesc(file));
  PnDataQuery query;
  query.setDomain(domain);
  PnDataPartsList families;
  if (!catalog.runQuery(&query, &families)) {
    say(L"  no families found (last error " + std::to_wstring(getCatalogLastError()) + L")");
    return false;
  }
  bool allLoaded = true;
  for (int i = 0; i < families.getCount(); ++i) {
    const PnDataPartLookup* hit = families.getAt(i);
    PnDataPartLookup family;
    if (!catalog.findPartFamily(domain, hit->getPartFamilyId(), family)) {
      say(L"  " + hit->getName() + L": not found by its id");
      allLoaded = false;
      continue;
    }
    say(L"  " + family.getName() + L" — " + family.getDescription());
    say(L"    id " + family.getPartFamilyId() + L", table " + family.getTableUrl());
    PnDataPartFamily loaded;
    if (!catalog.loadPartFamily(family.getTableUrl(), file, loaded)) {
      say(L"    the family table did not load (last error " + std::to_wstring(getCatalogLastError()) + L")");
      allLoaded = false;
      continue;
    }
    hostPrintSizes(loaded);
  }
  return allLoaded;
}

}  // namespace

// The browser's entry, found by name by the host shell: 0 when every family of both
// domains was listed and loaded.
extern "C" int pnHostBrowseCatalog() {
  PnPartCatalogId id;
  PnPartCatalog* catalog = getPartCatalog(getPartCatalogMap(), getCurrentPartCatalogId(id));
  if (catalog == nullptr) {
    say(L"catalog: no current part catalog");
    return 1;
  }
  say(L"Part catalog of the current drawing (structures " + id.getStructureCatalogId() + L", pipes " +
      id.getPipeCatalogId() + L"):");
  const bool pipes = browseDomain(*catalog, PnDomain::ePipe);
  const bool structures = browseDomain(*catalog, PnDomain::eStructure);
  return pipes && structures ? 0 : 1;
}
