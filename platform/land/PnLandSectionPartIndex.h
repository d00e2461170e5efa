// PnLandSectionPartIndex.h — the plan boxes of a drawing's entities in a spatial index, for section views.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ox/OxDbObjectId.h"
#include "ox/OxGePoint3d.h"

class OxDbDatabase;
class OxDbEntity;
class OxGeExtents3d;

// A section view draws only what its sample line's segments meet. The index keeps the
// plan box of every model-space entity with extents in an R-tree and is rebuilt when the
// drawing changed since it was built (its change or content generation moved), so
// drawing a view again costs what the segment meets, not what the drawing holds.
class PnLandSectionPartIndex {
public:
  // The plan box of an entity; false for one without.
  using PlanBox = std::function<bool(const OxDbEntity&, OxGeExtents3d&)>;
  // By default an entity's plan box is its geometric extents; classes whose extents are
  // not their plan footprint are measured by the function given.
  explicit PnLandSectionPartIndex(PlanBox planBox = {});
  ~PnLandSectionPartIndex();
  PnLandSectionPartIndex(const PnLandSectionPartIndex&) = delete;
  PnLandSectionPartIndex& operator=(const PnLandSectionPartIndex&) = delete;

  // The ids, in model-space order, of the entities whose plan box the plan segment from
  // `start` to `end` meets (within the point tolerance); the index is brought up to date
  // with the drawing first. Empty for a drawing without model space.
  std::vector<OxDbObjectId> entitiesMeeting(OxDbDatabase& db, const OxGePoint3d& start, const OxGePoint3d& end);
  // How often the index was built (for tests of its reuse).
  int buildCount() const { return m_builds; }

private:
  struct Tree;
  void rebuild(OxDbDatabase& db);

  PlanBox m_planBox;
  std::unique_ptr<Tree> m_tree;
  const OxDbDatabase* m_db = nullptr;
  std::uint64_t m_changeGeneration = 0;
  std::uint64_t m_contentGeneration = 0;
  int m_builds = 0;
};
