// PnLandStationPath.cpp — pieces, stations and the spatial index of an alignment's plan path.
#include "land/PnLandStationPath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>

#include "ox/OxDbPolyline.h"
#include "ox/OxGeExtents2d.h"
#include "ox/OxGeLineSeg2d.h"
#include "ox/OxGeTol.h"

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

using IndexPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using IndexBox = bg::model::box<IndexPoint>;
using IndexEntry = std::pair<IndexBox, std::size_t>;

// Each entry pairs a piece's box with its position in m_pieces, so the tree is valid only for the
// pieces it was built from.
struct PnLandStationPath::Index {
  bgi::rtree<IndexEntry, bgi::quadratic<16>> tree;
};

namespace {

// A piece's foot of a point: the nearest point, the distance along the piece (clamped to
// it) and unclamped (negative before its start, past its length beyond its end), and
// the unit direction there.
struct PieceFoot {
  OxGePoint2d point;
  double along = 0.0;
  double raw = 0.0;
  OxGeVector2d direction;
};

PieceFoot footOn(const PnLandStationPath::Piece& piece, const OxGePoint2d& point) {
  PieceFoot foot;
  if (!piece.isArc) {
    // The division relies on build, which leaves out pieces without length.
    const OxGeVector2d unit = (piece.end - piece.start) / piece.length;
    // For a piece from (0, 0) to (10, 0) and the point (12, 3), raw is 12, along is 10 and the
    // foot is (10, 0). The caller uses raw to tell how far the point lies beyond the end.
    foot.raw = (point - piece.start).dotProduct(unit);
    foot.along = std::clamp(foot.raw, 0.0, piece.length);
    foot.point = piece.start + unit * foot.along;
    foot.direction = unit;
    return foot;
  }
  const OxGeCircArc2d& arc = piece.arc;
  const double param = arc.paramOf(point);
  const double clamped = arc.interval().clamp(param);
  // Arc parameters are angles, so radius times the difference from the start angle is a length:
  // radius 10 and a difference of 0.5 give 5.
  foot.raw = arc.radius() * (param - arc.startAng());
  foot.along = arc.radius() * (clamped - arc.startAng());
  foot.point = arc.evalPoint(clamped);
  foot.direction = arc.tangent(clamped).normal();
  return foot;
}

IndexBox boxOf(const PnLandStationPath::Piece& piece) {
  OxGeExtents2d extents;
  if (piece.isArc) {
    // An arc reaches past its end points, a half circle over a chord of 10 by 5. A box of the two
    // ends alone would make the queries miss it.
    extents = piece.arc.boundingBox();
  } else {
    extents.addPoint(piece.start);
    extents.addPoint(piece.end);
  }
  return IndexBox(IndexPoint(extents.minPoint().x, extents.minPoint().y),
                  IndexPoint(extents.maxPoint().x, extents.maxPoint().y));
}

// Appends the crossings (parameter along the crossing curve, point) in parameter order,
// a point within the point tolerance of the one before it taken once.
void appendInOrder(std::vector<std::pair<double, OxGePoint2d>>& found, std::vector<OxGePoint2d>& points) {
  // The pieces were visited in path order, which need not be the order along the crossing curve. A
  // crossing at a vertex shared by two pieces is found twice, and sorting brings the two together
  // so that one is dropped.
  std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  for (const auto& entry : found)
    if (points.empty() || points.back().distanceTo(entry.second) > OxGeContext::gTol.equalPoint())
      points.push_back(entry.second);
}

}  // namespace

// The index exists from the start, so queries on an empty path search an empty tree and not a null
// pointer.
PnLandStationPath::PnLandStationPath() : m_index(std::make_unique<Index>()) {}
PnLandStationPath::~PnLandStationPath() = default;

PnLandStationPath::PnLandStationPath(const PnLandStationPath& other)
    : m_vertices(other.m_vertices),
      m_bulges(other.m_bulges),
      m_startStation(other.m_startStation),
      m_index(std::make_unique<Index>()) {
  // The pieces and the tree are not copied but derived again from the copied vertices, bulges and
  // start station.
  build();
}

PnLandStationPath& PnLandStationPath::operator=(const PnLandStationPath& other) {
  if (this != &other) set(other.m_vertices, other.m_bulges, other.m_startStation);
  return *this;
}

void PnLandStationPath::set(std::vector<OxGePoint2d> vertices, std::vector<double> bulges, double startStation) {
  m_vertices = std::move(vertices);
  m_bulges = std::move(bulges);
  m_startStation = startStation;
  build();
}

