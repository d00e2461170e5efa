// PnBenchRecorder.h — a console reporter that also keeps each run's time and counters for the summary.
#pragma once
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace pnbench {

// Times (in the run's unit) and counters by the benchmark's full name, as printed.
class Recorder : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      microseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
      for (const auto& [name, counter] : run.counters) counters[run.benchmark_name() + " " + name] = counter.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> microseconds;
  std::map<std::string, double> counters;
};

}  // namespace pnbench
