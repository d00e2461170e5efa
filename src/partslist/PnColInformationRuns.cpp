// PnColInformationRuns.cpp — ordering the catalogue's curve parts into runs of parts that touch end to end.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "ev/EvOpenScope.h"
#include "ox/OxDbGraph.h"
#include "ox/OxGeTol.h"
#include "partslist/NetworkGraphWalker.h"
#include "partslist/PnColInformation.h"
#include "siblings/PnParamCurvePart.h"
#include "siblings/PnParamRunStart.h"

namespace {

struct EndPoints {
  OxGePoint3d start;
  OxGePoint3d end;
};

// The end points of each part, read once; none for a part that does not open as a curve
// part or has no curve.
std::vector<std::optional<EndPoints>> readEndPoints(const std::vector<OxDbObjectId>& ids) {
  std::vector<std::optional<EndPoints>> ends(ids.size());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const EvReadScope<PnParamCurvePart> part(ids[i]);
    if (!part.isOpen()) continue;
    const std::unique_ptr<OxGeCurve3d> curve = part->getCurve();
    if (!curve) continue;
    const OxGeInterval range = curve->interval();
    ends[i] = EndPoints{curve->evalPoint(range.lowerBound()), curve->evalPoint(range.upperBound())};
  }
  return ends;
}

// A hash grid of the end points with cells larger than the tolerance, so that two points
// equal within it lie in the same or in neighbouring cells.
class EndPointGrid {
public:
  explicit EndPointGrid(double tolerance) : m_cell(std::max(tolerance, 1e-12) * 4.0), m_tolerance(tolerance) {}

  void add(const OxGePoint3d& point, std::size_t part) { m_cells[keyOf(cellOf(point))].push_back({point, part}); }

  // Every part with an end point equal to the point within the tolerance. Cells are at
  // least twice the tolerance wide, so on each axis only the cell of the point and the
  // neighbour on the side the point lies nearer can hold such an end point.
  template <class Visit>
  void forEachNear(const OxGePoint3d& point, Visit visit) const {
    const Cell c = cellOf(point);
    const auto side = [&](double value, std::int64_t cell) {
      return value / m_cell - static_cast<double>(cell) < 0.5 ? std::int64_t{-1} : std::int64_t{1};
    };
    const std::int64_t sx = side(point.x, c.x), sy = side(point.y, c.y), sz = side(point.z, c.z);
    const OxGeTol tol(m_tolerance, OxGeContext::gTol.equalVector());
    for (const std::int64_t dx : {std::int64_t{0}, sx})
      for (const std::int64_t dy : {std::int64_t{0}, sy})
        for (const std::int64_t dz : {std::int64_t{0}, sz}) {
          const auto at = m_cells.find(keyOf({c.x + dx, c.y + dy, c.z + dz}));
          if (at == m_cells.end()) continue;
          for (const Entry& entry : at->second)
            if (entry.point.isEqualTo(point, tol)) visit(entry.part);
        }
  }

private:
  struct Cell {
    std::int64_t x, y, z;
  };
  struct Entry {
    OxGePoint3d point;
    std::size_t part;
  };
  // Far-off coordinates share the outermost cells rather than overflow the index.
  std::int64_t indexOf(double value) const {
    constexpr double kLimit = 4.0e18;
    return static_cast<std::int64_t>(std::clamp(std::floor(value / m_cell), -kLimit, kLimit));
  }
  Cell cellOf(const OxGePoint3d& p) const { return {indexOf(p.x), indexOf(p.y), indexOf(p.z)}; }
  static std::uint64_t keyOf(const Cell& c) {
    std::uint64_t h = static_cast<std::uint64_t>(c.x) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::uint64_t>(c.y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    h ^= static_cast<std::uint64_t>(c.z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
    return h;
  }
  double m_cell;
  double m_tolerance;
  // Cells that share a key share a bucket; the tolerance test sorts them out.
  std::unordered_map<std::uint64_t, std::vector<Entry>> m_cells;
};

}  // namespace

void PnColInformation::orderByConnection() {
  std::vector<OxDbObjectId>& parts = m_curveParts;
  if (parts.size() == 1) return;

  OxDbGraph graph;
  std::unordered_map<OxDbObjectId, OxDbGraphNode*> nodeOf;
  std::vector<OxDbGraphNode*> nodes;
  nodes.reserve(parts.size());
  for (const OxDbObjectId& id : parts) {
    nodes.push_back(graph.addNode(reinterpret_cast<std::uintptr_t>(id.stub())));
    nodeOf.emplace(id, nodes.back());
  }

  // Edges i -> j for every other part j with an end point equal to one of i's, in list
  // order: so every touching pair is joined both ways.
  const std::vector<std::optional<EndPoints>> ends = readEndPoints(parts);
  EndPointGrid grid(OxGeContext::gTol.equalPoint());
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (ends[i]) {
      grid.add(ends[i]->start, i);
      grid.add(ends[i]->end, i);
    }
  std::vector<std::size_t> touching;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (!ends[i]) continue;
    touching.clear();
    const auto note = [&](std::size_t j) {
      if (j != i) touching.push_back(j);
    };
    grid.forEachNear(ends[i]->start, note);
    grid.forEachNear(ends[i]->end, note);
    std::sort(touching.begin(), touching.end());
    touching.erase(std::unique(touching.begin(), touching.end()), touching.end());
    for (const std::size_t j : touching) nodes[i]->addRefTo(nodes[j]);
  }

  // The run starts' parts, each once in first-seen order, lead the candidates.
  std::vector<OxDbObjectId> candidates;
  std::unordered_set<OxDbObjectId> leading;
  for (const OxDbObjectId& id : m_runStarts) {
    const EvReadScope<PnParamRunStart> start(id);
    if (!start.isOpen()) continue;
    const OxDbObjectId part = start->getCurvePartId();
    if (leading.insert(part).second) candidates.push_back(part);
  }
  for (const OxDbObjectId& id : parts)
    if (leading.count(id) == 0) candidates.push_back(id);

  std::vector<OxDbObjectId> result;
  std::unordered_set<OxDbObjectId> placed;
  const auto place = [&](const OxDbObjectId& id) {
    if (placed.insert(id).second) result.push_back(id);
  };
  NetworkGraphWalker walker(&graph);
  for (const OxDbObjectId& candidate : candidates) {
    const auto at = nodeOf.find(candidate);
    if (at == nodeOf.end()) continue;
    walker.reset(at->second);
    place(candidate);
    walker.start();
    while (!walker.isDone()) {
      OxDbGraphNode* top = walker.top();
      place(OxDbObjectId(reinterpret_cast<OxDbStub*>(top->data())));
      if (walker.topHasBranches()) break;
      walker.next();
    }
  }
  parts = std::move(result);
}
