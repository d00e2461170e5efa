// section_view.cpp — a section view drawn across grids of 1,000 and 10,000 pipes and structures.
//
// The grid is rows of structures 10 apart joined along x by pipes; one sample line of two
// segments cuts the same few pipes and structures in both grids. A view hands its
// representations only what its segments meet (through its R-tree, built on the first
// draw), so a later draw must cost within 2x between the sizes. The structures show their
// solid (the option whose outline is a hidden-line computation): the outline is kept per
// part definition and direction, so later draws compute none. Baseline in the same run:
// the same cut parts handed straight to the representations, without the view.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchBodySupport.h"
#include "BenchPipeSupport.h"
#include "BenchStructureSupport.h"
#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "display/PnDbDispRepStructureCSV.h"
#include "display/PnSectionViewDrawing.h"
#include "ev/EvStreamOxad.h"
#include "land/PnDbSampleLine.h"
#include "land/PnLandSectionViewFrame.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbBlockTable.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxGiDisplayList.h"
#include "parts/PnNetworkPartViewDef.h"
#include "solid/GkiBody.h"
#include "style/PnDbPipeStyle.h"
#include "style/PnDbStructureStyle.h"
#include "style/PnStructureStyleOptionIds.h"
#include "style/PnStyleOptionTable.h"

namespace {

constexpr int kParts[] = {1000, 10000};

struct Grid {
  OxDbDatabase db;
  OxDbObjectId line;
  PnLandSectionViewFrame frame;
  PnSectionViewDrawing view;
  std::vector<OxDbObjectId> cut;  // what the line's segments meet, for the baseline
  int hiddenLinesAfterFirstDraw = 0;
};

std::unique_ptr<Grid> makeGrid(int parts) {
  auto grid = std::make_unique<Grid>();
  OxDbDatabase& db = grid->db;
  oxdbHostApplicationServices()->setWorkingDatabase(&db);
  const OxDbObjectId definition = pnbench::withBoxBody(db, pnbench::nullStructureDefinition(db));
  const OxDbObjectId pipeDefinition = pnbench::circularPipeDefinition(db, 0.6, 0.05);
  const OxDbObjectId pipeStyle = PnDbPipeStyle::getDefaultStyleId(&db, true);
  const OxDbObjectId structureStyle = PnDbStructureStyle::getDefaultStyleId(&db, true);
  {
    PnOpenedObject<PnDbStructureStyle> style(structureStyle, OxDb::kForWrite);
    PnStyleOptionTable::setInt(*style, PnStructureStyleOption::kSectionViewOptionsEx, 2);
    style->getDisplayComponent(1, PnDbStyle::kSectionView)->setVisible(true);
  }
  // Rows of structures and the pipes between them: about 2 x rows x columns parts.
  const int columns = parts <= 1000 ? 25 : 100;
  const int rows = parts / (2 * columns);
  for (int r = 0; r < rows; ++r) {
    OxDbObjectId previous;
    for (int c = 0; c < columns; ++c) {
      const OxGePoint3d at(10.0 * c, 10.0 * r, 100.0 - 0.05 * c);
      const OxDbObjectId structure = pnbench::addStructureAt(db, at);
      {
        PnOpenedObject<PnDbStructure> opened(structure, OxDb::kForWrite);
        opened->setPartDefinition(definition);
        opened->setStyleId(structureStyle);
      }
      if (previous.isValid()) {
        const OxGePoint3d from(at.x - 10.0, at.y, at.z - 3.0);
        const OxDbObjectId pipe = pnbench::addJoinedPipe(db, from, {at.x, at.y, at.z - 3.05}, previous, structure);
        PnOpenedObject<PnDbPipe> opened(pipe, OxDb::kForWrite);
        opened->setPartDefinition(pipeDefinition);
        opened->setStyleId(pipeStyle);
      }
      previous = structure;
    }
  }
  // Two segments: across the pipes between columns 1 and 2 of rows 0 to 3, then through
  // the structures of column 3.
  auto* line = new PnDbSampleLine;
  line->setGeometry({{15, -5}}, {15, 35}, {{30, 35}, {30, -5}});
  oxdbAppendToModelSpace(&db, line, grid->line);
  grid->frame.offsetLow = -1.0;
  grid->frame.offsetHigh = 100.0;
  grid->frame.elevationLow = 90.0;
  grid->frame.elevationHigh = 101.0;
  grid->frame.verticalExaggeration = 2.0;
  return grid;
}

std::size_t drawView(Grid& grid, OxGiDisplayList& list) {
  EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &grid.db);
  stream.setDisplayList(&list);
  const PnOpenedObject<PnDbSampleLine> line(grid.line, OxDb::kForRead);
  return grid.view.draw(grid.db, grid.frame, *line, stream);
}

