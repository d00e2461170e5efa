// PnCatalogContentSlots.h — slots of the catalog content readers and writers that later work supplies.
#pragma once

#include "ev/EvRmCString.h"

class ComXmlDocument;
class PnCatalogXmlReader;
class PnDataRawTable;

// The chapter and header writers and the chapter-description reader of the catalog files
// are reached through these from the search and the exported catalog members; the
// catalog's content writers (PnCatalogXmlReaderChapters.cpp, PnCatalogXmlReaderHeader.cpp)
// fill them when the module is loaded. An empty slot makes the reader member that
// forwards to it answer false and do nothing.
struct PnCatalogContentSlots {
  // Refreshes the current catalog's chapter descriptions from a loaded catalog document.
  bool (*loadChapterDescriptions)(PnCatalogXmlReader& reader, const ComXmlDocument& document) = nullptr;
  // Loads the catalog file, files the family table under the chapters of the chapter path
  // (relative to the catalog folder; missing chapters are created), writes the family
  // table and saves the catalog file; a failure is reported on the command line.
  bool (*addPartToCatalogFile)(PnCatalogXmlReader& reader, const EvRmCString& catalogFile,
                               const EvRmCString& catalogFolder, const EvRmCString& chapterPath,
                               PnDataRawTable& table) = nullptr;
  // Sets the catalog root's "name" and "id", its description and image reference, and
  // saves the file; a failure is reported on the command line.
  bool (*writeCatalogHeader)(PnCatalogXmlReader& reader, const EvRmCString& catalogFile, const EvRmCString& name,
                             const EvRmCString& id, const EvRmCString& description,
                             const EvRmCString& imagePath) = nullptr;
};

// The process-wide slots, created on first use.
PnCatalogContentSlots& pnCatalogContentSlots();
