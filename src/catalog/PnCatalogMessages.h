// PnCatalogMessages.h — the command-line reports of catalog writers that could not write a file.
#pragma once
#include "ev/EvRmCString.h"

// Resource ids of the reports.
inline constexpr int kCatalogWriteFailedTextId = 1230;
inline constexpr int kTableTemplateMissingTextId = 1231;

// A catalog file was left as it was: resource string 1230, three line feeds, the path.
void printCatalogFileNotWritten(const EvRmCString& path);
// A family table file was not written: resource string 1230, a blank line, the path.
void printTableFileNotWritten(const EvRmCString& path);
// A table template did not load: resource string 1231, a blank line, the path.
void printTableTemplateMissing(const EvRmCString& path);
