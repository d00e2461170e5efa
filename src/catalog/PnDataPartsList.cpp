// PnDataPartsList.cpp — the owning hit list.
#include "catalog/PnDataPartsList.h"

#include "catalog/PnDataPartLookup.h"
#include "ev/PnInvalidArgException.h"

namespace {
// The list grows in steps of this many entries.
constexpr std::size_t kGrowthStep = 100;
}  // namespace

PnDataPartsList::PnDataPartsList() = default;

// Defined here because deleting the unique_ptr elements needs the complete PnDataPartLookup, which
// the header only forward-declares.
PnDataPartsList::~PnDataPartsList() = default;

void PnDataPartsList::add(PnDataPartLookup* hit) {
  if (hit == nullptr) return;
  // Growth is by a fixed step, not left to the vector: a list full at 100 entries reserves room
  // for at least 200.
  if (m_hits.size() == m_hits.capacity()) m_hits.reserve(m_hits.size() + kGrowthStep);
  m_hits.emplace_back(hit);
}

std::size_t PnDataPartsList::checked(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= m_hits.size())
    throw PnInvalidArgException("parts list index out of range");
  return static_cast<std::size_t>(index);
}

PnDataPartLookup* PnDataPartsList::getAt(int index) const { return m_hits[checked(index)].get(); }

// Later hits move down one place, so indices above the removed one are stale afterwards.
void PnDataPartsList::removeAt(int index) { m_hits.erase(m_hits.begin() + static_cast<std::ptrdiff_t>(checked(index))); }

void PnDataPartsList::removeAll() {
  m_hits.clear();
  m_hits.shrink_to_fit();
}

// On a miss `hit` keeps the caller's value, so test the result first; a hit found stays owned by
// the list.
bool PnDataPartsList::findByName(const EvRmCString& name, PnDataPartLookup*& hit) const {
  for (const auto& entry : m_hits) {
    if (entry->getName() != name) continue;
    hit = entry.get();
    return true;
  }
  return false;
}
