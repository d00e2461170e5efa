// structure_move.cpp — moving structures: each move has the network re-sort its structures once, O(S log S).
//
// Networks of 1,000 and 4,000 structures, each with its reactor. Every structure is moved
// once (its location changed), so its reactor runs the network's pass over its structures,
// which opens each structure once. The baseline in the same run opens every structure of
// the network once for read. Printed: the totals, the time per move, and its ratio to the
// baseline, which must grow by at most 50% (a log factor) between the sizes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "BenchPipeSupport.h"
#include "BenchStructureSupport.h"
#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "network/PnDbNetwork.h"
#include "structure/PnDbStructureReactor.h"

namespace {

struct Network {
  OxDbDatabase db;
  OxDbObjectId networkId;
  std::vector<OxDbObjectId> structures;
  explicit Network(long n) {
    structures = pnbench::addChain(db, n);
    auto* network = new PnDbNetwork;
    oxdbAppendToModelSpace(&db, network, networkId);
    for (const OxDbObjectId& id : structures) {
      {
        PnOpenedObject<PnDbStructure> structure(id, OxDb::kForWrite);
        structure->setNetworkId(networkId);
        structure->setMoved(false);
        structure->addReactor(new PnDbStructureReactor);
      }
      PnOpenedObject<PnDbNetwork> opened(networkId, OxDb::kForWrite);
      opened->addStructureId(id);
    }
  }
};

void moveEach(benchmark::State& state) {
  Network network(state.range(0));
  double dz = 0.0;
  for (auto _ : state) {
    dz += 0.5;
    for (const OxDbObjectId& id : network.structures) {
      PnOpenedObject<PnDbStructure> structure(id, OxDb::kForWrite);
      OxGePoint3d at = structure->getLocation();
      at.z += dz;
      structure->setLocation(at);
    }
  }
}

void openEach(benchmark::State& state) {
  Network network(state.range(0));
  for (auto _ : state)
    for (const OxDbObjectId& id : network.structures) {
      PnOpenedObject<PnDbStructure> structure(id, OxDb::kForRead);
      benchmark::DoNotOptimize(structure->getLocation());
    }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module) return 1;
  pnbench::Recorder recorder;
  benchmark::RegisterBenchmark("moveEach", moveEach)->Arg(1000)->Arg(4000)->Iterations(1)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("openEach", openEach)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks(&recorder);
  double ratio[2] = {0, 0};
  int k = 0;
  for (const long n : {1000L, 4000L}) {
    const double total = recorder.time("moveEach/" + std::to_string(n) + "/iterations:1");
    const double perMove = total / static_cast<double>(n);
    const double base = recorder.time("openEach/" + std::to_string(n));
    ratio[k++] = base > 0 ? perMove / base : 0;
    std::printf("%5ld structures: moving all %.1f ms, per move %.3f ms, opening all once %.3f ms, ratio %.2f\n", n,
                total, perMove, base, ratio[k - 1]);
  }
  pnbench::goal("move / open-all ratio growth between the sizes", ratio[0] > 0 ? ratio[1] / ratio[0] : NAN, "<=", 1.5);
  module->unload();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
