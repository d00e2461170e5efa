// PnPartNameIndex.cpp — names by class, kept beside each drawing.
#include "parts/PnPartNameIndex.h"

#include <algorithm>
#include <unordered_map>

#include "ev/EvDatabaseIndex.h"
#include "parts/PnDbNetworkPartBase.h"
#include "parts/PnImpNetworkPartBase.h"

namespace {

// The part's name as its implementation holds it; null for an object that is no network
// part (or one without a name).
const wchar_t* nameOf(const OxDbObject& object) {
  const auto* part = PnDbNetworkPartBase::cast(&object);
  const auto* imp = part ? PnImpNetworkPartBase::cast(part->implementation()) : nullptr;
  return imp ? imp->getName() : nullptr;
}

// The two maps must change together: `byName` answers the lookups, while `filedAs` holds the one
// key under which each id currently stands there.
struct NamesByClass {
  using Ids = std::vector<OxDbObjectId>;
  std::unordered_map<const OxRxClass*, std::unordered_map<std::wstring, Ids>> byName;
  // What each part is filed under, to take it out again when it is renamed.
  std::unordered_map<OxDbObjectId, std::pair<const OxRxClass*, std::wstring>> filedAs;

  void build(const OxDbDatabase& db) {
    // Only objects already in memory are filed; a stub without an object is passed over, not
    // opened.
    for (const OxDbObjectId& id : db.objectIds(true))
      if (const OxDbObject* object = id.stub()->object) objectModified(*object);
  }
  void objectAppended(const OxDbObject& object) { objectModified(object); }
  void objectModified(const OxDbObject& object) {
    // A part whose name has become null keeps its old entry; find() filters it out.
    if (const wchar_t* name = nameOf(object)) file(object.objectId(), object.isA(), name);
  }

  void file(const OxDbObjectId& id, const OxRxClass* cls, const std::wstring& name) {
    auto [it, isNew] = filedAs.try_emplace(id, cls, name);
    if (!isNew) {
      // Filing the same name again must stop here, or the id would be pushed twice and found
      // twice.
      if (it->second.first == cls && it->second.second == name) return;
      // The old key is needed to find the old list, so this comes before the overwrite. Renaming
      // "A" to "B" takes the id out of "A", records "B", then adds it to "B".
      unfile(id, it->second);
      it->second = {cls, name};
    }
    byName[cls][name].push_back(id);
  }
  void unfile(const OxDbObjectId& id, const std::pair<const OxRxClass*, std::wstring>& key) {
    auto& names = byName[key.first];
    const auto it = names.find(key.second);
    if (it == names.end()) return;
    std::erase(it->second, id);
    // Dropping the emptied list keeps abandoned names from piling up.
    if (it->second.empty()) names.erase(it);
  }
};

EvDatabaseIndex<NamesByClass>& index() {
  static auto* names = new EvDatabaseIndex<NamesByClass>;  // databases may outlive statics
  return *names;
}

}  // namespace

void PnPartNameIndex::find(OxDbDatabase* db, const OxRxClass* cls, const std::wstring& name,
                           std::vector<OxDbObjectId>& ids) {
  ids.clear();
  NamesByClass* entry = index().obtain(db);
  if (entry == nullptr || cls == nullptr) return;
  const auto names = entry->byName.find(cls);
  if (names == entry->byName.end()) return;
  const auto filed = names->second.find(name);
  if (filed == names->second.end()) return;
  // Entries are only candidates, as erasing does not unfile them. Each is checked against the live
  // object's state, exact class (derived ones do not match) and current name.
  for (const OxDbObjectId& id : filed->second) {
    const OxDbObject* object = id.stub()->object;
    if (object == nullptr || object->isErased() || object->isA() != cls) continue;
    const wchar_t* current = nameOf(*object);
    if (current != nullptr && name == current) ids.push_back(id);
  }
}

// Files the part under the name passed in, without reading the part's own; find() leaves it out
// while the two differ.
void PnPartNameIndex::noteName(const OxDbObject& part, const std::wstring& name) {
  if (!part.isDatabaseResident()) return;
  if (NamesByClass* entry = index().findCurrent(part.database())) entry->file(part.objectId(), part.isA(), name);
}
