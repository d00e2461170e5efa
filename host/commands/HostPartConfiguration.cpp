// HostPartConfiguration.cpp — the command module's view of the part configuration and an in-memory family edit.
//
// What a catalog editor shows after start-up: the part types of each domain with the
// parameters they require and offer, the dimension fields of each shape; then one family
// edited in memory the way the editor does it (a material added, the wall thickness made
// a basic column), its sizes and size record, and the family restored from its saved table.
#include <string>

#include "HostCatalogText.h"
#include "catalog/PnCatalogLastError.h"
#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataPartFamily.h"
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataPartsList.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnPartCatalog.h"
#include "catalog/PnPartCatalogMap.h"
#include "catalog/PnPartConfigCache.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"
#include "pnv/PnEnumItemList.h"

namespace {

constexpr wchar_t kEditedFamily[] = L"Concrete Circular Pipe";
constexpr wchar_t kAddedMaterial[] = L"Vitrified Clay";

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

std::wstring statusText(int status) { return L"status " + std::to_wstring(status); }

// "Part Name, Part Size Name": the descriptions of the record's fields of one parameter kind.
std::wstring parameterList(const PnDataRecord& record, std::uint32_t kind) {
  std::wstring text;
  for (const PnDataField* field : record.fields()) {
    if (field == nullptr || field->getParameterKind() != kind) continue;
    if (!text.empty()) text += L", ";
    text += field->getHeader()->getDescription();
  }
  return text.empty() ? L"none" : text;
}

void printDomain(std::uint32_t domain, const wchar_t* title) {
  int status = eCatOk;
  PnEnumItemList types;
  PnNetworkUtils::getPartConfigEntries(status, domain, types);
  say(std::wstring(L"  ") + title + L" part types:");
  for (const PnEnumItem& type : types) {
    say(L"    " + type.displayName + L" (" + type.name + L", " + std::to_wstring(type.id) + L")");
    const PnDataRecord* record = PnNetworkUtils::findDomainRecord(domain, type.id);
    if (record == nullptr) continue;
    say(L"      requires " + parameterList(*record, PnDataField::eRequiredParameter));
    say(L"      offers " + parameterList(*record, PnDataField::eOptionalParameter));
  }
  PnEnumItemList shapes;
  PnNetworkUtils::getPartConfigEntriesEx(status, domain, shapes);
  say(std::wstring(L"  ") + title + L" shapes and their dimension fields:");
  const PnPartConfigCache::RecordCache* records = PnPartConfigCache::getShapeRecords(domain);
  for (const PnEnumItem& shape : shapes) {
    std::wstring fields;
    for (const auto& record : *records) {
      if (record->getShapeTag() != static_cast<std::uint32_t>(shape.id)) continue;
      for (const PnDataField* field : record->fields()) {
        if (field == nullptr) continue;
        if (!fields.empty()) fields += L", ";
        fields += field->getHeader()->getDescription() + L" (" + field->getHeader()->getCode() + L")";
      }
      break;
    }
    say(L"    " + shape.displayName + L": " + (fields.empty() ? L"none" : fields));
  }
}

// The size record as the part factories compare it: code, value and units of each field.
void printSizeRecord(PnDataPartFamily& family) {
  PnDataRecord& record = family.getSizeData().getSearchRecord();
  record.clear();
  int status = eCatOk;
  family.buildSizeRecord(status);
  std::wstring text;
  for (const PnDataField* field : record.fields()) {
    if (field == nullptr) continue;
    if (!text.empty()) text += L", ";
    text += field->getHeader()->getCode() + L" " + hostValueText(*field);
  }
  say(L"      size record (" + statusText(status) + L"): " + text);
}

bool loadEditedFamily(PnPartCatalog& catalog, PnDataPartFamily& family) {
  PnDataQuery query;
  query.setDomain(PnDomain::ePipe);
  PnDataPartsList families;
  if (!catalog.runQuery(&query, &families)) return false;
  for (int i = 0; i < families.getCount(); ++i) {
    const PnDataPartLookup* hit = families.getAt(i);
    if (hit->getName() != kEditedFamily) continue;
    return catalog.loadPartFamily(hit->getTableUrl(), catalog.getCatalogFileForDomain(PnDomain::ePipe), family);
  }
  return false;
}

// Adds a material, makes the calculated wall thickness a basic column, shows the result,
// then restores the saved table and shows it again. Answers whether every step succeeded.
bool editFamily(PnDataPartFamily& family) {
  int status = eCatOk;
  family.saveTable(status);
  bool ok = status == eCatOk;

  PnDataList* materials = nullptr;
  if (family.getTable()->findConstListColumn(PnContextId::eMaterialType, materials)) {
    auto* material = new PnDataField(materials->getFirstElement()->getHeader());
    material->setStringValue(kAddedMaterial);
    family.addListValue(status, material);
    if (status != eCatOk) delete material;
    say(std::wstring(L"    material ") + kAddedMaterial + L" added (" + statusText(status) + L")");
    ok = ok && status == eCatOk;
  }

  PnDataField* wall = nullptr;
  if (family.getTable()->findField(PnContextId::eWallThickness, 0, wall) == PnDataRawTable::eCalcColumn) {
    const std::wstring formula = wall->getStringValue();
    PnDataField basic;
    wall->copyTo(&basic);
    basic.getHeader()->setDataSource(PnDataSource::eBasicTable);
    basic.getHeader()->setDataType(wall->getHeader()->getCalcValueType());
    family.modifyColumn(status, wall, &basic);
    say(L"    wall thickness, calculated as " + formula + L", made a basic column (" + statusText(status) + L")");
    ok = ok && status == eCatOk;
  }
  hostPrintSizes(family);
  printSizeRecord(family);

  family.restoreTable(status);
  say(L"    restored from the saved table (" + statusText(status) + L")");
  ok = ok && status == eCatOk;
  hostPrintSizes(family);
  printSizeRecord(family);
  return ok;
}

}  // namespace

// Found by name by the host shell after the catalog browser: 0 when the configuration
// was read and the family edit succeeded.
extern "C" int pnHostShowPartConfiguration() {
  say(L"");
  say(L"Part configuration read at start-up:");
  printDomain(PnDomain::ePipe, L"Pipe");
  printDomain(PnDomain::eStructure, L"Structure");

  PnPartCatalogId id;
  PnPartCatalog* catalog = getPartCatalog(getPartCatalogMap(), getCurrentPartCatalogId(id));
  say(L"");
  say(std::wstring(L"Editing ") + kEditedFamily + L" in memory:");
  PnDataPartFamily family;
  if (catalog == nullptr || !loadEditedFamily(*catalog, family)) {
    say(L"    the family did not load (last error " + std::to_wstring(getCatalogLastError()) + L")");
    return 1;
  }
  return editFamily(family) ? 0 : 1;
}
