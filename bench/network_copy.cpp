// network_copy.cpp — copying a network into a network of another drawing, then again after a tenth of it changed.
//
// For 5,000 and 20,000 parts (a row of structures joined by pipes, laid out from the
// parts list) it times the copy into an empty network of a new drawing, and the copy
// again into that network after the ends of every tenth pipe moved. The baseline in the
// same run clones the same parts into a new drawing with wblockCloneObjects: the least a
// copy between drawings does. The summary prints each time, its ratio to the baseline and
// the growth from the smaller to the larger size (goal: four times the parts in at most
// five times the time).
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchRowNetworks.h"
#include "PnBenchGoal.h"
#include "ox/OxDbIdMapping.h"

namespace {

pnbench::RowNetworks* g_networks = nullptr;
std::map<int, OxDbObjectId> g_sources;

// The source network of about `parts` parts, laid out once.
OxDbObjectId sourceOf(int parts) {
  OxDbObjectId& id = g_sources[parts];
  if (!id.isValid()) id = g_networks->layOut(L"Source " + std::to_wstring(parts), parts);
  return id;
}

OxDbObjectId emptyNetworkIn(OxDbDatabase& db) {
  PnDbNetwork* network = nullptr;
  PnDbNetwork::create(&db, L"Copy", network);
  OxDbObjectId id;
  db.addOxDbObject(id, network, db.modelSpaceId());
  network->close();
  return id;
}

void copyInto(const OxDbObjectId& target, const OxDbObjectId& source) {
  PnOpenedObject<PnDbNetwork> from(source, OxDb::kForRead);
  PnOpenedObject<PnDbNetwork> into(target, OxDb::kForWrite);
  into->implementation()->copyFrom(from->implementation());
}

// Every tenth pipe of the source has its end moved a little.
void changeTenth(const OxDbObjectId& source, double by) {
  std::vector<OxDbObjectId> pipes;
  {
    PnOpenedObject<PnDbNetwork> network(source, OxDb::kForRead);
    network->getPipeIds(pipes);
  }
  for (std::size_t i = 0; i < pipes.size(); i += 10) {
    PnOpenedObject<PnDbPipe> pipe(pipes[i], OxDb::kForWrite);
    OxGePoint3d end;
    pipe->getEndPoint(end);
    pipe->setEndPoint(end + OxGeVector3d(0.0, by, 0.0));
  }
}

void copyFirst(benchmark::State& state) {
  const OxDbObjectId source = sourceOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto target = std::make_unique<OxDbDatabase>();
    const OxDbObjectId network = emptyNetworkIn(*target);
    state.ResumeTiming();
    copyInto(network, source);
    state.PauseTiming();
    target.reset();
    state.ResumeTiming();
  }
}

void copyAgain(benchmark::State& state) {
  const OxDbObjectId source = sourceOf(static_cast<int>(state.range(0)));
  double by = 0.01;
  for (auto _ : state) {
    state.PauseTiming();
    auto target = std::make_unique<OxDbDatabase>();
    const OxDbObjectId network = emptyNetworkIn(*target);
    copyInto(network, source);
    changeTenth(source, by);
    by = -by;
    state.ResumeTiming();
    copyInto(network, source);
    state.PauseTiming();
    target.reset();
    state.ResumeTiming();
  }
}

void cloneBaseline(benchmark::State& state) {
  const OxDbObjectId source = sourceOf(static_cast<int>(state.range(0)));
  std::vector<OxDbObjectId> parts;
  {
    PnOpenedObject<PnDbNetwork> network(source, OxDb::kForRead);
    network->getPartIds(parts);
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto target = std::make_unique<OxDbDatabase>();
    state.ResumeTiming();
    OxDbIdMapping map;
    g_networks->drawing().db.wblockCloneObjects(parts, target->modelSpaceId(), map);
    state.PauseTiming();
    target.reset();
    state.ResumeTiming();
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  pnbench::RowNetworks networks;
  if (!networks.ready()) return 1;
  g_networks = &networks;
  const std::vector<int> sizes{5000, 20000};
  for (const int size : sizes) {
    benchmark::RegisterBenchmark("copy", copyFirst)->Arg(size)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("copy again", copyAgain)->Arg(size)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("wblockCloneObjects baseline", cloneBaseline)->Arg(size)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
  }
  pnbench::TimeRecorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  double worst = 0.0;
  for (const char* bench : {"copy", "copy again"}) {
    std::printf("\n%s (baseline: wblockCloneObjects of the parts)\n", bench);
    const double growth = pnbench::printAgainstBaseline(recorder, bench, "wblockCloneObjects baseline", sizes);
    worst = pnbench::worseFigure("<=", worst, growth > 0 ? growth : NAN);
  }
  pnbench::goal("copy time growth for four times the parts", worst, "<=", 5.0);
  g_networks = nullptr;
  g_sources.clear();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
