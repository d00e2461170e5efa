// section_draw.cpp — drawing a section pipe network's cut pipes into every section view of its sample line.
//
// A row of pipes across a straight sample line, one cut point each, and ten section views
// of the line. The pass reads the view list, each view's layer and section list once per
// view and the cut-id set once. Baseline in the same run: the same per-part drawing
// called directly for every (view, part), with none of the pass's lookups. Both must draw
// the same primitives, and every pipe must have its walls placed in every view. Sizes: 500
// and 2,000 cut parts (4x apart); the pass should grow with views x parts, as the baseline
// does.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchBodySupport.h"
#include "BenchPipeSupport.h"
#include "BenchSectionSupport.h"
#include "BenchStructureSupport.h"
#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "ev/EvDisplayComponent.h"
#include "ev/EvStreamOxad.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxGiDisplayList.h"
#include "sectionview/PnDbSectionPipeNetwork.h"
#include "sectionview/PnImpSectionPipeNetwork.h"
#include "style/PnDbPipeStyle.h"

namespace {

constexpr int kParts[] = {500, 2000};
constexpr int kViews = 10;
constexpr double kSpacing = 0.5;

struct Drawing {
  OxDbDatabase db;
  OxDbObjectId sectionId;
  OxDbObjectId styleId;
  std::vector<OxDbObjectId> views;
  std::vector<OxDbObjectId> pipes;
};

std::unique_ptr<Drawing> makeDrawing(int parts) {
  auto drawing = std::make_unique<Drawing>();
  OxDbDatabase& db = drawing->db;
  oxdbHostApplicationServices()->setWorkingDatabase(&db);
  drawing->styleId = PnDbPipeStyle::getDefaultStyleId(&db, true);
  {
    PnOpenedObject<PnDbPipeStyle> style(drawing->styleId, OxDb::kForWrite);
    for (const int index : {6, 7})
      if (EvDisplayComponent* component = style->getDisplayComponent(index, PnDbStyle::kSectionView))
        component->setVisible(true);
  }
  const OxDbObjectId definition = pnbench::circularPipeDefinition(db, 0.6, 0.05);
  const double length = parts * kSpacing;
  pnbench::SectionSetup setup = pnbench::addSectionWithViews(db, length, kViews, [](int) { return 1.0; });
  drawing->sectionId = setup.sectionId;
  drawing->views = std::move(setup.views);
  // One pipe across the line every half unit, each cut once where it crosses.
  PnOpenedObject<PnDbSectionPipeNetwork> opened(drawing->sectionId, OxDb::kForWrite);
  auto& cuts = PnImpSectionPipeNetwork::cast(opened->implementation())->partCuts();
  for (int i = 0; i < parts; ++i) {
    const double x = i * kSpacing;
    const OxDbObjectId pipe = pnbench::addJoinedPipe(db, {x, -5.0, 10.0}, {x, 5.0, 10.0}, {}, {});
    {
      PnOpenedObject<PnDbPipe> part(pipe, OxDb::kForWrite);
      part->setPartDefinition(definition);
      part->setStyleId(drawing->styleId);
    }
    auto cut = std::make_unique<PnSectionPartCut>();
    cut->partKind = PnSectionPartCut::kPipe;
    cut->lowElevation = cut->highElevation = 10.0;
    auto point = std::make_unique<PnSectionCutPoint>();
    point->position = OxGePoint3d(x, 0.0, 10.0);
    point->station = x - length / 2.0;
    point->direction = OxGeVector3d(1.0, 0.0, 0.0);
    cut->cutPoints.push_back(std::move(point));
    cuts[pipe] = std::move(cut);
    drawing->pipes.push_back(pipe);
  }
  return drawing;
}

// The (view, pipe) pairs whose cut outline is placed in the view: every pair, when the
// drawing is as meant.
std::size_t placedOutlines(Drawing& drawing) {
  PnOpenedObject<PnDbSectionPipeNetwork> section(drawing.sectionId, OxDb::kForRead);
  const auto* imp = PnImpSectionPipeNetwork::cast(section->implementation());
  std::size_t placed = 0;
  for (const OxDbObjectId& view : drawing.views)
    for (const OxDbObjectId& pipe : drawing.pipes) {
      PnImpSectionPipeNetwork::CutOutline cut;
      if (imp->getCutOutline(0, pipe, view, cut) == Oxad::eOk && cut.placed && cut.outerValid) ++placed;
    }
  return placed;
}

std::vector<std::pair<int, std::unique_ptr<Drawing>>> g_drawings;

Drawing& drawingOf(int parts) {
  for (const auto& [n, drawing] : g_drawings)
    if (n == parts) return *drawing;
  g_drawings.emplace_back(parts, makeDrawing(parts));
  return *g_drawings.back().second;
}

// Each iteration draws the network afresh into a new list with `draw(drawing, section, stream)`.
template <class Draw>
void drawEach(benchmark::State& state, Draw draw) {
  Drawing& drawing = drawingOf(static_cast<int>(state.range(0)));
  oxdbHostApplicationServices()->setWorkingDatabase(&drawing.db);
  std::size_t primitives = 0;
  for (auto _ : state) {
    OxGiDisplayList list;
    EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &drawing.db);
    stream.setDisplayList(&list);
    PnOpenedObject<PnDbSectionPipeNetwork> section(drawing.sectionId, OxDb::kForRead);
    draw(drawing, *section, stream);
    primitives = list.size();
  }
  state.counters["primitives"] = static_cast<double>(primitives);
}

