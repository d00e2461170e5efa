// OxDbProxyData.h — what a proxy keeps of an object whose class is unknown.
#pragma once
#include <cstdint>
#include <vector>

#include "ox/OxDbDwgFile.h"
#include "ox/OxadErrorStatus.h"

class OxDbDwgFiler;

// The class-table entry of the unknown class, the object version of the record and
// the record's item bytes exactly as they were in the file, so that saving writes
// them back unchanged.
struct OxDbProxyData {
  OxDbDwgFile::ClassEntry classEntry;
  std::int16_t objectVersion = 0;
  std::vector<std::uint8_t> bytes;

  // A drawing-file filer carries the bytes verbatim; in-memory filers (undo, copy,
  // clone) carry class entry, version and bytes as items.
  Oxad::ErrorStatus write(OxDbDwgFiler* filer) const;
  Oxad::ErrorStatus read(OxDbDwgFiler* filer);
};
