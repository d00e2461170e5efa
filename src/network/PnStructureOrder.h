// PnStructureOrder.h — a network's structure list, kept from the highest structure to the lowest.
#pragma once
#include <functional>
#include <vector>

#include "network/PnNetworkIdList.h"

// The structure ids in elevation order, highest first, with structures of (fuzzily) equal
// elevation in the order they joined. A new structure goes in front of the first listed
// one it is fuzzily above; inserting searches cached elevations by bisection instead of
// opening every listed structure: the cache holds each listed structure's elevation
// (+infinity for one that did not open, which a new one is never above) and the running
// minimum of them, which falls monotonically, so "the first structure the new one is
// above" is the first position whose running minimum it is above. The cache is taken
// when the list is re-sorted or first searched, and is dropped when the list is replaced;
// a structure that moves without a re-sort keeps its cached elevation until the next one.
class PnStructureOrder {
public:
  // The elevation of a structure: false when the id does not open as a structure.
  using ElevationOf = std::function<bool(const OxDbObjectId& id, double& elevation)>;

  const PnNetworkIdList& list() const { return m_list; }
  const std::vector<OxDbObjectId>& ids() const { return m_list.ids(); }
  bool contains(const OxDbObjectId& id) const { return m_list.contains(id); }

  // The list as stored (read from a file, copied): nothing is reordered.
  void assign(std::vector<OxDbObjectId> ids);
  void clear();
  // Inserts the id by its elevation; nothing for an id that is listed already or does
  // not open. The first structure of an empty list is appended without a look at it.
  void insertByElevation(const OxDbObjectId& id, const ElevationOf& elevationOf);
  // Removes the first occurrence; false when the id is not listed.
  bool remove(const OxDbObjectId& id);
  // Orders the list by elevation, highest first, keeping the list order of structures of
  // fuzzily equal elevation; ids that do not open are dropped.
  void resort(const ElevationOf& elevationOf);

private:
  void buildCache(const ElevationOf& elevationOf);
  void rebuildMinima();

  PnNetworkIdList m_list;
  std::vector<double> m_elevations;
  std::vector<double> m_runningMinima;
  bool m_cacheValid = false;
};
