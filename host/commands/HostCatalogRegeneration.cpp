// HostCatalogRegeneration.cpp — the command module's catalog regeneration: a structure catalog rebuilt from its tables.
//
// What a catalog maintainer runs after editing family tables: on a copy of the sample
// content, the structure catalog is regenerated from the table files of its folders; the
// regeneration reports on the command line and writes its summary and the shared
// property lists merged from the tables.
#include <string>
#include <vector>

#include "HostCatalogChapters.h"
#include "HostContentCopy.h"
#include "catalog/PnCatalogConstants.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnPartCatalog.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnPartDataIds.h"
#include "win/WinTextFile.h"

namespace {

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

void printSharedLists(PnPartCatalog& catalog) {
  PnDataRawTable lists;
  if (!catalog.getTableHandler().readPartFamilyTable(PnCatalogText::kSharedPropertyListsFile,
                                                     PnCatalogUtils::getFolderOfFile(catalog.getCatalogFileForDomain(
                                                         PnDomain::eStructure)),
                                                     lists)) {
    say(L"  Shared property lists: (not read)");
    return;
  }
  say(L"  Shared property lists:");
  for (int i = 0; i < lists.getConstListColumnCount(); ++i) {
    const PnDataList* list = lists.getConstListColumnAt(i);
    if (list == nullptr || list->getFirstElement() == nullptr) continue;
    std::wstring values;
    for (const PnDataField* value : list->elements()) values += (values.empty() ? L"" : L" | ") + value->getStringValue();
    say(L"    " + list->getFirstElement()->getHeader()->getDescription() + L": " + values);
  }
}

int regenerate(PnPartCatalog& catalog) {
  const EvRmCString file = catalog.getCatalogFileForDomain(PnDomain::eStructure);
  say(L"  Structure catalog before:");
  hostPrintCatalogChapters(file, L"    ");
  say(L"  Regenerating:");
  const bool regenerated = catalog.regenerateDomainCatalog(PnDomain::eStructure, nullptr, nullptr, nullptr);
  std::vector<std::wstring> lines;
  WinTextFile::readLines(catalog.getMaintenance().getSummaryPath(), lines);
  say(L"  Summary lines:");
  for (const std::wstring& line : lines) say(L"    " + line);
  say(L"  Structure catalog after:");
  hostPrintCatalogChapters(file, L"    ");
  printSharedLists(catalog);
  return regenerated ? 0 : 1;
}

}  // namespace

// The regeneration's entry, found by name by the host shell: 0 when the catalog was regenerated.
extern "C" int pnHostRegenerateCatalog() {
  return HostContentCopy::runOnCopy(&regenerate);
}
