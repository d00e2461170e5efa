// PnInterferenceCandidates.cpp — part boxes of a run and their packed R-trees.
#include "interference/PnInterferenceCandidates.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include "interference/PnInterferenceSolidCache.h"
#include "interference/PnSolidInterference.h"
#include "ox/OxDb3dSolid.h"

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

using Point = bg::model::point<double, 3, bg::cs::cartesian>;
using Box = bg::model::box<Point>;
using Entry = std::pair<Box, std::size_t>;
using Tree = bgi::rtree<Entry, bgi::rstar<16>>;

// Boxes grow by this much, so that bodies that only touch stay candidates and the modeler
// decides.
constexpr double kMargin = 1e-6;
// A proximity test's prefilter leaves the height unbounded.
constexpr double kUnbounded = 1e300;

Box boxOf(const OxGeExtents3d& extents) {
  return Box(Point(extents.minPoint().x, extents.minPoint().y, extents.minPoint().z),
             Point(extents.maxPoint().x, extents.maxPoint().y, extents.maxPoint().z));
}

// The height is replaced, not widened: parts at z 0..1 and z 50..51 still meet here when their
// plans do. The margin goes on first, so it counts in x and y. The extents come by value, so the
// caller's copy keeps its size.
OxGeExtents3d planRectangle(OxGeExtents3d extents) {
  extents.expandBy(kMargin);
  return OxGeExtents3d(OxGePoint3d(extents.minPoint().x, extents.minPoint().y, -kUnbounded),
                       OxGePoint3d(extents.maxPoint().x, extents.maxPoint().y, kUnbounded));
}

// Closed intervals on all three axes: x ranges 0..1 and 1..2 give 0 <= 2 and 1 <= 1, so touching
// counts as meeting. The trees' intersects query counts it too, which keeps both search paths in
// agreement.
bool meet(const OxGeExtents3d& a, const OxGeExtents3d& b) {
  return a.minPoint().x <= b.maxPoint().x && b.minPoint().x <= a.maxPoint().x && a.minPoint().y <= b.maxPoint().y &&
         b.minPoint().y <= a.maxPoint().y && a.minPoint().z <= b.maxPoint().z && b.minPoint().z <= a.maxPoint().z;
}

// The plain test compares the bodies, or on a retry the alternative bodies: the box of both.
PnInterferenceCandidates::PartBox plainBox(const OxDbObjectId& partId) {
  PnInterferenceCandidates::PartBox part;
  OxDb3dSolid body;
  OxGeExtents3d extents;
  // Returning here leaves `reaches` false, which keeps the part out of the trees and makes
  // mayClash refuse it.
  if (PnInterferenceSolidCache::copyBody(partId, body) != Oxad::eOk || body.getGeomExtents(extents) != Oxad::eOk)
    return part;
  OxGeExtents3d alternativeExtents;
  // Failure is tolerated: without alternative extents the box of the body alone stands.
  if (PnInterferenceSolidCache::scaledExtents(partId, 1.0, 1.0, 1.0, alternativeExtents) == Oxad::eOk)
    extents.addExt(alternativeExtents);
  extents.expandBy(kMargin);
  part.reaches = true;
  part.box = extents;
  return part;
}

// Both passes of a proximity test start with the plan prefilter of the enlarged first
// part's extents against the second part's: nothing else can pass.
PnInterferenceCandidates::PartBox proximityBox(const OxDbObjectId& partId, const PnProximityCriteria& criteria) {
  PnInterferenceCandidates::PartBox part;
  double fx = 1.0;
  double fy = 1.0;
  double fz = 1.0;
  OxGeExtents3d plain;
  OxGeExtents3d enlarged;
  // The factors must be known before the enlarged extents can be asked for. If one step fails, the
  // part gets no box, since a half-filled one would be compared with default extents.
  if (!getProximityFactors(partId, criteria, fx, fy, fz) ||
      PnInterferenceSolidCache::scaledExtents(partId, 1.0, 1.0, 1.0, plain) != Oxad::eOk ||
      PnInterferenceSolidCache::scaledExtents(partId, fx, fy, fz, enlarged) != Oxad::eOk)
    return part;
  part.reaches = true;
  part.box = planRectangle(plain);
  part.enlarged = planRectangle(enlarged);
  return part;
}

}  // namespace

