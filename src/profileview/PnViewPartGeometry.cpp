// PnViewPartGeometry.cpp — part bodies turned for a view, their outlines, segment clipping and item rectangles.
#include "profileview/PnViewPartGeometry.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <vector>


#include "ev/EvCurveSet.h"
#include "land/PnLandProfileViewServices.h"
#include "land/PnLandSectionGraphItem.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxGeCurve3d.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGeTol.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnNetworkPartViewDef.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartModelSlots.h"
#include "profileview/PnViewOutlineCache.h"
#include "structure/PnDbStructure.h"

namespace {


constexpr std::int16_t kOutlineColor = 7;
// Points taken along each curved edge for the outline.
constexpr int kSamplesPerCurve = 24;
std::atomic<std::uint64_t> g_outlineComputations{0};

double tolerance() { return OxGeContext::gTol.equalPoint(); }

// Ends of hidden-line pieces that are one point in the view lie this close.
constexpr double kSnap = 1e-6;

struct Segment {
  OxGePoint2d a, b;
};

double cross(const OxGeVector2d& u, const OxGeVector2d& v) { return u.x * v.y - u.y * v.x; }

// The planar graph of plane segments: each cut where another crosses it or ends on it,
// points within the snap distance merged, every piece an edge between two vertices.
class EdgeGraph {
public:
  explicit EdgeGraph(double snap) : m_snap(snap) {}

  void build(const std::vector<Segment>& segments) {
    std::vector<std::vector<double>> cuts(segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i)
      for (std::size_t j = i + 1; j < segments.size(); ++j) cutAtMeeting(segments, i, j, cuts);
    for (std::size_t i = 0; i < segments.size(); ++i) {
      std::vector<double>& at = cuts[i];
      at.push_back(0.0);
      at.push_back(1.0);
      std::sort(at.begin(), at.end());
      const Segment& s = segments[i];
      int from = vertexAt(s.a);
      for (std::size_t k = 1; k < at.size(); ++k) {
        const int to = k + 1 == at.size() ? vertexAt(s.b) : vertexAt(s.a + (s.b - s.a) * at[k]);
        if (to != from) m_edges.insert(std::minmax(from, to));
        from = to;
      }
    }
    m_neighbours.assign(m_points.size(), {});
    for (const auto& [u, v] : m_edges) m_neighbours[u].insert(v), m_neighbours[v].insert(u);
  }

  // Pieces with a free end bound nothing.
  void pruneDangling() {
    std::vector<int> loose;
    for (std::size_t v = 0; v < m_neighbours.size(); ++v)
      if (m_neighbours[v].size() == 1) loose.push_back(static_cast<int>(v));
    while (!loose.empty()) {
      const int v = loose.back();
      loose.pop_back();
      if (m_neighbours[v].size() != 1) continue;
      const int u = *m_neighbours[v].begin();
      m_neighbours[v].clear();
      m_neighbours[u].erase(v);
      if (m_neighbours[u].size() == 1) loose.push_back(u);
    }
  }

  // An edge with one face on both sides (a bridge between loops) bounds nothing either,
  // and would make that face's walk pass along it twice.
  void pruneBridges() {
    std::map<HalfEdge, std::size_t> faceOf;
    const std::vector<std::vector<HalfEdge>> walks = walkFaces();
    for (std::size_t f = 0; f < walks.size(); ++f)
      for (const HalfEdge& half : walks[f]) faceOf[half] = f;
    bool pruned = false;
    for (const auto& [half, face] : faceOf) {
      const auto [u, v] = half;
      if (u < v && faceOf.at({v, u}) == face) {
        m_neighbours[static_cast<std::size_t>(u)].erase(v);
        m_neighbours[static_cast<std::size_t>(v)].erase(u);
        pruned = true;
      }
    }
    if (pruned) pruneDangling();
  }

