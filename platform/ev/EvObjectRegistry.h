// EvObjectRegistry.h — the framework's per-drawing registry of objects by runtime class.
#pragma once
#include <vector>

#include "ox/OxDbObjectId.h"

class OxDbDatabase;
class OxRxClass;

// Answers "which objects of this class does the drawing hold" without a walk over every
// object of the drawing: the ids are kept per runtime class, as objects are added.
// Erased objects stay listed (they may be un-erased); callers filter what they need.
class EvObjectRegistry {
public:
  // Appends the ids of the drawing's objects of `cls` (or a class derived from it), in
  // handle order, to `ids`; nothing for a null database or class.
  static void appendIds(OxDbDatabase* db, const OxRxClass* cls, std::vector<OxDbObjectId>& ids);
  // The framework's "all ids" of a class: `ids` becomes the drawing's live objects of
  // `cls` (the working drawing for null), erased and invalid ids dropped walking from
  // the last to the first; true when one remains.
  static bool liveIds(const OxRxClass* cls, std::vector<OxDbObjectId>& ids, OxDbDatabase* db = nullptr);
};
