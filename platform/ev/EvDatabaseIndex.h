// EvDatabaseIndex.h — an index kept beside each database, current with the objects it holds.
#pragma once
#include <cstdint>
#include <unordered_map>

#include "ox/OxDbDatabase.h"
#include "ox/OxDbDatabaseReactor.h"
#include "ox/OxDbObject.h"

// One Entry per database, built from the database's objects on first use and kept
// current afterwards by a database reactor: each object added to the database and each
// object whose write opening ended (undo restores end the same way) is handed to the
// entry. When the database's content is replaced (a drawing file read into it) every
// id the entry held is gone: the entry is dropped and built again on next use. A
// database that is destroyed drops its entry.
//
// Entry needs: void build(const OxDbDatabase&); void objectAppended(const OxDbObject&);
// void objectModified(const OxDbObject&).
template <class Entry>
class EvDatabaseIndex {
public:
  EvDatabaseIndex() : m_reactor(*this) {}
  EvDatabaseIndex(const EvDatabaseIndex&) = delete;
  EvDatabaseIndex& operator=(const EvDatabaseIndex&) = delete;

  // The entry of `db`, built when it has none that is current; null for a null database.
  Entry* obtain(OxDbDatabase* db) {
    if (db == nullptr) return nullptr;
    auto [it, made] = m_slots.try_emplace(db);
    Slot& slot = it->second;
    if (made) db->addReactor(&m_reactor);
    if (made || slot.generation != db->contentGeneration()) {
      slot.entry = Entry();
      slot.generation = db->contentGeneration();
      slot.entry.build(*db);
    }
    return &slot.entry;
  }
  // The entry of `db` when it has a current one; nothing is built.
  Entry* findCurrent(const OxDbDatabase* db) {
    const auto it = m_slots.find(db);
    if (it == m_slots.end() || it->second.generation != db->contentGeneration()) return nullptr;
    return &it->second.entry;
  }

private:
  struct Slot {
    std::uint64_t generation = 0;
    Entry entry;
  };

  class Reactor : public OxDbDatabaseReactor {
  public:
    explicit Reactor(EvDatabaseIndex& owner) : m_owner(owner) {}
    void objectAppended(const OxDbDatabase* db, const OxDbObject* obj) override {
      if (Entry* entry = m_owner.findCurrent(db); entry && obj) entry->objectAppended(*obj);
    }
    void objectModified(const OxDbDatabase* db, const OxDbObject* obj) override {
      if (Entry* entry = m_owner.findCurrent(db); entry && obj) entry->objectModified(*obj);
    }
    void goodbye(const OxDbDatabase* db) override { m_owner.m_slots.erase(db); }

  private:
    EvDatabaseIndex& m_owner;
  };

  std::unordered_map<const OxDbDatabase*, Slot> m_slots;
  Reactor m_reactor;
};
