// interference_run.cpp — interference check runs over generated networks of 1,000 and 4,000 parts.
//
// Each network is a grid of box structures 10 apart, each with a pipe that starts in it and
// stops short of the next one, and now and then a pipe laid across the row (a clash). The
// runs test within one network and between two (the second grid shifted into the first's
// cells, with the crossing pipes), plain and with a clearance. A run hands the clash test
// only pairs whose boxes meet (a packed R-tree); the exact tests (the host's interference
// check) must stay at or below 1/50 of all pairs at 4,000 parts and a run's time may grow
// at most 5x for 4x the parts. (Every clash costs the modeler a boolean of two pipes: a
// third, larger size would take the program past the two minutes a benchmark may run.) Baseline in the same run: the same candidate pairs found by
// a loop over all pairs of boxes, without any solid call; its time over the index's is
// printed. Times are the process's processor time (the machine may be shared), the elapsed
// time beside them. With --smoke the sizes are 40 and 160 (for CI).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchBodySupport.h"
#include "BenchPipeSupport.h"
#include "BenchStructureSupport.h"
#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "interference/PnDbInterferenceCheck.h"
#include "interference/PnInterferenceCandidates.h"
#include "interference/PnInterferenceCheckRun.h"
#include "interference/PnSolidInterference.h"
#include "network/PnDbNetwork.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbHostApplicationServices.h"
#include "solid/GkiInterference.h"

namespace {

std::vector<int> g_sizes = {1000, 4000};
// At the smoke sizes only the index's candidates are held against the loop's: times and
// ratios of a few dozen parts say nothing.
bool g_smoke = false;
constexpr int kColumns = 50;
// Every this many cells a pipe crosses the row's pipe.
constexpr int kCrossingEvery = 23;
constexpr double kClearance = 0.25;

struct Mode {
  const char* name;
  bool between;
  bool proximity;
};
constexpr Mode kModes[] = {
    {"within", false, false}, {"between", true, false}, {"withinClearance", false, true}, {"betweenClearance", true, true}};

// The generated drawing of a size: one network of all parts, and two of half of them each.
struct Field {
  explicit Field(int parts) {
    oxdbHostApplicationServices()->setWorkingDatabase(&db);
    pipeDefinition = pnbench::circularPipeDefinition(db, 0.5, 0.05);
    {
      PnOpenedObject<PnDbNetworkPartDef> definition(pipeDefinition, OxDb::kForWrite);
      definition->getPartRecordForWrite()->addDataField(pnbench::benchText(L"Catalog_Domain", L"Pipe_Domain"));
    }
    structureDefinition =
        pnbench::withBoxBody(db, pnbench::structureDefinition(db, L"Box structure", L"Struct_General"));
    whole = grid(L"Whole", parts, 0.0);
    halves[0] = grid(L"First", parts / 2, 0.0);
    halves[1] = grid(L"Second", parts / 2, 5.0);
    oxdbHostApplicationServices()->setWorkingDatabase(nullptr);
  }

