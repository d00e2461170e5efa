// PnvReferenceLock.cpp — locked reference copies, marked per drawing.
#include "pnv/PnvReferenceLock.h"

#include <map>
#include <set>

#include "ox/OxDbObject.h"
#include "pnv/PnvDatabaseRecords.h"

namespace {

// Keeps two independent sets of marked object ids and a per-object call counter, each in its own
// per-database store. Queries use find and treat a missing record as unmarked or zero, while the
// setters and the hook use obtain to get a record they can write into. Setting one flag leaves the
// other as it was.
PnvDatabaseRecords<std::set<OxDbObjectId>>& lockedIds() {
  static auto* records = new PnvDatabaseRecords<std::set<OxDbObjectId>>;  // databases may outlive statics
  return *records;
}

PnvDatabaseRecords<std::set<OxDbObjectId>>& secondLockedIds() {
  static auto* records = new PnvDatabaseRecords<std::set<OxDbObjectId>>;
  return *records;
}

PnvDatabaseRecords<std::map<OxDbObjectId, int>>& hookCalls() {
  static auto* records = new PnvDatabaseRecords<std::map<OxDbObjectId, int>>;
  return *records;
}

}  // namespace

bool PnvReferenceLock::isLocked(const OxDbObject* object) {
  return object != nullptr && object->isDatabaseResident() && isLocked(object->objectId());
}

bool PnvReferenceLock::isLocked(const OxDbObjectId& id) {
  const std::set<OxDbObjectId>* ids = lockedIds().find(id.database());
  return ids != nullptr && ids->count(id) != 0;
}

// The marks form a set, so repeating a call changes nothing. True means the id was usable, not
// that the mark changed.
bool PnvReferenceLock::setLocked(const OxDbObjectId& id, bool locked) {
  if (id.isNull() || id.database() == nullptr) return false;
  std::set<OxDbObjectId>& ids = lockedIds().obtain(id.database());
  if (locked) ids.insert(id);
  else ids.erase(id);
  return true;
}

bool PnvReferenceLock::isSecondLocked(const OxDbObjectId& id) {
  const std::set<OxDbObjectId>* ids = secondLockedIds().find(id.database());
  return ids != nullptr && ids->count(id) != 0;
}

bool PnvReferenceLock::setSecondLocked(const OxDbObjectId& id, bool locked) {
  if (id.isNull() || id.database() == nullptr) return false;
  std::set<OxDbObjectId>& ids = secondLockedIds().obtain(id.database());
  if (locked) ids.insert(id);
  else ids.erase(id);
  return true;
}

void PnvReferenceLock::referenceHook(const OxDbObject* object, bool) {
  if (object == nullptr || !object->isDatabaseResident()) return;
  // A missing count starts at zero, so the first call leaves 1. The second argument is ignored:
  // erasing an object and then restoring it leaves 2, not 0.
  ++hookCalls().obtain(object->database())[object->objectId()];
}

int PnvReferenceLock::referenceHookCalls(const OxDbObjectId& id) {
  const std::map<OxDbObjectId, int>* calls = hookCalls().find(id.database());
  if (calls == nullptr) return 0;
  const auto it = calls->find(id);
  return it == calls->end() ? 0 : it->second;
}