  // The faces the edges bound, each counter-clockwise. The walks round the outside of
  // each piece of the graph run clockwise and are left out.
  std::vector<EvPlanRing> boundedFaces() const {
    std::vector<EvPlanRing> faces;
    for (const std::vector<HalfEdge>& walk : walkFaces()) {
      EvPlanRing ring;
      double area = 0.0;
      for (const auto& [u, v] : walk) {
        const OxGePoint2d& a = m_points[static_cast<std::size_t>(u)];
        ring.appendVertex(a);
        area += cross(a.asVector(), m_points[static_cast<std::size_t>(v)].asVector());
      }
      if (area / 2.0 > m_snap * m_snap && ring.size() >= 3) faces.push_back(std::move(ring));
    }
    return faces;
  }

private:
  using HalfEdge = std::pair<int, int>;

  // Every face's walk, with the face on the left: at each vertex the walk turns onto the
  // next edge clockwise from the one it arrived by.
  std::vector<std::vector<HalfEdge>> walkFaces() const {
    std::vector<std::vector<int>> around(m_neighbours.size());
    for (std::size_t v = 0; v < m_neighbours.size(); ++v) {
      around[v].assign(m_neighbours[v].begin(), m_neighbours[v].end());
      std::sort(around[v].begin(), around[v].end(), [&](int a, int b) { return angle(v, a) < angle(v, b); });
    }
    std::set<HalfEdge> walked;
    std::vector<std::vector<HalfEdge>> walks;
    for (std::size_t start = 0; start < around.size(); ++start) {
      for (const int first : around[start]) {
        std::vector<HalfEdge> walk;
        int u = static_cast<int>(start), v = first;
        while (walked.insert({u, v}).second) {
          walk.emplace_back(u, v);
          const std::vector<int>& next = around[static_cast<std::size_t>(v)];
          const auto back = std::find(next.begin(), next.end(), u);
          const std::size_t k = static_cast<std::size_t>(back - next.begin());
          const int w = next[(k + next.size() - 1) % next.size()];
          u = v, v = w;
        }
        if (!walk.empty()) walks.push_back(std::move(walk));
      }
    }
    return walks;
  }

  double angle(std::size_t from, int to) const {
    const OxGeVector2d d = m_points[static_cast<std::size_t>(to)] - m_points[from];
    return std::atan2(d.y, d.x);
  }

  // The vertex at the point: one within the snap distance, or a new one.
  int vertexAt(const OxGePoint2d& p) {
    const auto cell = [&](double c) { return static_cast<std::int64_t>(std::floor(c / m_snap)); };
    const std::int64_t cx = cell(p.x), cy = cell(p.y);
    for (std::int64_t dx = -1; dx <= 1; ++dx)
      for (std::int64_t dy = -1; dy <= 1; ++dy) {
        const auto it = m_cells.find({cx + dx, cy + dy});
        if (it == m_cells.end()) continue;
        for (const int v : it->second)
          if (m_points[static_cast<std::size_t>(v)].distanceTo(p) <= m_snap) return v;
      }
    const int v = static_cast<int>(m_points.size());
    m_points.push_back(p);
    m_cells[{cx, cy}].push_back(v);
    return v;
  }

  // Where segments i and j meet: a crossing cuts both; an end of one on the other (also
  // along a shared line) cuts the other there.
  void cutAtMeeting(const std::vector<Segment>& segments, std::size_t i, std::size_t j,
                    std::vector<std::vector<double>>& cuts) const {
    const Segment& s = segments[i];
    const Segment& t = segments[j];
    const OxGeVector2d d1 = s.b - s.a, d2 = t.b - t.a;
    const double l1 = d1.length(), l2 = d2.length();
    if (std::max(s.a.x, s.b.x) + m_snap < std::min(t.a.x, t.b.x) ||
        std::max(t.a.x, t.b.x) + m_snap < std::min(s.a.x, s.b.x) ||
        std::max(s.a.y, s.b.y) + m_snap < std::min(t.a.y, t.b.y) ||
        std::max(t.a.y, t.b.y) + m_snap < std::min(s.a.y, s.b.y))
      return;
    const auto inside = [&](double param, double length) {
      return param * length > m_snap && (1.0 - param) * length > m_snap;
    };
    const double denominator = cross(d1, d2);
    if (std::fabs(denominator) > 1e-12 * l1 * l2) {
      const double ts = cross(t.a - s.a, d2) / denominator;
      const double tt = cross(t.a - s.a, d1) / denominator;
      if (ts * l1 >= -m_snap && (1.0 - ts) * l1 >= -m_snap && tt * l2 >= -m_snap && (1.0 - tt) * l2 >= -m_snap) {
        if (inside(ts, l1)) cuts[i].push_back(ts);
        if (inside(tt, l2)) cuts[j].push_back(tt);
      }
    }
    // Ends lying on the other segment (what a near-parallel or shared line needs).
    const auto endsOn = [&](const Segment& on, double length, const OxGeVector2d& d, const Segment& other,
                            std::vector<double>& into) {
      for (const OxGePoint2d& p : {other.a, other.b}) {
        const double param = (p - on.a).dotProduct(d) / (length * length);
        if (!inside(param, length)) continue;
        if ((on.a + d * param).distanceTo(p) <= m_snap) into.push_back(param);
      }
    };
    endsOn(s, l1, d1, t, cuts[i]);
    endsOn(t, l2, d2, s, cuts[j]);
  }

