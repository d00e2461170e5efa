// PnvObjectNameList.h — the base module's list of the named objects of one drawing.
#pragma once
#include <string>

#include "ox/OxDbObjectId.h"
#include "pnv/PnvListT.h"

class OxDbDatabase;

struct PnvObjectNameEntry {
  OxDbObjectId id;
  std::wstring name;
};

// Pickers list the objects of a class by name through it: the class's collection resets
// the list for a drawing, then appends (id, name) for every object that has a name.
class PnvObjectNameList : public PnvListT<PnvObjectNameEntry> {
public:
  // Empties the list and makes it the list of `db`.
  void resetFor(OxDbDatabase* db) {
    removeAll();
    m_db = db;
  }
  OxDbDatabase* database() const { return m_db; }
  void append(const OxDbObjectId& id, const std::wstring& name) {
    PnvListT<PnvObjectNameEntry>::append(PnvObjectNameEntry{id, name});
  }

private:
  OxDbDatabase* m_db = nullptr;
};
