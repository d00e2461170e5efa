// layout.cpp — laying out a network: structures and the pipes between them through addStructure and addPipe.
//
// For 5,000, 10,000 and 20,000 structures it times one pass that adds the structures of
// the parts list's first structure size along a line and joins each to the next with a
// pipe of the first pipe size, all in one transaction. Each new part gets a part manager
// of its own; the family table comes from the catalog's cache (one file read per family
// for the whole pass) and the part's name from the drawing's name index. The baseline in
// the same run appends the same number of bare structures and pipes to model space and
// lists them in a network (addStructureId, addPipeId): the least that laying out must do.
// The summary prints the time per part, its ratio to the baseline and the growth of the
// pass per doubling of the size (goal: at most about 2.3, n log n).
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
#include "ox/OxDbTransactionManager.h"

namespace {

using pnbench::LayoutDrawing;
using pnbench::layoutPlaceOf;

LayoutDrawing* g_drawing = nullptr;

// Structures 0 … n−1 along a line, each joined to the next by a pipe.
void layOut(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const OxDbObjectId networkId = g_drawing->addNetwork(L"Layout " + std::to_wstring(count) + L"-" + std::to_wstring(round++));
    OxDbTransactionManager* transactions = g_drawing->db.transactionManager();
    transactions->startTransaction();
    state.ResumeTiming();
    pnbench::layOutRow(*g_drawing, networkId, count);
    state.PauseTiming();
    transactions->endTransaction();
    state.ResumeTiming();
  }
  state.counters["parts"] = 2.0 * count - 1.0;
}

// The same number of bare structures and pipes appended and listed in a network.
void appendBare(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const OxDbObjectId networkId = g_drawing->addNetwork(L"Bare " + std::to_wstring(count) + L"-" + std::to_wstring(round++));
    state.ResumeTiming();
    PnOpenedObject<PnDbNetwork> network(networkId, OxDb::kForWrite);
    for (int i = 0; i < count; ++i) {
      auto* structure = new PnDbStructure;
      structure->setLocation(layoutPlaceOf(i));
      OxDbObjectId id;
      oxdbAppendToModelSpace(&g_drawing->db, structure, id);
      network->addStructureId(id);
      if (i == 0) continue;
      auto* pipe = new PnDbPipe;
      pipe->setLinePt1Pt2(layoutPlaceOf(i - 1), layoutPlaceOf(i));
      oxdbAppendToModelSpace(&g_drawing->db, pipe, id);
      network->addPipeId(id);
    }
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
  const std::vector<int> sizes{5000, 10000, 20000};
  for (const int size : sizes) {
    benchmark::RegisterBenchmark("lay out", layOut)->Arg(size)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("bare baseline", appendBare)->Arg(size)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
  }
  pnbench::TimeRecorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  double worst = 0.0;
  std::printf("\nlay out (baseline: bare structures and pipes appended and listed)\n");
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const double t = recorder.of("lay out", sizes[i]);
    const double b = recorder.of("bare baseline", sizes[i]);
    const double parts = 2.0 * sizes[i] - 1.0;
    std::printf("  %6d structures: %9.1f ms, %7.1f us per part, %6.1f x the baseline", sizes[i], t * 1e3,
                t * 1e6 / parts, b > 0 ? t / b : 0.0);
    if (i > 0) {
      const double doublings = std::log2(static_cast<double>(sizes[i]) / sizes[i - 1]);
      const double perDoubling = std::pow(pnbench::growth(recorder.of("lay out", sizes[i - 1]), t), 1.0 / doublings);
      worst = pnbench::worseFigure("<=", worst, perDoubling > 0 ? perDoubling : NAN);
      std::printf(", growth per doubling %.2f", perDoubling);
    }
    std::printf("\n");
  }
  pnbench::goal("lay out time growth per doubling", worst, "<=", 2.3);
  g_drawing = nullptr;
  drawing.reset();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
