// EvObjectVersions.cpp — per-drawing version records, dropped with the drawing.
#include "ev/EvObjectVersions.h"

#include <algorithm>
#include <unordered_map>

#include "ox/OxDbDatabase.h"
#include "ox/OxDbDatabaseReactor.h"

namespace {

struct Record {
  std::vector<EvObjectVersions::Entry> entries;
  std::size_t companions = 0;
};

class Records : public OxDbDatabaseReactor {
public:
  // Lookup only: a query for a drawing without records neither creates one nor attaches the
  // reactor.
  Record* find(const OxDbDatabase* db) {
    const auto it = m_records.find(db);
    return it == m_records.end() ? nullptr : &it->second;
  }
  Record& obtain(OxDbDatabase* db) {
    auto [it, made] = m_records.try_emplace(db);
    // One Records object watches all recorded drawings. It is attached only when the entry is
    // first made, so a drawing with many records still holds this reactor once.
    if (made) db->addReactor(this);
    return it->second;
  }
  // Dropping the entry removes both the version entries and the companion count. It also keeps the
  // pointer key from outliving its drawing: a new database at the same address starts empty and
  // gets the reactor attached again.
  void goodbye(const OxDbDatabase* db) override { m_records.erase(db); }

private:
  std::unordered_map<const OxDbDatabase*, Record> m_records;
};

Records& records() {
  static auto* all = new Records;  // databases may outlive statics
  return *all;
}

void record(OxDbDatabase* db, const OxDbObjectId& id, const std::wstring& className, std::int16_t version,
            EvObjectVersions::Age age) {
  if (db == nullptr) return;
  // Nothing is merged or looked up by id: an object reported through both recordRead and
  // recordOlder has two entries, one for each age, and count sees each of them under its own age.
  records().obtain(db).entries.push_back({id, className, version, age});
}

}  // namespace

void EvObjectVersions::recordRead(OxDbDatabase* db, const OxDbObjectId& id, const std::wstring& className,
                                  std::int16_t version) {
  record(db, id, className, version, Age::kRead);
}

void EvObjectVersions::recordOlder(OxDbDatabase* db, const OxDbObjectId& id, const std::wstring& className,
                                   std::int16_t version) {
  record(db, id, className, version, Age::kOlder);
}

void EvObjectVersions::recordNewer(OxDbDatabase* db, const OxDbObjectId& id, const std::wstring& className,
                                   std::int16_t version) {
  record(db, id, className, version, Age::kNewer);
}

void EvObjectVersions::recordCompanion(OxDbDatabase* db, const OxRxObject* companion) {
  // The pointer is only tested for null, so the same companion handed on twice counts twice.
  if (db != nullptr && companion != nullptr) ++records().obtain(db).companions;
}

std::vector<EvObjectVersions::Entry> EvObjectVersions::entries(const OxDbDatabase* db) {
  // The caller gets a copy, which later records do not change.
  const Record* found = records().find(db);
  return found ? found->entries : std::vector<Entry>();
}

std::size_t EvObjectVersions::count(const OxDbDatabase* db, Age age) {
  const Record* found = records().find(db);
  if (found == nullptr) return 0;
  return static_cast<std::size_t>(
      std::count_if(found->entries.begin(), found->entries.end(), [age](const Entry& e) { return e.age == age; }));
}

std::size_t EvObjectVersions::companionCount(const OxDbDatabase* db) {
  const Record* found = records().find(db);
  return found ? found->companions : 0;
}
