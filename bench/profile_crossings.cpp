// profile_crossings.cpp — crossing-pipe label values in a profile view: one crossing list per pipe and view.
//
// A pipe crosses an alignment of 5,000 legs shown in a profile view; labels of the
// crossing read its station through the profile-view part's crossing anchor, 1,000 and
// 4,000 times (4x apart). The part keeps the crossing list of the view until the pipe, the
// view or the alignment changes, so it computes one list for all reads. Baseline in the
// same run: the same reads each through a part of its own, which has to compute its list
// (what every read would cost without the kept list).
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
#include "land/PnDbProfileView.h"
#include "land/PnDbProfileViewStyle.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbUtil.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"

namespace {

constexpr long kLegs = 5000;
constexpr long kFewReads = 1000;
constexpr long kManyReads = 4000;
constexpr std::uint32_t kCrossingStation = 0x0205A10D;

struct Drawing {
  Drawing() {
    std::vector<OxGePoint2d> vertices;
    for (long i = 0; i <= kLegs; ++i) vertices.emplace_back(i * 2.0, std::sin(static_cast<double>(i) * 0.3));
    auto* alignment = new PnDbAlignment;
    alignment->setGeometry(vertices, 0.0);
    oxdbAppendToModelSpace(&db, alignment, alignmentId);
    auto* view = new PnDbProfileView;
    PnLandStationElevationGraph graph;
    graph.datumElevation = 90.0;
    graph.verticalExaggeration = 5.0;
    view->setAlignment(alignmentId);
    view->setGraph(graph, kLegs * 2.5, 30.0);
    view->setStyleId(PnDbProfileViewStyle::obtain(&db, graph.verticalExaggeration, false));
    oxdbAppendToModelSpace(&db, view, viewId);
    auto* pipe = new PnDbPipe;
    pipe->setStartPoint({5001, -20, 99});
    pipe->setEndPoint({5001, 20, 98});
    oxdbAppendToModelSpace(&db, pipe, pipeId);
  }
  OxDbObjectId addPart() {
    auto* part = new PnDbGraphProfileNetworkPart;
    part->setNetworkPartId(pipeId);
    OxDbObjectId id;
    oxdbAppendToModelSpace(&db, part, id);
    return id;
  }
  // One label's read of the crossing station through the part's crossing anchor.
  double read(const OxDbObjectId& partId) const {
    const PnOpenedObject<PnDbGraphProfileNetworkPart> part(partId, OxDb::kForRead);
    PnFeatureAnchorDefinition anchor;
    part->getCrossingPipeAnchorDefinition(0x0800B174, 0, viewId, anchor);
    PnAttribute station(kCrossingStation);
    part->getAnchorAttribute(station, anchor);
    return station.realValue();
  }

  OxDbDatabase db;
  OxDbObjectId alignmentId;
  OxDbObjectId viewId;
  OxDbObjectId pipeId;
};

std::unique_ptr<Drawing> g_drawing;

void keptList(benchmark::State& state) {
  const OxDbObjectId partId = g_drawing->addPart();
  const long reads = state.range(0);
  double sum = 0;
  for (auto _ : state)
    for (long i = 0; i < reads; ++i) sum += g_drawing->read(partId);
  benchmark::DoNotOptimize(sum);
  const PnOpenedObject<PnDbGraphProfileNetworkPart> part(partId, OxDb::kForRead);
  state.counters["lists"] =
      static_cast<double>(PnImpGraphProfileNetworkPart::cast(part->implementation())->crossingListsComputed());
  state.counters["station"] = sum / static_cast<double>(reads);
}

void listPerReadBaseline(benchmark::State& state) {
  const long reads = state.range(0);
  std::vector<OxDbObjectId> parts;
  for (long i = 0; i < reads; ++i) parts.push_back(g_drawing->addPart());
  double sum = 0;
  for (auto _ : state)
    for (const OxDbObjectId& partId : parts) sum += g_drawing->read(partId);
  benchmark::DoNotOptimize(sum);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module || PnDbGraphProfileNetworkPart::desc() == nullptr) return 1;
  g_drawing = std::make_unique<Drawing>();
  for (const auto& [name, fn] : {std::pair{"keptList", &keptList}, std::pair{"listPerRead", &listPerReadBaseline}})
    benchmark::RegisterBenchmark(name, fn)->Arg(kFewReads)->Arg(kManyReads)->Iterations(1)->Unit(benchmark::kMillisecond);
  pnbench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  const auto key = [](const char* name, long reads) {
    return std::string(name) + "/" + std::to_string(reads) + "/iterations:1";
  };
  std::printf("\nCrossing-station reads of a pipe across an alignment of %ld legs:\n", kLegs);
  double worst = 1.0;
  for (const long reads : {kFewReads, kManyReads}) {
    const double kept = recorder.microseconds[key("keptList", reads)];
    const double fresh = recorder.microseconds[key("listPerRead", reads)];
    const double lists = recorder.counters[key("keptList", reads) + " lists"];
    std::printf("  %5ld reads: kept list %8.2f ms (%.0f list computed), a list per read %8.2f ms, ratio %.3f\n", reads,
                kept, lists, fresh, kept / fresh);
    if (lists != 1.0) worst = lists;
  }
  pnbench::goal("crossing lists computed per pipe and view", worst, "==", 1.0);
  g_drawing.reset();
  module->unload();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
