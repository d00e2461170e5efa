// structure_slots.cpp — what a structure works out from its pipes: linear in the pipes at its slots.
//
// A structure with 4, 8 and 16 pipes (4x apart from the first to the last). Each query
// opens the pipe at every slot once; the baseline in the same run opens every connected
// pipe once for read and closes it. Per-pipe times must hold within 50% from 4 to 16 pipes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cmath>
#include <memory>

#include "BenchPipeSupport.h"
#include "BenchStructureSupport.h"
#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "structure/PnUserParamVec.h"

namespace {

struct Fixture : pnbench::StarOfPipes {
  explicit Fixture(long n) : StarOfPipes(n, 100, 99.0) {}
};

template <class Query>
void run(benchmark::State& state, Query query) {
  pnbench::runOnStar<Fixture>(state, query);
}

void openEachPipe(benchmark::State& state) {
  run(state, [](const PnDbStructure&, const Fixture& f) { f.openEachPipe(); });
}
void connectedPipeCount(benchmark::State& state) {
  run(state, [](const PnDbStructure& s, const Fixture&) {
    int count = 0;
    s.getConnectedPipeCount(1, count);
    benchmark::DoNotOptimize(count);
  });
}
void attributeUserParams(benchmark::State& state) {
  run(state, [](const PnDbStructure& s, const Fixture&) {
    std::unique_ptr<PnUserParamVec> params;
    benchmark::DoNotOptimize(s.getAttributeUserParams(PnDbStructure::kInflowPipesAttr, params));
  });
}
void connectedPipesText(benchmark::State& state) {
  run(state, [](const PnDbStructure& s, const Fixture&) {
    benchmark::DoNotOptimize(s.getConnectedPipesText());
  });
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module) return 1;
  pnbench::Recorder recorder;
  for (auto [name, fn] : {std::pair{"baseline", &openEachPipe}, std::pair{"getConnectedPipeCount", &connectedPipeCount},
                          std::pair{"getAttributeUserParams", &attributeUserParams},
                          std::pair{"getConnectedPipesText", &connectedPipesText}})
    benchmark::RegisterBenchmark(name, fn)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMicrosecond);
  benchmark::RunSpecifiedBenchmarks(&recorder);
  double worst = 0.0;
  std::printf("\nPer pipe (us) at 4 / 8 / 16 pipes, and the ratio to opening each pipe once:\n");
  for (const char* name : {"baseline", "getConnectedPipeCount", "getAttributeUserParams", "getConnectedPipesText"}) {
    double at[3];
    int k = 0;
    for (const long n : {4L, 8L, 16L}) at[k++] = recorder.time(std::string(name) + "/" + std::to_string(n)) / static_cast<double>(n);
    const double base16 = recorder.time("baseline/16") / 16.0;
    std::printf("  %-24s %8.3f %8.3f %8.3f  ratio %.2f\n", name, at[0], at[1], at[2], base16 > 0 ? at[2] / base16 : 0);
    worst = pnbench::worseFigure("<=", worst, at[0] > 0 ? at[2] / at[0] : NAN);
  }
  pnbench::goal("per-pipe time, 16 / 4 pipes", worst, "<=", 1.5);
  module->unload();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
