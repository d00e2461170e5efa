// PnvNewObjects.cpp — new objects per drawing.
#include "pnv/PnvNewObjects.h"

#include "pnv/PnvDatabaseRecords.h"

namespace {

// Keeps a list of entries for each drawing, found through the database of the object's id. Noting
// appends without looking for duplicates, so an object noted twice has two entries.
PnvDatabaseRecords<std::vector<PnvNewObjects::Entry>>& records() {
  static auto* all = new PnvDatabaseRecords<std::vector<PnvNewObjects::Entry>>;  // databases may outlive statics
  return *all;
}

}  // namespace

void PnvNewObjects::note(const OxDbObjectId& id, std::int32_t first, std::int32_t second) {
  if (id.isNull() || id.database() == nullptr) return;
  records().obtain(id.database()).push_back(Entry{id, first, second});
}

std::vector<PnvNewObjects::Entry> PnvNewObjects::entries(const OxDbDatabase* db) {
  const std::vector<Entry>* found = records().find(db);
  // The caller gets a copy, which later notes do not change.
  return found != nullptr ? *found : std::vector<Entry>{};
}

bool PnvNewObjects::isNew(const OxDbObjectId& id) {
  const std::vector<Entry>* found = records().find(id.database());
  if (found == nullptr) return false;
  // A linear scan, so the cost grows with the number of entries in the drawing.
  for (const Entry& entry : *found)
    if (entry.id == id) return true;
  return false;
}
