// PnPartTableCache.cpp — the most-recently-used table list with its hash index.
#include "catalog/PnPartTableCache.h"

#include <algorithm>

#include "catalog/PnDataRawTable.h"

// Keeps part-family tables in a list ordered by use, with a hash index holding an iterator to each
// entry. Adding and finding both move a table to the front, and adding drops entries from the
// back. List and index must change together.
PnPartTableCache::PnPartTableCache() = default;

PnPartTableCache::~PnPartTableCache() = default;

void PnPartTableCache::add(const EvRmCString& partFamilyId, PnDataRawTable* table) {
  if (partFamilyId.isEmpty() || table == nullptr) return;
  // One entry per id, so the index names exactly one entry.
  if (const auto old = m_index.find(partFamilyId); old != m_index.end()) {
    m_entries.erase(old->second);
    m_index.erase(old);
  }
  m_entries.emplace_front(partFamilyId, std::unique_ptr<PnDataRawTable>(table));
  m_index.emplace(partFamilyId, m_entries.begin());
  const std::size_t keep = static_cast<std::size_t>(std::max<std::int32_t>(m_capacity, 1));
  while (m_entries.size() > keep) {
    // The key is read from the last entry, so the index is updated before that entry is destroyed.
    m_index.erase(m_entries.back().first);
    m_entries.pop_back();
  }
}

PnDataRawTable* PnPartTableCache::find(const EvRmCString& partFamilyId) {
  const auto it = m_index.find(partFamilyId);
  if (it == m_index.end()) return nullptr;
  // Splicing relinks the node without copying it, so the iterator stored in the index stays valid.
  m_entries.splice(m_entries.begin(), m_entries, it->second);
  return m_entries.front().second.get();
}

std::list<EvRmCString> PnPartTableCache::ids() const {
  std::list<EvRmCString> ids;
  for (const Entry& entry : m_entries) ids.push_back(entry.first);
  return ids;
}
