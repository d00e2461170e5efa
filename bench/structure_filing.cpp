// structure_filing.cpp — saving and reopening drawings of structures joined by pipes: linear.
//
// Drawings of 12,500 and 50,000 structures (4x apart), each joined to the next by a pipe
// (with the connectors of both). Baselines in the same run: one plain write (with fsync)
// of as many bytes as the drawing file, and one plain read of them. Saved and reopened
// structures per second (the fastest of three runs) must hold within 25% between the sizes.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchFilingSupport.h"
#include "BenchPipeSupport.h"
#include "BenchStructureSupport.h"
#include "PnBenchModule.h"

namespace {

constexpr long kSmall = 12500;
constexpr long kLarge = 50000;

void saveAndReopen(benchmark::State& state) {
  const long n = state.range(0);
  OxDbDatabase db;
  pnbench::addChain(db, n);
  pnbench::measureSaveAndReopen(state, db, n, "bench-structures-");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module) return 1;
  benchmark::RegisterBenchmark("saveAndReopen", saveAndReopen)
      ->Arg(kSmall)->Arg(kLarge)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  const bool held = pnbench::reportFiling(kSmall, kLarge, "structures");
  module->unload();
  benchmark::Shutdown();
  return held ? 0 : 1;
}