  double m_snap;
  std::vector<OxGePoint2d> m_points;
  std::map<std::pair<std::int64_t, std::int64_t>, std::vector<int>> m_cells;
  std::set<std::pair<int, int>> m_edges;
  std::vector<std::set<int>> m_neighbours;
};

// The plan angle from a to b, in (-pi, pi].
double planAngle(const OxGeVector3d& a, const OxGeVector3d& b) {
  return std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y);
}

}  // namespace

void initPartDrawRecord(PnPartDrawRecord& record) { record = PnPartDrawRecord(); }

Oxad::ErrorStatus rotatePartSolidToVector(const PnDbNetworkPartBase& part, const OxGeVector3d& a,
                                          const OxGeVector3d& b, OxDb3dSolid& solid) {
  Oxad::ErrorStatus status = Oxad::eOk;
  part.getBodySolid(status, solid);
  if (status != Oxad::eOk) return status;
  const double turn = part.getRotation() + planAngle(a, b);
  if (std::fabs(turn) > tolerance()) status = solid.transformBy(OxGeMatrix3d::rotation(turn, OxGeVector3d::kZAxis));
  return status;
}

Oxad::ErrorStatus makePartRotationTransform(const OxDbObjectId& partId, const OxGeVector3d& viewDirection,
                                            OxDb3dSolid& solid) {
  const PnOpenedObject<PnDbNetworkPartBase> part(partId, OxDb::kForRead);
  if (!part) return part.status();
  if (const Oxad::ErrorStatus es = rotatePartSolidToVector(*part, viewDirection, OxGeVector3d::kYAxis, solid);
      es != Oxad::eOk)
    return es;
  return solid.transformBy(OxGeMatrix3d::rotation(-std::numbers::pi / 2.0, OxGeVector3d::kXAxis));
}

namespace {

// The region the curves enclose, their points taken in the plane `plan` gives: crossings
// and touches split the pieces, pieces that bound nothing are dropped, and the faces the
// rest bound are united.
template <class Plan>
void appendEnclosedOutline(const EvCurveSet& curves, double snap, Plan plan, EvPlanOutline& outline) {
  std::vector<Segment> segments;
  std::vector<OxGePoint3d> samples;
  for (int i = 0; i < curves.contentCount(); ++i) {
    samples.clear();
    const bool straight = curves.kindAt(i) == EvCurveSet::Kind::eLine;
    if (!curves.curveAt(i).getSamplePoints(straight ? 2 : kSamplesPerCurve, samples)) continue;
    for (std::size_t k = 1; k < samples.size(); ++k) {
      const OxGePoint2d a = plan(samples[k - 1]), b = plan(samples[k]);
      if (a.distanceTo(b) > snap) segments.push_back({a, b});
    }
  }
  EdgeGraph graph(snap);
  graph.build(segments);
  graph.pruneDangling();
  graph.pruneBridges();
  EvPlanOutline faces;
  for (EvPlanRing& face : graph.boundedFaces()) faces.appendRing(std::move(face));
  if (!faces.isEmpty()) outline.appendRings(faces.unite(EvPlanOutline(), snap));
}

Oxad::ErrorStatus hiddenLineOutline(const OxDbObjectId& structureId, const OxGeVector3d& viewDirection,
                                    EvPlanOutline& outline) {
  OxDb3dSolid solid;
  if (const Oxad::ErrorStatus es = makePartRotationTransform(structureId, viewDirection, solid); es != Oxad::eOk)
    return es;
  if (pnPartModelSlots().getSolidHiddenLineEdges == nullptr) return Oxad::eNotImplemented;
  ++g_outlineComputations;
  // Turned, the view looks down: the edges seen from +Z lie in the view's plane.
  return solidEdgeOutline(solid, kOutlineColor, OxGeVector3d::kZAxis, outline);
}

}  // namespace

