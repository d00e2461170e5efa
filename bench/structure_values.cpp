// structure_values.cpp — the values a structure works out for the pipes at its slots: linear in the pipes.
//
// A structure with 4, 8 and 16 pipes (4x apart from the first to the last). Every value
// of every slot, the depth extremes and the shallowest pipe are asked; the baseline in the
// same run opens every connected pipe once for read and closes it. Per-slot times must
// hold within 50% from 4 to 16 pipes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "BenchPipeSupport.h"
#include "BenchStructureSupport.h"
#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "pnv/PnAttribute.h"

namespace {

// The single-valued pipe attributes a structure answers per slot.
constexpr std::uint32_t kValueIds[] = {0x0205B10D, 0x0205B10F, 0x0205B111, 0x0205B113, 0x0205B115, 0x0205B117,
                                       0x0205B119, 0x0205B11B, 0x0205B11D, 0x0405B11F, 0x0405B121, 0x0405B123,
                                       0x0205B125, 0x0405B127, 0x0405B129, 0x0405B141, 0x0405B142, 0x0205B14B,
                                       0x0205B14C};

struct Fixture : pnbench::StarOfPipes {
  explicit Fixture(long n) : StarOfPipes(n, 97, 96.0) {}
};

template <class Query>
void run(benchmark::State& state, Query query) {
  pnbench::runOnStar<Fixture>(state, query);
}

void openEachPipe(benchmark::State& state) {
  run(state, [](const PnDbStructure&, const Fixture& f) { f.openEachPipe(); });
}
void everyValue(benchmark::State& state) {
  run(state, [](const PnDbStructure& s, const Fixture& f) {
    for (int slot = 1; slot <= static_cast<int>(f.pipes.size()); ++slot)
      for (const std::uint32_t id : kValueIds) {
        PnAttribute value(id);
        benchmark::DoNotOptimize(s.getConnectedPipeValue(value, slot));
      }
  });
}
void depthExtremes(benchmark::State& state) {
  run(state, [](const PnDbStructure& s, const Fixture&) {
    double top = 0, invert = 0, bottom = 0;
    s.getMinPipeOuterTopDepth(top);
    s.getMaxPipeInvertDepth(invert);
    s.getMaxPipeOuterBottomDepth(bottom);
    benchmark::DoNotOptimize(top + invert + bottom);
  });
}
void shallowestPipe(benchmark::State& state) {
  run(state, [](const PnDbStructure& s, const Fixture&) {
    OxDbObjectId id;
    benchmark::DoNotOptimize(s.getShallowestPipe(id));
  });
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module) return 1;
  pnbench::Recorder recorder;
  const char* names[] = {"baseline", "everyValue", "depthExtremes", "getShallowestPipe"};
  for (auto [name, fn] : {std::pair{names[0], &openEachPipe}, std::pair{names[1], &everyValue},
                          std::pair{names[2], &depthExtremes}, std::pair{names[3], &shallowestPipe}})
    benchmark::RegisterBenchmark(name, fn)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMicrosecond);
  benchmark::RunSpecifiedBenchmarks(&recorder);
  double worst = 0.0;
  std::printf("\nPer slot (us) at 4 / 8 / 16 pipes, and the ratio to opening each pipe once:\n");
  for (const char* name : names) {
    double at[3];
    int k = 0;
    for (const long n : {4L, 8L, 16L}) at[k++] = recorder.time(std::string(name) + "/" + std::to_string(n)) / static_cast<double>(n);
    const double base16 = recorder.time("baseline/16") / 16.0;
    std::printf("  %-20s %8.3f %8.3f %8.3f  ratio %.2f\n", name, at[0], at[1], at[2], base16 > 0 ? at[2] / base16 : 0);
    worst = pnbench::worseFigure("<=", worst, at[0] > 0 ? at[2] / at[0] : NAN);
  }
  pnbench::goal("per-slot time, 16 / 4 pipes", worst, "<=", 1.5);
  module->unload();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
