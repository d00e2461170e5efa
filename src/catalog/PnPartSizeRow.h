// PnPartSizeRow.h — the catalog size row a placed pipe or structure uses under a parts-list size filter.
#pragma once

class OxDbObjectId;
class PnCatalogSizeFilterFields;
class PnCatalogSizedPart;
class PnDataExpandedTable;
class PnDataRecord;

// The part's family table is read from its catalog (without the raw-table cache) and
// looked up, with a row limit of 1, with a query built from the size filter's catalog
// fields: basic fields as they are; list and range fields with the part's value when
// the part's own field is of that kind or the table's list holds the value (a range:
// lies between its minimum and maximum), else the filter's; run-time fields go to
// `record`, when one is given, carrying the part's value when the types agree. True
// exactly when the lookup gives one row. False at once for a null structure, a part
// without size record or catalog.
bool findPartSizeRow(const PnCatalogSizedPart& part, const PnCatalogSizeFilterFields& filter,
                     PnDataExpandedTable& sizes, PnDataRecord* record);
// The same for a part and a size filter given by id, opened through the catalog's slot
// withPartAndSizeFilter; false when that slot is empty or either does not open.
bool findPartSizeRow(const OxDbObjectId& partId, const OxDbObjectId& sizeFilterId, PnDataExpandedTable& sizes,
                     PnDataRecord* record);
