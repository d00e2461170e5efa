// PnApcCatalogFile.cpp — the ".apc" catalog search and its preference.
#include "partslist/PnApcCatalogFile.h"

#include <vector>

#include "catalog/PnCatalogPreferences.h"
#include "com/ComXmlDocument.h"
#include "com/ComXmlElement.h"
#include "frame/PnUserPreferences.h"
#include "win/WinFile.h"
#include "win/WinPath.h"

namespace {

// The catalog id of an ".apc" file; empty when anything is missing. A file that does
// not load is tried once more without validation.
EvRmCString apcCatalogId(const EvRmCString& path) {
  ComXmlDocument document;
  if (!document.load(path)) {
    document.setValidateOnParse(false);
    if (!document.load(path)) return EvRmCString();
  }
  ComXmlNode root = document.selectSingleNode(L"/SitePart");
  if (root.isNull()) root = document.selectSingleNode(L"/pXML");
  if (root.isNull()) return EvRmCString();
  return EvRmCString(root.getAttribute(L"id").value_or(std::wstring()));
}

}  // namespace

bool findApcCatalogFile(const EvRmCString& folder, const EvRmCString& catalogGuid) {
  std::vector<WinFindEntry> entries;
  if (!winFindFiles(folder, L"*.*", entries)) return false;
  for (const WinFindEntry& entry : entries) {
    if (!entry.isFolder() || entry.name == L"." || entry.name == L"..") continue;
    const EvRmCString candidate(winPathJoin(winPathJoin(folder, entry.name), entry.name + L".apc"));
    if (apcCatalogId(candidate) != catalogGuid) continue;
    return writeNetworkPreference(PnPreferenceKind::eNetwork, catalogGuid, candidate);
  }
  return false;
}
