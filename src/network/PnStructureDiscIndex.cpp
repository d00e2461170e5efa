// PnStructureDiscIndex.cpp — plan discs of structures in two R-trees: one to merge equal locations, one for look-ups.
#include "network/PnStructureDiscIndex.h"

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <cmath>
#include <iterator>

#include "ox/OxGeTol.h"
#include "pnv/PnGeUtils.h"

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

using Point3 = bg::model::point<double, 3, bg::cs::cartesian>;
using Point2 = bg::model::point<double, 2, bg::cs::cartesian>;
using Box3 = bg::model::box<Point3>;
using Box2 = bg::model::box<Point2>;
using LocationValue = std::pair<Point3, std::size_t>;
using DiscValue = std::pair<Box2, std::size_t>;

// Read anew from the global tolerance on each call. The boxes keep the value build saw, so find
// should run under the same tolerance.
double tolerance() { return OxGeContext::gTol.equalPoint(); }

}  // namespace

// The location tree grows while structures are added (merging needs look-ups between
// inserts); the disc tree is packed once from the merged entries.
struct PnStructureDiscIndex::Trees {
  bgi::rtree<LocationValue, bgi::rstar<16>> locations;
  bgi::rtree<DiscValue, bgi::rstar<16>> discs;
};

PnStructureDiscIndex::PnStructureDiscIndex() : m_trees(std::make_unique<Trees>()) {}
PnStructureDiscIndex::~PnStructureDiscIndex() = default;

// Compares x, then y, then z, going on to the next coordinate when two are equal within the
// tolerance. With a tolerance of 0.001, (1.0005, 5, 0) comes before (1.0, 7, 0): the x values
// count as equal and y decides.
bool PnStructureDiscIndex::locationLess(const OxGePoint3d& a, const OxGePoint3d& b) {
  const double tol = tolerance();
  if (!PnGeUtils::fuzzyEqual(a.x, b.x, tol)) return PnGeUtils::fuzzyLessThan(a.x, b.x, tol);
  if (!PnGeUtils::fuzzyEqual(a.y, b.y, tol)) return PnGeUtils::fuzzyLessThan(a.y, b.y, tol);
  return PnGeUtils::fuzzyLessThan(a.z, b.z, tol);
}

void PnStructureDiscIndex::add(const OxGePoint3d& location, double radius, const OxDbObjectId& id) {
  const double tol = tolerance();
  // The box only narrows the candidates; fuzzyEqual makes the decision.
  const Box3 around(Point3(location.x - tol, location.y - tol, location.z - tol),
                    Point3(location.x + tol, location.y + tol, location.z + tol));
  for (auto it = m_trees->locations.qbegin(bgi::intersects(around)); it != m_trees->locations.qend(); ++it) {
    Entry& entry = m_entries[it->second];
    if (PnGeUtils::fuzzyEqual(entry.location, location, tol)) {
      // A repeated location takes the newest id but keeps the location and radius first added.
      entry.id = id;
      return;
    }
  }
  // The size before push_back is the index the new entry gets.
  m_trees->locations.insert({Point3(location.x, location.y, location.z), m_entries.size()});
  m_entries.push_back({location, radius, id});
}

// Replaces the whole disc tree, so entries added later are not found until build runs again.
void PnStructureDiscIndex::build() {
  std::vector<DiscValue> discs;
  discs.reserve(m_entries.size());
  const double tol = tolerance();
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    const Entry& entry = m_entries[i];
    // A negative radius counts as zero here, which keeps the box's lower corner below its upper
    // one.
    const double reach = std::max(entry.radius, 0.0) + tol;
    discs.push_back({Box2(Point2(entry.location.x - reach, entry.location.y - reach),
                          Point2(entry.location.x + reach, entry.location.y + reach)),
                     i});
  }
  m_trees->discs = bgi::rtree<DiscValue, bgi::rstar<16>>(discs.begin(), discs.end());
}

OxDbObjectId PnStructureDiscIndex::find(const OxGePoint3d& point) const {
  const double tol = tolerance();
  const Point2 plan(point.x, point.y);
  const Entry* best = nullptr;
  for (auto it = m_trees->discs.qbegin(bgi::intersects(plan)); it != m_trees->discs.qend(); ++it) {
    const Entry& entry = m_entries[it->second];
    const double distance = std::hypot(point.x - entry.location.x, point.y - entry.location.y);
    // A box also covers corners outside its disc: with radius 1, an offset of (0.9, 0.9) is in the
    // box, but its distance of about 1.27 fails here.
    if (!PnGeUtils::fuzzyLessThanEq(distance, entry.radius, tol)) continue;
    // Among overlapping discs the first in location order wins, not the nearest. With radius 2 at
    // x = 0 and x = 3, a point at x = 1.8 gets the structure at 0.
    if (best == nullptr || locationLess(entry.location, best->location)) best = &entry;
  }
  return best != nullptr ? best->id : OxDbObjectId();
}
