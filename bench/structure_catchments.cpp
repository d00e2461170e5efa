// structure_catchments.cpp — the catchment values of every structure of a drawing: one pass grouped by target, linear.
//
// 1,250 and 5,000 structures with 2,500 and 10,000 catchments (two per structure, 4x apart).
// All three values of every structure are made from one pass over the catchments, grouped
// by the structure each drains to; the baseline in the same run asks every structure for
// its own values, each search scanning all catchments; a bare walk that opens every catchment
// and reads its values shows what the memory of the larger drawing costs any pass. The grouped pass's time per
// catchment must hold within 50% from the small drawing to the large one.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "BenchPipeSupport.h"
#include "BenchStructureSupport.h"
#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "ev/EvObjectRegistry.h"
#include "pnv/PnAttribute.h"
#include "siblings/PnDbCatchment.h"
#include "structure/PnImpStructure.h"

namespace {

constexpr long kSmall = 1250;
constexpr long kLarge = 5000;

// A drawing of `count` structures in a grid, each drained by two catchments.
struct Drawing {
  explicit Drawing(long count) {
    for (long i = 0; i < count; ++i)
      structures.push_back(pnbench::addStructureAt(db, {10.0 * static_cast<double>(i % 100),
                                                        10.0 * static_cast<double>(i / 100), 100.0}));
    for (long i = 0; i < 2 * count; ++i) {
      auto* catchment = new PnDbCatchment;
      catchment->setValues(1.0 + static_cast<double>(i % 7), 0.3 + 0.1 * static_cast<double>(i % 5),
                           5.0 + static_cast<double>(i % 11), structures[static_cast<std::size_t>(i % count)]);
      OxDbObjectId id;
      db.addOxDbObject(id, catchment);
      catchment->close();
    }
  }
  OxDbDatabase db;
  std::vector<OxDbObjectId> structures;
};

// The drawings go before the module does: their structures are the module's objects.
std::map<long, std::unique_ptr<Drawing>> g_drawings;

Drawing& drawing(long count) {
  auto& slot = g_drawings[count];
  if (!slot) slot = std::make_unique<Drawing>(count);
  return *slot;
}

void grouped(benchmark::State& state) {
  Drawing& d = drawing(state.range(0));
  std::map<OxDbObjectId, PnDbStructure::CatchmentValues> values;
  for (auto _ : state) benchmark::DoNotOptimize(PnDbStructure::getCatchmentValuesOfDrawing(&d.db, values));
  if (values.size() != d.structures.size()) state.SkipWithError("not every structure was drained");
}

// What any pass over the catchments costs: each opened and its values read, nothing grouped.
void bareWalk(benchmark::State& state) {
  Drawing& d = drawing(state.range(0));
  for (auto _ : state) {
    std::vector<OxDbObjectId> ids;
    EvObjectRegistry::liveIds(PnDbCatchment::desc(), ids, &d.db);
    double sum = 0.0;
    for (const OxDbObjectId& id : ids) {
      PnOpenedObject<PnDbCatchment> catchment(id, OxDb::kForRead);
      for (const std::uint32_t value : {PnDbCatchment::kArea, PnDbCatchment::kRunoffCoefficient,
                                        PnDbCatchment::kTimeOfConcentration, PnDbCatchment::kDrainsTo}) {
        PnAttribute attribute(value);
        sum += catchment->getAttribute(attribute, nullptr);
      }
    }
    benchmark::DoNotOptimize(sum);
  }
}

void perStructure(benchmark::State& state) {
  Drawing& d = drawing(state.range(0));
  for (auto _ : state) {
    double sum = 0.0;
    for (const OxDbObjectId& id : d.structures) {
      PnOpenedObject<PnDbStructure> structure(id, OxDb::kForRead);
      double area = 0.0, time = 0.0, coefficient = 0.0;
      PnImpStructure::cast(structure->implementation())->getCatchmentValues(area, time, coefficient);
      sum += area + time + coefficient;
    }
    benchmark::DoNotOptimize(sum);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module) return 1;
  pnbench::Recorder recorder;
  pnbench::registerFastestOfFive("grouped", &grouped, kSmall, kLarge, benchmark::kMillisecond);
  pnbench::registerFastestOfFive("bareWalk", &bareWalk, kSmall, kLarge, benchmark::kMillisecond);
  // The per-structure scan grows with the square of the drawing: one run of each size.
  benchmark::RegisterBenchmark("perStructure", &perStructure)
      ->Arg(kSmall)
      ->Arg(kLarge)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks(&recorder);
  const double small = recorder.fastestCpu("grouped", kSmall);
  const double large = recorder.fastestCpu("grouped", kLarge);
  const auto perCatchment = [](double time, long structures) { return 1000.0 * time / static_cast<double>(2 * structures); };
  std::printf("\nAll values of every structure (ms, CPU), one pass against the per-structure scans:\n");
  for (const long n : {kSmall, kLarge}) {
    const double pass = n == kSmall ? small : large;
    const double scans = recorder.time("perStructure/" + std::to_string(n) + "/iterations:1");
    std::printf("  %5ld structures, %5ld catchments: grouped %9.3f  per-structure %10.3f  ratio %.1f\n", n, 2 * n, pass,
                scans, pass > 0 ? scans / pass : 0.0);
  }
  std::printf("Per catchment (us): %.3f / %.3f; the bare walk over the catchments: %.3f / %.3f\n",
              perCatchment(small, kSmall), perCatchment(large, kLarge),
              perCatchment(recorder.fastestCpu("bareWalk", kSmall), kSmall),
              perCatchment(recorder.fastestCpu("bareWalk", kLarge), kLarge));
  // Linear: the time per catchment within 50% from the small drawing to the large.
  pnbench::goal("grouped pass time per catchment growth for 4x structures",
                small > 0 ? perCatchment(large, kLarge) / perCatchment(small, kSmall) : NAN, "<=", 1.5);
  g_drawings.clear();
  module->unload();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
