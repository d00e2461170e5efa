// interference_draw.cpp — drawing 125 and 500 interferences of two pieces each in plan, and in a drawing with 20 profile views.
//
// Each interference's clash solid is two disjoint boxes; the standard interference style
// marks each piece in plan. The profile pass draws the same interferences through the
// profile representation in a drawing holding 20 profile views along one alignment (the
// style given a profile marker component), so every piece is looked up in every view.
// Baseline in the same run: the same clash solids (copies, as a draw gets them) drawn as
// plain solids through the recording context. Printed: the time per interference, per
// interference and view, the ratio to the baseline, and the growth for 4x the
// interferences (at most 4.5x). Nothing is cached between draws beyond the draw records.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PnBenchModule.h"
#include "PnBenchRecorder.h"
#include "ev/EvStreamOxad.h"
#include "interference/PnDbDispRepInterference.h"
#include "interference/PnDbDispRepInterferenceProfile.h"
#include "interference/PnDbInterference.h"
#include "interference/PnDbInterferenceStyle.h"
#include "land/PnDbAlignment.h"
#include "land/PnDbMarkerStyle.h"
#include "land/PnDbProfileView.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxDbUtil.h"
#include "ox/OxGiDisplayList.h"
#include "parts/PnOpenedObject.h"

namespace {

constexpr int kSizes[] = {125, 500};
constexpr int kViews = 20;
constexpr int kRows = 25;

// A drawing of `count` interferences along the alignment from (0, 0) to (10 * count, 0),
// with kViews profile views of it.
struct Field {
  explicit Field(int count) {
    oxdbHostApplicationServices()->setWorkingDatabase(&db);
    styleId = PnDbInterferenceStyle::getDefaultStyleId(&db, true);
    {
      PnOpenedObject<PnDbInterferenceStyle> style(styleId, OxDb::kForWrite);
      style->addDisplayComponent(PnDbInterferenceStyle::kMarkerComponent, PnDbStyle::kProfileView);
    }
    auto* alignment = new PnDbAlignment;
    alignment->setGeometry({{0, 0}, {10.0 * count + 10, 0}}, 0.0);
    OxDbObjectId alignmentId;
    oxdbAppendToModelSpace(&db, alignment, alignmentId);
    alignment->close();
    for (int v = 0; v < kViews; ++v) {
      auto* view = new PnDbProfileView;
      view->setAlignment(alignmentId);
      PnLandStationElevationGraph graph;
      graph.origin = {0, -200.0 * (v + 1)};
      view->setGraph(graph, 10.0 * count + 10, 50);
      OxDbObjectId id;
      oxdbAppendToModelSpace(&db, view, id);
      view->close();
    }
    for (int i = 0; i < count; ++i) {
      const double x = 10.0 * i;
      const double y = (i % kRows) * 0.1;
      auto solid = std::make_unique<OxDb3dSolid>();
      solid->setBody(GkiBody::box(x, y, 5, 1, 1, 1));
      OxDb3dSolid second;
      second.setBody(GkiBody::box(x + 3, y, 5, 1, 1, 1));
      solid->booleanUnion(second);
      auto* interference = new PnDbInterference;
      interference->setSolid(std::move(solid));
      interference->setStyleId(styleId);
      OxDbObjectId id;
      oxdbAppendToModelSpace(&db, interference, id);
      interference->close();
      ids.push_back(id);
    }
    oxdbHostApplicationServices()->setWorkingDatabase(nullptr);
  }
  OxDbDatabase db;
  OxDbObjectId styleId;
  std::vector<OxDbObjectId> ids;
};

Field& fieldOf(int count) {
  static std::map<int, std::unique_ptr<Field>> fields;
  std::unique_ptr<Field>& field = fields[count];
  if (!field) field = std::make_unique<Field>(count);
  return *field;
}

enum class Pass { kPlan, kProfile, kPlainSolids };

void drawAll(benchmark::State& state, Pass pass) {
  Field& field = fieldOf(static_cast<int>(state.range(0)));
  PnDbDispRepInterference plan;
  PnDbDispRepInterferenceProfile profile;
  std::size_t primitives = 0;
  for (auto _ : state) {
    // Each interference draws into a list of its own, as the host keeps each entity's
    // graphics apart: one list of every primitive would measure its own growth.
    OxGiDisplayList list;
    EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &field.db);
    stream.setDisplayList(&list);
    primitives = 0;
    for (const OxDbObjectId& id : field.ids) {
      primitives += list.size();
      list.clear();
      PnDbMarkerStyle::clearRecordedCalls();
      const PnOpenedObject<PnDbInterference> interference(id, OxDb::kForRead);
      if (pass == Pass::kPlainSolids) {
        std::unique_ptr<OxDb3dSolid> solid = interference->getSolid();
        stream.drawEntity(*solid, true);
        continue;
      }
      stream.setEntity(interference.get());
      (pass == Pass::kPlan ? static_cast<PnDbDispRep&>(plan) : profile).drawEntity(stream);
      stream.setEntity(nullptr);
    }
    primitives += list.size();
    PnDbMarkerStyle::clearRecordedCalls();
  }
  state.counters["primitives"] = static_cast<double>(primitives);
}

std::string nameOf(const char* pass, int count) { return std::string(pass) + "/" + std::to_string(count); }

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module) return 1;
  for (const int n : kSizes) {
    benchmark::RegisterBenchmark("plan", drawAll, Pass::kPlan)->Arg(n)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("profile20", drawAll, Pass::kProfile)->Arg(n)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("plainSolids", drawAll, Pass::kPlainSolids)->Arg(n)->Unit(benchmark::kMillisecond);
  }
  pnbench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  std::printf("\nInterference drawing (two pieces each; profile pass in a drawing with %d profile views):\n", kViews);
  // With --benchmark_repetitions the median of the repetitions.
  const auto time = [&recorder](const std::string& name) {
    const auto median = recorder.microseconds.find(name + "_median");
    return median != recorder.microseconds.end() ? median->second : recorder.microseconds[name];
  };
  bool linear = true;
  double previous[2] = {0.0, 0.0};
  for (const int n : kSizes) {
    const double plan = time(nameOf("plan", n));
    const double profile = time(nameOf("profile20", n));
    const double plain = time(nameOf("plainSolids", n));
    // The recorder keeps times in the runs' unit, milliseconds.
    std::printf("  %4d interferences: plan %9.3f ms (%7.1f us each), profile %9.3f ms (%6.2f us per interference and view),"
                " plain solids %9.3f ms; plan / plain %.2f, profile / plain %.2f\n",
                n, plan, plan * 1000 / n, profile, profile * 1000 / (n * kViews), plain, plan / plain, profile / plain);
    if (previous[0] > 0) {
      std::printf("  growth for 4x the interferences: plan %.2fx, profile %.2fx (goal: at most 4.5x)\n",
                  plan / previous[0], profile / previous[1]);
      linear = plan / previous[0] <= 4.5 && profile / previous[1] <= 4.5;
    }
    previous[0] = plan;
    previous[1] = profile;
  }
  std::printf("  %s\n", linear ? "linear in interferences x views: held" : "linear in interferences x views: NOT held");
  benchmark::Shutdown();
  return 0;
}
