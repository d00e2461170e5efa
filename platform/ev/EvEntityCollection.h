// EvEntityCollection.h — the framework's entity collection: entities gathered for one operation on a drawing.
#pragma once
#include <vector>

#include "ox/OxDbObjectId.h"
#include "ox/OxadErrorStatus.h"

class OxDbDatabase;
class OxDbEntity;

// Made for a drawing and the object the operation works for, filled in order, then
// closed and handed on. It refers to the entities, it does not own them: they must
// outlive the collection's use. Each entry carries its add flag; only entries added
// with it set are members.
class EvEntityCollection {
public:
  EvEntityCollection(OxDbDatabase* db, const OxDbObjectId& ownerId) : m_db(db), m_ownerId(ownerId) {}

  // eInvalidInput for a null entity or a closed collection.
  Oxad::ErrorStatus add(const OxDbEntity* entity, bool addFlag);
  void close() { m_closed = true; }
  bool isClosed() const { return m_closed; }

  OxDbDatabase* database() const { return m_db; }
  const OxDbObjectId& ownerId() const { return m_ownerId; }
  // The members, in the order they were added.
  std::vector<const OxDbEntity*> members() const;

private:
  struct Entry {
    const OxDbEntity* entity;
    bool added;
  };
  OxDbDatabase* m_db;
  OxDbObjectId m_ownerId;
  std::vector<Entry> m_entries;
  bool m_closed = false;
};
