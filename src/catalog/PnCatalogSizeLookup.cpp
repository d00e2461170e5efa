// PnCatalogSizeLookup.cpp — family tables read whole, sizes looked up through the catalog tools.
#include "catalog/PnCatalogSizeLookup.h"

#include "catalog/PnCatalogServiceSlots.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/tools/PnuCatalogXmlPart.h"

bool PnCatalogSizeLookup::isAvailable() { return pnCatalogServiceSlots().findPartsInTable != nullptr; }

bool PnCatalogSizeLookup::findPartsInTable(PnPartCatalog& catalog, PnDataQuery& query, PnDataRawTable& table,
                                           PnDataExpandedTable& sizes) {
  // Read once into a local, so the null test and the call use the same pointer.
  const auto lookup = pnCatalogServiceSlots().findPartsInTable;
  return lookup != nullptr && lookup(catalog, query, table, sizes);
}

bool PnCatalogSizeLookup::findPartSizes(PnPartCatalog& catalog, const PnuCatalogXmlPart& handler,
                                        const EvRmCString& relativeName, const EvRmCString& catalogFolder,
                                        PnDataQuery& query, PnDataExpandedTable& sizes) {
  // Asked before the file is read, since reading a whole table is wasted work when nothing can
  // search it.
  if (!isAvailable()) return false;
  // The table is destroyed on return, so `sizes` must not be left depending on it.
  PnDataRawTable table;
  if (!handler.readPartFamilyTable(relativeName, catalogFolder, table)) return false;
  return findPartsInTable(catalog, query, table, sizes);
}