  // A network of about `parts` parts: structures on a grid with their pipes, shifted by
  // `shift` on both axes; crossings on every kCrossingEvery-th cell (across the unshifted
  // row's pipe, so that a shifted grid's crossings clash with the other grid).
  OxDbObjectId grid(const std::wstring& name, int parts, double shift) {
    const OxDbObjectId networkId = addNetwork(name);
    int made = 0;
    for (int cell = 0; made < parts; ++cell) {
      const double x = 10.0 * (cell % kColumns) + shift;
      const double y = 10.0 * (cell / kColumns) + shift;
      const OxDbObjectId structure = pnbench::addStructureAt(db, {x, y, 100.0});
      {
        PnOpenedObject<PnDbStructure> opened(structure, OxDb::kForWrite);
        opened->setPartDefinition(structureDefinition);
      }
      join(networkId, structure, false);
      ++made;
      if (cell % kColumns != kColumns - 1 && made < parts) {
        join(networkId, pipe({x, y, 97.0}, {x + 8.0, y, 96.9}, structure), true);
        ++made;
      }
      if (cell % kCrossingEvery == kCrossingEvery - 1 && made < parts) {
        const double rowX = x - shift;
        const double rowY = y - shift;
        join(networkId, pipe({rowX + 3.0, rowY - 2.0, 97.0}, {rowX + 5.0, rowY + 2.0, 96.95}, {}), true);
        ++made;
      }
    }
    return networkId;
  }
  OxDbObjectId pipe(const OxGePoint3d& from, const OxGePoint3d& to, const OxDbObjectId& start) {
    const OxDbObjectId id = pnbench::addJoinedPipe(db, from, to, start, OxDbObjectId::kNull);
    PnOpenedObject<PnDbPipe> opened(id, OxDb::kForWrite);
    opened->setPartDefinition(pipeDefinition);
    return id;
  }
  OxDbObjectId addNetwork(const std::wstring& name) {
    PnDbNetwork* network = nullptr;
    PnDbNetwork::create(&db, name, network);
    OxDbObjectId id;
    oxdbAppendToModelSpace(&db, network, id);
    return id;
  }
  static void join(const OxDbObjectId& networkId, const OxDbObjectId& partId, bool isPipe) {
    {
      PnOpenedObject<PnDbNetworkPartBase> part(partId, OxDb::kForWrite);
      part->setNetworkId(networkId);
    }
    PnOpenedObject<PnDbNetwork> network(networkId, OxDb::kForWrite);
    if (isPipe) network->addPipeId(partId);
    else network->addStructureId(partId);
  }
  static std::vector<OxDbObjectId> partsOf(const OxDbObjectId& networkId) {
    PnOpenedObject<PnDbNetwork> network(networkId, OxDb::kForRead);
    std::vector<OxDbObjectId> ids;
    network->getPartIds(ids);
    return ids;
  }
  PnInterferenceCheckDefinition definitionOf(const Mode& mode) const {
    PnInterferenceCheckDefinition definition;
    definition.name = winFromUtf8(mode.name);
    definition.sourceNetworkId = mode.between ? halves[0] : whole;
    definition.targetNetworkId = mode.between ? halves[1] : whole;
    definition.criteria.applyProximity = mode.proximity;
    definition.criteria.proximityDistance = kClearance;
    return definition;
  }
  double allPairs(const Mode& mode) const {
    if (!mode.between) {
      const double n = static_cast<double>(partsOf(whole).size());
      return n * (n - 1) / 2;
    }
    return static_cast<double>(partsOf(halves[0]).size()) * static_cast<double>(partsOf(halves[1]).size());
  }

