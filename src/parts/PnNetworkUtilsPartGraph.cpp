// PnNetworkUtilsPartGraph.cpp — the cheapest route through connected parts: a uniform-cost search on a heap.
#include <functional>
#include <limits>
#include <queue>
#include <unordered_map>
#include <unordered_set>

#include "parts/PnNetworkUtils.h"
#include "parts/PnPartStatus.h"

namespace {

// The best route found so far to a part: its cost and the part it was reached from.
struct Reached {
  double cost = std::numeric_limits<double>::max();
  OxDbObjectId from;
};

// The heap holds (cost, id) pairs; the smallest cost comes first and of equal costs the
// smaller id, the order in which the search must expand parts. Entries whose cost is no
// longer the part's best are stale and passed over when they come up.
struct Candidate {
  double cost;
  OxDbObjectId id;
  bool operator>(const Candidate& other) const {
    if (cost != other.cost) return cost > other.cost;
    return other.id < id;
  }
};

}  // namespace

Oxad::ErrorStatus PnNetworkUtils::walkPartGraph(const OxDbObjectId& startId, const OxDbObjectId& targetId,
                                                const NeighbourFunction& neighbours,
                                                std::vector<OxDbObjectId>& route, double& cost) {
  std::unordered_map<OxDbObjectId, Reached> reached;
  std::unordered_set<OxDbObjectId> expanded;
  std::priority_queue<Candidate, std::vector<Candidate>, std::greater<>> heap;
  reached[startId] = Reached{0.0, OxDbObjectId()};
  heap.push({0.0, startId});
  NetworkPartGraphConnector connector;
  while (!heap.empty()) {
    const Candidate next = heap.top();
    heap.pop();
    // References into the map stay valid while it grows.
    const Reached& here = reached[next.id];
    if (here.cost != next.cost || !expanded.insert(next.id).second) continue;
    if (next.id == targetId) {
      // Back along the predecessors to the start, which has none.
      std::vector<OxDbObjectId> found;
      for (OxDbObjectId at = here.from; !at.isNull(); at = reached[at].from) found.push_back(at);
      route.assign(found.rbegin(), found.rend());
      cost = next.cost;
      return Oxad::eOk;
    }
    connector.current = next.id;
    connector.previous = here.from;
    connector.neighbours.clear();
    if (!neighbours(connector)) continue;
    for (const auto& [id, step] : connector.neighbours) {
      if (expanded.count(id) != 0) continue;
      const double total = next.cost + step;
      Reached& best = reached[id];
      if (best.cost <= total) continue;
      best = Reached{total, next.id};
      heap.push({total, id});
    }
  }
  return PnPartStatus::eNoRoute;
}
