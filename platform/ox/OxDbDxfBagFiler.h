// OxDbDxfBagFiler.h — the in-memory exchange filer.
#pragma once
#include "ox/OxDbDxfFiler.h"

// Keeps the items in memory (ids as ids); reports filer type 3, which objects that
// refuse exchange filing to disk still accept.
class OxDbDxfBagFiler : public OxDbDxfFiler {
public:
  OxDb::FilerType filerType() const override { return OxDb::kBagFiler; }
};
