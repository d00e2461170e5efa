// profile_label_collect.cpp — collecting the structure profile labels of one profile view.
//
// A drawing of N structure profile labels, half of them in each of two profile views. A
// collector call with a view filter walks the class's ids once, opening each label to read
// its view: the baseline in the same run walks the same ids of the class, opening each
// label and reading its feature. Sizes 5,000 and 20,000 labels (4x apart); goal: four times
// the labels take at most 4.6 times the time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <set>
#include <vector>

#include "BenchLabelSupport.h"
#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "ev/EvObjectRegistry.h"
#include "labels/PnDbStructureProfileLabel.h"
#include "land/PnDbProfileView.h"
#include "ox/OxDbUtil.h"

namespace {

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

Drawing& drawing(long count) { return pnbench::madeForSize<Drawing>(count); }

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
    benchmark::DoNotOptimize(pnbench::openEachLabel<PnDbStructureProfileLabel>(found));
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module || PnDbStructureProfileLabel::desc() == nullptr) return 1;
  pnbench::registerWithBaseline("collectOneView", &collectOneView, "walkBaseline", &walkBaseline);
  pnbench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  std::printf("\nStructure profile labels of one view, %ld and %ld labels, against a walk of the class's ids:\n",
              pnbench::kLabelSmall, pnbench::kLabelLarge);
  const double baseSmall = recorder.fastest("walkBaseline", pnbench::kLabelSmall);
  const double baseLarge = recorder.fastest("walkBaseline", pnbench::kLabelLarge);
  const double growth = pnbench::printAgainstBaseline("collectOneView", recorder.fastest("collectOneView", pnbench::kLabelSmall),
                                                      recorder.fastest("collectOneView", pnbench::kLabelLarge), baseSmall, baseLarge);
  pnbench::printBaseline("walkBaseline", baseSmall, baseLarge);
  pnbench::goal("time growth for 4x the labels", growth, "<=", pnbench::kLabelGrowthGoal);
  pnbench::dropMade<Drawing>();
  module->unload();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
