// pipe_path.cpp — the 3D path of a pipe: elevation lookups, sample points and the 3D curve.
//
// A straight and a curved pipe with 10, 100 and 1,000 profile segments (10x apart). The
// elevation lookup halves over the segments, so its time per lookup must grow with log n,
// not with n. Baseline in the same run: a front-to-back walk over the same segments that
// stops at the first one holding the distance (what a lookup without halving costs).
// Sample points make 65 lookups per call and the 3D curve of a broken profile runs
// through every break; both are printed per call and per lookup.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "BenchPipeSupport.h"
#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "ox/OxGeCurve3d.h"
#include "pipe/PnPipeGeometry.h"
#include "pipe/PnPipeGeometryPath.h"

namespace {

constexpr int kSizes[] = {10, 100, 1000};
constexpr long kLookups = 200000;
constexpr long kCalls = 2000;

// A pipe of 200 m in plan falling from 100 with n grade segments of equal length whose
// breaks wave up and down by 5 cm.
PnPipeGeometry makeGeometry(int segments, bool curved) {
  PnPipeGeometry geometry;
  if (curved) geometry.setCurvePt1Pt2Bulge({0, 0, 100}, {200, 0, 98}, 0.3);
  else geometry.setLinePt1Pt2({0, 0, 100}, {200, 0, 98});
  const double length = geometry.getChordLength2d();
  for (int i = 1; i < segments; ++i) {
    const double d = length * i / segments;
    geometry.insertBreak(d, 100.0 - 2.0 * d / length + (i % 2 == 0 ? 0.05 : -0.05));
  }
  return geometry;
}

double distanceOf(long i, double length) { return length * static_cast<double>((i * 7919) % 10007) / 10007.0; }

void elevation(benchmark::State& state, bool curved) {
  const PnPipeGeometry geometry = makeGeometry(static_cast<int>(state.range(0)), curved);
  const double length = geometry.getChordLength2d();
  double sum = 0;
  for (auto _ : state)
    for (long i = 0; i < kLookups; ++i) {
      double z = 0;
      geometry.getElevationAt(distanceOf(i, length), z);
      sum += z;
    }
  benchmark::DoNotOptimize(sum);
}

void walkBaseline(benchmark::State& state, bool curved) {
  const PnPipeGeometry geometry = makeGeometry(static_cast<int>(state.range(0)), curved);
  const double length = geometry.getChordLength2d();
  const auto& segments = geometry.segments();
  double sum = 0;
  for (auto _ : state)
    for (long i = 0; i < kLookups; ++i) {
      const double d = distanceOf(i, length);
      for (const PnPipeProfileSegment& segment : segments) {
        double z = 0;
        if (d <= segment.endDistance && segment.elevationAt(d, z)) {
          sum += z;
          break;
        }
      }
    }
  benchmark::DoNotOptimize(sum);
}

void samples(benchmark::State& state, bool curved) {
  const PnPipeGeometry geometry = makeGeometry(static_cast<int>(state.range(0)), curved);
  const PnPipeGeometryPath path(&geometry);
  std::vector<OxGePoint3d> points;
  double sum = 0;
  for (auto _ : state)
    for (long i = 0; i < kCalls; ++i) {
      path.getSamplePoints(points);
      sum += points[points.size() / 2].z;
    }
  benchmark::DoNotOptimize(sum);
}

void curve(benchmark::State& state, bool curved) {
  const PnPipeGeometry geometry = makeGeometry(static_cast<int>(state.range(0)), curved);
  long made = 0;
  for (auto _ : state)
    for (long i = 0; i < kCalls; ++i) {
      std::unique_ptr<OxGeCurve3d> path;
      if (geometry.get3dCurve(path) == Oxad::eOk && path) ++made;
    }
  benchmark::DoNotOptimize(made);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module) return 1;
  using Fn = void (*)(benchmark::State&, bool);
  const std::pair<const char*, Fn> kinds[] = {
      {"elevation", &elevation}, {"walk", &walkBaseline}, {"samples", &samples}, {"curve", &curve}};
  for (const auto& [name, fn] : kinds)
    for (const bool curved : {false, true}) {
      auto* b = benchmark::RegisterBenchmark((std::string(name) + (curved ? "/curved" : "/straight")).c_str(),
                                             [fn, curved](benchmark::State& s) { fn(s, curved); });
      for (const int n : kSizes) b->Arg(n);
      b->Iterations(1)->Unit(benchmark::kMillisecond);
    }
  pnbench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  // Nanoseconds per call of a run.
  const auto per = [&](const char* name, bool curved, int n, long calls) {
    return recorder.time(std::string(name) + (curved ? "/curved/" : "/straight/") + std::to_string(n) +
                         "/iterations:1") *
           1e6 / static_cast<double>(calls);
  };
  std::printf("\nThe 3D path of a pipe (ns; samples per call and per lookup of its 65):\n");
  double worst = 0.0;
  for (const bool curved : {false, true}) {
    std::printf("  %s\n", curved ? "curved" : "straight");
    for (const int n : kSizes) {
      const double lookup = per("elevation", curved, n, kLookups);
      const double walk = per("walk", curved, n, kLookups);
      const double sample = per("samples", curved, n, kCalls);
      std::printf("    %5d segments: getElevationAt %7.1f  (walk %8.1f, ratio %.2f)  getSamplePoints %9.1f (%6.1f per lookup)"
                  "  get3dCurve %9.1f\n",
                  n, lookup, walk, lookup / walk, sample, sample / 65.0, per("curve", curved, n, kCalls));
    }
    // Halving: 100 times the segments may cost a few more steps, never anywhere near 100 times.
    const double growth = per("elevation", curved, 1000, kLookups) / per("elevation", curved, 10, kLookups);
    std::printf("    lookup growth 10 -> 1,000 segments: %.2f (walk %.2f)\n", growth,
                per("walk", curved, 1000, kLookups) / per("walk", curved, 10, kLookups));
    worst = pnbench::worseFigure("<", worst, growth);
  }
  pnbench::goal("elevation lookup time, 1,000 / 10 segments", worst, "<", 10.0);
  module->unload();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
