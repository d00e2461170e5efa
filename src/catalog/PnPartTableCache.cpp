// PnPartTableCache.cpp — the most-recently-used table list.
#include "catalog/PnPartTableCache.h"

#include <algorithm>

#include "catalog/PnDataRawTable.h"

PnPartTableCache::PnPartTableCache() = default;

PnPartTableCache::~PnPartTableCache() = default;

void PnPartTableCache::add(const EvRmCString& partFamilyId, PnDataRawTable* table) {
  if (partFamilyId.isEmpty() || table == nullptr) return;
  m_entries.emplace_front(partFamilyId, std::unique_ptr<PnDataRawTable>(table));
  const std::size_t keep = static_cast<std::size_t>(std::max<std::int32_t>(m_capacity, 1));
  while (m_entries.size() > keep) m_entries.pop_back();
}

PnDataRawTable* PnPartTableCache::find(const EvRmCString& partFamilyId) {
  const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                               [&](const auto& entry) { return entry.first == partFamilyId; });
  if (it == m_entries.end()) return nullptr;
  m_entries.splice(m_entries.begin(), m_entries, it);
  return m_entries.front().second.get();
}
