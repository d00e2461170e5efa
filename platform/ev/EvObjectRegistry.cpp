// EvObjectRegistry.cpp — ids by class, kept beside each database.
#include "ev/EvObjectRegistry.h"

#include <algorithm>
#include <unordered_map>

#include "ev/EvDatabaseIndex.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxRxClass.h"

namespace {

struct ClassIds {
  std::unordered_map<const OxRxClass*, std::vector<OxDbObjectId>> byClass;

  void build(const OxDbDatabase& db) {
    for (const OxDbObjectId& id : db.objectIds(true)) add(id);
  }
  void objectAppended(const OxDbObject& obj) { add(obj.objectId()); }
  void objectModified(const OxDbObject&) {}
  void add(const OxDbObjectId& id) {
    if (const OxRxClass* cls = id.objectClass()) byClass[cls].push_back(id);
  }
};

EvDatabaseIndex<ClassIds>& registry() {
  static auto* index = new EvDatabaseIndex<ClassIds>;  // databases may outlive statics
  return *index;
}

}  // namespace

void EvObjectRegistry::appendIds(OxDbDatabase* db, const OxRxClass* cls, std::vector<OxDbObjectId>& ids) {
  if (cls == nullptr) return;
  ClassIds* entry = registry().obtain(db);
  if (entry == nullptr) return;
  const std::size_t first = ids.size();
  std::size_t classesFound = 0;
  for (const auto& [objectClass, classIds] : entry->byClass) {
    if (!objectClass->isDerivedFrom(cls)) continue;
    ++classesFound;
    // An object whose creation was undone leaves its id without object; an object that
    // handed its identity to one of another class is no longer of this one.
    for (const OxDbObjectId& id : classIds)
      if (id.objectClass() == objectClass) ids.push_back(id);
  }
  // Each class's ids are in handle order already; several classes are merged into it.
  if (classesFound > 1)
    std::sort(ids.begin() + static_cast<std::ptrdiff_t>(first), ids.end(),
              [](const OxDbObjectId& a, const OxDbObjectId& b) { return a.handle() < b.handle(); });
}

bool EvObjectRegistry::liveIds(const OxRxClass* cls, std::vector<OxDbObjectId>& ids, OxDbDatabase* db) {
  ids.clear();
  if (db == nullptr) db = oxdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return false;
  db->appendObjectIdsOfClass(cls, ids);
  // The index may still hold objects erased since; walk from the back as they go.
  for (auto it = ids.rbegin(); it != ids.rend();)
    it = it->isValid() ? std::next(it) : std::make_reverse_iterator(ids.erase(std::next(it).base()));
  return !ids.empty();
}
