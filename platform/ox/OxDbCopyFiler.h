// OxDbCopyFiler.h — the filer of in-memory copies (OxDbObject::clone).
#pragma once
#include "ox/OxDbMemoryFiler.h"

// Carries one object's record into a new object of the same class; ids inside keep
// their targets. Filing code may add copy-only items (the source's own id) when it
// sees this filer type.
class OxDbCopyFiler : public OxDbMemoryFiler {
public:
  OxDbCopyFiler() : OxDbMemoryFiler(OxDb::kCopyFiler) {}
};
