// PnNetworkIdList.cpp — list order with counts beside it.
#include "network/PnNetworkIdList.h"

#include <algorithm>

// Keeps an ordered id list and a count per id in step, so that contains needs no walk over the
// list. Each change to m_ids is matched in m_counts, where an id has an entry exactly while it is
// listed.
void PnNetworkIdList::count(const OxDbObjectId& id) { ++m_counts[id]; }

void PnNetworkIdList::uncount(const OxDbObjectId& id) {
  const auto it = m_counts.find(id);
  // A count of zero must be erased, since contains looks only for the key. An id listed twice goes
  // from 2 to 1 and stays listed; the next removal drops it.
  if (it != m_counts.end() && --it->second == 0) m_counts.erase(it);
}

void PnNetworkIdList::assign(std::vector<OxDbObjectId> ids) {
  m_ids = std::move(ids);
  m_counts.clear();
  for (const OxDbObjectId& id : m_ids) count(id);
}

void PnNetworkIdList::clear() {
  m_ids.clear();
  m_counts.clear();
}

void PnNetworkIdList::append(const OxDbObjectId& id) {
  m_ids.push_back(id);
  count(id);
}

bool PnNetworkIdList::appendOnce(const OxDbObjectId& id) {
  if (contains(id)) return false;
  append(id);
  return true;
}

void PnNetworkIdList::insertAt(std::size_t position, const OxDbObjectId& id) {
  // A position past the end appends.
  m_ids.insert(m_ids.begin() + static_cast<std::ptrdiff_t>(std::min(position, m_ids.size())), id);
  count(id);
}

std::size_t PnNetworkIdList::removeFirst(const OxDbObjectId& id) {
  if (!contains(id)) return npos;
  const auto it = std::find(m_ids.begin(), m_ids.end(), id);
  const std::size_t position = static_cast<std::size_t>(it - m_ids.begin());
  m_ids.erase(it);
  uncount(id);
  return position;
}

std::vector<OxDbObjectId> PnNetworkIdList::validIds() const {
  std::vector<OxDbObjectId> valid;
  valid.reserve(m_ids.size());
  for (const OxDbObjectId& id : m_ids)
    if (id.isValid()) valid.push_back(id);
  return valid;
}
