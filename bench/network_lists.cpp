// network_lists.cpp — a network's id lists: adding pipes, inserting structures by elevation, re-sorting them.
//
// For 5,000, 10,000 and 20,000 parts it times addPipeId and addStructureId of every part
// into a new network, and for 12,500 and 50,000 structures updateStructures (the re-sort).
// Each is set against a baseline in the same run that does the least the operation must:
// opening each part once (structures: reading its elevation) and putting the ids into a
// plain vector with a hash set (pipes), or sorting them once (structures). The summary
// prints each time, its growth when the size doubles (goal: at most about 2.3, the
// n log n of sorted inserts) and its ratio to the baseline at each size. Each figure is
// the least of five repetitions.
#include <algorithm>
#include <unordered_set>

#include "BenchNetworkSupport.h"
#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "parts/PnOpenedObject.h"

namespace {

using pnbench::PartsDrawing;

PartsDrawing& drawingOf(int count) { return pnbench::cachedDrawing<PartsDrawing>(count); }

// Adds every id of the list (`rounds` times) to a new network of the drawing.
void addEach(benchmark::State& state, std::vector<OxDbObjectId> PartsDrawing::*list,
             Oxad::ErrorStatus (PnDbNetwork::*add)(const OxDbObjectId&), int rounds) {
  PartsDrawing& drawing = drawingOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    const OxDbObjectId id = drawing.addNetwork(L"Lists");
    PnOpenedObject<PnDbNetwork> network(id, OxDb::kForWrite);
    state.ResumeTiming();
    for (int round = 0; round < rounds; ++round)
      for (const OxDbObjectId& part : drawing.*list) (network.get()->*add)(part);
  }
}

// Each pipe twice: the second time it is refused.
void addPipes(benchmark::State& state) { addEach(state, &PartsDrawing::pipes, &PnDbNetwork::addPipeId, 2); }

void addPipesBaseline(benchmark::State& state) {
  PartsDrawing& drawing = drawingOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::vector<OxDbObjectId> ids;
    std::unordered_set<OxDbObjectId> listed;
    for (int round = 0; round < 2; ++round)
      for (const OxDbObjectId& pipe : drawing.pipes)
        if (listed.insert(pipe).second) ids.push_back(pipe);
    benchmark::DoNotOptimize(ids.data());
  }
}

void addStructures(benchmark::State& state) {
  addEach(state, &PartsDrawing::structures, &PnDbNetwork::addStructureId, 1);
}

// Opens each structure once for its elevation and sorts the ids once, keeping equal
// elevations in order.
void sortStructuresBaseline(benchmark::State& state) {
  PartsDrawing& drawing = drawingOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::vector<std::pair<double, OxDbObjectId>> entries;
    entries.reserve(drawing.structures.size());
    for (const OxDbObjectId& structure : drawing.structures) {
      PnOpenedObject<PnDbStructure> opened(structure, OxDb::kForRead);
      entries.emplace_back(opened->getLocation().z, structure);
    }
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    benchmark::DoNotOptimize(entries.data());
  }
}

void resortStructures(benchmark::State& state) {
  PartsDrawing& drawing = drawingOf(static_cast<int>(state.range(0)));
  const OxDbObjectId id = drawing.addNetwork(L"Resort");
  {
    PnOpenedObject<PnDbNetwork> network(id, OxDb::kForWrite);
    for (const OxDbObjectId& structure : drawing.structures) network->addStructureId(structure);
  }
  for (auto _ : state) {
    PnOpenedObject<PnDbNetwork> network(id, OxDb::kForWrite);
    network->updateStructures();
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module) return 1;
  const std::vector<int> sizes{5000, 10000, 20000};
  const std::vector<int> resortSizes{12500, 50000};
  for (const int size : sizes) {
    benchmark::RegisterBenchmark("addPipeId", addPipes)->Arg(size)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("addPipeId baseline", addPipesBaseline)->Arg(size)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("addStructureId", addStructures)->Arg(size)->Iterations(3)->Repetitions(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("open and sort baseline", sortStructuresBaseline)->Arg(size)->Iterations(3)->Repetitions(5)->Unit(benchmark::kMillisecond);
  }
  for (const int size : resortSizes) {
    benchmark::RegisterBenchmark("updateStructures", resortStructures)->Arg(size)->Iterations(3)->Repetitions(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("open and sort baseline", sortStructuresBaseline)->Arg(size)->Iterations(3)->Repetitions(5)->Unit(benchmark::kMillisecond);
  }
  pnbench::TimeRecorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  auto timeOf = [&](const char* bench, int size) { return recorder.of(bench, size); };
  auto report = [&](const char* bench, const char* baseline, const std::vector<int>& at, double maxGrowth) {
    std::printf("\n%s (baseline: %s)\n", bench, baseline);
    double worst = 0.0;
    for (std::size_t i = 0; i < at.size(); ++i) {
      const double t = timeOf(bench, at[i]);
      const double b = timeOf(baseline, at[i]);
      std::printf("  %6d: %9.3f ms, %6.2f x the baseline", at[i], t * 1e3, b > 0 ? t / b : 0.0);
      if (i > 0) {
        const double doublings = std::log2(static_cast<double>(at[i]) / at[i - 1]);
        const double perDoubling = std::pow(pnbench::growth(timeOf(bench, at[i - 1]), t), 1.0 / doublings);
        const double baselinePerDoubling = std::pow(pnbench::growth(timeOf(baseline, at[i - 1]), b), 1.0 / doublings);
        worst = pnbench::worseFigure("<=", worst, perDoubling > 0 ? perDoubling : NAN);
        std::printf(", growth per doubling %.2f (baseline %.2f)", perDoubling, baselinePerDoubling);
      }
      std::printf("\n");
    }
    pnbench::goal(std::string(bench) + " time growth per doubling", worst, "<=", maxGrowth);
  };
  report("addPipeId", "addPipeId baseline", sizes, 2.3);
  report("addStructureId", "open and sort baseline", sizes, 2.3);
  report("updateStructures", "open and sort baseline", resortSizes, 2.3);
  pnbench::dropCachedDrawings<PartsDrawing>();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