std::vector<std::unique_ptr<Grid>> g_grids;

Grid& gridOf(int parts) {
  for (const auto& grid : g_grids)
    if (static_cast<int>(grid->cut.capacity()) == parts) return *grid;
  g_grids.push_back(makeGrid(parts));
  Grid& grid = *g_grids.back();
  grid.cut.reserve(static_cast<std::size_t>(parts));  // marks the grid's size
  OxGiDisplayList list;
  drawView(grid, list);  // builds the index and the outline caches
  grid.hiddenLinesAfterFirstDraw = grid.view.structures().hiddenLineOutlineCount();
  const PnOpenedObject<PnDbSampleLine> line(grid.line, OxDb::kForRead);
  for (int segment = 0; segment < line->segmentCount(); ++segment) {
    const EvSectionDrawState state = grid.frame.stateFor(*line, segment);
    for (const OxDbObjectId& id : grid.view.index().entitiesMeeting(grid.db, state.segmentStart, state.segmentEnd))
      if (id != grid.line) grid.cut.push_back(id);
  }
  return grid;
}

void viewDraw(benchmark::State& state) {
  Grid& grid = gridOf(static_cast<int>(state.range(0)));
  std::size_t drawn = 0, primitives = 0;
  for (auto _ : state) {
    OxGiDisplayList list;
    drawn = drawView(grid, list);
    primitives = list.size();
  }
  state.counters["drawn"] = static_cast<double>(drawn);
  state.counters["primitives"] = static_cast<double>(primitives);
  state.counters["later hidden lines"] =
      static_cast<double>(grid.view.structures().hiddenLineOutlineCount() - grid.hiddenLinesAfterFirstDraw);
  state.counters["builds"] = static_cast<double>(grid.view.index().buildCount());
}

// The cut parts handed straight to the representations, segment by segment.
void directDraw(benchmark::State& state) {
  Grid& grid = gridOf(static_cast<int>(state.range(0)));
  const PnOpenedObject<PnDbSampleLine> line(grid.line, OxDb::kForRead);
  for (auto _ : state) {
    OxGiDisplayList list;
    EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &grid.db);
    stream.setDisplayList(&list);
    for (int segment = 0; segment < line->segmentCount(); ++segment) {
      const EvSectionDrawState section = grid.frame.stateFor(*line, segment);
      stream.setSectionState(section);
      for (const OxDbObjectId& id : grid.cut) {
        const PnOpenedObject<OxDbEntity> entity(id, OxDb::kForRead);
        if (entity) grid.view.drawEntity(stream, *entity);
      }
    }
    benchmark::DoNotOptimize(list.size());
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module) return 1;
  for (const int n : kParts) {
    benchmark::RegisterBenchmark("viewDraw", viewDraw)->Arg(n)->Iterations(20)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("directDraw", directDraw)->Arg(n)->Iterations(20)->Unit(benchmark::kMillisecond);
  }
  pnbench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  std::printf("\nSection view across a grid of pipes and structures (later draws):\n");
  double times[2] = {0, 0};
  bool noHiddenLines = true;
  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(kParts[i]);
    const std::string view = "viewDraw/" + n + "/iterations:20";
    times[i] = recorder.time(view);
    const double direct = recorder.time("directDraw/" + n + "/iterations:20");
    noHiddenLines = noHiddenLines && recorder.counter(view + " later hidden lines") == 0.0;
    std::printf("  %6d parts: %3.0f drawn in %8.3f ms; the same parts drawn directly %8.3f ms (ratio %.2f);"
                " hidden-line outlines on later draws: %.0f\n",
                kParts[i], recorder.counter(view + " drawn"), times[i], direct, times[i] / direct,
                recorder.counter(view + " later hidden lines"));
  }
  const double growth = times[1] / times[0];
  std::printf("  draw time 1,000 -> 10,000 parts: %.2f\n", growth);
  pnbench::goal("section view draw time, 10,000 / 1,000 parts", growth, "<", 2.0);
  pnbench::goal("hidden-line outlines on later draws", noHiddenLines ? 0.0 : 1.0, "==", 0.0);
  g_grids.clear();
  oxdbHostApplicationServices()->setWorkingDatabase(nullptr);
  module->unload();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
