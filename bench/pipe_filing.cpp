// pipe_filing.cpp — saving and reopening drawings of pipes: linear in the pipes.
//
// Drawings of 12,500 and 50,000 pipes (4x apart), straight and curved, each with its
// network part record, centreline, stored values and 1824-byte hydraulic record. Baselines
// in the same run: one plain write (with fsync) of as many bytes as the drawing file, and
// one plain read of them. Saved and reopened pipes per second (the fastest of five runs)
// must hold within 25% between the sizes.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchFilingSupport.h"
#include "BenchPipeSupport.h"
#include "PnBenchModule.h"

namespace {

constexpr long kSmall = 12500;
constexpr long kLarge = 50000;

void saveAndReopen(benchmark::State& state) {
  const long n = state.range(0);
  OxDbDatabase db;
  pnbench::addPipes(db, n);
  pnbench::measureSaveAndReopen(state, db, n, "bench-pipes-");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module || PnDbPipe::desc() == nullptr) return 1;
  benchmark::RegisterBenchmark("saveAndReopen", saveAndReopen)
      ->Arg(kSmall)->Arg(kLarge)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  const bool held = pnbench::reportFiling(kSmall, kLarge, "pipes");
  module->unload();
  benchmark::Shutdown();
  return held ? 0 : 1;
}
