// view_parts.cpp — showing a network's pipes in one profile view and in one section view.
//
// For 1,000, 4,000 and 16,000 pipes it times showing every pipe in one view: part by part
// (addProfileView, addSectionView: the part's view part is made, the view lists it and
// is told), and all at once (addPartsToProfileView, addPartsToSectionView). The baseline
// in the same run appends the same number of bare view parts to model space: the least
// that showing must do. The summary prints the time per part, its ratio to the baseline
// and its growth for 4x the pipes (goal: at most 1.3, so that a view of a city network
// costs O(N log N) at worst). Times are the thread's CPU time, the least of seven runs.
#include <cstdio>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchNetworkSupport.h"
#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "land/PnDbProfileView.h"
#include "land/PnDbSectionView.h"
#include "network/PnDbNetwork.h"
#include "ox/OxDbRegenQueue.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnOpenedObject.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"
#include "sectionview/PnDbSectionProjectionNetworkPart.h"

namespace {

const std::vector<int> kSizes{1000, 4000, 16000};

// A row of pipes in a network and one empty view of each kind.
struct ViewDrawing {
  explicit ViewDrawing(int pipes) : parts(pipes) {
    PnOpenedObject<PnDbNetwork> network(parts.addNetwork(L"Row"), OxDb::kForWrite);
    for (const OxDbObjectId& id : parts.pipes) network->addPipeId(id);
    oxdbAppendToModelSpace(&parts.db, new PnDbProfileView, profileView);
    oxdbAppendToModelSpace(&parts.db, new PnDbSectionView, sectionView);
  }
  pnbench::PartsDrawing parts;
  OxDbObjectId profileView;
  OxDbObjectId sectionView;
};

// Times `show` on a new drawing of state.range(0) pipes per iteration.
void timeShowing(benchmark::State& state, const std::function<void(ViewDrawing&)>& show) {
  for (auto _ : state) {
    state.PauseTiming();
    auto drawing = std::make_unique<ViewDrawing>(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    show(*drawing);
    state.PauseTiming();
    drawing.reset();
    // The host's regeneration takes the view parts queued.
    OxDbRegenQueue::instance().clear();
    state.ResumeTiming();
  }
}

void profileOneByOne(benchmark::State& state) {
  timeShowing(state, [](ViewDrawing& d) {
    for (const OxDbObjectId& id : d.parts.pipes)
      PnOpenedObject<PnDbNetworkPart>(id, OxDb::kForWrite)->addProfileView(d.profileView);
  });
}

void sectionOneByOne(benchmark::State& state) {
  timeShowing(state, [](ViewDrawing& d) {
    for (const OxDbObjectId& id : d.parts.pipes)
      PnOpenedObject<PnDbNetworkPart>(id, OxDb::kForWrite)->addSectionView(d.sectionView);
  });
}

void profileAtOnce(benchmark::State& state) {
  timeShowing(state, [](ViewDrawing& d) { PnDbNetworkPart::addPartsToProfileView(d.profileView, d.parts.pipes); });
}

void sectionAtOnce(benchmark::State& state) {
  timeShowing(state, [](ViewDrawing& d) { PnDbNetworkPart::addPartsToSectionView(d.sectionView, d.parts.pipes); });
}

void baseline(benchmark::State& state) {
  timeShowing(state, [](ViewDrawing& d) {
    for (std::size_t i = 0; i < d.parts.pipes.size(); ++i) {
      OxDbObjectId id;
      oxdbAppendToModelSpace(&d.parts.db, new PnDbGraphProfileNetworkPart, id);
    }
  });
}

// The least CPU time per iteration of every run by name: on a machine shared with other
// work the thread's CPU time leaves out the time it waited for a core, which the wall time
// of a run of 60 ms rarely escapes; the growth with the size is what is measured.
class CpuTimeRecorder : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations <= 0) continue;
      const double perIteration = run.cpu_accumulated_time / static_cast<double>(run.iterations);
      auto [it, made] = seconds.try_emplace(run.run_name.function_name + "/" + run.run_name.args, perIteration);
      if (!made) it->second = std::min(it->second, perIteration);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double of(const std::string& name, int size) const {
    const auto found = seconds.find(name + "/" + std::to_string(size));
    return found == seconds.end() ? 0.0 : found->second;
  }

private:
  std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module) return 1;
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const std::vector<std::pair<const char*, void (*)(benchmark::State&)>> runs{
      {"profile view, part by part", profileOneByOne},
      {"section view, part by part", sectionOneByOne},
      {"profile view, all at once", profileAtOnce},
      {"section view, all at once", sectionAtOnce},
      {"baseline", baseline}};
  for (const auto& [name, fn] : runs)
    for (const int size : kSizes)
      benchmark::RegisterBenchmark(name, fn)->Arg(size)->Iterations(1)->Repetitions(7)->Unit(benchmark::kMillisecond);
  CpuTimeRecorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  for (const auto& [name, fn] : runs) {
    if (std::string(name) == "baseline") continue;
    std::printf("\n%s\n", name);
    double worst = 0.0;
    for (std::size_t i = 0; i < kSizes.size(); ++i) {
      const double t = recorder.of(name, kSizes[i]);
      const double b = recorder.of("baseline", kSizes[i]);
      std::printf("  %6d pipes: %8.2f us of CPU per part, %6.2f x the baseline", kSizes[i], t / kSizes[i] * 1e6,
                  b > 0 ? t / b : 0.0);
      if (i > 0) {
        const double g = pnbench::growth(recorder.of(name, kSizes[i - 1]) / kSizes[i - 1], t / kSizes[i]);
        worst = std::max(worst, g);
        std::printf(", %.2f x the time per part for 4x the pipes", g);
      }
      std::printf("\n");
    }
    pnbench::goal(std::string(name) + " time per part for 4x pipes", worst, "<=", 1.3);
  }
  pnbench::dropCachedDrawings<pnbench::PartsDrawing>();
  module->unload();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