void enclosedOutline(const EvCurveSet& curves, double snap, EvPlanOutline& outline) {
  appendEnclosedOutline(curves, snap, [](const OxGePoint3d& p) { return OxGePoint2d(p.x, p.y); }, outline);
}

Oxad::ErrorStatus solidEdgeOutline(const OxDb3dSolid& solid, std::int16_t color, const OxGeVector3d& viewDirection,
                                   EvPlanOutline& outline) {
  const auto edges = pnPartModelSlots().getSolidHiddenLineEdges;
  if (edges == nullptr) return Oxad::eNotImplemented;
  EvCurveSet curves;
  if (const Oxad::ErrorStatus es = edges(solid, curves, color, viewDirection); es != Oxad::eOk) return es;
  enclosedOutline(curves, kSnap, outline);
  return Oxad::eOk;
}

std::unique_ptr<EvPlanOutline> getPartDefinitionOutline(const PnDbStructure& structure) {
  const PnOpenedObject<PnDbNetworkPartDef> definition(structure.getPartDefId(), OxDb::kForRead,
                                                      PnOpenedObject<PnDbNetworkPartDef>::Typed{});
  if (!definition) return nullptr;
  const PnNetworkPartViewDef* view = definition->getViewDef();
  const EvCurveSet* edges = view != nullptr ? view->getOutline() : nullptr;
  if (edges == nullptr || edges->contentCount() == 0) return nullptr;
  // The definition keeps the body's edges seen along +Y: across is x, up is z.
  auto outline = std::make_unique<EvPlanOutline>();
  appendEnclosedOutline(*edges, kSnap, [](const OxGePoint3d& p) { return OxGePoint2d(p.x, p.z); }, *outline);
  if (outline->isEmpty()) return nullptr;
  return outline;
}

namespace {

// Without a body to turn or outline, the outline the part definition keeps replaces the
// outline; the hidden-line status `es` without one.
Oxad::ErrorStatus definitionStandIn(const PnDbStructure& structure, Oxad::ErrorStatus es, EvPlanOutline& outline) {
  outline.clear();
  const std::unique_ptr<EvPlanOutline> fallback = getPartDefinitionOutline(structure);
  if (fallback == nullptr) return es;
  outline.appendRings(*fallback);
  return Oxad::eOk;
}

}  // namespace

Oxad::ErrorStatus computeAlignedPartSolid(const OxDbObjectId& structureId, const OxGeVector3d& viewDirection,
                                          EvPlanOutline& outline) {
  const PnOpenedObject<PnDbStructure> structure(structureId, OxDb::kForRead);
  if (!structure) return structure.status();
  const Oxad::ErrorStatus es = hiddenLineOutline(structureId, viewDirection, outline);
  return es == Oxad::eOk ? es : definitionStandIn(*structure, es, outline);
}

Oxad::ErrorStatus getAlignedPartSolid(const OxDbObjectId& structureId, const OxGeVector3d& viewDirection,
                                      EvPlanOutline& outline) {
  const PnOpenedObject<PnDbStructure> structure(structureId, OxDb::kForRead);
  if (!structure) return structure.status();
  const PnViewOutlineCache::Key key{structureId, structure->getRotation(),
                                    std::atan2(viewDirection.y, viewDirection.x), 1.0};
  PnViewOutlineCache& cache = PnViewOutlineCache::shared();
  if (const EvPlanOutline* kept = cache.find(key); kept != nullptr) {
    outline.appendRings(*kept);
    return Oxad::eOk;
  }
  // Only the hidden-line outline is kept: the definition's stands in without a pass.
  EvPlanOutline seen;
  const Oxad::ErrorStatus es = hiddenLineOutline(structureId, viewDirection, seen);
  if (es != Oxad::eOk) return definitionStandIn(*structure, es, outline);
  cache.keep(key, seen);
  outline.appendRings(seen);
  return Oxad::eOk;
}

