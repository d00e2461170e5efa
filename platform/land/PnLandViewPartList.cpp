// PnLandViewPartList.cpp — the view parts of a land view.
#include "land/PnLandViewPartList.h"

#include <algorithm>

// Keeps the shown ids in an ordered vector mirrored by a set, whose insert result decides whether
// the vector grows. Replacing and attaching both list ids through this one step. The entries live
// apart in a map, and listing an id does not make one.
void PnLandViewPartList::add(const OxDbObjectId& viewPartId) {
  if (m_listed.insert(viewPartId).second) m_ids.push_back(viewPartId);
}

void PnLandViewPartList::remove(const OxDbObjectId& viewPartId) {
  if (m_listed.erase(viewPartId) != 0) std::erase(m_ids, viewPartId);
  // Not tied to the listing, since an entry can exist for an unlisted id.
  m_entries.erase(viewPartId);
}

void PnLandViewPartList::replaceIds(const std::vector<OxDbObjectId>& viewPartIds) {
  m_ids.clear();
  m_listed.clear();
  for (const OxDbObjectId& id : viewPartIds) add(id);
  // Runs once the new list stands, so ids in both lists keep their entries.
  std::erase_if(m_entries, [&](const auto& entry) { return !contains(entry.first); });
}

bool PnLandViewPartList::contains(const OxDbObjectId& viewPartId) const { return m_listed.count(viewPartId) != 0; }

void PnLandViewPartList::attach(const std::vector<OxDbObjectId>& viewPartIds) {
  ++m_attachCount;
  m_lastAttached = viewPartIds;
  for (const OxDbObjectId& id : viewPartIds) add(id);
}

const PnLandViewPartEntry* PnLandViewPartList::findEntry(const OxDbObjectId& viewPartId) const {
  const auto found = m_entries.find(viewPartId);
  return found == m_entries.end() ? nullptr : &found->second;
}
