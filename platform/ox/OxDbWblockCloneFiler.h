// OxDbWblockCloneFiler.h — the filer of clones into another drawing.
#pragma once
#include "ox/OxDbDeepCloneFiler.h"

// Like the deep-clone filer, but an id whose target was not cloned must not point
// into the source drawing: it becomes null.
class OxDbWblockCloneFiler : public OxDbDeepCloneFiler {
public:
  OxDbWblockCloneFiler() : OxDbDeepCloneFiler(OxDb::kWblockCloneFiler) {}

protected:
  OxDbObjectId unmapped(const OxDbObjectId&, OxDbItem::Type) const override { return OxDbObjectId(); }
};
