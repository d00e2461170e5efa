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

#include "../host/commands/HostContentWithRecipes.h"
#include "BenchLayoutSupport.h"
#include "BenchNetworkSupport.h"
#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "ox/OxDbIdMapping.h"
#include "ox/OxDbTransactionManager.h"

namespace {

using pnbench::LayoutDrawing;

LayoutDrawing* g_drawing = nullptr;
std::map<int, OxDbObjectId> g_sources;

// The source network of about `parts` parts, laid out once.
OxDbObjectId sourceOf(int parts) {
  OxDbObjectId& id = g_sources[parts];
  if (id.isValid()) return id;
  id = g_drawing->addNetwork(L"Source " + std::to_wstring(parts));
  OxDbTransactionManager* transactions = g_drawing->db.transactionManager();
  transactions->startTransaction();
  pnbench::layOutRow(*g_drawing, id, (parts + 1) / 2);
  transactions->endTransaction();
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
    g_drawing->db.wblockCloneObjects(parts, target->modelSpaceId(), map);
    state.PauseTiming();
    target.reset();
    state.ResumeTiming();
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module) return 1;
  const HostContentWithRecipes content;
  if (!content.ready()) {
    std::fprintf(stderr, "no content drawings for the sample families\n");
    return 1;
  }
  auto drawing = std::make_unique<LayoutDrawing>();
  if (!drawing->ready) {
    std::fprintf(stderr, "the sample catalog gave no parts list\n");
    return 1;
  }
  g_drawing = drawing.get();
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
    for (const int size : sizes) {
      const double t = recorder.of(bench, size);
      const double b = recorder.of("wblockCloneObjects baseline", size);
      std::printf("  %6d parts: %9.1f ms, %6.2f x the baseline\n", size, t * 1e3, b > 0 ? t / b : 0.0);
    }
    const double growth = pnbench::growth(recorder.of(bench, sizes[0]), recorder.of(bench, sizes[1]));
    std::printf("  growth for four times the parts: %.2f (baseline %.2f)\n", growth,
                pnbench::growth(recorder.of("wblockCloneObjects baseline", sizes[0]),
                                recorder.of("wblockCloneObjects baseline", sizes[1])));
    worst = pnbench::worseFigure("<=", worst, growth > 0 ? growth : NAN);
  }
  pnbench::goal("copy time growth for four times the parts", worst, "<=", 5.0);
  g_drawing = nullptr;
  g_sources.clear();
  drawing.reset();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
