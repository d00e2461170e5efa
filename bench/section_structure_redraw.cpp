// section_structure_redraw.cpp — redrawing cut structures drawn as their bodies (placed solids) in section views.
//
// A row of box-bodied structures along a straight sample line, one cut point each, five
// section views of the line (two vertical factors), the structure style drawing each as
// its placed 3D solid. The first draw after a change computes every structure's aligned
// outline and its solid's outline (hidden-line passes); a redraw of the unchanged drawing
// reuses them and must run no hidden-line pass. Baseline in the same run: the first draw
// (the drawing's change generation moved before each iteration). Both must draw the same
// primitives. Sizes: 125 and 500 structures (4x apart).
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
#include "profileview/PnViewPartGeometry.h"
#include "sectionview/PnDbSectionPipeNetwork.h"
#include "sectionview/PnImpSectionPipeNetwork.h"
#include "style/PnDbStructureStyle.h"
#include "style/PnStyleOptionTable.h"

namespace {

constexpr int kStructures[] = {125, 500};
constexpr int kViews = 5;
constexpr double kSpacing = 3.0;
constexpr std::uint32_t kViewOption = 0x0D04613B;

struct Drawing {
  OxDbDatabase db;
  OxDbObjectId sectionId;
};

std::unique_ptr<Drawing> makeDrawing(int count) {
  auto drawing = std::make_unique<Drawing>();
  OxDbDatabase& db = drawing->db;
  oxdbHostApplicationServices()->setWorkingDatabase(&db);
  const OxDbObjectId styleId = PnDbStructureStyle::getDefaultStyleId(&db, true);
  {
    PnOpenedObject<PnDbStructureStyle> style(styleId, OxDb::kForWrite);
    PnStyleOptionTable::setInt(*style, kViewOption, 2);
    style->addDisplayComponent(0, PnDbStyle::kSectionView);
    style->getDisplayComponent(0, PnDbStyle::kSectionView)->setVisible(true);
  }
  const OxDbObjectId definition =
      pnbench::withBoxBody(db, pnbench::structureDefinition(db, L"Box structure", L"Struct_General"));
  const double length = count * kSpacing;
  drawing->sectionId =
      pnbench::addSectionWithViews(db, length, kViews, [](int v) { return v % 2 == 0 ? 1.0 : 2.0; }).sectionId;
  PnOpenedObject<PnDbSectionPipeNetwork> opened(drawing->sectionId, OxDb::kForWrite);
  auto& cuts = PnImpSectionPipeNetwork::cast(opened->implementation())->partCuts();
  for (int i = 0; i < count; ++i) {
    const double x = i * kSpacing;
    const OxDbObjectId id = pnbench::addStructureAt(db, {x, 0.0, 12.0});
    {
      PnOpenedObject<PnDbStructure> structure(id, OxDb::kForWrite);
      structure->setPartDefinition(definition);
      structure->setStyleId(styleId);
      structure->setRotation(0.1 * (i % 7));
    }
    auto cut = std::make_unique<PnSectionPartCut>();
    cut->partKind = PnSectionPartCut::kStructure;
    cut->lowElevation = 7.0;
    cut->highElevation = 12.0;
    auto point = std::make_unique<PnSectionCutPoint>();
    point->position = OxGePoint3d(x, 0.0, 12.0);
    point->station = x - length / 2.0;
    point->direction = OxGeVector3d(1.0, 0.0, 0.0);
    cut->cutPoints.push_back(std::move(point));
    cuts[id] = std::move(cut);
  }
  return drawing;
}

std::vector<std::pair<int, std::unique_ptr<Drawing>>> g_drawings;

Drawing& drawingOf(int count) {
  for (const auto& [n, drawing] : g_drawings)
    if (n == count) return *drawing;
  g_drawings.emplace_back(count, makeDrawing(count));
  return *g_drawings.back().second;
}

// Hidden-line passes so far: aligned outlines and the network's solid outlines.
std::uint64_t passes(Drawing& drawing) {
  PnOpenedObject<PnDbSectionPipeNetwork> section(drawing.sectionId, OxDb::kForRead);
  return alignedOutlineComputations() +
         PnImpSectionPipeNetwork::cast(section->implementation())->sectionSolidOutlineBuildCount();
}

std::size_t drawOnce(Drawing& drawing) {
  OxGiDisplayList list;
  EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &drawing.db);
  stream.setDisplayList(&list);
  PnOpenedObject<PnDbSectionPipeNetwork> section(drawing.sectionId, OxDb::kForRead);
  section->drawInSectionViews(&stream);
  return list.size();
}

