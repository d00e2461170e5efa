// PnStructureOrder.h — a network's structure list, kept from the highest structure to the lowest.
#pragma once
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

#include "ox/OxDbObjectId.h"

// The structure ids in elevation order, highest first, with structures of (fuzzily) equal
// elevation in the order they joined. A new structure goes in front of the first listed
// one it is fuzzily above. To find that place without opening every listed structure the
// list keeps each structure's elevation (+infinity for one that did not open, which no
// new one is above) and is held in blocks of a few hundred entries, each knowing its
// lowest elevation: the running minimum of the elevations falls monotonically, so the
// place is in the first block whose minimum (with those before it) the new elevation is
// above, found by a walk over the blocks, then within that block. Inserting costs a walk
// over the blocks and one block, not the whole list. The elevations are taken when the
// list is re-sorted or first searched and dropped when the list is replaced; a structure
// that moves without a re-sort keeps its cached elevation until the next one.
class PnStructureOrder {
public:
  // The elevation of a structure: false when the id does not open as a structure.
  using ElevationOf = std::function<bool(const OxDbObjectId& id, double& elevation)>;

  // The list in order (as stored: null and repeated ids included).
  const std::vector<OxDbObjectId>& ids() const;
  // The ids that exist and are not erased, in order.
  std::vector<OxDbObjectId> validIds() const;
  std::size_t size() const { return m_size; }
  bool contains(const OxDbObjectId& id) const { return m_counts.count(id) != 0; }

  // The list as stored (read from a file, copied): nothing is reordered.
  void assign(const std::vector<OxDbObjectId>& ids);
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
  struct Entry {
    OxDbObjectId id;
    double elevation;
  };
  struct Block {
    std::vector<Entry> entries;
    double minimum;
  };

  // The blocks (and the counts) of a list in this order.
  void rebuild(const std::vector<Entry>& entries);
  void rebuildBlocks(const std::vector<Entry>& entries);
  void buildCache(const ElevationOf& elevationOf);
  static double minimumOf(const Block& block);
  void count(const OxDbObjectId& id) { ++m_counts[id]; }
  void uncount(const OxDbObjectId& id);

  std::vector<Block> m_blocks;
  std::unordered_map<OxDbObjectId, std::size_t> m_counts;
  std::size_t m_size = 0;
  bool m_cacheValid = false;
  // The list in one piece, made again on the first read after a change.
  mutable std::vector<OxDbObjectId> m_flat;
  mutable bool m_flatValid = true;
};
