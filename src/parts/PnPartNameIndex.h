// PnPartNameIndex.h — the names of a drawing's network parts, by class, for uniqueness checks.
#pragma once
#include <string>
#include <vector>

#include "ox/OxDbObjectId.h"

class OxDbDatabase;
class OxDbObject;
class OxRxClass;

// Whether a name is taken among the pipes (or structures) of a drawing is asked for every
// new or renamed part; the index answers it without opening every part: per drawing and
// exact part class, the ids under each name (compared exactly). It is built on first use
// from the drawing's parts and kept current by the parts' renames, the drawing's added and
// modified objects (undo included) and a re-read of the drawing; erased parts stay listed
// and are left out of every answer, so an un-erased part is found again.
class PnPartNameIndex {
public:
  // Replaces `ids` with the drawing's parts of exactly `cls` named `name` that exist, are
  // not erased and still have the name, in no particular order.
  static void find(OxDbDatabase* db, const OxRxClass* cls, const std::wstring& name, std::vector<OxDbObjectId>& ids);
  // A part's name changed (its write opening still open): the index of its drawing, when
  // there is one, follows at once.
  static void noteName(const OxDbObject& part, const std::wstring& name);
};