// Defined here so that the header needs no Boost. `enlarged` stays empty for a plain test.
struct PnInterferenceCandidates::Trees {
  Tree boxes;
  Tree enlarged;
};

// Parts without a box still get an entry, so box i belongs to partIds[i]; the indexes handed out
// by the queries rely on that.
std::vector<PnInterferenceCandidates::PartBox> PnInterferenceCandidates::boxesOf(
    const std::vector<OxDbObjectId>& partIds, const PnProximityCriteria& criteria) {
  std::vector<PartBox> boxes;
  boxes.reserve(partIds.size());
  for (const OxDbObjectId& id : partIds)
    boxes.push_back(criteria.applyProximity ? proximityBox(id, criteria) : plainBox(id));
  return boxes;
}

// In a proximity test either part may be the enlarged one, so one meeting combination is enough
// and the answer does not depend on the order of a and b.
bool PnInterferenceCandidates::mayClash(const PartBox& a, const PartBox& b, bool proximity) {
  if (!a.reaches || !b.reaches) return false;
  if (!proximity) return meet(a.box, b.box);
  return meet(a.enlarged, b.box) || meet(a.box, b.enlarged);
}

PnInterferenceCandidates::PnInterferenceCandidates(std::vector<PartBox> boxes, bool proximity)
    : m_boxes(std::move(boxes)), m_proximity(proximity), m_trees(std::make_unique<Trees>()) {
  std::vector<Entry> plain;
  std::vector<Entry> enlarged;
  plain.reserve(m_boxes.size());
  if (m_proximity) enlarged.reserve(m_boxes.size());
  for (std::size_t i = 0; i < m_boxes.size(); ++i) {
    if (!m_boxes[i].reaches) continue;
    // The entry carries the position in m_boxes, not in the tree: if part 1 of three is skipped,
    // the entries hold 0 and 2.
    plain.emplace_back(boxOf(m_boxes[i].box), i);
    if (m_proximity) enlarged.emplace_back(boxOf(m_boxes[i].enlarged), i);
  }
  // Built from the whole range, the trees are packed (bulk loading) rather than grown.
  m_trees->boxes = Tree(plain.begin(), plain.end());
  if (m_proximity) m_trees->enlarged = Tree(enlarged.begin(), enlarged.end());
}

// The destructor is defined where Trees is complete, as the unique_ptr needs that to delete it.
PnInterferenceCandidates::~PnInterferenceCandidates() = default;

void PnInterferenceCandidates::candidatesOf(const PartBox& query, std::vector<std::size_t>& indexes) const {
  indexes.clear();
  if (!query.reaches) return;
  std::vector<Entry> found;
  if (!m_proximity) {
    m_trees->boxes.query(bgi::intersects(boxOf(query.box)), std::back_inserter(found));
  } else {
    // These two queries are the two halves of mayClash's proximity test; change them together.
    m_trees->boxes.query(bgi::intersects(boxOf(query.enlarged)), std::back_inserter(found));
    m_trees->enlarged.query(bgi::intersects(boxOf(query.box)), std::back_inserter(found));
  }
  indexes.reserve(found.size());
  for (const Entry& entry : found) indexes.push_back(entry.second);
  // A part found by both proximity queries appears twice: 7, 2, 7 becomes 2, 7. The run's pair
  // loop also cuts the list with lower_bound, which needs ascending order.
  std::sort(indexes.begin(), indexes.end());
  indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
}

void PnInterferenceCandidates::allCandidatesOf(const PartBox& query, std::vector<std::size_t>& indexes) const {
  indexes.clear();
  for (std::size_t i = 0; i < m_boxes.size(); ++i)
    if (mayClash(query, m_boxes[i], m_proximity)) indexes.push_back(i);
}
