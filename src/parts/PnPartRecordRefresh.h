// PnPartRecordRefresh.h — rebuilding a part's definition record and part data record from the catalog.
#pragma once
#include "ox/OxDbObjectId.h"

// Used by the structure check: when the part's size record and its size filter's part
// data record disagree on a field's data source, the part's definition gets a new record
// made from the first size row of a fresh catalog query (without the fields of data
// source 6), the part's own record is emptied and offered the catalog record's fields.
// 1 when done, 0 when nothing differed or any step failed (the part is then unchanged,
// except when the last step fails part-way).
int refreshPartRecordsFromCatalog(const OxDbObjectId& partId, const OxDbObjectId& sizeFilterId);
