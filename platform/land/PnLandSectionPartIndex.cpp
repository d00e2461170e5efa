// PnLandSectionPartIndex.cpp — an R-tree of model-space plan boxes, queried by a segment.
#include "land/PnLandSectionPartIndex.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbEntity.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGeTol.h"

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

using Point = bg::model::point<double, 2, bg::cs::cartesian>;
using Box = bg::model::box<Point>;
using Entry = std::pair<Box, std::size_t>;

// Whether the segment meets the box grown by the tolerance (clipping of the segment's
// parameter range by the box's slabs).
bool segmentMeetsBox(const OxGePoint3d& a, const OxGePoint3d& b, const Box& box, double tol) {
  // The part of the segment still inside the box, as parameters: 0 is `a`, 1 is `b`. Each axis can
  // only narrow it.
  double t0 = 0.0;
  double t1 = 1.0;
  const double from[2] = {a.x, a.y};
  const double delta[2] = {b.x - a.x, b.y - a.y};
  const double low[2] = {bg::get<bg::min_corner, 0>(box) - tol, bg::get<bg::min_corner, 1>(box) - tol};
  const double high[2] = {bg::get<bg::max_corner, 0>(box) + tol, bg::get<bg::max_corner, 1>(box) + tol};
  for (int axis = 0; axis < 2; ++axis) {
    // A segment with no extent along this axis cannot be divided by it; it either lies between the
    // two sides for its whole length or misses the box.
    if (std::fabs(delta[axis]) <= 1e-300) {
      if (from[axis] < low[axis] || from[axis] > high[axis]) return false;
      continue;
    }
    double enter = (low[axis] - from[axis]) / delta[axis];
    double leave = (high[axis] - from[axis]) / delta[axis];
    // A segment running towards smaller coordinates reaches the high side first.
    if (enter > leave) std::swap(enter, leave);
    t0 = std::max(t0, enter);
    t1 = std::min(t1, leave);
    // From (0,0) to (10,10) against a box from (4,0) to (6,3), leaving out the tolerance, x allows
    // 0.4 to 0.6 and y 0 to 0.3. The ranges do not overlap, so the segment misses although its own
    // bounding box overlaps the box.
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace

struct PnLandSectionPartIndex::Tree {
  bgi::rtree<Entry, bgi::rstar<16>> tree;
  std::vector<OxDbObjectId> ids;  // model-space order; entries point into it
};

PnLandSectionPartIndex::PnLandSectionPartIndex(PlanBox planBox) : m_planBox(std::move(planBox)) {}
PnLandSectionPartIndex::~PnLandSectionPartIndex() = default;

// Builds the new tree aside and puts it in place at the end together with the drawing and its two
// generations, which entitiesMeeting compares to tell whether the index is still current.
void PnLandSectionPartIndex::rebuild(OxDbDatabase& db) {
  auto tree = std::make_unique<Tree>();
  OxDbBlockTableRecord* space = nullptr;
  if (oxdbOpenObject(space, db.modelSpaceId(), OxDb::kForRead) == Oxad::eOk) {
    const std::vector<OxDbObjectId> ids = space->entityIds();
    // The ids are a copy, so the block record can be closed before the entities are opened.
    space->close();
    std::vector<Entry> entries;
    entries.reserve(ids.size());
    for (const OxDbObjectId& id : ids) {
      OxDbEntity* entity = nullptr;
      if (oxdbOpenObject(entity, id, OxDb::kForRead) != Oxad::eOk) continue;
      OxGeExtents3d box;
      // The caller's plan box function takes precedence when one was given; an entity without a
      // valid box is left out of the index.
      const bool placed =
          (m_planBox ? m_planBox(*entity, box) : entity->getGeomExtents(box) == Oxad::eOk) && box.isValid();
      entity->close();
      if (!placed) continue;
      // The entry takes the position its id is about to get in `ids`, so this must come before the
      // push_back.
      entries.emplace_back(Box(Point(box.minPoint().x, box.minPoint().y), Point(box.maxPoint().x, box.maxPoint().y)),
                           tree->ids.size());
      tree->ids.push_back(id);
    }
    // Bulk loading packs the tree in one pass.
    tree->tree = bgi::rtree<Entry, bgi::rstar<16>>(entries.begin(), entries.end());
  }
  m_tree = std::move(tree);
  m_db = &db;
  m_changeGeneration = db.changeGeneration();
  m_contentGeneration = db.contentGeneration();
  ++m_builds;
}

// Rebuilds the index if it is stale, lets the tree find candidates by box, then tests each against
// the segment itself. Only x and y count, and a result means the segment meets the entity's plan
// box, not necessarily its geometry.
std::vector<OxDbObjectId> PnLandSectionPartIndex::entitiesMeeting(OxDbDatabase& db, const OxGePoint3d& start,
                                                                 const OxGePoint3d& end) {
  if (m_tree == nullptr || m_db != &db || m_changeGeneration != db.changeGeneration() ||
      m_contentGeneration != db.contentGeneration())
    rebuild(db);
  const double tol = OxGeContext::gTol.equalPoint();
  // The minimum and maximum put the corners in order for a segment running either way, and the
  // tolerance matches the one in the finer test.
  const Box query(Point(std::min(start.x, end.x) - tol, std::min(start.y, end.y) - tol),
                  Point(std::max(start.x, end.x) + tol, std::max(start.y, end.y) + tol));
  std::vector<Entry> hits;
  m_tree->tree.query(bgi::intersects(query), std::back_inserter(hits));
  std::vector<std::size_t> order;
  for (const Entry& hit : hits)
    if (segmentMeetsBox(start, end, hit.first, tol)) order.push_back(hit.second);
  // The tree returns hits in no useful order; sorting the positions brings back model-space order.
  std::sort(order.begin(), order.end());
  std::vector<OxDbObjectId> ids;
  ids.reserve(order.size());
  for (const std::size_t index : order) ids.push_back(m_tree->ids[index]);
  return ids;
}
