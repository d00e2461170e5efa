// PnCatalogStatus.h — the signed status codes of the catalog operations.
#pragma once

// Catalog operations hand these back through an out parameter; 0 is success. The
// numbers are part of the exported interface, so code always uses the names.
enum PnCatalogStatus : int {
  eCatOk = 0,
  eCatMissingObject = 15,         // no catalog definition, no entry, or a usage without a value kind
  eCatUnitsNotApplied = -1,
  eCatMissingDomain = -101,
  eCatUnusableContext = -201,     // context or definition unusable
  eCatWrongDataType = -202,
  eCatEmptyText = -203,
  eCatBadArguments = -204,        // bad arguments or output already set
  eCatOutsideTable = -205,        // row or column outside the table
  eCatNoDefinition = -211,        // no definition for a context, or a domain without a cache
  eCatSizeRecordFailed = -212,   // the size record of a family table could not be built
  eCatFieldExists = -216,         // the record already holds a field of that identity
  eCatListWithoutItem = -302,     // a list or range column has no item to offer a size
  eCatNoSizes = -311,             // a family without rows, lists, constants or calculated columns
  eCatAttributeDefined = -312,
};