// `changed`: the drawing's change generation moves before each draw, so every kept
// outline is computed again (the first draw after a change).
void draw(benchmark::State& state, bool changed) {
  Drawing& drawing = drawingOf(static_cast<int>(state.range(0)));
  oxdbHostApplicationServices()->setWorkingDatabase(&drawing.db);
  drawOnce(drawing);
  std::size_t primitives = 0;
  const std::uint64_t before = passes(drawing);
  for (auto _ : state) {
    if (changed) drawing.db.bumpChangeGeneration();
    primitives = drawOnce(drawing);
  }
  state.counters["primitives"] = static_cast<double>(primitives);
  state.counters["passes"] = static_cast<double>(passes(drawing) - before) / static_cast<double>(state.iterations());
}

void firstDraw(benchmark::State& state) { draw(state, true); }
void redraw(benchmark::State& state) { draw(state, false); }

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module) return 1;
  for (const int n : kStructures) {
    benchmark::RegisterBenchmark("firstDraw", firstDraw)->Arg(n)->Iterations(2)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("redraw", redraw)->Arg(n)->Iterations(2)->Unit(benchmark::kMillisecond);
  }
  pnbench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  std::printf("\nCut structures drawn as placed solids into %d section views:\n", kViews);
  double redrawPasses = 0.0, firstPasses = 1e300, sameDrawing = 1.0;
  for (const int n : kStructures) {
    const std::string first = "firstDraw/" + std::to_string(n) + "/iterations:2";
    const std::string again = "redraw/" + std::to_string(n) + "/iterations:2";
    const double f = recorder.time(first);
    const double r = recorder.time(again);
    const double primitives = recorder.counter(again + " primitives");
    redrawPasses += recorder.counter(again + " passes");
    firstPasses = std::min(firstPasses, recorder.counter(first + " passes"));
    if (primitives != recorder.counter(first + " primitives") || primitives <= 0.0) sameDrawing = 0.0;
    std::printf("  %4d structures: first draw %9.1f ms (%.0f hidden-line passes), redraw %9.1f ms (%.0f passes), "
                "ratio %.3f; primitives %.0f / %.0f\n",
                n, f, recorder.counter(first + " passes"), r, recorder.counter(again + " passes"), r / f,
                recorder.counter(first + " primitives"), primitives);
  }
  const auto name = [](const char* kind, int n) { return std::string(kind) + "/" + std::to_string(n) + "/iterations:2"; };
  std::printf("  growth %d -> %d structures: first draw %.2f, redraw %.2f\n", kStructures[0], kStructures[1],
              recorder.time(name("firstDraw", kStructures[1])) / recorder.time(name("firstDraw", kStructures[0])),
              recorder.time(name("redraw", kStructures[1])) / recorder.time(name("redraw", kStructures[0])));
  pnbench::goal("hidden-line passes of a redraw", redrawPasses, "==", 0.0);
  pnbench::goal("hidden-line passes of a first draw (fewest)", firstPasses, ">", 0.0);
  pnbench::goal("redraw draws the same primitives", sameDrawing, "==", 1.0);
  g_drawings.clear();
  oxdbHostApplicationServices()->setWorkingDatabase(nullptr);
  module->unload();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
