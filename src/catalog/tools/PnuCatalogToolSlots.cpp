// PnuCatalogToolSlots.cpp — the catalog's service slots that the table tools fill: table reading and the size lookup.
#include "catalog/PnCatalogLastError.h"
#include "catalog/PnCatalogServiceSlots.h"
#include "catalog/PnCatalogUtils.h"
#include "catalog/PnPartCatalog.h"
#include "catalog/tools/PnuCatalogXmlPart.h"

namespace {

// A family table file, given relative to the folder of the catalog file (a full path
// inside that folder is made relative first).
bool readPartTable(PnPartCatalog& catalog, const EvRmCString& familyFile, const EvRmCString& catalogFile,
                   PnDataRawTable& table) {
  const EvRmCString folder = PnCatalogUtils::splitCatalogFilePath(catalogFile);
  const EvRmCString relative = PnCatalogUtils::makeRelativeToFolder(folder, familyFile);
  return catalog.getTableHandler().readPartFamilyTable(relative, folder, table);
}

// The catalog's size lookup over a table. The lookup stops at a last error it meets, so
// the error is cleared first.
bool findPartsInTable(PnPartCatalog& catalog, PnDataQuery& query, PnDataRawTable& table, PnDataExpandedTable& sizes) {
  setCatalogLastError(eCatErrNone);
  return catalog.getTableHandler().lookupSize(query, table, sizes, false);
}

const bool g_slotsFilled = [] {
  PnCatalogServiceSlots& slots = pnCatalogServiceSlots();
  slots.readPartTable = &readPartTable;
  slots.findPartsInTable = &findPartsInTable;
  return true;
}();

}  // namespace
