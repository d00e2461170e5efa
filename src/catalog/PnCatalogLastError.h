// PnCatalogLastError.h — the process-wide last-error code of the catalog interface.
#pragma once
#include <cstdint>

#include "ev/EvRmCString.h"

// Operations of the exported catalog interface set the code to eCatErrNone on entry and
// to one of these on failure. The numbers are part of the exported interface.
enum PnCatalogErrorCode : std::int32_t {
  eCatErrNone = 0,
  eCatErrBadArgument = 1,             // empty path, name or chapter path; domain other than 1, 2; no list or query
  eCatErrTableRead = 7,               // the table of a part-family file could not be read (or loaded as XML)
  eCatErrTableElementMissing = 8,     // a table file lacks its root, image URL or recipe element
  eCatErrTableRowCount = 9,           // a table file's Column has another number of rows than its ColumnUnique
  eCatErrNoContentPathName = 19,      // no content-path preference name for the domain
  eCatErrCatalogMissing = 20,         // the domain's catalog file or folder is empty or missing
  eCatErrSharedContentMissing = 21,   // the shared content path is empty, or its folder is missing
  eCatErrNoQueryOrList = 23,          // a search without query or result list
  eCatErrNoFamilyTable = 24,          // a part family without table, or its derivation failed
};

void setCatalogLastError(std::int32_t code);
std::int32_t getCatalogLastError();

// The shared content path of the catalog constructed last (read by the catalog tools).
void rememberSharedContentPath(const EvRmCString& path);
const EvRmCString& getLastSharedContentPath();
