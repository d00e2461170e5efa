// PnPartTableCache.h — the most recently used part-family tables of one catalog domain.
#pragma once
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "ev/EvRmCString.h"

class PnDataRawTable;

// Tables keyed by part-family id (compared exactly), the most recently found or added
// first. The cache owns its tables; adding beyond the capacity deletes the least recently
// used ones, so it holds at most `capacity` entries (one when the capacity is below 1).
// A hash index over the recency list makes a search cost the same at any capacity.
class PnPartTableCache {
public:
  PnPartTableCache();
  PnPartTableCache(const PnPartTableCache&) = delete;
  PnPartTableCache& operator=(const PnPartTableCache&) = delete;
  ~PnPartTableCache();

  // A smaller capacity takes effect at the next add.
  void setCapacity(std::int32_t capacity) { m_capacity = capacity; }
  std::int32_t getCapacity() const { return m_capacity; }
  int getCount() const { return static_cast<int>(m_entries.size()); }

  // Takes ownership and puts the table first; an empty id or a null table adds nothing
  // (the caller keeps the table). A table already cached under the id is replaced.
  void add(const EvRmCString& partFamilyId, PnDataRawTable* table);
  // The table of the id, moved to the front; null when absent.
  PnDataRawTable* find(const EvRmCString& partFamilyId);
  // The ids from the most to the least recently used (for checks of the order).
  std::list<EvRmCString> ids() const;

private:
  using Entry = std::pair<EvRmCString, std::unique_ptr<PnDataRawTable>>;
  using Entries = std::list<Entry>;

  Entries m_entries;
  std::unordered_map<std::wstring, Entries::iterator> m_index;
  std::int32_t m_capacity = 0;
};
