// PnLandLabelIndex.cpp — labels by feature and by style, kept beside each watched drawing.
#include "land/PnLandLabelIndex.h"

#include <algorithm>
#include <map>
#include <memory_resource>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <boost/container/small_vector.hpp>

#include "land/PnDbFeatureLabel.h"
#include "land/PnImpFeatureLabel.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDatabaseReactor.h"
#include "ox/OxDbObject.h"
#include "ox/OxDbStub.h"
#include "ox/OxRxClass.h"

namespace {

const PnImpFeatureLabel* labelDataOf(const OxDbObject& object) {
  const auto* label = PnDbFeatureLabel::cast(&object);
  return label ? PnImpFeatureLabel::cast(label->implementation()) : nullptr;
}

struct Entry {
  using Ids = std::vector<OxDbObjectId>;
  // A label filed under its feature, with its class: asking for the labels of one class
  // then needs no look at the labels of other classes.
  struct Filed {
    OxDbObjectId id;
    const OxRxClass* cls;
    bool operator==(const OxDbObjectId& other) const { return id == other; }
  };
  // A feature's few labels, held in its entry: asking every part of a large drawing for
  // its labels then reads one entry per part, not an entry and a list elsewhere.
  using FeatureIds = boost::container::small_vector<Filed, 2>;
  // A feature's few labels in the order they were filed; a style's labels, which may be
  // every label of the drawing, as a set, so that filing a label anew (a change of its
  // feature or style, an erase) costs the same however many labels share its style.
  // The feature entries are cut from a pool of their own, in the order they are made, so
  // that asking a drawing's parts for their labels in the order the parts were made reads
  // the entries in a row instead of wherever the heap put each one. Declared first: the
  // map gives its nodes back to it.
  std::pmr::unsynchronized_pool_resource pool;
  std::pmr::unordered_map<OxDbObjectId, FeatureIds> byFeature{&pool};
  std::unordered_map<OxDbObjectId, std::unordered_set<OxDbObjectId>> byStyle;
  // What each label is filed under, to take it out again when it changes.
  std::unordered_map<OxDbObjectId, std::pair<OxDbObjectId, OxDbObjectId>> filedAs;
  // The labels that depend on an object besides their feature and style, and what each
  // label is filed under so.
  std::unordered_map<OxDbObjectId, Ids> byOther;
  std::unordered_map<OxDbObjectId, Ids> othersOf;

  void build(const OxDbDatabase& db) {
    std::vector<OxDbObjectId> ids;
    db.appendObjectIdsOfClass(PnDbFeatureLabel::desc(), ids, true);
    for (const OxDbObjectId& id : ids)
      if (const OxDbObject* object = id.stub()->object) file(*object);
  }

  // Files a label under its feature and style (an erased one under none), and under the
  // further objects it depends on.
  void file(const OxDbObject& object) {
    const PnImpFeatureLabel* data = labelDataOf(object);
    if (data == nullptr) return;
    const OxDbObjectId id = object.objectId();
    const std::pair<OxDbObjectId, OxDbObjectId> key =
        object.isErased() ? std::pair<OxDbObjectId, OxDbObjectId>() : std::pair{data->featureId(), data->styleId()};
    Ids others;
    if (!object.isErased()) data->listDependencies(others);
    // A label with a long list (a spanning label) hands it over in order already.
    if (!std::is_sorted(others.begin(), others.end())) std::sort(others.begin(), others.end());
    others.erase(std::unique(others.begin(), others.end()), others.end());
    auto [it, isNew] = filedAs.try_emplace(id, key);
    Ids& filedOthers = othersOf[id];
    if (!isNew) {
      if (it->second == key && filedOthers == others) return;
      unfile(id, it->second);
      for (const OxDbObjectId& other : filedOthers) drop(byOther, other, id);
      it->second = key;
    }
    if (!key.first.isNull()) byFeature[key.first].push_back({id, object.isA()});
    if (!key.second.isNull()) byStyle[key.second].insert(id);
    for (const OxDbObjectId& other : others) byOther[other].push_back(id);
    filedOthers = std::move(others);
  }
  // A label out of the list or set it is filed under.
  template <class Map>
  static void drop(Map& map, const OxDbObjectId& under, const OxDbObjectId& id) {
    const auto found = map.find(under);
    if (found == map.end()) return;
    auto& filed = found->second;
    if constexpr (std::is_same_v<typename Map::mapped_type, std::unordered_set<OxDbObjectId>>) filed.erase(id);
    else filed.erase(std::remove(filed.begin(), filed.end(), id), filed.end());
    if (found->second.empty()) map.erase(found);
  }
  void unfile(const OxDbObjectId& id, const std::pair<OxDbObjectId, OxDbObjectId>& key) {
    drop(byFeature, key.first, id);
    drop(byStyle, key.second, id);
  }

