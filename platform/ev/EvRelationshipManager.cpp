// EvRelationshipManager.cpp — watched objects and relationships of a drawing.
#include "ev/EvRelationshipManager.h"

#include <algorithm>
#include <map>
#include <memory>

#include "ev/EvMsgObject.h"
#include "ev/PnDbEntity.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbObject.h"

namespace {

// Tells the entity `id` (opened for notify) that `other` was related to it or no longer
// is; objects that are no framework entity, or do not open, hear nothing.
void tell(const OxDbObjectId& id, const OxDbObjectId& other, void (PnDbEntity::*notice)(const OxDbObjectId&)) {
  OxDbObject* object = nullptr;
  // A failed open returns before the close below, which is meant for an object that did open.
  if (oxdbOpenObject(object, id, OxDb::kForNotify) != Oxad::eOk) return;
  if (auto* entity = PnDbEntity::cast(object)) (entity->*notice)(other);
  object->close();
}

// Both ends get the same notice, `object` first, each with the id of the other.
void tellBothEnds(const OxDbObjectId& object, const OxDbObjectId& target,
                  void (PnDbEntity::*notice)(const OxDbObjectId&)) {
  tell(object, target, notice);
  tell(target, object, notice);
}

// The map owns the managers and is keyed by the drawing's address, so an entry must go when its
// drawing does; otherwise a new drawing at that address would find the old manager.
std::map<const OxDbDatabase*, std::unique_ptr<EvRelationshipManager>>& managers() {
  static std::map<const OxDbDatabase*, std::unique_ptr<EvRelationshipManager>> all;
  return all;
}

}  // namespace

EvRelationshipManager* EvRelationshipManager::of(const OxDbDatabase* db) {
  const auto it = managers().find(db);
  return it == managers().end() ? nullptr : it->second.get();
}

EvRelationshipManager* EvRelationshipManager::attach(OxDbDatabase* db) {
  if (db == nullptr) return nullptr;
  if (EvRelationshipManager* existing = of(db)) return existing;
  std::unique_ptr<EvRelationshipManager> manager(new EvRelationshipManager(db));
  // The drawing gets a plain pointer to the manager. Moving the unique_ptr into the map leaves the
  // manager's address unchanged, so that pointer stays good until detach or goodbye.
  db->addReactor(manager.get());
  return managers().emplace(db, std::move(manager)).first->second.get();
}

void EvRelationshipManager::detach(OxDbDatabase* db) {
  const auto it = managers().find(db);
  if (it == managers().end()) return;
  // The reactor is taken off before the erase destroys it, or the drawing would go on notifying a
  // freed object.
  db->removeReactor(it->second.get());
  managers().erase(it);
}

EvRelationshipManager::~EvRelationshipManager() = default;

// The message is kept as a plain pointer and is not owned, so it must be taken out with remove
// before it is destroyed.
void EvRelationshipManager::watch(EvMsgObject* message, const OxDbObjectId& watched) {
  if (message == nullptr || watched.isNull() || isWatching(message, watched)) return;
  m_watches.emplace_back(message, watched);
}

void EvRelationshipManager::remove(const EvMsgObject* message) {
  std::erase_if(m_watches, [message](const auto& entry) { return entry.first == message; });
}

bool EvRelationshipManager::isWatching(const EvMsgObject* message, const OxDbObjectId& watched) const {
  return std::any_of(m_watches.begin(), m_watches.end(),
                     [&](const auto& entry) { return entry.first == message && entry.second == watched; });
}

// A relation has a direction: (A, B) and (B, A) are two entries. A repeated one is ignored without
// a notice, and the pair is stored before the ends are told, so a handler that asks already finds
// it.
void EvRelationshipManager::relate(const OxDbObjectId& object, const OxDbObjectId& target) {
  if (object.isNull() || target.isNull()) return;
  const std::pair<OxDbObjectId, OxDbObjectId> relation{object, target};
  if (std::find(m_relations.begin(), m_relations.end(), relation) != m_relations.end()) return;
  m_relations.push_back(relation);
  tellBothEnds(object, target, &PnDbEntity::relatedObjectAdded);
}

void EvRelationshipManager::unrelate(const OxDbObjectId& object, const OxDbObjectId& target) {
  // Nothing erased means nothing to announce; the pair must be given in the direction it was
  // related in.
  if (std::erase(m_relations, std::pair<OxDbObjectId, OxDbObjectId>{object, target}) == 0) return;
  tellBothEnds(object, target, &PnDbEntity::relatedObjectRemoved);
}

// With relations (A, B) and (C, B), asking for B gives A and C in `relatedToIt` and nothing in
// `itRelatesTo`. The output lists are cleared first, so earlier contents are lost.
void EvRelationshipManager::getRelatedIds(const OxDbObjectId& id, std::vector<OxDbObjectId>& relatedToIt,
                                          std::vector<OxDbObjectId>& itRelatesTo) const {
  relatedToIt.clear();
  itRelatesTo.clear();
  for (const auto& [object, target] : m_relations) {
    if (target == id) relatedToIt.push_back(object);
    if (object == id) itRelatesTo.push_back(target);
  }
}

void EvRelationshipManager::objectModified(const OxDbDatabase*, const OxDbObject* obj) {
  if (obj == nullptr) return;
  const OxDbObjectId id = obj->objectId();
  // The messages are gathered first: an execute may change the registrations.
  std::vector<EvMsgObject*> messages;
  for (const auto& [message, watched] : m_watches)
    if (watched == id) messages.push_back(message);
  // Registration is checked again before each call because an earlier execute may have removed, or
  // even destroyed, a later message; the check compares addresses and does not touch the message.
  // Messages registered meanwhile wait for the next change.
  for (EvMsgObject* message : messages)
    if (isWatching(message, id)) message->execute();
}

void EvRelationshipManager::goodbye(const OxDbDatabase* db) {
  // The drawing goes away and takes its manager along (this object ends here).
  managers().erase(db);
}
