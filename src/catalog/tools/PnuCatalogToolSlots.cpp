// PnuCatalogToolSlots.cpp — the catalog's service slots that the table tools fill: table reading, the size lookup, table writing.
#include "catalog/PnCatalogLastError.h"
#include "catalog/PnCatalogServiceSlots.h"
#include "catalog/PnPartCatalog.h"
#include "catalog/tools/PnuCatalogTableWriter.h"
#include "catalog/tools/PnuCatalogXmlPart.h"

namespace {

// The catalog's size lookup over a table. The lookup stops at a last error it meets, so
// the error is cleared first.
bool findPartsInTable(PnPartCatalog& catalog, PnDataQuery& query, PnDataRawTable& table, PnDataExpandedTable& sizes) {
  setCatalogLastError(eCatErrNone);
  return catalog.getTableHandler().lookupSize(query, table, sizes, false);
}

const bool g_slotsFilled = [] {
  PnCatalogServiceSlots& slots = pnCatalogServiceSlots();
  // The catalog reads whole family tables (rows, constant lists, ranges, constants,
  // calculated columns) and adds its catalog-id column.
  slots.readPartTable = [](PnPartCatalog& catalog, const EvRmCString& familyFile, const EvRmCString& catalogFile,
                           PnDataRawTable& table) { return catalog.readPartTable(familyFile, catalogFile, table); };
  slots.findPartsInTable = &findPartsInTable;
  // Both writers take the catalog's handler, whose white-space setting the catalog keeps.
  slots.writePartTableFromTemplate = [](PnPartCatalog& catalog, const EvRmCString& sharedContentPath,
                                        const EvRmCString& file, PnDataRawTable& table) {
    return writePartFamilyTableXmlFromTemplate(catalog.getTableHandler(), sharedContentPath, file, table);
  };
  slots.writePartFamilyTableXml = [](PnPartCatalog& catalog, const EvRmCString& sharedContentPath,
                                     const EvRmCString& folder, const PnDataPartLookup& lookup, PnDataRawTable& table) {
    return writePartFamilyTableXml(catalog.getTableHandler(), sharedContentPath, folder, lookup, table);
  };
  return true;
}();

}  // namespace
