// frame_lookups.cpp — cost of a class's descriptor getter and of the network services look-up.
//
// Each look-up runs 10^7 times after first use, first with the module's classes and
// services only, then with 10,000 more host classes and 10,000 more service-dictionary
// entries. Both answer from a cached pointer or entry id, never by name, so the time per
// call must not grow with the registries: the summary prints each ratio (goal: at most 1.2).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "frame/PnNetworkServices.h"
#include "frame/PnServiceLookup.h"
#include "ox/OxRxClass.h"
#include "ox/OxRxDictionary.h"
#include "ox/OxRxSystem.h"
#include "pipe/PnDbPipe.h"

namespace {

constexpr benchmark::IterationCount kCalls = 10'000'000;
constexpr int kExtraEntries = 10'000;

void descriptor(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PnDbPipe::desc());
}

void networkServices(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(getNetworkServices());
}

// Keeps the time per call of every run.
class Recorder : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) nanosecondsPerCall[run.run_name.function_name] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> nanosecondsPerCall;
};

void runBoth(const std::string& label, Recorder& recorder) {
  benchmark::ClearRegisteredBenchmarks();
  benchmark::RegisterBenchmark(("desc/" + label).c_str(), descriptor)->Iterations(kCalls);
  benchmark::RegisterBenchmark(("getNetworkServices/" + label).c_str(), networkServices)->Iterations(kCalls);
  benchmark::RunSpecifiedBenchmarks(&recorder);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module || PnDbPipe::desc() == nullptr || getNetworkServices() == nullptr) return 1;

  Recorder recorder;
  runBoth("module", recorder);
  auto* services = OxRxDictionary::cast(oxrxSysRegistry()->at(OX_SERVICE_DICTIONARY));
  static OxRxObject filler;
  for (int i = 0; i < kExtraEntries; ++i) {
    const std::wstring name = L"BenchHostClass" + std::to_wstring(i);
    newOxRxClass(name.c_str(), L"OxRxObject");
    services->atPut(L"BenchService" + std::to_wstring(i), &filler);
  }
  runBoth("module+10000", recorder);

  std::printf("\nTime per call after first use (ns), with the module's entries and with 10,000 more:\n");
  double worst = 0.0;
  for (const char* lookup : {"desc", "getNetworkServices"}) {
    const double base = recorder.nanosecondsPerCall[std::string(lookup) + "/module"];
    const double grown = recorder.nanosecondsPerCall[std::string(lookup) + "/module+10000"];
    const double ratio = base > 0 ? grown / base : 0;
    worst = pnbench::worseFigure("<=", worst, base > 0 ? ratio : NAN);
    std::printf("  %-20s %8.3f  %8.3f  ratio %.3f\n", lookup, base, grown, ratio);
  }
  pnbench::goal("lookup time with 10,000 more entries / without", worst, "<=", 1.2);
  for (int i = 0; i < kExtraEntries; ++i) {
    services->remove(L"BenchService" + std::to_wstring(i));
    deleteOxRxClass(oxrxFindOxRxClass((L"BenchHostClass" + std::to_wstring(i)).c_str()));
  }
  module->unload();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
