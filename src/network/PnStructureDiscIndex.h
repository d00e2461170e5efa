// PnStructureDiscIndex.h — the structures of one network as plan discs, for finding the structure at a free pipe end.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "ox/OxDbObjectId.h"
#include "ox/OxGePoint3d.h"

// Built once per pass: each structure is a disc in plan (its location, half its greater
// plan size as radius). Structures at fuzzily equal locations are one entry with the first
// one's radius and the last one's id, so the later listed structure takes the pipe ends.
// A plan point finds the discs that hold it (fuzzily) and answers the first of them in
// the order of their locations by x, then y, then z. Look-ups cost O(log n) plus the
// discs that hold the point.
class PnStructureDiscIndex {
public:
  PnStructureDiscIndex();
  ~PnStructureDiscIndex();
  PnStructureDiscIndex(const PnStructureDiscIndex&) = delete;
  PnStructureDiscIndex& operator=(const PnStructureDiscIndex&) = delete;

  // Adds a structure, in the order of the network's list; no look-up before build().
  void add(const OxGePoint3d& location, double radius, const OxDbObjectId& id);
  // Makes the look-up index of the entries added so far.
  void build();
  // The structure whose disc holds the plan position of the point; null for none.
  OxDbObjectId find(const OxGePoint3d& point) const;
  std::size_t size() const { return m_entries.size(); }

  // Whether a's location comes before b's: x, y, then z, each compared fuzzily.
  static bool locationLess(const OxGePoint3d& a, const OxGePoint3d& b);

private:
  struct Entry {
    OxGePoint3d location;
    double radius = 0.0;
    OxDbObjectId id;
  };
  struct Trees;
  std::vector<Entry> m_entries;
  std::unique_ptr<Trees> m_trees;
};
