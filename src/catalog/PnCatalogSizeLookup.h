// PnCatalogSizeLookup.h — reading a family table and looking its sizes up through the catalog's size lookup.
#pragma once
#include "ev/EvRmCString.h"

class PnDataExpandedTable;
class PnDataQuery;
class PnDataRawTable;
class PnPartCatalog;
class PnuCatalogXmlPart;

// The one road from a family table file to the sizes a query's search record selects: the
// table is read whole (rows, constant lists, ranges, constants, calculated columns) and
// handed to the size lookup of the catalog tools (PnCatalogServiceSlots::findPartsInTable).
// Without that lookup nothing is looked up and the answer is false.
class PnCatalogSizeLookup {
public:
  static bool isAvailable();
  // The sizes of the table that match go to `sizes`, up to its row limit; false when the
  // lookup is not available, failed or matched nothing.
  static bool findPartsInTable(PnPartCatalog& catalog, PnDataQuery& query, PnDataRawTable& table,
                               PnDataExpandedTable& sizes);
  // The same for the family table file `relativeName` below `catalogFolder`, read by the
  // handler into a table that lives for the call; false also when it cannot be read.
  static bool findPartSizes(PnPartCatalog& catalog, const PnuCatalogXmlPart& handler, const EvRmCString& relativeName,
                            const EvRmCString& catalogFolder, PnDataQuery& query, PnDataExpandedTable& sizes);
};