  // The labels that name the object as feature or style or depend on it, each once.
  Ids dependentsOf(const OxDbObjectId& id) const {
    Ids ids;
    const auto add = [&](const auto& map) {
      if (const auto found = map.find(id); found != map.end()) ids.insert(ids.end(), found->second.begin(), found->second.end());
    };
    if (const auto found = byFeature.find(id); found != byFeature.end())
      for (const Filed& filed : found->second) ids.push_back(filed.id);
    add(byStyle);
    add(byOther);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
  }
};

void tell(const std::vector<OxDbObjectId>& labels, const OxDbObject& changed, int reason) {
  for (const OxDbObjectId& id : labels) {
    OxDbObject* object = nullptr;
    if (oxdbOpenObject(object, id, OxDb::kForNotify) != Oxad::eOk) continue;
    if (auto* label = PnDbFeatureLabel::cast(object)) label->onReferencedObjectChanged(&changed, reason);
    object->close();
  }
}

class Watcher : public OxDbDatabaseReactor {
public:
  struct Slot {
    std::uint64_t generation = 0;
    bool built = false;
    std::optional<Entry> entry;
  };

  // The drawing's entry, built when it has none current (not while the drawing is being
  // read: the objects read so far are not all of it); null then and for unwatched ones.
  Entry* current(const OxDbDatabase* db) {
    const auto it = m_slots.find(db);
    if (it == m_slots.end()) return nullptr;
    Slot& slot = it->second;
    if (!slot.built || slot.generation != db->contentGeneration()) {
      if (db->isLoading()) return nullptr;
      slot.entry.emplace();
      slot.entry->build(*db);
      slot.generation = db->contentGeneration();
      slot.built = true;
    }
    return &*slot.entry;
  }

  void watch(OxDbDatabase* db) {
    if (m_slots.try_emplace(db).second) db->addReactor(this);
  }

  void objectAppended(const OxDbDatabase* db, const OxDbObject* obj) override {
    if (Entry* entry = current(db); entry && obj) entry->file(*obj);
  }
  void objectModified(const OxDbDatabase* db, const OxDbObject* obj) override {
    Entry* entry = current(db);
    if (entry == nullptr || obj == nullptr) return;
    if (labelDataOf(*obj) != nullptr) {
      entry->file(*obj);
      return;
    }
    // An erased object was told of when it was erased.
    if (!obj->isErased()) tell(entry->dependentsOf(obj->objectId()), *obj, PnDbFeatureLabel::kReasonModified);
  }
  void objectErased(const OxDbDatabase* db, const OxDbObject* obj, bool erasing) override {
    Entry* entry = current(db);
    if (entry == nullptr || obj == nullptr) return;
    if (labelDataOf(*obj) != nullptr) {
      entry->file(*obj);
      return;
    }
    if (erasing) tell(entry->dependentsOf(obj->objectId()), *obj, PnDbFeatureLabel::kReasonErased);
  }
  void goodbye(const OxDbDatabase* db) override {
    m_slots.erase(db);
    for (auto it = m_added.begin(); it != m_added.end();) it = it->first.second == db ? m_added.erase(it) : std::next(it);
  }

  std::map<std::pair<const OxRxClass*, const OxDbDatabase*>, std::uint64_t> m_added;

private:
  std::unordered_map<const OxDbDatabase*, Slot> m_slots;
};

Watcher& watcher() {
  static auto* instance = new Watcher;  // databases may outlive statics
  return *instance;
}

}  // namespace

void PnLandLabelIndex::watch(OxDbDatabase* db) {
  if (db != nullptr) watcher().watch(db);
}

void PnLandLabelIndex::labelsOfFeature(OxDbDatabase* db, const OxDbObjectId& featureId, const OxRxClass* labelClass,
                                       std::vector<OxDbObjectId>& ids) {
  if (db == nullptr || labelClass == nullptr) return;
  watch(db);
  const Entry* entry = watcher().current(db);
  if (entry == nullptr) return;
  const auto found = entry->byFeature.find(featureId);
  if (found == entry->byFeature.end()) return;
  // An erased label is filed under no feature; a label taken out of the drawing (an
  // aborted creation) leaves its stub without object.
  for (const Entry::Filed& filed : found->second)
    if (filed.cls->isDerivedFrom(labelClass) && filed.id.stub()->object != nullptr) ids.push_back(filed.id);
}

void PnLandLabelIndex::labelsAdded(const OxRxClass* featureClass, OxDbDatabase* db) {
  if (db == nullptr || featureClass == nullptr) return;
  watch(db);
  ++watcher().m_added[{featureClass, db}];
}

std::uint64_t PnLandLabelIndex::labelsAddedCount(const OxRxClass* featureClass, const OxDbDatabase* db) {
  const auto found = watcher().m_added.find({featureClass, db});
  return found == watcher().m_added.end() ? 0 : found->second;
}
