// PnCatalogMessages.cpp — catalog write failures on the command line; paths are literal text, never formats.
#include "catalog/PnCatalogMessages.h"

#include "frame/PnResourceModule.h"
#include "ox/OxEdCommandLine.h"

void printCatalogFileNotWritten(const EvRmCString& path) {
  OxEdCommandLine::print(loadModuleString(kCatalogWriteFailedTextId) + L"\n" + L"\n\n" + path);
}

void printTableFileNotWritten(const EvRmCString& path) {
  OxEdCommandLine::print(loadModuleString(kCatalogWriteFailedTextId) + L"\n\n" + path);
}

void printTableTemplateMissing(const EvRmCString& path) {
  OxEdCommandLine::print(loadModuleString(kTableTemplateMissingTextId) + L"\n\n" + path);
}
