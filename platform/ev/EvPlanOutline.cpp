// EvPlanOutline.cpp — plan outlines and their filing as owned sub-objects.
#include "ev/EvPlanOutline.h"

#include <algorithm>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <boost/geometry/geometries/multi_polygon.hpp>

#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbFilerLimits.h"
#include "ox/OxGeMatrix2d.h"
#include "ox/OxGeMatrix3d.h"

bool EvPlanOutline::isUsable() const {
  // One usable ring is enough; unusable ones may stay in the list, and addRegions passes over
  // them.
  return std::any_of(m_rings.begin(), m_rings.end(), [](const EvPlanRing& ring) { return ring.isUsable(); });
}

void EvPlanOutline::transformBy(const OxGeMatrix2d& xform) {
  for (EvPlanRing& ring : m_rings) ring.transformBy(xform);
}

void EvPlanOutline::transformBy(const OxGeMatrix3d& xform) { transformBy(OxGeMatrix2d::fromMatrix3d(xform)); }

void EvPlanOutline::addRectangle(double w, double h, double rotation, const OxGePoint2d& base) {
  m_rings.push_back(EvPlanRing::rotatedRectangle(base, w, h, rotation));
}

OxGeExtents2d EvPlanOutline::extents() const {
  OxGeExtents2d box;
  for (const EvPlanRing& ring : m_rings) {
    const OxGeExtents2d ringBox = ring.extents();
    // A ring without a valid box is passed over, so the result stays invalid when no ring has one.
    if (ringBox.isValid()) box.addExt(ringBox);
  }
  return box;
}

void EvPlanOutline::appendRings(const EvPlanOutline& other) {
  m_rings.insert(m_rings.end(), other.m_rings.begin(), other.m_rings.end());
}

namespace {

namespace bg = boost::geometry;
using BgPoint = bg::model::d2::point_xy<double>;
using BgPolygon = bg::model::polygon<BgPoint>;
using BgMulti = bg::model::multi_polygon<BgPolygon>;

// Each usable ring as a polygon, united with the ones before it.
void addRegions(const EvPlanOutline& outline, double maxAngle, BgMulti& regions) {
  for (const EvPlanRing& ring : outline.rings()) {
    if (!ring.isUsable()) continue;
    BgPolygon polygon;
    for (const OxGePoint2d& point : ring.polygon(maxAngle)) bg::append(polygon.outer(), BgPoint(point.x, point.y));
    // Boost expects this polygon type closed and with its outer ring clockwise. correct repeats
    // the first point at the end where needed and reverses a ring drawn the other way, so the
    // direction of the source ring does not matter here.
    bg::correct(polygon);
    // Boost's set operations need valid input, so a ring that crosses itself, such as a figure of
    // eight, adds nothing to the regions.
    if (!bg::is_valid(polygon)) continue;
    BgMulti merged;
    // The union goes into a separate collection because regions is still being read as input; it
    // is then moved back for the next ring.
    bg::union_(regions, polygon, merged);
    regions = std::move(merged);
  }
}

// Turns one Boost ring into a plan ring, dropping points that lie within the tolerance of the last
// point kept, not of the last point seen. With tolerance 0.1 and points at x = 0, 0.06 and 0.12,
// the second is dropped and the third kept, being 0.12 from the first. Only points are carried
// over, so arcs that were split into straight pieces are not restored.
void appendBoostRing(EvPlanOutline& outline, const bg::model::ring<BgPoint>& ring, double tolerance) {
  EvPlanRing made;
  for (const BgPoint& point : ring) {
    const OxGePoint2d at(point.x(), point.y());
    if (!made.vertices().empty() && made.vertices().back().point.distanceTo(at) <= tolerance) continue;
    made.appendVertex(at);
  }
  // Boost closes rings by repeating the first point; ours are closed by construction.
  if (made.size() > 1 && made.vertices().front().point.distanceTo(made.vertices().back().point) <= tolerance)
    made = EvPlanRing(std::vector<EvPlanRing::Vertex>(made.vertices().begin(), made.vertices().end() - 1));
  // A sliver may lose so many points above that it encloses nothing; it is left out here.
  if (made.isUsable()) outline.appendRing(std::move(made));
}

}  // namespace

