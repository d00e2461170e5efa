// OxDbUndoFiler.h — the filer transactions take undo snapshots with.
#pragma once
#include "ox/OxDbMemoryFiler.h"

// An object's state when it was first opened for write in a transaction; aborting
// reads it back through dwgInFields. Objects may test the filer type to skip work
// that only makes sense for files (legacy conversions).
class OxDbUndoFiler : public OxDbMemoryFiler {
public:
  OxDbUndoFiler() : OxDbMemoryFiler(OxDb::kUndoFiler) {}
};
