// HostCatalogBrowser.cpp — the command module's catalog browser: the current catalog's families and their size lists.
//
// The host's command modules reach the network module through its exported class
// interface; this one is linked against libpnnetwork.so and loaded by the host shell
// after the module, so it runs inside the loaded module's catalog registry.
#include <cwchar>
#include <string>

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

// A value as a user reads it: numbers without trailing zeros, with the column's units.
std::wstring valueText(const PnDataField& field) {
  const PnDataFieldHeader* header = field.getHeader();
  if (header == nullptr) return {};
  std::wstring text;
  if (header->getDataType() == PnDataType::eDouble) {
    wchar_t buf[64];
    std::swprintf(buf, sizeof buf / sizeof buf[0], L"%g", field.getDoubleValue());
    text = buf;
  } else {
    EvRmCString value;
    field.getValueString(value);
    text = value;
  }
  if (!header->getUnits().isEmpty()) text += L" " + header->getUnits();
  return text;
}

// The values of a list column: "Concrete | Clay".
std::wstring listText(const PnDataList& list) {
  std::wstring text;
  for (const PnDataField* element : list.elements()) {
    if (element == nullptr) continue;
    if (!text.empty()) text += L" | ";
    text += valueText(*element);
  }
  return text;
}

// The part size name of a size record: its field of the part size name context.
std::wstring sizeName(const PnDataRecordDfExt& record) {
  const PnDataField* name = findFieldByContextId(record, PnContextId::ePartSizeName);
  if (name == nullptr) return L"(unnamed size)";
  EvRmCString text;
  name->getValueString(text);
  return text;
}

// The key dimensions of a size record: the visible numbers that define a part's size and
// vary from size to size (the size row's own and the calculated ones; list choices and
// family constants are the same for every size), "Inner Pipe Diameter 300 mm, Wall
// Thickness 50 mm".
std::wstring dimensionsText(const PnDataRecordDfExt& record) {
  std::wstring text;
  for (const PnDataField* field : record.fields()) {
    const PnDataFieldHeader* header = field != nullptr ? field->getHeader() : nullptr;
    if (header == nullptr || !header->isVisible() || !isSizeParameterContext(header->getContextId())) continue;
    if (header->getDataSource() != PnDataSource::eBasicTable && header->getDataSource() != PnDataSource::eCalculated)
      continue;
    if (header->getDataType() != PnDataType::eDouble && header->getDataType() != PnDataType::eInteger) continue;
    if (!text.empty()) text += L", ";
    EvRmCString description = header->getDescription();
    text += description.trimRight() + L" " + valueText(*field);
  }
  return text;
}

// The family's size list as a user browsing the catalog sees it: one line per size with
// its part size name and key dimensions, then the choices of the list and range columns,
// one line each.
void printSizes(PnDataPartFamily& family) {
  int status = eCatOk;
  PnDataSortedSizeTable* sizes = nullptr;
  family.getSizeList(status, sizes, true, false);
  if (sizes == nullptr || sizes->getRowCount() == 0) {
    say(L"      no sizes (status " + std::to_wstring(status) + L")");
    return;
  }
  std::wstring heading = L"      " + std::to_wstring(sizes->getRowCount()) +
                         (sizes->getRowCount() == 1 ? L" size" : L" sizes");
  if (status != eCatOk) heading += L" (some values did not evaluate: status " + std::to_wstring(status) + L")";
  say(heading + L":");
  for (const PnDataRecordDfExt* record : sizes->rows()) {
    if (record == nullptr) continue;
    const std::wstring dimensions = dimensionsText(*record);
    say(L"        " + sizeName(*record) + (dimensions.empty() ? L"" : L" — " + dimensions));
  }
  const PnDataRawTable& table = *family.getTable();
  for (int i = 0; i < table.getConstListColumnCount(); ++i) {
    const PnDataList* list = table.getConstListColumnAt(i);
    if (list == nullptr || list->getElementCount() < 2) continue;
    say(L"        each also as " + list->getFirstElement()->getHeader()->getDescription() + L": " + listText(*list));
  }
  for (int i = 0; i < table.getRangeColumnCount(); ++i) {
    const PnDataList* list = table.getRangeColumnAt(i);
    if (list == nullptr || list->getMinField() == nullptr || list->getMaxField() == nullptr) continue;
    say(L"        each with " + list->getMinField()->getHeader()->getDescription() + L" from " +
        valueText(*list->getMinField()) + L" to " + valueText(*list->getMaxField()));
  }
}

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
    printSizes(loaded);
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