void wholePass(benchmark::State& state) {
  drawEach(state, [](Drawing&, PnDbSectionPipeNetwork& section, EvStreamOxad& stream) {
    section.drawInSectionViews(&stream);
  });
}

void partByPart(benchmark::State& state) {
  drawEach(state, [](Drawing& drawing, PnDbSectionPipeNetwork& section, EvStreamOxad& stream) {
    auto* imp = const_cast<PnImpSectionPipeNetwork*>(PnImpSectionPipeNetwork::cast(section.implementation()));
    imp->clearMarkers();
    for (const OxDbObjectId& view : drawing.views)
      for (const OxDbObjectId& pipe : drawing.pipes) imp->drawCutPipe(&stream, view, pipe, drawing.styleId);
  });
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module) return 1;
  for (const int n : kParts) {
    benchmark::RegisterBenchmark("wholePass", wholePass)->Arg(n)->Iterations(3)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("partByPart", partByPart)->Arg(n)->Iterations(3)->Unit(benchmark::kMillisecond);
  }
  pnbench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  std::printf("\nCut pipes drawn into %d section views:\n", kViews);
  bool same = true;
  double pass[2] = {0, 0};
  double direct[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(kParts[i]);
    const std::string whole = "wholePass/" + n + "/iterations:3";
    const std::string each = "partByPart/" + n + "/iterations:3";
    pass[i] = recorder.time(whole);
    direct[i] = recorder.time(each);
    same = same && recorder.counter(whole + " primitives") == recorder.counter(each + " primitives") &&
           recorder.counter(whole + " primitives") > 0;
    const std::size_t placed = placedOutlines(drawingOf(kParts[i]));
    const std::size_t pairs = static_cast<std::size_t>(kViews) * static_cast<std::size_t>(kParts[i]);
    same = same && placed == pairs;
    std::printf("  %5d parts: %8.1f ms the whole pass, %8.1f ms part by part (ratio %.3f); primitives %.0f / %.0f;"
                " placed walls %zu of %zu (view, pipe) pairs\n",
                kParts[i], pass[i], direct[i], pass[i] / direct[i], recorder.counter(whole + " primitives"),
                recorder.counter(each + " primitives"), placed, pairs);
  }
  std::printf("  growth %d -> %d parts: the pass %.2f, part by part %.2f (linear: %.2f)\n", kParts[0], kParts[1],
              pass[1] / pass[0], direct[1] / direct[0], static_cast<double>(kParts[1]) / kParts[0]);
  // Linear within half again the size ratio (a pass that read per part would grow by its square).
  pnbench::goal("pass time growth / parts growth", pass[1] / pass[0] / (static_cast<double>(kParts[1]) / kParts[0]), "<=",
                1.5);
  pnbench::goal("the pass draws the same as part by part", same ? 1.0 : 0.0, "==", 1.0);
  g_drawings.clear();
  oxdbHostApplicationServices()->setWorkingDatabase(nullptr);
  module->unload();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
