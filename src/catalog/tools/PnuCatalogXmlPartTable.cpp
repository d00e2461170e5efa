// PnuCatalogXmlPartTable.cpp — the catalog's family-table read with its catalog-id column.
#include <cstdint>

#include "catalog/PnDataField.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnFieldContextDictionary.h"
#include "catalog/PnPartCatalog.h"
#include "catalog/tools/PnuCatalogXmlPart.h"
#include "frame/PnResourceModule.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnPartDataIds.h"

namespace {

constexpr wchar_t kCatalogIdCode[] = L"CatID";
// Description of the catalog-id column.
constexpr int kCatalogIdDescriptionTextId = 1032;
// The data usage every catalog-id column carries, the same number as its data source
// (constant); no entry of the Usage vocabulary has it.
constexpr std::uint32_t kCatalogIdUsage = 4;

}  // namespace

bool PnuCatalogXmlPart::readPartTable(const EvRmCString& relativeName, const EvRmCString& catalogFolder,
                                      PnDataRawTable& table, const EvRmCString& catalogId) const {
  if (!readPartFamilyTable(relativeName, catalogFolder, table)) return false;
  if (!catalogId.isEmpty()) addCatalogIdColumn(table, catalogId);
  return true;
}

bool PnuCatalogXmlPart::readPartTable(const ComXmlDocument& document, const EvRmCString& relativeName,
                                      const EvRmCString& catalogFolder, PnDataRawTable& table,
                                      const EvRmCString& catalogId) const {
  if (!readPartFamilyTable(document, relativeName, catalogFolder, table)) return false;
  if (!catalogId.isEmpty()) addCatalogIdColumn(table, catalogId);
  return true;
}

void PnuCatalogXmlPart::addCatalogIdColumn(PnDataRawTable& table, const EvRmCString& catalogId) {
  PnDataField* existing = nullptr;
  if (table.findColumnField(PnContextId::eCatalogId, existing) != PnDataRawTable::eAnyKind) return;
  auto* field = new PnDataField;
  PnDataFieldHeader* header = field->getHeader();
  header->setContextId(PnContextId::eCatalogId);
  const PnDataFieldHeader* entry = findFieldContextEntry(PnContextId::eCatalogId);
  header->setContextName(entry != nullptr ? entry->getContextName()
                                          : PnNetworkPartEnumMapMgr::getContextName(PnContextId::eCatalogId));
  header->setCode(kCatalogIdCode);
  header->setDescription(loadModuleString(kCatalogIdDescriptionTextId));
  header->setUnits(EvRmCString());
  header->setDataType(PnDataType::eString);
  header->setUsage(kCatalogIdUsage);
  field->setStringValue(catalogId);
  // As a constant column its data source is "constant".
  table.appendConstantColumn(field);
}
