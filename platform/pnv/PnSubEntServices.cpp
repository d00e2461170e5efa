// PnSubEntServices.cpp — sub-entity marks per entity, dropped when the sub-entities are renewed.
#include "pnv/PnSubEntServices.h"

#include "ox/OxRxClass.h"

// Keeps marked sub-entity indices and a renewal count per entity id; a renewal erases the marks
// and raises the count.
OX_DEFINE_MEMBERS(PnSubEntServices, OxRxService)

void PnSubEntServices::markSubEntity(const OxDbObjectId& id, std::int32_t index) {
  // The multimap would accept the same pair twice, so it is looked up first.
  if (!isMarked(id, index)) m_marks.emplace(id, index);
}

bool PnSubEntServices::isMarked(const OxDbObjectId& id, std::int32_t index) const {
  const auto [first, last] = m_marks.equal_range(id);
  for (auto it = first; it != last; ++it)
    if (it->second == index) return true;
  return false;
}

void PnSubEntServices::subEntitiesRenewed(const OxDbObjectId& id) {
  m_marks.erase(id);
  // A new entry starts at 0, so the first renewal gives 1.
  ++m_renewals[id];
}

std::uint32_t PnSubEntServices::renewalCount(const OxDbObjectId& id) const {
  const auto it = m_renewals.find(id);
  return it == m_renewals.end() ? 0 : it->second;
}