  OxDbDatabase db;
  OxDbObjectId pipeDefinition;
  OxDbObjectId structureDefinition;
  OxDbObjectId whole;
  OxDbObjectId halves[2];
};

std::map<int, std::unique_ptr<Field>> g_fields;

Field& fieldOf(int parts) {
  std::unique_ptr<Field>& field = g_fields[parts];
  if (!field) field = std::make_unique<Field>(parts);
  return *field;
}

void checkRun(benchmark::State& state, const Mode& mode) {
  Field& field = fieldOf(static_cast<int>(state.range(0)));
  oxdbHostApplicationServices()->setWorkingDatabase(&field.db);
  const PnInterferenceCheckDefinition definition = field.definitionOf(mode);
  std::uint64_t checks = 0;
  std::uint64_t booleans = 0;
  int found = 0;
  double cpu = 0.0;
  for (auto _ : state) {
    const std::clock_t started = std::clock();
    OxDb3dSolid::resetInterferenceCheckCount();
    gkiResetInterferenceCounts();
    OxDbObjectId checkId;
    int status = 0;
    createInterferenceCheck(status, definition, checkId, found, &field.db, false);
    if (status != Oxad::eOk) state.SkipWithError("the run failed");
    checks = OxDb3dSolid::interferenceCheckCount();
    const GkiInterferenceCounts counts = gkiInterferenceCounts();
    booleans = counts.commons + counts.subtractions;
    cpu = 1000.0 * static_cast<double>(std::clock() - started) / CLOCKS_PER_SEC;
  }
  // The machine may be shared: the growth goal is held against the process's own time.
  state.counters["cpu_ms"] = cpu;
  state.counters["exact"] = static_cast<double>(checks);
  state.counters["booleans"] = static_cast<double>(booleans);
  state.counters["interferences"] = found;
  state.counters["pairs"] = field.allPairs(mode);
  oxdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

// The candidate pairs from boxes made once: through the index, or by the loop over all pairs.
struct Boxes {
  std::vector<PnInterferenceCandidates::PartBox> source;
  std::unique_ptr<PnInterferenceCandidates> index;
};

std::map<std::string, Boxes> g_boxes;

Boxes& boxesOf(Field& field, const Mode& mode, int parts) {
  Boxes& boxes = g_boxes[std::string(mode.name) + std::to_string(parts)];
  if (boxes.index) return boxes;
  oxdbHostApplicationServices()->setWorkingDatabase(&field.db);
  const PnInterferenceCheckDefinition definition = field.definitionOf(mode);
  boxes.source = PnInterferenceCandidates::boxesOf(Field::partsOf(definition.sourceNetworkId), definition.criteria);
  boxes.index = std::make_unique<PnInterferenceCandidates>(
      PnInterferenceCandidates::boxesOf(Field::partsOf(definition.targetNetworkId), definition.criteria),
      mode.proximity);
  clearInterferenceSolidCaches();
  oxdbHostApplicationServices()->setWorkingDatabase(nullptr);
  return boxes;
}

template <bool kIndexed>
void candidates(benchmark::State& state, const Mode& mode) {
  const int parts = static_cast<int>(state.range(0));
  Boxes& boxes = boxesOf(fieldOf(parts), mode, parts);
  std::size_t total = 0;
  std::vector<std::size_t> found;
  for (auto _ : state) {
    total = 0;
    for (const auto& box : boxes.source) {
      if constexpr (kIndexed) boxes.index->candidatesOf(box, found);
      else boxes.index->allCandidatesOf(box, found);
      total += found.size();
    }
    benchmark::DoNotOptimize(total);
  }
  state.counters["candidates"] = static_cast<double>(total);
}

std::string runName(const char* what, const Mode& mode, int parts) {
  return std::string(what) + "/" + mode.name + "/" + std::to_string(parts) + "/iterations:1";
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--smoke") == 0) {
      g_sizes = {40, 160};
      g_smoke = true;
    }
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module) return 1;
  for (const Mode& mode : kModes)
    for (const int n : g_sizes) {
      benchmark::RegisterBenchmark((std::string("run/") + mode.name).c_str(), checkRun, mode)
          ->Arg(n)->Iterations(1)->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark((std::string("index/") + mode.name).c_str(), candidates<true>, mode)
          ->Arg(n)->Iterations(1)->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark((std::string("allBoxPairs/") + mode.name).c_str(), candidates<false>, mode)
          ->Arg(n)->Iterations(1)->Unit(benchmark::kMillisecond);
    }
  pnbench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  std::printf("\nInterference check runs (exact tests are the host's interference checks):\n");
  bool sameCandidates = true;
  double fewestPairsPerTest = INFINITY;
  double worstGrowth = 0.0;
  for (const Mode& mode : kModes) {
    std::printf("  %s:\n", mode.name);
    double previousTime = 0.0;
    int previousSize = 0;
    for (const int n : g_sizes) {
      const std::string run = runName("run", mode, n);
      const double wall = recorder.time(run);
      const double time = recorder.counter(run + " cpu_ms");
      const double pairs = recorder.counter(run + " pairs");
      const double exact = recorder.counter(run + " exact");
      const double index = recorder.time(runName("index", mode, n));
      const double loop = recorder.time(runName("allBoxPairs", mode, n));
      const double indexed = recorder.counter(runName("index", mode, n) + " candidates");
      const double looped = recorder.counter(runName("allBoxPairs", mode, n) + " candidates");
      std::printf("    %6d parts: run %10.1f ms (processor; %10.1f ms elapsed), %6.0f interferences, %8.0f exact tests of %12.0f pairs (1/%.0f),"
                  " %6.0f booleans; candidates %8.0f by index in %8.3f ms, %8.0f by all box pairs in %9.3f ms"
                  " (ratio %.1f)\n",
                  n, time, wall, recorder.counter(run + " interferences"), exact, pairs, exact > 0 ? pairs / exact : 0.0,
                  recorder.counter(run + " booleans"), indexed, index, looped, loop, index > 0 ? loop / index : 0.0);
      sameCandidates = sameCandidates && indexed == looped;
      if (n == g_sizes.back() && exact > 0) fewestPairsPerTest = std::min(fewestPairsPerTest, pairs / exact);
      if (previousSize > 0) {
        const double growth = previousTime > 0 ? time / previousTime : NAN;
        const double partsGrowth = static_cast<double>(n) / previousSize;
        std::printf("      processor time x%.2f for x%.1f parts\n", growth, partsGrowth);
        // At most 5/4 of the parts' growth (x5 for the x4 of the sizes).
        worstGrowth = pnbench::worseFigure("<=", worstGrowth, growth / partsGrowth);
      }
      previousTime = time;
      previousSize = n;
    }
  }
  pnbench::goal("index candidates missing from all box pairs' (runs)", sameCandidates ? 0.0 : 1.0, "==", 0.0);
  // At the smoke sizes times and ratios of a few dozen parts say nothing.
  if (!g_smoke) {
    pnbench::goal("all pairs per exact test at " + std::to_string(g_sizes.back()) + " parts", fewestPairsPerTest, ">=", 50.0);
    pnbench::goal("run processor time growth over parts growth", worstGrowth, "<=", 1.25);
  }
  g_boxes.clear();
  g_fields.clear();
  oxdbHostApplicationServices()->setWorkingDatabase(nullptr);
  module->unload();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
