// route.cpp — the shortest route between parts: the heap search against the scan of the search map, on grid networks.
//
// Structures on a square grid joined by pipes to their right and upper neighbours (each
// pipe a part of its own), routed from one corner to the other: 50 x 50 and 100 x 100
// structures (four times the parts). Pipe lengths vary so that the route is unique but
// for ties, which both searches break the same way. The baseline in the same run is the
// search as a plain ordered map of entries that holds each entry's whole route and is
// scanned for the cheapest entry at every step, at both sizes. The summary prints both
// growths (about 4.5 for O((V + E) log V); the scan's grows with the front it scans and
// the routes it copies) and the baseline's ratio at each size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "BenchNetworkSupport.h"
#include "PnBenchGoal.h"
#include "ox/OxDbStub.h"
#include "parts/PnNetworkUtils.h"

namespace {

using Connector = PnNetworkUtils::NetworkPartGraphConnector;

// Ids by handle: structures first, then pipes; the neighbours of each part with the cost
// of leaving it (a pipe's length, 0 for a structure).
struct Grid {
  explicit Grid(int side) {
    const int structures = side * side;
    const int pipes = 2 * side * (side - 1);
    stubs.resize(static_cast<std::size_t>(structures + pipes));
    for (std::size_t i = 0; i < stubs.size(); ++i) stubs[i].handle = OxDbHandle(i + 1);
    neighbours.resize(stubs.size());
    cost.assign(stubs.size(), 0.0);
    std::mt19937 random(3);
    std::uniform_int_distribution<int> length(10, 13);
    std::size_t pipe = static_cast<std::size_t>(structures);
    const auto join = [&](int a, int b) {
      cost[pipe] = length(random);
      neighbours[static_cast<std::size_t>(a)].push_back(pipe);
      neighbours[static_cast<std::size_t>(b)].push_back(pipe);
      neighbours[pipe] = {static_cast<std::size_t>(a), static_cast<std::size_t>(b)};
      ++pipe;
    };
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        if (x + 1 < side) join(y * side + x, y * side + x + 1);
        if (y + 1 < side) join(y * side + x, (y + 1) * side + x);
      }
    start = id(0);
    target = id(static_cast<std::size_t>(structures - 1));
  }
  OxDbObjectId id(std::size_t index) { return OxDbObjectId(&stubs[index]); }
  std::size_t indexOf(const OxDbObjectId& id) const { return static_cast<std::size_t>(id.handle().value() - 1); }
  bool fill(Connector& connector) {
    const std::size_t at = indexOf(connector.current);
    for (const std::size_t n : neighbours[at]) connector.neighbours[id(n)] = cost[at];
    return true;
  }
  std::vector<OxDbStub> stubs;
  std::vector<std::vector<std::size_t>> neighbours;
  std::vector<double> cost;
  OxDbObjectId start, target;
};

Grid& gridOf(int side) {
  static std::map<int, std::unique_ptr<Grid>> grids;
  auto& made = grids[side];
  if (!made) made = std::make_unique<Grid>(side);
  return *made;
}

void heapSearch(benchmark::State& state) {
  Grid& grid = gridOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::vector<OxDbObjectId> route;
    double cost = 0.0;
    PnNetworkUtils::walkPartGraph(grid.start, grid.target, [&](Connector& c) { return grid.fill(c); }, route, cost);
    benchmark::DoNotOptimize(route.data());
    state.counters["cost"] = cost;
  }
}

// The search as a map of entries scanned for the cheapest one at each step.
void mapScan(benchmark::State& state) {
  Grid& grid = gridOf(static_cast<int>(state.range(0)));
  struct Entry {
    std::vector<OxDbObjectId> route;
    double cost = std::numeric_limits<double>::max();
  };
  for (auto _ : state) {
    std::map<OxDbObjectId, Entry> search;
    std::set<OxDbObjectId> expanded;
    search[grid.start].cost = 0.0;
    double found = -1.0;
    while (!search.empty()) {
      auto best = search.begin();
      for (auto it = search.begin(); it != search.end(); ++it)
        if (it->second.cost < best->second.cost) best = it;
      if (best->first == grid.target) {
        found = best->second.cost;
        break;
      }
      Connector connector;
      connector.current = best->first;
      connector.previous = best->second.route.empty() ? OxDbObjectId() : best->second.route.back();
      if (grid.fill(connector))
        for (const auto& [id, step] : connector.neighbours) {
          if (expanded.count(id) != 0) continue;
          const double total = best->second.cost + step;
          auto at = search.find(id);
          if (at != search.end() && at->second.cost <= total) continue;
          Entry& entry = search[id];
          entry.route = best->second.route;
          entry.route.push_back(best->first);
          entry.cost = total;
        }
      expanded.insert(best->first);
      search.erase(best);
    }
    state.counters["cost"] = found;
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (const int side : {50, 100})
    benchmark::RegisterBenchmark("heap search", heapSearch)->Arg(side)->Repetitions(5)->Unit(benchmark::kMillisecond);
  for (const int side : {50, 100})
    benchmark::RegisterBenchmark("map scan baseline", mapScan)->Arg(side)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
  pnbench::TimeRecorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  const double small = recorder.of("heap search", 50);
  const double large = recorder.of("heap search", 100);
  const double scanSmall = recorder.of("map scan baseline", 50);
  const double scanLarge = recorder.of("map scan baseline", 100);
  std::printf("\nroute corner to corner (structures and pipes are parts)\n");
  std::printf("  heap search  50 x  50: %9.3f ms; map scan %9.3f ms, %.1f x the heap search\n", small * 1e3,
              scanSmall * 1e3, pnbench::growth(small, scanSmall));
  std::printf("  heap search 100 x 100: %9.3f ms; map scan %9.3f ms, %.1f x the heap search\n", large * 1e3,
              scanLarge * 1e3, pnbench::growth(large, scanLarge));
  std::printf("  growth for 4x the parts: heap search %.2f, map scan %.2f\n", pnbench::growth(small, large),
              pnbench::growth(scanSmall, scanLarge));
  pnbench::goal("route heap search growth for 4x the parts", pnbench::growth(small, large), "<=", 7.0);
  pnbench::goal("route heap search below the map scan's growth", pnbench::growth(small, large), "<",
                pnbench::growth(scanSmall, scanLarge));
  pnbench::goal("route map scan over heap search at 100 x 100", pnbench::growth(large, scanLarge), ">=", 3.0);
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
