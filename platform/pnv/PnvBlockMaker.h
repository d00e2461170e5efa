// PnvBlockMaker.h — the base module's block creation: a new anonymous block definition, open for write.
#pragma once
#include "ox/OxDbObjectId.h"
#include "ox/OxadErrorStatus.h"

class OxDbBlockTableRecord;
class OxDbDatabase;

namespace PnvBlockMaker {
// A new block definition named "*U" and the first free number, added to the drawing's
// block table; `block` is the record open for write (the caller closes it). The table's
// open or add status on failure, `block` then null.
Oxad::ErrorStatus createBlock(OxDbDatabase* db, OxDbBlockTableRecord*& block, OxDbObjectId& id);
}  // namespace PnvBlockMaker
