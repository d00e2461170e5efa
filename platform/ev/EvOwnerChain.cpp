// EvOwnerChain.cpp — walking an object's owners.
#include "ev/EvOwnerChain.h"

#include <unordered_set>

#include "ox/OxDbObject.h"

bool evLiesUnderNode(const OxDbObjectId& id, const OxDbObjectId& nodeId) {
  if (id.isNull() || nodeId.isNull()) return false;
  // Starting with the object itself in the set lets a chain that comes back to it be recognised as
  // a loop.
  std::unordered_set<OxDbObjectId> seen{id};
  const OxDbObject* object = id.stub() ? id.stub()->object : nullptr;
  while (object != nullptr) {
    const OxDbObjectId owner = object->ownerId();
    // The loop test precedes the match, so asking whether an object lies under itself gives false
    // even in a loop.
    if (owner.isNull() || !seen.insert(owner).second) return false;
    if (owner == nodeId) return true;
    object = owner.stub() ? owner.stub()->object : nullptr;
  }
  return false;
}