void PnLandStationPath::build() {
  m_pieces.clear();
  double station = m_startStation;
  for (std::size_t i = 1; i < m_vertices.size(); ++i) {
    Piece piece;
    piece.start = m_vertices[i - 1];
    piece.end = m_vertices[i];
    const double bulge = i - 1 < m_bulges.size() ? m_bulges[i - 1] : 0.0;
    if (bulge != 0.0) {
      piece.arc = OxGeCircArc2d(piece.start, piece.end, bulge);
      // If no valid arc comes of the bulge, the piece is treated as a straight one between the
      // same ends.
      piece.isArc = piece.arc.isValid();
    }
    piece.length = piece.isArc ? piece.arc.length() : piece.start.distanceTo(piece.end);
    // Written as a negation so that a NaN length is skipped too. A skipped piece does not advance
    // the station, and from there on piece numbers no longer match vertex numbers.
    if (!(piece.length > 0.0)) continue;
    piece.startStation = station;
    // From station 100, pieces of length 10 and 5 start at 100 and 110, and the path ends at 115.
    station += piece.length;
    m_pieces.push_back(piece);
  }
  std::vector<IndexEntry> entries;
  entries.reserve(m_pieces.size());
  for (std::size_t i = 0; i < m_pieces.size(); ++i) entries.emplace_back(boxOf(m_pieces[i]), i);
  // The packing constructor builds a balanced tree in one pass.
  m_index->tree = bgi::rtree<IndexEntry, bgi::quadratic<16>>(entries.begin(), entries.end());
}

double PnLandStationPath::endStation() const {
  return m_pieces.empty() ? m_startStation : m_pieces.back().startStation + m_pieces.back().length;
}

std::optional<PnLandPath::Foot> PnLandStationPath::nearest(const OxGePoint2d& point, double tolerance) const {
  std::optional<PnLandPath::Foot> best;
  if (m_pieces.empty()) return best;
  double bestDistance = std::numeric_limits<double>::infinity();
  std::size_t bestIndex = 0;
  // Takes piece i as the best if it is nearer than the best so far. It runs in two passes: first
  // over a few candidates to get a bound, then over every piece within that bound.
  const auto consider = [&](std::size_t i) {
    const Piece& piece = m_pieces[i];
    const PieceFoot foot = footOn(piece, point);
    const double distance = foot.point.distanceTo(point);
    // On equal distance the lower piece number wins, whatever order the tree returns its hits in.
    // This settles a foot on a vertex shared by two pieces.
    if (distance > bestDistance || (distance == bestDistance && i > bestIndex)) return;
    bestDistance = distance;
    bestIndex = i;
    const OxGeVector2d toPoint = point - foot.point;
    // The cross product is positive to the left of the direction, hence the sign change below:
    // with direction (1, 0) and a point 3 above the foot, cross is 3 and the offset -3.
    const double cross = foot.direction.x * toPoint.y - foot.direction.y * toPoint.x;
    // Only the first and last piece can have the point beyond the path; past an inner end the path
    // goes on.
    const bool beyond =
        (i == 0 && foot.raw < -tolerance) || (i + 1 == m_pieces.size() && foot.raw > piece.length + tolerance);
    best = PnLandPath::Foot{foot.point, piece.startStation + foot.along, foot.direction,
                            cross > 0.0 ? -distance : distance, beyond};
  };
  // The pieces of the nearest few boxes bound the distance; every piece that can be as
  // near has its box within that distance of the point.
  const IndexPoint query(point.x, point.y);
  std::vector<IndexEntry> hits;
  // The nearest box need not hold the nearest piece, as a diagonal line can be far from a point
  // inside its box. These hits only supply the bound for the second pass.
  m_index->tree.query(bgi::nearest(query, 4), std::back_inserter(hits));
  for (const IndexEntry& hit : hits) consider(hit.second);
  // Slightly enlarged, by a relative and an absolute amount, so that rounding does not drop a box
  // lying exactly at the best distance.
  const double reach = bestDistance * (1.0 + 1e-12) + 1e-12;
  for (const std::size_t i : piecesNear({point.x - reach, point.y - reach}, {point.x + reach, point.y + reach}))
    consider(i);
  return best;
}

