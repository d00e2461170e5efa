// PnvDatabaseRecords.h — values the base module keeps per drawing, dropped when the drawing goes away.
#pragma once
#include <unordered_map>

#include "ox/OxDbDatabase.h"
#include "ox/OxDbDatabaseReactor.h"

// One record of T per database, made on first write. A database reactor drops a record
// when its database is destroyed, so a later database at the same address starts empty.
// Owners keep instances for the life of the process (databases may outlive any static).
template <typename T>
class PnvDatabaseRecords {
public:
  PnvDatabaseRecords() : m_reactor(*this) {}
  PnvDatabaseRecords(const PnvDatabaseRecords&) = delete;
  PnvDatabaseRecords& operator=(const PnvDatabaseRecords&) = delete;

  // The record of `db`, or null when it has none (or db is null).
  const T* find(const OxDbDatabase* db) const {
    const auto it = m_records.find(db);
    return it == m_records.end() ? nullptr : &it->second;
  }
  T* find(const OxDbDatabase* db) {
    const auto it = m_records.find(db);
    return it == m_records.end() ? nullptr : &it->second;
  }
  // The record of `db`, made on first use; db must not be null.
  T& obtain(OxDbDatabase* db) {
    auto [it, made] = m_records.try_emplace(db);
    if (made) db->addReactor(&m_reactor);
    return it->second;
  }

private:
  class Reactor : public OxDbDatabaseReactor {
  public:
    explicit Reactor(PnvDatabaseRecords& owner) : m_owner(owner) {}
    void goodbye(const OxDbDatabase* db) override { m_owner.m_records.erase(db); }

  private:
    PnvDatabaseRecords& m_owner;
  };

  std::unordered_map<const OxDbDatabase*, T> m_records;
  Reactor m_reactor;
};
