// profile_label_collect.cpp — collecting the structure profile labels of one profile view.
//
// A drawing of N structure profile labels, half of them in each of two profile views. A
// collector call with a view filter walks the class's ids once, opening each label to read
// its view: the baseline in the same run walks the same ids of the class, opening each
// label and reading its feature. Sizes 5,000 and 20,000 labels (4x apart); goal: four times
// the labels take at most 4.6 times the time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BenchPipeSupport.h"
#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "ev/EvObjectRegistry.h"
#include "labels/PnDbStructureProfileLabel.h"
#include "land/PnDbProfileView.h"
#include "ox/OxDbUtil.h"

namespace {

constexpr long kSmall = 5000;
constexpr long kLarge = 20000;

struct Drawing {
  explicit Drawing(long count) {
    for (OxDbObjectId* view : {&first, &second}) {
      auto* made = new PnDbProfileView;
      oxdbAppendToModelSpace(&db, made, *view);
      made->close();
    }
    for (long i = 0; i < count; ++i) {
      auto* label = new PnDbStructureProfileLabel;
      label->setViewReference(i % 2 == 0 ? first : second);
      OxDbObjectId id;
      oxdbAppendToModelSpace(&db, label, id);
      label->close();
    }
  }
  OxDbDatabase db;
  OxDbObjectId first;
  OxDbObjectId second;
};

std::map<long, std::unique_ptr<Drawing>>& drawings() {
  static std::map<long, std::unique_ptr<Drawing>> made;
  return made;
}

Drawing& drawing(long count) {
  std::unique_ptr<Drawing>& slot = drawings()[count];
  if (!slot) slot = std::make_unique<Drawing>(count);
  return *slot;
}

void collectOneView(benchmark::State& state) {
  Drawing& d = drawing(state.range(0));
  std::set<OxDbObjectId> ids;
  for (auto _ : state) {
    PnDbStructureProfileLabel::collectStructureProfileLabels(ids, OxDbObjectId::kNull, d.first, &d.db, false);
    benchmark::DoNotOptimize(ids.size());
  }
  state.counters["labels"] = static_cast<double>(ids.size());
}

void walkBaseline(benchmark::State& state) {
  Drawing& d = drawing(state.range(0));
  for (auto _ : state) {
    std::vector<OxDbObjectId> found;
    EvObjectRegistry::liveIds(PnDbStructureProfileLabel::desc(), found, &d.db);
    std::size_t named = 0;
    for (const OxDbObjectId& id : found) {
      PnDbStructureProfileLabel* label = nullptr;
      if (PnDbStructureProfileLabel::open(label, id, OxDb::kForRead) != Oxad::eOk) continue;
      named += label->getFeatureId().isNull() ? 1 : 0;
      label->close();
    }
    benchmark::DoNotOptimize(named);
  }
}

double fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module || PnDbStructureProfileLabel::desc() == nullptr) return 1;
  for (const auto& [name, fn] : {std::pair{"collectOneView", &collectOneView}, std::pair{"walkBaseline", &walkBaseline}})
    benchmark::RegisterBenchmark(name, fn)
        ->Arg(kSmall)->Arg(kLarge)->Repetitions(5)->ComputeStatistics("min", fastest)->ReportAggregatesOnly()
        ->Unit(benchmark::kMillisecond);
  pnbench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  const auto at = [&](const char* name, long n) {
    return recorder.time(std::string(name) + "/" + std::to_string(n) + "/repeats:5_min");
  };
  const double small = at("collectOneView", kSmall);
  const double large = at("collectOneView", kLarge);
  const double baseSmall = at("walkBaseline", kSmall);
  const double baseLarge = at("walkBaseline", kLarge);
  const double growth = small > 0 ? large / small : NAN;
  std::printf("\nStructure profile labels of one view, %ld and %ld labels:\n", kSmall, kLarge);
  std::printf("  %-16s %10.2f ms %10.2f ms  growth %.2f  ratio to the walk %.2f / %.2f\n", "collectOneView", small,
              large, growth, baseSmall > 0 ? small / baseSmall : 0.0, baseLarge > 0 ? large / baseLarge : 0.0);
  std::printf("  %-16s %10.2f ms %10.2f ms  growth %.2f\n", "walkBaseline", baseSmall, baseLarge,
              baseSmall > 0 ? baseLarge / baseSmall : 0.0);
  pnbench::goal("time growth for 4x the labels", growth, "<=", 4.6);
  drawings().clear();
  module->unload();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