Oxad::ErrorStatus getStructureViewExtents(const OxDbObjectId& structureId, const OxGeVector3d& viewDirection,
                                          EvPlanOutline& outline) {
  OxDb3dSolid solid;
  if (const Oxad::ErrorStatus es = makePartRotationTransform(structureId, viewDirection, solid); es != Oxad::eOk)
    return es;
  OxGeExtents3d extents;
  if (const Oxad::ErrorStatus es = solid.getGeomExtents(extents); es != Oxad::eOk) return es;
  if (!extents.isValid()) return Oxad::eInvalidExtents;
  outline.appendRing(EvPlanRing::rectangle(OxGePoint2d(extents.minPoint().x, extents.minPoint().y),
                                           OxGePoint2d(extents.maxPoint().x, extents.maxPoint().y)));
  return Oxad::eOk;
}

std::uint64_t alignedOutlineComputations() { return g_outlineComputations.load(); }

void clipSegmentToRectangle(const OxGePoint2d& corner1, const OxGePoint2d& corner2, OxGePoint2d& p, OxGePoint2d& q) {
  const double tol = tolerance();
  const double xmin = std::min(corner1.x, corner2.x), xmax = std::max(corner1.x, corner2.x);
  const double ymin = std::min(corner1.y, corner2.y), ymax = std::max(corner1.y, corner2.y);
  const double m = std::fabs(p.x - q.x) > tol ? (p.y - q.y) / (p.x - q.x) : 1e10;
  for (OxGePoint2d* point : {&p, &q})
    if (point->x < xmin) point->y += (xmin - point->x) * m, point->x = xmin;
  for (OxGePoint2d* point : {&p, &q})
    if (point->x > xmax) point->y += (xmax - point->x) * m, point->x = xmax;
  if (std::fabs(m) <= tol) return;
  for (OxGePoint2d* point : {&p, &q})
    if (point->y < ymin) point->x += (ymin - point->y) / m, point->y = ymin;
  for (OxGePoint2d* point : {&p, &q})
    if (point->y > ymax) point->x += (ymax - point->y) / m, point->y = ymax;
}

namespace {

// A keep-inside clip of the rectangle, its corners in the order (min x, min y),
// (min x, max y), (max x, max y), (max x, min y).
std::unique_ptr<EvClipMask> keepInsideRectangle(const OxGePoint2d& min, const OxGePoint2d& max) {
  EvPlanRing ring;
  ring.appendVertex(OxGePoint2d(min.x, min.y));
  ring.appendVertex(OxGePoint2d(min.x, max.y));
  ring.appendVertex(OxGePoint2d(max.x, max.y));
  ring.appendVertex(OxGePoint2d(max.x, min.y));
  auto mask = std::make_unique<EvClipMask>();
  mask->profile = std::make_unique<EvPlanOutline>();
  mask->profile->appendRing(std::move(ring));
  mask->mode = EvClipMask::kKeepInside;
  return mask;
}

}  // namespace

std::unique_ptr<EvClipMask> makeExtentsRectangle(const PnLandGraphItem& item) {
  OxGePoint2d min, max;
  PnLandProfileViewServices::itemExtents(item, min, max);
  return keepInsideRectangle(min, max);
}

std::unique_ptr<EvClipMask> makeExtentsRectangle(const PnLandSectionGraphItem& item) {
  const OxGePoint2d a = item.toViewPoint(item.offsetLow, item.elevationHigh);
  const OxGePoint2d b = item.toViewPoint(item.offsetHigh, item.elevationLow);
  return keepInsideRectangle(OxGePoint2d(std::min(a.x, b.x), std::min(a.y, b.y)),
                             OxGePoint2d(std::max(a.x, b.x), std::max(a.y, b.y)));
}

std::unique_ptr<EvClipMask> makeExtentsClipBoundary(const OxDbEntity& entity) {
  OxGeExtents3d extents;
  if (entity.getGeomExtents(extents) != Oxad::eOk || !extents.isValid()) return nullptr;
  return keepInsideRectangle(extents.minPoint().convert2d(), extents.maxPoint().convert2d());
}
