// PnLandTin.cpp — the triangulated terrain on a Boost.Geometry R-tree of triangle boxes.
#include "land/PnLandTin.h"

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

using Point = bg::model::point<double, 2, bg::cs::cartesian>;
using Box = bg::model::box<Point>;
using Segment = bg::model::segment<Point>;
using Entry = std::pair<Box, int>;

// Below this a plan determinant counts as zero and is not divided by. The limit is absolute, so it
// does not grow or shrink with the coordinates.
constexpr double kEpsilon = 1e-12;

}  // namespace

// Defined here so that the header needs no Boost. The int of an entry is a position in
// m_triangles.
struct PnLandTin::Index {
  bgi::rtree<Entry, bgi::rstar<16>> tree;
};

PnLandTin::PnLandTin(std::vector<OxGePoint3d> vertices, const std::vector<Triangle>& triangles)
    : m_vertices(std::move(vertices)), m_index(std::make_unique<Index>()) {
  std::vector<Entry> entries;
  // Counted on the member, because the parameter has already been moved from.
  const int count = static_cast<int>(m_vertices.size());
  for (const Triangle& t : triangles) {
    // Triangles naming vertices that do not exist are left out.
    if (std::any_of(t.begin(), t.end(), [&](int i) { return i < 0 || i >= count; })) continue;
    Box box(Point(m_vertices[t[0]].x, m_vertices[t[0]].y), Point(m_vertices[t[0]].x, m_vertices[t[0]].y));
    for (int k = 1; k < 3; ++k) bg::expand(box, Point(m_vertices[t[k]].x, m_vertices[t[k]].y));
    // Numbered before the push, so the entry matches the triangle's place in m_triangles; skipped
    // triangles make that differ from the caller's numbering.
    entries.emplace_back(box, static_cast<int>(m_triangles.size()));
    m_triangles.push_back(t);
  }
  m_index->tree = bgi::rtree<Entry, bgi::rstar<16>>(entries.begin(), entries.end());
}

// Defaulted here, where Index is complete, as deleting it through the unique_ptr requires.
PnLandTin::~PnLandTin() = default;

bool PnLandTin::elevationAt(double x, double y, double& z) const {
  std::vector<Entry> found;
  m_index->tree.query(bgi::intersects(Point(x, y)), std::back_inserter(found));
  for (const Entry& entry : found) {
    const Triangle& t = m_triangles[static_cast<std::size_t>(entry.second)];
    const OxGePoint3d& a = m_vertices[t[0]];
    const OxGePoint3d& b = m_vertices[t[1]];
    const OxGePoint3d& c = m_vertices[t[2]];
    // Twice the signed plan area, the divisor of the barycentric weights. For a(0,0), b(4,0),
    // c(0,4) it is 16, and the point (1,1) gets the weights 0.5, 0.25 and 0.25. A triangle
    // standing vertical in plan has none and is passed over.
    const double det = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
    if (std::fabs(det) <= kEpsilon) continue;
    const double l1 = ((b.y - c.y) * (x - c.x) + (c.x - b.x) * (y - c.y)) / det;
    const double l2 = ((c.y - a.y) * (x - c.x) + (a.x - c.x) * (y - c.y)) / det;
    const double l3 = 1.0 - l1 - l2;
    // Lets a point on an edge shared by two triangles pass despite rounding, so it does not fall
    // between them.
    constexpr double kSlack = -1e-9;
    if (l1 < kSlack || l2 < kSlack || l3 < kSlack) continue;
    z = l1 * a.z + l2 * b.z + l3 * c.z;
    return true;
  }
  return false;
}

void PnLandTin::sampleSegment(double ax, double ay, double bx, double by, std::vector<OxGePoint3d>& points) const {
  const double dx = bx - ax;
  const double dy = by - ay;
  std::vector<Entry> found;
  m_index->tree.query(bgi::intersects(Segment(Point(ax, ay), Point(bx, by))), std::back_inserter(found));
  // (parameter along a→b, elevation) of every crossing with a triangle edge.
  std::vector<std::pair<double, double>> crossings;
  for (const Entry& entry : found) {
    const Triangle& t = m_triangles[static_cast<std::size_t>(entry.second)];
    for (int k = 0; k < 3; ++k) {
      const OxGePoint3d& p = m_vertices[t[k]];
      const OxGePoint3d& q = m_vertices[t[(k + 1) % 3]];
      const double ex = q.x - p.x;
      const double ey = q.y - p.y;
      // Cross product of the segment and the edge. From (0,0) to (4,0) against the edge (1,-1) to
      // (1,3) it is 16, giving s = 0.25 and u = 0.25. Parallel edges give no crossing.
      const double denominator = dx * ey - dy * ex;
      if (std::fabs(denominator) <= kEpsilon) continue;
      const double s = ((p.x - ax) * ey - (p.y - ay) * ex) / denominator;  // along the segment
      const double u = ((p.x - ax) * dy - (p.y - ay) * dx) / denominator;  // along the edge
      // The segment's own ends are excluded because elevationAt supplies them below; the edge's
      // ends count, so a crossing through a vertex is kept.
      if (s <= 0.0 || s >= 1.0 || u < 0.0 || u > 1.0) continue;
      crossings.emplace_back(s, p.z + u * (q.z - p.z));
    }
  }
  double z = 0.0;
  if (elevationAt(ax, ay, z)) points.emplace_back(ax, ay, z);
  std::sort(crossings.begin(), crossings.end());
  // Lower than any s, so the first crossing is always kept.
  double last = -1.0;
  for (const auto& [s, elevation] : crossings) {
    if (s - last <= 1e-12) continue;  // an edge two triangles share
    last = s;
    points.emplace_back(ax + s * dx, ay + s * dy, elevation);
  }
  if (elevationAt(bx, by, z)) points.emplace_back(bx, by, z);
}
