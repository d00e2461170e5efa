// OxDbOwnedIdList.h — filing of a container's list of hard-owned ids.
#pragma once
#include <vector>

#include "ox/OxDbObjectId.h"
#include "ox/OxadErrorStatus.h"

class OxDbDwgFiler;

// A u32 count, then one hard ownership id each. Drawing files keep only ids of
// live objects (erased ones are not saved); undo and clone streams keep all, so a
// restore brings back entries whose objects it un-erases.
Oxad::ErrorStatus oxdbWriteOwnedIds(OxDbDwgFiler* filer, const std::vector<OxDbObjectId>& ids);
// Replaces `ids` with the list read; null ids are dropped. The count is not
// trusted: reading stops at the filer's first error.
Oxad::ErrorStatus oxdbReadOwnedIds(OxDbDwgFiler* filer, std::vector<OxDbObjectId>& ids);
