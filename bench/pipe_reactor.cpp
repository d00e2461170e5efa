// pipe_reactor.cpp — modifying pipes chained by null structures with the beyond-null-structures option on: linear.
//
// Chains of 1,000 and 4,000 pipes joined end to end by null structures, all of one pipe
// style whose option 0x0304512C is on. Each pipe is modified once (an end elevation set),
// so each reactor queues the pipe's structures and the pipes beyond them. The baseline in
// the same run: the same modifications with the reactors detached. The time per pipe must
// hold within 50% between the sizes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "BenchPipeSupport.h"
#include "BenchStructureSupport.h"
#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "ox/OxDbRegenQueue.h"
#include "pipe/PnDbPipeReactor.h"
#include "pnv/PnAttribute.h"
#include "style/PnDbPipeStyle.h"

namespace {

struct Chain {
  OxDbDatabase db;
  std::vector<OxDbObjectId> pipes;
  explicit Chain(long n) {
    OxDbObjectId styleId;
    auto* style = new PnDbPipeStyle;
    PnAttribute option(PnDbPipeReactor::kBeyondNullStructuresOption);
    option.setBoolValue(true);
    style->setAttribute(option, nullptr);
    db.addOxDbObject(styleId, style);
    style->close();
    pnbench::addChain(db, n + 1, &pipes, pnbench::nullStructureDefinition(db));
    for (const OxDbObjectId& id : pipes) {
      PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForWrite);
      pipe->setStyleId(styleId);
    }
  }
  void attachReactors() {
    for (const OxDbObjectId& id : pipes) {
      PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
      pipe->addReactor(new PnDbPipeReactor);
    }
  }
  void modifyAll(double z) {
    for (const OxDbObjectId& id : pipes) {
      PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForWrite);
      pipe->setStartElevation(z);
    }
  }
};

void modify(benchmark::State& state) {
  const long n = state.range(0);
  const bool reactors = state.range(1) != 0;
  Chain chain(n);
  if (reactors) chain.attachReactors();
  double z = 100.0;
  for (auto _ : state) {
    OxDbRegenQueue::instance().clear();
    chain.modifyAll(z += 0.001);
  }
  state.counters["queued"] = static_cast<double>(OxDbRegenQueue::instance().requestCount());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module) return 1;
  pnbench::Recorder recorder;
  benchmark::RegisterBenchmark("modify", modify)
      ->Args({1000, 0})->Args({1000, 1})->Args({4000, 0})->Args({4000, 1})->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks(&recorder);
  const double small = recorder.time("modify/1000/1") / 1000.0;
  const double large = recorder.time("modify/4000/1") / 4000.0;
  const double baseSmall = recorder.time("modify/1000/0") / 1000.0;
  const double baseLarge = recorder.time("modify/4000/0") / 4000.0;
  std::printf("\nPer pipe (ms): %.5f at 1,000, %.5f at 4,000 pipes (growth %.2f); ratio to the modification "
              "without reactors %.2f / %.2f\n",
              small, large, small > 0 ? large / small : 0, baseSmall > 0 ? small / baseSmall : 0,
              baseLarge > 0 ? large / baseLarge : 0);
  pnbench::goal("time per pipe for 4x pipes", small > 0 ? large / small : NAN, "<=", 1.5);
  module->unload();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
