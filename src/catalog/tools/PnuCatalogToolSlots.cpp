// PnuCatalogToolSlots.cpp — the catalog's service slots that the table tools fill: table reading, the size lookup,
// the expansion of a whole table, table writing and the part families' rules objects.
#include "catalog/PnCatalogLastError.h"
#include "catalog/PnCatalogServiceSlots.h"
#include "catalog/PnDataExpandedTable.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnPartCatalog.h"
#include "catalog/tools/PnuCatalogTableWriter.h"
#include "catalog/tools/PnuCatalogXmlPart.h"
#include "catalog/tools/PnuPartFamilyRules.h"

namespace {

// The catalog's size lookup over a table. The lookup stops at a last error it meets, so
// the error is cleared first.
bool findPartsInTable(PnPartCatalog& catalog, PnDataQuery& query, PnDataRawTable& table, PnDataExpandedTable& sizes) {
  setCatalogLastError(eCatErrNone);
  return catalog.getTableHandler().lookupSize(query, table, sizes, false);
}

// The table handler's expansion of a whole table (a query without search fields), then
// the table's record of its constant columns, which the table keeps: the catalog asks
// what a family's sizes share (the geometry engine test reads it). With `existenceOnly`
// the expansion stops at the first size, as a test of what the sizes share needs no more.
bool expandPartTable(PnPartCatalog& catalog, PnDataRawTable& table, PnDataRecord*& constants, bool existenceOnly) {
  constants = nullptr;
  setCatalogLastError(eCatErrNone);
  PnDataQuery query;
  PnDataExpandedTable sizes;
  if (!catalog.getTableHandler().lookupSize(query, table, sizes, existenceOnly)) return false;
  PnDataRecord& record = table.getAuxRecord();
  record.clear();
  for (int i = 0; i < table.getConstantColumnCount(); ++i)
    if (const PnDataField* column = table.getConstantColumnAt(i)) record.appendField(new PnDataField(*column));
  constants = &record;
  return true;
}

const bool g_slotsFilled = [] {
  PnCatalogServiceSlots& slots = pnCatalogServiceSlots();
  // The catalog reads whole family tables (rows, constant lists, ranges, constants,
  // calculated columns) and adds its catalog-id column.
  slots.readPartTable = [](PnPartCatalog& catalog, const EvRmCString& familyFile, const EvRmCString& catalogFile,
                           PnDataRawTable& table) { return catalog.readPartTable(familyFile, catalogFile, table); };
  slots.findPartsInTable = &findPartsInTable;
  slots.expandPartTable = &expandPartTable;
  // Both writers take the catalog's handler, whose white-space setting the catalog keeps.
  slots.writePartTableFromTemplate = [](PnPartCatalog& catalog, const EvRmCString& sharedContentPath,
                                        const EvRmCString& file, PnDataRawTable& table) {
    return writePartFamilyTableXmlFromTemplate(catalog.getTableHandler(), sharedContentPath, file, table);
  };
  slots.writePartFamilyTableXml = [](PnPartCatalog& catalog, const EvRmCString& sharedContentPath,
                                     const EvRmCString& folder, const PnDataPartLookup& lookup, PnDataRawTable& table) {
    return writePartFamilyTableXml(catalog.getTableHandler(), sharedContentPath, folder, lookup, table);
  };
  // Every part family owns the rules object it is made with.
  slots.makePartFamilyRules = [](PnDataPartFamily& family) -> PnPartFamilyRulesBase* {
    return new PnuPartFamilyRules(family);
  };
  return true;
}();

}  // namespace
