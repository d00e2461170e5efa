// PnStructureOrder.cpp — insertion by bisection over running minima, and the stable re-sort.
#include "network/PnStructureOrder.h"

#include <algorithm>
#include <limits>

#include "pnv/PnGeUtils.h"

namespace {

constexpr double kDidNotOpen = std::numeric_limits<double>::infinity();

}  // namespace

void PnStructureOrder::assign(std::vector<OxDbObjectId> ids) {
  m_list.assign(std::move(ids));
  m_cacheValid = false;
}

void PnStructureOrder::clear() {
  m_list.clear();
  m_cacheValid = false;
}

void PnStructureOrder::buildCache(const ElevationOf& elevationOf) {
  m_elevations.clear();
  m_elevations.reserve(m_list.size());
  for (const OxDbObjectId& id : m_list.ids()) {
    double elevation = 0.0;
    m_elevations.push_back(elevationOf(id, elevation) ? elevation : kDidNotOpen);
  }
  rebuildMinima();
  m_cacheValid = true;
}

void PnStructureOrder::rebuildMinima() {
  m_runningMinima.resize(m_elevations.size());
  double minimum = kDidNotOpen;
  for (std::size_t i = 0; i < m_elevations.size(); ++i) m_runningMinima[i] = minimum = std::min(minimum, m_elevations[i]);
}

void PnStructureOrder::insertByElevation(const OxDbObjectId& id, const ElevationOf& elevationOf) {
  if (m_list.empty()) {
    m_list.append(id);
    m_cacheValid = false;
    return;
  }
  if (m_list.contains(id)) return;
  double elevation = 0.0;
  if (!elevationOf(id, elevation)) return;
  if (!m_cacheValid) buildCache(elevationOf);
  // The first position whose running minimum the new elevation is fuzzily above.
  const auto at = std::partition_point(m_runningMinima.begin(), m_runningMinima.end(), [elevation](double minimum) {
    return !PnGeUtils::fuzzyGreaterThan(elevation, minimum);
  });
  const std::size_t position = static_cast<std::size_t>(at - m_runningMinima.begin());
  // The minima after the new one stay as they are: the new elevation is above each.
  const double before = position == 0 ? kDidNotOpen : m_runningMinima[position - 1];
  m_list.insertAt(position, id);
  m_elevations.insert(m_elevations.begin() + static_cast<std::ptrdiff_t>(position), elevation);
  m_runningMinima.insert(m_runningMinima.begin() + static_cast<std::ptrdiff_t>(position), std::min(before, elevation));
}

bool PnStructureOrder::remove(const OxDbObjectId& id) {
  const std::size_t position = m_list.removeFirst(id);
  if (position == PnNetworkIdList::npos) return false;
  if (m_cacheValid) {
    m_elevations.erase(m_elevations.begin() + static_cast<std::ptrdiff_t>(position));
    rebuildMinima();
  }
  return true;
}

void PnStructureOrder::resort(const ElevationOf& elevationOf) {
  struct Entry {
    OxDbObjectId id;
    double elevation;
    std::size_t listPosition;
  };
  std::vector<Entry> entries;
  entries.reserve(m_list.size());
  for (const OxDbObjectId& id : m_list.ids()) {
    double elevation = 0.0;
    if (elevationOf(id, elevation)) entries.push_back({id, elevation, entries.size()});
  }
  // Highest first; then every run of neighbours within the tolerance of each other goes
  // back to list order, so fuzzily equal elevations keep the order they had.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.elevation > b.elevation; });
  for (std::size_t begin = 0; begin < entries.size();) {
    std::size_t end = begin + 1;
    while (end < entries.size() && PnGeUtils::fuzzyEqual(entries[end - 1].elevation, entries[end].elevation)) ++end;
    if (end - begin > 1)
      std::sort(entries.begin() + static_cast<std::ptrdiff_t>(begin), entries.begin() + static_cast<std::ptrdiff_t>(end),
                [](const Entry& a, const Entry& b) { return a.listPosition < b.listPosition; });
    begin = end;
  }
  std::vector<OxDbObjectId> ids;
  ids.reserve(entries.size());
  m_elevations.clear();
  for (const Entry& entry : entries) {
    ids.push_back(entry.id);
    m_elevations.push_back(entry.elevation);
  }
  m_list.assign(std::move(ids));
  rebuildMinima();
  m_cacheValid = true;
}
