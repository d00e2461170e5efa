// PnSizeFilterRefresh.h — bringing a parts-list size filter's part data up to date with the catalog.
#pragma once
#include "ox/OxDbObjectId.h"

class PnDataRawTable;
class PnDataRecord;
class PnPartCatalog;

// Looks the size the filter stands for up again in the family's table, with a query made
// of the part record's fields (their values as the filter holds them where the filter
// has the field): basic, list and range fields of the same data source as the filter's
// go in as the filter has them; a list or range field of the part that the filter holds
// with another source goes in with the filter's value when the table's list holds it.
// When exactly one size answers, the filter's part data is rebuilt from it: its basic,
// constant-list and the two range fields of the row, then the run-time fields (those of
// the part record with the part record's value, under the filter's header when the
// filter has the field with the same type, and the filter's own registered run-time
// fields the part record lacks). False, leaving the filter as it
// was, when it does not open, when no size or several sizes answer, or when it cannot be
// opened for write.
bool refreshSizeFilter(PnPartCatalog& catalog, PnDataRawTable& familyTable, const PnDataRecord& partRecord,
                       const OxDbObjectId& sizeFilterId);
