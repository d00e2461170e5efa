// EvRelationshipManager.h — the framework's per-drawing register of watched objects and relationships.
#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include "ox/OxDbDatabaseReactor.h"
#include "ox/OxDbObjectId.h"

class EvMsgObject;
class OxDbDatabase;

// One per drawing, attached by the framework when it sets the drawing up and gone with the
// drawing. It keeps two things: message objects watching objects (a modification of the
// watched object, reported when it is closed after a write, calls each watching message's
// execute once), and relationships between objects (an object drawn with a style is
// related to that style), asked for by either end.
class EvRelationshipManager : public OxDbDatabaseReactor {
public:
  // The drawing's manager; null when none is attached (or no drawing).
  static EvRelationshipManager* of(const OxDbDatabase* db);
  // Attaches the drawing's manager when it has none and answers it.
  static EvRelationshipManager* attach(OxDbDatabase* db);
  // Removes the drawing's manager (its registrations end).
  static void detach(OxDbDatabase* db);

  ~EvRelationshipManager() override;

  // Registers the message as watching the object; a null id registers nothing.
  void watch(EvMsgObject* message, const OxDbObjectId& watched);
  // Clears every registration of the message.
  void remove(const EvMsgObject* message);
  bool isWatching(const EvMsgObject* message, const OxDbObjectId& watched) const;
  std::size_t registrationCount() const { return m_watches.size(); }

  // Relates `object` to `target` (once); unrelate ends it.
  void relate(const OxDbObjectId& object, const OxDbObjectId& target);
  void unrelate(const OxDbObjectId& object, const OxDbObjectId& target);
  // The objects related to `id` (first list) and the objects `id` is related to (second).
  void getRelatedIds(const OxDbObjectId& id, std::vector<OxDbObjectId>& relatedToIt,
                     std::vector<OxDbObjectId>& itRelatesTo) const;

  void objectModified(const OxDbDatabase* db, const OxDbObject* obj) override;
  void goodbye(const OxDbDatabase* db) override;

private:
  explicit EvRelationshipManager(OxDbDatabase* db) : m_db(db) {}

  OxDbDatabase* m_db;
  std::vector<std::pair<EvMsgObject*, OxDbObjectId>> m_watches;
  std::vector<std::pair<OxDbObjectId, OxDbObjectId>> m_relations;
};