EvPlanOutline EvPlanOutline::unite(const EvPlanOutline& other, double tolerance, double maxAngle) const {
  BgMulti regions;
  addRegions(*this, maxAngle, regions);
  // Both outlines go into the same collection, so overlaps between them are merged in the same way
  // as overlaps among the rings of one outline.
  addRegions(other, maxAngle, regions);
  EvPlanOutline result;
  for (const BgPolygon& polygon : regions) {
    appendBoostRing(result, polygon.outer(), tolerance);
    for (const auto& hole : polygon.inners()) appendBoostRing(result, hole, tolerance);
  }
  return result;
}

EvPlanOutline EvPlanOutline::subtract(const EvPlanOutline& other, double tolerance, double maxAngle) const {
  BgMulti regions, removed, remaining;
  addRegions(*this, maxAngle, regions);
  // The other outline's regions are collected apart and removed in one step. If either side has no
  // valid ring its collection is empty: nothing is left of an empty first side, and an empty
  // second side removes nothing.
  addRegions(other, maxAngle, removed);
  bg::difference(regions, removed, remaining);
  EvPlanOutline result;
  for (const BgPolygon& polygon : remaining) {
    appendBoostRing(result, polygon.outer(), tolerance);
    for (const auto& hole : polygon.inners()) appendBoostRing(result, hole, tolerance);
  }
  return result;
}

Oxad::ErrorStatus EvPlanOutline::writeOwned(OxDbDwgFiler* filer, const EvPlanOutline* outline) {
  // The empty name stands for a null outline, and readOwned stops right after it. An outline that
  // exists but has no rings is filed as its name and a count of 0, so it comes back as an empty
  // outline, not as null.
  if (outline == nullptr) return filer->writeString(std::wstring());
  filer->writeString(kClassName);
  filer->writeUInt32(static_cast<std::uint32_t>(outline->m_rings.size()));
  for (const EvPlanRing& ring : outline->m_rings) {
    filer->writeUInt32(static_cast<std::uint32_t>(ring.size()));
    for (const EvPlanRing::Vertex& vertex : ring.vertices()) {
      filer->writePoint2d(vertex.point);
      // Point before bulge is the order readOwned expects; changing one side alone would shift
      // every value that follows.
      filer->writeDouble(vertex.bulge);
    }
  }
  return filer->filerStatus();
}

Oxad::ErrorStatus EvPlanOutline::readOwned(OxDbDwgFiler* filer, std::unique_ptr<EvPlanOutline>& outline) {
  std::wstring className;
  if (const Oxad::ErrorStatus es = filer->readString(&className); es != Oxad::eOk) return es;
  if (className.empty()) {
    outline.reset();
    return Oxad::eOk;
  }
  if (className != kClassName) {
    filer->setError(Oxad::eFilerError, L"an owned outline of another class");
    return filer->filerStatus();
  }
  // The least space one filed vertex can take, used below to bound each vertex count by the data
  // left.
  const std::size_t vertexBytes = oxdbMinItemBytes(OxDbItem::kPoint2d) + oxdbMinItemBytes(OxDbItem::kDouble);
  std::uint32_t ringCount = 0;
  if (const Oxad::ErrorStatus es = filer->readUInt32(&ringCount); es != Oxad::eOk) return es;
  // Each ring files at least its own vertex count, so more rings than the remaining data has room
  // for such counts must be damage. Checking first keeps a damaged count from driving the reserve
  // below.
  if (!oxdbCheckCount(filer, ringCount, oxdbMinItemBytes(OxDbItem::kUInt32))) return filer->filerStatus();
  auto read = std::make_unique<EvPlanOutline>();
  read->m_rings.reserve(ringCount);
  for (std::uint32_t r = 0; r < ringCount; ++r) {
    std::uint32_t vertexCount = 0;
    if (const Oxad::ErrorStatus es = filer->readUInt32(&vertexCount); es != Oxad::eOk) return es;
    if (!oxdbCheckCount(filer, vertexCount, vertexBytes)) return filer->filerStatus();
    std::vector<EvPlanRing::Vertex> vertices(vertexCount);
    for (EvPlanRing::Vertex& vertex : vertices) {
      filer->readPoint2d(&vertex.point);
      if (const Oxad::ErrorStatus es = filer->readDouble(&vertex.bulge); es != Oxad::eOk) return es;
    }
    read->m_rings.emplace_back(std::move(vertices));
  }
  // Handed over only once every ring has been read; the error returns above drop the partial
  // outline and leave the caller's untouched.
  outline = std::move(read);
  return Oxad::eOk;
}
