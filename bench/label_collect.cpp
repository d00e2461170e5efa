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
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BenchLabelSupport.h"
#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "labels/PnDbPipeLabel.h"
#include "labels/PnLabelIds.h"
#include "labels/PnPlanLabelTransfer.h"
#include "land/PnDbLabelStyle.h"
#include "network/PnDbNetwork.h"
#include "network/PnImpNetwork.h"

namespace {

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

Drawing& drawing(long count) { return pnbench::madeForSize<Drawing>(count); }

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
  for (auto _ : state) benchmark::DoNotOptimize(pnbench::openEachLabel<PnDbPipeLabel>(d.labels));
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

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module || PnDbPipeLabel::desc() == nullptr) return 1;
  pnbench::registerWithBaseline("labelsOfEveryPipe", &labelsOfEveryPipe, "walkBaseline", &walkBaseline);
  benchmark::RegisterBenchmark("transfer", &transfer)
      ->Arg(pnbench::kLabelSmall)->Arg(pnbench::kLabelLarge)->Iterations(1)->Repetitions(3)
      ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
      ->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);
  pnbench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  const auto transferTime = [&](long n) {
    return recorder.time("transfer/" + std::to_string(n) + "/iterations:1/repeats:3_min");
  };
  std::printf("\nPlan labels of %ld and %ld pipes (two each), against one walk of the labels:\n", pnbench::kLabelSmall,
              pnbench::kLabelLarge);
  const double baseSmall = recorder.fastest("walkBaseline", pnbench::kLabelSmall);
  const double baseLarge = recorder.fastest("walkBaseline", pnbench::kLabelLarge);
  const double query = pnbench::printAgainstBaseline("labelsOfEveryPipe", recorder.fastest("labelsOfEveryPipe", pnbench::kLabelSmall),
                                                     recorder.fastest("labelsOfEveryPipe", pnbench::kLabelLarge), baseSmall, baseLarge);
  const double moved = pnbench::printAgainstBaseline("transfer", transferTime(pnbench::kLabelSmall),
                                                     transferTime(pnbench::kLabelLarge), baseSmall, baseLarge);
  pnbench::printBaseline("walkBaseline", baseSmall, baseLarge);
  pnbench::goal("time growth for 4x the pipes", pnbench::worseFigure("<=", query, moved), "<=", pnbench::kLabelGrowthGoal);
  pnbench::dropMade<Drawing>();
  module->unload();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
