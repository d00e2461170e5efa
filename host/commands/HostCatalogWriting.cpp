// HostCatalogWriting.cpp — the command module's catalog writer: a family copied into a new chapter of a catalog.
//
// What a catalog editor does to file a new part family: on a copy of the sample content,
// the circular pipe family's table is taken as the start of a new family, written as a
// table file under "Demo/Copies" and filed in the pipe catalog, which gains the chapters,
// the entry with its search attributes and the family's values in its schema sets.
#include <string>

#include "HostCatalogChapters.h"
#include "HostCatalogText.h"
#include "HostContentCopy.h"
#include "catalog/PnCatalogLastError.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataPartFamily.h"
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnPartCatalog.h"
#include "com/ComXmlDocument.h"
#include "com/ComXmlNodeView.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnPartDataIds.h"
#include "pnv/PnvIdNameList.h"
#include "win/WinFile.h"

namespace {

constexpr wchar_t kSampleFamily[] = L"Circular Pipes\\Concrete Circular Pipe.xml";
constexpr wchar_t kCopyFile[] = L"Demo\\Copies\\Concrete Circular Pipe Copy.xml";

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

void setText(PnDataRawTable& table, int contextId, const EvRmCString& text) {
  PnDataField* field = nullptr;
  if (table.findColumnField(contextId, field) != PnDataRawTable::eAnyKind) field->setStringValue(text);
}

// The attributes of the entry's search-attribute list, as the catalog file holds them.
std::wstring searchAttributes(const std::wstring& catalogFile, const EvRmCString& id) {
  ComXmlDocument document;
  if (!document.load(catalogFile)) return L"(none)";
  const ComXmlNode list =
      document.selectSingleNode(L"//Part[@id={id}]//PnPartSearchAttribList", ComXmlPatternVars{{L"id", id}});
  std::wstring text;
  if (list.isNull()) return L"(none)";
  list.view().forEachAttribute([&](std::string_view name, std::string_view value) {
    text += (text.empty() ? L"" : L", ") + ComXmlNodeView::widen(name) + L"=" + ComXmlNodeView::widen(value);
  });
  return text;
}

int writeCopy(PnPartCatalog& catalog) {
  const EvRmCString file = catalog.getCatalogFileForDomain(PnDomain::ePipe);
  say(L"  Pipe catalog before:");
  hostPrintCatalogChapters(file, L"    ");

  PnDataRawTable table;
  if (!catalog.readDomainPartTable(kSampleFamily, PnDomain::ePipe, table)) {
    say(L"  the sample family table did not read (last error " + std::to_wstring(getCatalogLastError()) + L")");
    return 1;
  }
  const EvRmCString id = PnDataRawTable::newIdentifierText();
  setText(table, PnContextId::eCatalogPartName, L"Concrete Circular Pipe Copy");
  setText(table, PnContextId::eCatalogPartId, id);
  setText(table, PnContextId::eCatalogPartDesc, L"Copy of the circular concrete pipe");
  winCreateFolder(PnCatalogUtils::getFolderOfFile(file) + L"Demo\\Copies");
  PnDataPartLookup lookup;
  lookup.setTableUrl(kCopyFile);
  const bool written = catalog.writeDomainPartTable(PnDomain::ePipe, lookup, table, true);
  const bool added = written && catalog.addPartFamilyToDomainCatalog(PnDomain::ePipe, kCopyFile, table);
  say(std::wstring(L"  Wrote ") + kCopyFile + (written ? L"" : L": FAILED") + L"; filed in the catalog: " +
      (added ? L"yes" : L"no"));
  if (!added) return 1;

  say(L"  Pipe catalog after:");
  hostPrintCatalogChapters(file, L"    ");
  say(L"  Search attributes of the new entry: " + searchAttributes(file, id));
  PnDataPartLookup found;
  PnDataPartFamily family;
  if (!catalog.findPartFamily(PnDomain::ePipe, id, found) || !catalog.loadPartFamily(found.getTableUrl(), file, family)) {
    say(L"  the new family did not read back (last error " + std::to_wstring(getCatalogLastError()) + L")");
    return 1;
  }
  say(L"  Read back: " + found.getName() + L", table " + found.getTableUrl());
  hostPrintSizes(family);
  PnvIdNameList materials;
  catalog.readMaterialNames(file, materials);
  std::wstring text;
  for (const PnvIdNameEntry& entry : materials) text += (text.empty() ? L"" : L" | ") + entry.name;
  say(L"  Material set: " + text);
  return 0;
}

}  // namespace

// The writer's entry, found by name by the host shell: 0 when the copy was filed and read back.
extern "C" int pnHostWriteCatalog() {
  return HostContentCopy::runOnCopy(&writeCopy);
}
