// pipe_closest.cpp — closest points on a curved graded pipe: constant time per query.
//
// N queries against one curved pipe with a graded profile of 4 segments, in three ways:
// seen from above (plan closest point and the grade), in 3D (halving the arc), and seen
// along a slanted direction (at most 100 samples over the whole path). Each query must
// cost the same whatever N. Baseline in the same run: the host's closest point on the
// same plan arc lifted to 3D (one circle projection). Sizes 250,000 and 1,000,000 queries
// (4x apart).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "BenchPipeSupport.h"
#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "ox/OxGeCircArc3d.h"
#include "pipe/PnImpPipe.h"

namespace {

constexpr long kSmall = 250000;
constexpr long kLarge = 1000000;

// Points around the pipe, spread over a square of 60 m.
OxGePoint3d queryPoint(long i) {
  return {static_cast<double>((i * 7919) % 6000) / 100.0, static_cast<double>((i * 104729) % 6000) / 100.0,
          95.0 + static_cast<double>(i % 11)};
}

struct Pipe {
  Pipe() {
    pipe.setEntityType(PnPipeBaseHelper::kCurvedPipe);
    pipe.setCurvePt1Pt2Bulge({0, 0, 100}, {40, 20, 98}, 0.35);
    for (const double d : {10.0, 20.0, 30.0}) pipe.geometryForWrite().insertBreak(d, 100 - d / 20);
  }
  struct Exposed : PnImpPipe {
    using PnPipeBaseHelper::geometryForWrite;
  } pipe;
};

void query(benchmark::State& state, const OxGeVector3d& direction) {
  Pipe p;
  const long count = state.range(0);
  double sum = 0;
  for (auto _ : state)
    for (long i = 0; i < count; ++i) {
      OxGePoint3d closest;
      p.pipe.getClosestPointTo(queryPoint(i), direction, closest, false);
      sum += closest.z;
    }
  benchmark::DoNotOptimize(sum);
  state.counters["segments"] = p.pipe.numSegments();
}

void plan(benchmark::State& state) { query(state, {0, 0, 1}); }
void nearest(benchmark::State& state) { query(state, {}); }
void projected(benchmark::State& state) { query(state, {1, 1, -2}); }

void arcBaseline(benchmark::State& state) {
  Pipe p;
  OxGeCircArc2d flat;
  p.pipe.getCircArc2d(flat);
  const OxGeCircArc3d arc(OxGePoint3d(flat.startPoint(), 100), OxGePoint3d(flat.midPoint(), 99),
                          OxGePoint3d(flat.endPoint(), 98));
  const long count = state.range(0);
  double sum = 0;
  for (auto _ : state)
    for (long i = 0; i < count; ++i) sum += arc.closestPointTo(queryPoint(i)).z;
  benchmark::DoNotOptimize(sum);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module || PnDbPipe::desc() == nullptr) return 1;
  for (const auto& [name, fn] : {std::pair{"plan", &plan}, std::pair{"nearest", &nearest},
                                 std::pair{"projected", &projected}, std::pair{"arcBaseline", &arcBaseline}})
    benchmark::RegisterBenchmark(name, fn)->Arg(kSmall)->Arg(kLarge)->Iterations(1)->Unit(benchmark::kMillisecond);
  pnbench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  const auto perQuery = [&](const char* name, long n) {
    return recorder.time(std::string(name) + "/" + std::to_string(n) + "/iterations:1") * 1e6 / static_cast<double>(n);
  };
  std::printf("\nClosest points on a curved pipe of 4 graded segments:\n");
  double worst = 0.0;
  for (const char* name : {"plan", "nearest", "projected"}) {
    const double small = perQuery(name, kSmall);
    const double large = perQuery(name, kLarge);
    std::printf("  %-9s %8.1f ns / %8.1f ns per query (%ld / %ld queries), growth %.2f, ratio to the arc %.1f / %.1f\n",
                name, small, large, kSmall, kLarge, large / small, small / perQuery("arcBaseline", kSmall),
                large / perQuery("arcBaseline", kLarge));
    worst = pnbench::worseFigure("<=", worst, small > 0 ? large / small : NAN);
  }
  pnbench::goal("time per closest-point query for more queries", worst, "<=", 1.5);
  module->unload();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
