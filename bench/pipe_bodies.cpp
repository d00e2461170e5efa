// pipe_bodies.cpp — display bodies of pipes: the first sweep, repeats from the kept bodies, and one edit.
//
// 250 and 1,000 pipes (4x apart), a third each straight, level arcs and graded arcs (the
// three sweeps). The baseline is the sweep itself: the first display body of every pipe.
// A repeat hands out the kept body and must be at least 20 times faster per pipe; after
// one pipe is edited, a pass over all pipes rebuilds that one body only (its time is the
// repeats' plus about one sweep).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchBodySupport.h"
#include "BenchPipeSupport.h"
#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnPipeBaseHelper.h"

namespace {

constexpr long kSizes[] = {250, 1000};

struct Drawing {
  OxDbDatabase db;
  std::vector<OxDbObjectId> pipes;
};

std::unique_ptr<Drawing> makeDrawing(long count) {
  auto drawing = std::make_unique<Drawing>();
  const OxDbObjectId definition = pnbench::circularPipeDefinition(drawing->db, 0.6, 0.05);
  for (long i = 0; i < count; ++i) {
    auto* pipe = new PnDbPipe;
    const double x = 50.0 * static_cast<double>(i % 100);
    const double y = 50.0 * static_cast<double>(i / 100);
    switch (i % 3) {
      case 0:
        pipe->setEntityType(PnPipeBaseHelper::kStraightPipe);
        pipe->setLinePt1Pt2({x, y, 100}, {x + 40, y + 5, 99.6});
        break;
      case 1:
        pipe->setEntityType(PnPipeBaseHelper::kCurvedPipe);
        pipe->setCurvePt1Pt2Bulge({x, y, 100}, {x + 40, y, 100}, 0.2);
        break;
      default:
        pipe->setEntityType(PnPipeBaseHelper::kCurvedPipe);
        pipe->setCurvePt1Pt2Bulge({x, y, 100}, {x + 40, y, 99.6}, 0.2);
        break;
    }
    OxDbObjectId id;
    oxdbAppendToModelSpace(&drawing->db, pipe, id);
    PnOpenedObject<PnDbPipe> opened(id, OxDb::kForWrite);
    opened->setPartDefinition(definition);
    drawing->pipes.push_back(id);
  }
  return drawing;
}

// The number of bodies handed out (their volumes are not asked for: that would time the
// modeler's mass properties, not the bodies).
long bodiesOf(const Drawing& drawing) {
  long made = 0;
  for (const OxDbObjectId& id : drawing.pipes) {
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
    OxDb3dSolid solid;
    Oxad::ErrorStatus status = Oxad::eOk;
    pipe->getDisplayBody(&status, solid);
    if (!solid.isNull()) ++made;
  }
  return made;
}

void sweep(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<Drawing> drawing = makeDrawing(state.range(0));
    state.ResumeTiming();
    benchmark::DoNotOptimize(bodiesOf(*drawing));
    state.PauseTiming();
    drawing.reset();
    state.ResumeTiming();
  }
}

void repeat(benchmark::State& state) {
  std::unique_ptr<Drawing> drawing = makeDrawing(state.range(0));
  bodiesOf(*drawing);
  for (auto _ : state) benchmark::DoNotOptimize(bodiesOf(*drawing));
}

void edit(benchmark::State& state) {
  std::unique_ptr<Drawing> drawing = makeDrawing(state.range(0));
  bodiesOf(*drawing);
  double z = 99.0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      PnOpenedObject<PnDbPipe> pipe(drawing->pipes[3], OxDb::kForWrite);
      pipe->setEndPoint({40, 5, z});
      z -= 0.01;
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(bodiesOf(*drawing));
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module) return 1;
  for (const long n : kSizes) {
    benchmark::RegisterBenchmark("sweep", sweep)->Arg(n)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("repeat", repeat)->Arg(n)->Iterations(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("edit", edit)->Arg(n)->Iterations(5)->Unit(benchmark::kMillisecond);
  }
  pnbench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  std::printf("\nDisplay bodies of pipes (microseconds per pipe):\n");
  double worst = 1e300;
  for (const long n : kSizes) {
    const auto per = [&](const char* name, int iterations) {
      return recorder.time(std::string(name) + "/" + std::to_string(n) + "/iterations:" + std::to_string(iterations)) *
             1e3 / static_cast<double>(n);
    };
    const double swept = per("sweep", 1);
    const double repeated = per("repeat", 5);
    const double edited = per("edit", 5);
    std::printf("  %5ld pipes: sweep %8.1f  repeat %7.2f  (%.0fx faster)  pass after one edit %7.2f"
                "  (one rebuild costs %.0f per pass, one sweep %.0f)\n",
                n, swept, repeated, swept / repeated, edited, (edited - repeated) * static_cast<double>(n), swept);
    worst = pnbench::worseFigure(">=", worst, swept / repeated);
  }
  pnbench::goal("sweep time / repeat time", worst, ">=", 20.0);
  module->unload();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
