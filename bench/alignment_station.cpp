// alignment_station.cpp — station and offset of points on an alignment: indexed, so ten times the legs costs
// well under ten times the time.
//
// 100,000 station-and-offset queries of points spread along and beside an alignment of
// 1,000 and of 10,000 legs (10x apart; every fourth leg an arc), through the alignment's
// station query. Baseline in the same run: the plain scan over every leg of the same
// vertices (straight legs) for the same points. Goal: the indexed query at 10,000 legs
// within 2x its time at 1,000 legs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "PnBenchRecorder.h"
#include "land/PnDbAlignment.h"
#include "land/PnLandPath.h"

namespace {

constexpr long kQueries = 100000;
constexpr long kFewLegs = 1000;
constexpr long kManyLegs = 10000;
constexpr double kLegLength = 20.0;

// A winding alignment of `legs` legs of about 20 m.
std::vector<OxGePoint2d> vertices(long legs) {
  std::vector<OxGePoint2d> points;
  for (long i = 0; i <= legs; ++i)
    points.emplace_back(i * kLegLength, 40.0 * std::sin(static_cast<double>(i) * 0.05));
  return points;
}

std::vector<double> bulges(long legs) {
  std::vector<double> values(static_cast<std::size_t>(legs), 0.0);
  for (std::size_t i = 3; i < values.size(); i += 4) values[i] = 0.1;
  return values;
}

// Points within 30 m of the alignment, spread over its whole length.
OxGePoint2d queryPoint(long i, long legs) {
  const double x = static_cast<double>((i * 7919) % (legs * 100)) * kLegLength / 100.0;
  return {x, 40.0 * std::sin(x / kLegLength * 0.05) + static_cast<double>((i * 104729) % 6000) / 100.0 - 30.0};
}

void indexed(benchmark::State& state) {
  const long legs = state.range(0);
  PnDbAlignment alignment;
  alignment.setGeometry(vertices(legs), bulges(legs), 0.0);
  double sum = 0;
  for (auto _ : state)
    for (long i = 0; i < kQueries; ++i) {
      const OxGePoint2d point = queryPoint(i, legs);
      double station = 0.0;
      double offset = 0.0;
      if (alignment.getStationOffset(point.x, point.y, station, offset, 1e-6) == Oxad::eOk) sum += station;
    }
  benchmark::DoNotOptimize(sum);
}

void scanBaseline(benchmark::State& state) {
  const long legs = state.range(0);
  PnLandPath path;
  path.vertices = vertices(legs);
  double sum = 0;
  for (auto _ : state)
    for (long i = 0; i < kQueries; ++i)
      if (const auto foot = path.nearest(queryPoint(i, legs), 1e-6, false)) sum += foot->station;
  benchmark::DoNotOptimize(sum);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module || PnDbAlignment::desc() == nullptr) return 1;
  for (const auto& [name, fn] : {std::pair{"indexed", &indexed}, std::pair{"scanBaseline", &scanBaseline}})
    benchmark::RegisterBenchmark(name, fn)->Arg(kFewLegs)->Arg(kManyLegs)->Iterations(1)->Unit(benchmark::kMillisecond);
  pnbench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  const auto time = [&](const char* name, long legs) {
    return recorder.microseconds[std::string(name) + "/" + std::to_string(legs) + "/iterations:1"];
  };
  const double few = time("indexed", kFewLegs);
  const double many = time("indexed", kManyLegs);
  std::printf("\n%ld station queries on an alignment of %ld and %ld legs:\n", kQueries, kFewLegs, kManyLegs);
  std::printf("  indexed  %9.1f ms / %9.1f ms, growth %.2f\n", few, many, many / few);
  std::printf("  scan     %9.1f ms / %9.1f ms, ratio indexed to scan %.3f / %.3f\n", time("scanBaseline", kFewLegs),
              time("scanBaseline", kManyLegs), few / time("scanBaseline", kFewLegs),
              many / time("scanBaseline", kManyLegs));
  pnbench::goal("indexed station query time for 10x legs", few > 0 ? many / few : NAN, "<=", 2.0);
  module->unload();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
