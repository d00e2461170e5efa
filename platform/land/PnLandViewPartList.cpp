// PnLandViewPartList.cpp — the view parts of a land view.
#include "land/PnLandViewPartList.h"

#include <algorithm>

void PnLandViewPartList::add(const OxDbObjectId& viewPartId) {
  if (!contains(viewPartId)) m_ids.push_back(viewPartId);
}

void PnLandViewPartList::remove(const OxDbObjectId& viewPartId) {
  std::erase(m_ids, viewPartId);
  m_entries.erase(viewPartId);
}

void PnLandViewPartList::replaceIds(const std::vector<OxDbObjectId>& viewPartIds) {
  m_ids.clear();
  for (const OxDbObjectId& id : viewPartIds) add(id);
  std::erase_if(m_entries, [&](const auto& entry) { return !contains(entry.first); });
}

bool PnLandViewPartList::contains(const OxDbObjectId& viewPartId) const {
  return std::find(m_ids.begin(), m_ids.end(), viewPartId) != m_ids.end();
}

void PnLandViewPartList::attach(const std::vector<OxDbObjectId>& viewPartIds) {
  ++m_attachCount;
  m_lastAttached = viewPartIds;
  for (const OxDbObjectId& id : viewPartIds) add(id);
}

const PnLandViewPartEntry* PnLandViewPartList::findEntry(const OxDbObjectId& viewPartId) const {
  const auto found = m_entries.find(viewPartId);
  return found == m_entries.end() ? nullptr : &found->second;
}
