// BenchPipeSupport.h — drawings of pipes and a result recorder shared by the pipe benchmarks.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ox/OxDbDatabase.h"
#include "ox/OxDbLine.h"
#include "ox/OxDbUtil.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnPipeBaseHelper.h"

namespace pnbench {

// Pipe i: straight pipes along a row, every third one curved, falling 1 in 100.
inline PnDbPipe* makePipe(long i) {
  auto* pipe = new PnDbPipe;
  const double x = 50.0 * static_cast<double>(i % 1000);
  const double y = 20.0 * static_cast<double>(i / 1000);
  if (i % 3 == 0) {
    pipe->setEntityType(PnPipeBaseHelper::kCurvedPipe);
    pipe->setCurvePt1Pt2Bulge({x, y, 100.0}, {x + 40.0, y, 99.6}, 0.2);
  } else {
    pipe->setEntityType(PnPipeBaseHelper::kStraightPipe);
    pipe->setLinePt1Pt2({x, y, 100.0}, {x + 40.0, y + 5.0, 99.6});
  }
  pipe->setCatalogDescription(L"Concrete Pipe 600 mm");
  return pipe;
}

// Appends `count` pipes to the model space and returns their ids.
inline std::vector<OxDbObjectId> addPipes(OxDbDatabase& db, long count) {
  std::vector<OxDbObjectId> ids;
  ids.reserve(static_cast<std::size_t>(count));
  for (long i = 0; i < count; ++i) {
    OxDbObjectId id;
    oxdbAppendToModelSpace(&db, makePipe(i), id);
    ids.push_back(id);
  }
  return ids;
}

// Keeps each run's adjusted real time (in the benchmark's unit) and counters by name.
class Recorder : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      times[run.benchmark_name()] = run.GetAdjustedRealTime();
      cpuTimes[run.benchmark_name()] = run.GetAdjustedCPUTime();
      for (const auto& [name, counter] : run.counters) counters[run.benchmark_name() + " " + name] = counter.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double time(const std::string& name) const {
    const auto it = times.find(name);
    return it == times.end() ? 0.0 : it->second;
  }
  double counter(const std::string& name) const {
    const auto it = counters.find(name);
    return it == counters.end() ? 0.0 : it->second;
  }
  // The fastest of the five repetitions of a benchmark registered by registerFastestOfFive,
  // in real time or in the process's CPU time (which waiting for a busy machine's cores
  // does not add to).
  double fastest(const char* name, long size) const {
    return time(std::string(name) + "/" + std::to_string(size) + "/repeats:5_min");
  }
  double fastestCpu(const char* name, long size) const {
    const auto it = cpuTimes.find(std::string(name) + "/" + std::to_string(size) + "/repeats:5_min");
    return it == cpuTimes.end() ? 0.0 : it->second;
  }
  std::map<std::string, double> times;
  std::map<std::string, double> cpuTimes;
  std::map<std::string, double> counters;
};

// Registers the benchmark at two sizes, run five times each and reported by the fastest
// run: the machine's other load only ever adds time.
inline void registerFastestOfFive(const char* name, void (*fn)(benchmark::State&), long small, long large,
                                  benchmark::TimeUnit unit) {
  benchmark::RegisterBenchmark(name, fn)
      ->Arg(small)
      ->Arg(large)
      ->Repetitions(5)
      ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
      ->ReportAggregatesOnly()
      ->Unit(unit);
}

}  // namespace pnbench
