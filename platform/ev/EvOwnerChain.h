// EvOwnerChain.h — the framework's test whether an object lies under another in the ownership tree.
#pragma once
#include "ox/OxDbObjectId.h"

// True when `nodeId` is `id`'s owner, its owner's owner and so on up the chain (the object
// itself does not count). A chain that loops or leaves the drawing ends the walk.
bool evLiesUnderNode(const OxDbObjectId& id, const OxDbObjectId& nodeId);