std::optional<PnLandPath::Foot> PnLandStationPath::atStation(double station) const {
  const double tolerance = OxGeContext::gTol.equalPoint();
  if (m_pieces.empty() || station < m_startStation - tolerance) return std::nullopt;
  // The first piece that ends at or after the station (within the tolerance).
  const auto piece = std::lower_bound(m_pieces.begin(), m_pieces.end(), station, [&](const Piece& p, double s) {
    // The end stations rise from piece to piece, as the binary search requires. With pieces 100 to
    // 110 and 110 to 115, station 110 finds the first one.
    return p.startStation + p.length + tolerance < s;
  });
  if (piece == m_pieces.end()) return std::nullopt;
  // Stations let in by the tolerance just outside the path are clamped to its end point, while the
  // foot still reports the station asked for.
  const double along = std::clamp(station - piece->startStation, 0.0, piece->length);
  if (!piece->isArc) {
    const OxGeVector2d unit = (piece->end - piece->start) / piece->length;
    return PnLandPath::Foot{piece->start + unit * along, station, unit, 0.0, false};
  }
  // The inverse of the length formula in footOn: the distance along divided by the radius is the
  // angle from the start.
  const double param = piece->arc.startAng() + along / piece->arc.radius();
  return PnLandPath::Foot{piece->arc.evalPoint(param), station, piece->arc.tangent(param).normal(), 0.0, false};
}

std::vector<std::size_t> PnLandStationPath::piecesNear(const OxGePoint2d& low, const OxGePoint2d& high) const {
  std::vector<IndexEntry> hits;
  m_index->tree.query(bgi::intersects(IndexBox(IndexPoint(low.x, low.y), IndexPoint(high.x, high.y))),
                      std::back_inserter(hits));
  std::vector<std::size_t> indices;
  indices.reserve(hits.size());
  for (const IndexEntry& hit : hits) indices.push_back(hit.second);
  // The tree returns hits in no particular order; sorting restores path order for the callers.
  std::sort(indices.begin(), indices.end());
  return indices;
}

void PnLandStationPath::intersectWithSegment(const OxGePoint2d& a, const OxGePoint2d& b,
                                             std::vector<OxGePoint2d>& points) const {
  const OxGeLineSeg2d segment(a, b);
  const double margin = OxGeContext::gTol.equalPoint();
  std::vector<std::pair<double, OxGePoint2d>> found;
  // The margin keeps pieces that the segment meets only within the tolerance, and gives a
  // horizontal or vertical segment a box with some width.
  for (const std::size_t i : piecesNear({std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin},
                                        {std::max(a.x, b.x) + margin, std::max(a.y, b.y) + margin})) {
    const Piece& piece = m_pieces[i];
    if (!piece.isArc) {
      OxGePoint2d point;
      if (segment.intersectWith(OxGeLineSeg2d(piece.start, piece.end), point))
        found.emplace_back(segment.paramOf(point), point);
      continue;
    }
    // A segment can cut an arc twice; `count` tells how many of the two points are set.
    int count = 0;
    OxGePoint2d first;
    OxGePoint2d second;
    if (!piece.arc.intersectWith(segment, count, first, second)) continue;
    if (count > 0) found.emplace_back(segment.paramOf(first), first);
    if (count > 1) found.emplace_back(segment.paramOf(second), second);
  }
  appendInOrder(found, points);
}

void PnLandStationPath::intersectWithArc(const OxGeCircArc2d& arc, std::vector<OxGePoint2d>& points) const {
  const OxGeExtents2d box = arc.boundingBox();
  const double margin = OxGeContext::gTol.equalPoint();
  std::vector<std::pair<double, OxGePoint2d>> found;
  for (const std::size_t i : piecesNear({box.minPoint().x - margin, box.minPoint().y - margin},
                                        {box.maxPoint().x + margin, box.maxPoint().y + margin})) {
    const Piece& piece = m_pieces[i];
    int count = 0;
    OxGePoint2d first;
    OxGePoint2d second;
    // The crossing arc is the one asked in both cases, and its own parameters order the points, so
    // the result runs along it and not along the path.
    const bool met = piece.isArc ? arc.intersectWith(piece.arc, count, first, second)
                                 : arc.intersectWith(OxGeLineSeg2d(piece.start, piece.end), count, first, second);
    if (!met) continue;
    if (count > 0) found.emplace_back(arc.paramOf(first), first);
    if (count > 1) found.emplace_back(arc.paramOf(second), second);
  }
  appendInOrder(found, points);
}

void PnLandStationPath::toPolyline(OxDbPolyline& polyline) const {
  polyline.reset();
  // Goes through the vertices and not m_pieces, so repeated vertices that gave no piece are still
  // added to the polyline.
  for (std::size_t i = 0; i < m_vertices.size(); ++i)
    polyline.addVertexAt(polyline.numVerts(), m_vertices[i], i < m_bulges.size() ? m_bulges[i] : 0.0);
}
