// label_collect.cpp — finding the plan labels of every pipe of a drawing, and a whole label transfer.
//
// A drawing of N pipes with two plan labels each (at 0.25 and 0.75). labelsOfEveryPipe
// asks getLabelsOfPart of every pipe in turn; transfer re-creates every pipe's labels on a
// replacing pipe of its own, as a network's part transfer does (the replacing pipes and
// the new labels are taken away again outside the timing). Both find a part's labels
// through the land module's index of labels by feature, so each must cost about what one
// walk of the drawing's label ids costs, at any size: the baseline in the same run opens
// every label once and reads its feature. Sizes 5,000 and 20,000 pipes (4x apart); goal:
// four times the pipes take at most 4.6 times the time, for each of the two.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "BenchPipeSupport.h"
#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "labels/PnDbPipeLabel.h"
#include "labels/PnLabelIds.h"
#include "labels/PnPlanLabelTransfer.h"
#include "land/PnDbLabelStyle.h"
#include "land/PnDbLabelStyleComponent.h"
#include "network/PnDbNetwork.h"
#include "network/PnImpNetwork.h"

namespace {

constexpr long kSmall = 5000;
constexpr long kLarge = 20000;

struct Drawing {
  explicit Drawing(long count) {
    auto* style = new PnDbLabelStyle;
    style->setName(L"Pipe Name");
    styleId = PnDbLabelStyle::addToCollection(&db, PnLabelId::kPipeLabelStyle, style);
    pipes = pnbench::addPipes(db, count);
    for (const OxDbObjectId& pipe : pipes)
      for (double parameter : {0.25, 0.75}) labels.push_back(PnDbPipeLabel::create(styleId, pipe, {}, parameter, &db, false));
    PnDbNetwork* made = nullptr;
    PnDbNetwork::create(&db, L"Bench", made);
    db.addOxDbObject(networkId, made, db.modelSpaceId());
    made->close();
  }
  OxDbDatabase db;
  OxDbObjectId styleId;
  OxDbObjectId networkId;
  std::vector<OxDbObjectId> pipes;
  std::vector<OxDbObjectId> labels;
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

void labelsOfEveryPipe(benchmark::State& state) {
  Drawing& d = drawing(state.range(0));
  std::size_t found = 0;
  for (auto _ : state) {
    found = 0;
    std::set<OxDbObjectId> ids;
    for (const OxDbObjectId& pipe : d.pipes) {
      PnDbPipeLabel::getLabelsOfPart(ids, pipe, &d.db, false);
      found += ids.size();
    }
    benchmark::DoNotOptimize(found);
  }
  state.counters["labels"] = static_cast<double>(found);
}

void walkBaseline(benchmark::State& state) {
  Drawing& d = drawing(state.range(0));
  for (auto _ : state) {
    std::size_t named = 0;
    for (const OxDbObjectId& id : d.labels) {
      PnDbPipeLabel* label = nullptr;
      if (PnDbPipeLabel::open(label, id, OxDb::kForRead) != Oxad::eOk) continue;
      named += label->getFeatureId().isNull() ? 0 : 1;
      label->close();
    }
    benchmark::DoNotOptimize(named);
  }
}

// Erases what a transfer made: the replacing pipes and their labels.
void eraseAll(const std::vector<OxDbObjectId>& ids) {
  for (const OxDbObjectId& id : ids) {
    OxDbObject* object = nullptr;
    if (oxdbOpenObject(object, id, OxDb::kForWrite) != Oxad::eOk) continue;
    object->erase();
    object->close();
  }
}

void transfer(benchmark::State& state) {
  Drawing& d = drawing(state.range(0));
  std::size_t made = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::vector<OxDbObjectId> replacing = pnbench::addPipes(d.db, static_cast<long>(d.pipes.size()));
    PnDbNetwork* network = nullptr;
    oxdbOpenObject(network, d.networkId, OxDb::kForWrite);
    PnImpNetwork& imp = *PnImpNetwork::cast(network->implementation());
    state.ResumeTiming();
    for (std::size_t i = 0; i < d.pipes.size(); ++i) {
      PnDbNetworkPart* oldPipe = nullptr;
      PnDbNetworkPart* newPipe = nullptr;
      if (oxdbOpenObject(oldPipe, d.pipes[i], OxDb::kForRead) != Oxad::eOk) continue;
      if (oxdbOpenObject(newPipe, replacing[i], OxDb::kForWrite) == Oxad::eOk) {
        PnPlanLabelTransfer::transferPipeLabels(imp, *oldPipe, *newPipe, d.styleId, OxDbObjectId::kNull);
        newPipe->close();
      }
      oldPipe->close();
    }
    state.PauseTiming();
    network->close();
    std::vector<OxDbObjectId> added = replacing;
    std::set<OxDbObjectId> ids;
    for (const OxDbObjectId& pipe : replacing) PnDbPipeLabel::getLabelsOfPart(ids, pipe, &d.db, true);
    made = ids.size();
    added.insert(added.end(), ids.begin(), ids.end());
    eraseAll(added);
    state.ResumeTiming();
  }
  state.counters["labels"] = static_cast<double>(made);
}

double fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module || PnDbPipeLabel::desc() == nullptr) return 1;
  for (const auto& [name, fn] : {std::pair{"labelsOfEveryPipe", &labelsOfEveryPipe}, std::pair{"walkBaseline", &walkBaseline}})
    benchmark::RegisterBenchmark(name, fn)
        ->Arg(kSmall)->Arg(kLarge)->Repetitions(5)->ComputeStatistics("min", fastest)->ReportAggregatesOnly()
        ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("transfer", &transfer)
      ->Arg(kSmall)->Arg(kLarge)->Iterations(1)->Repetitions(3)->ComputeStatistics("min", fastest)
      ->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);
  pnbench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  const auto at = [&](const char* name, long n, int repeats) {
    const char* extra = std::string(name) == "transfer" ? "/iterations:1" : "";
    return recorder.time(std::string(name) + "/" + std::to_string(n) + extra + "/repeats:" + std::to_string(repeats) +
                         "_min");
  };
  std::printf("\nPlan labels of %ld and %ld pipes (two each):\n", kSmall, kLarge);
  const double baseSmall = at("walkBaseline", kSmall, 5);
  const double baseLarge = at("walkBaseline", kLarge, 5);
  double worst = 0.0;
  for (const auto& [name, repeats] : {std::pair{"labelsOfEveryPipe", 5}, std::pair{"transfer", 3}}) {
    const double small = at(name, kSmall, repeats);
    const double large = at(name, kLarge, repeats);
    const double growth = small > 0 ? large / small : NAN;
    std::printf("  %-18s %10.2f ms %10.2f ms  growth %.2f  ratio to one walk of the labels %.2f / %.2f\n", name, small,
                large, growth, baseSmall > 0 ? small / baseSmall : 0.0, baseLarge > 0 ? large / baseLarge : 0.0);
    worst = pnbench::worseFigure("<=", worst, growth);
  }
  std::printf("  %-18s %10.2f ms %10.2f ms  growth %.2f\n", "walkBaseline", baseSmall, baseLarge,
              baseSmall > 0 ? baseLarge / baseSmall : 0.0);
  pnbench::goal("time growth for 4x the pipes", worst, "<=", 4.6);
  drawings().clear();
  module->unload();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
