// PnPartsListSizeMatcher.h — the size filter of a parts list that fits a described part's family, shape and sizes.
#pragma once
#include "partslist/PnRematchMatcher.h"

// Walks the parts list's family items of the part's domain in order: an item of the
// described family (when one is named), else of its shape (and, for structures, its part
// type); in it the first size filter whose size row id is the described one (when one is
// named), else whose sizes agree with every described size that is not 0 (in drawing
// units, to a millionth).
class PnPartsListSizeMatcher : public PnRematchMatcher {
public:
  OxDbObjectId matchPipe(PnPartMgr& manager, const OxDbObjectId& partsListId, const PipeQuery& query) override;
  OxDbObjectId matchStructure(PnPartMgr& manager, const OxDbObjectId& partsListId,
                              const StructureQuery& query) override;
};
