// true_section.cpp — refreshing the true sections of a network's parts cut by a section of five segments.
//
// A grid of structures (box bodies) joined by pipes; one sample line of five segments
// runs across the grid. Every part is refreshed, as a recompute that listed them all
// would: most bands miss most parts, and the box test before the boolean skips those.
// Baseline in the same run: the same refresh with the box test off (a boolean per part
// and segment), which must make the same entities. Sizes: 100 and 400 parts (a quarter
// structures).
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
#include "ev/EvTrueSectionBlock.h"
#include "land/PnDbSampleLine.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbBlockTable.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbHostApplicationServices.h"
#include "parts/PnNetworkPartViewDef.h"
#include "sectionview/PnDbSectionPipeNetwork.h"
#include "sectionview/PnDbTrueSectionPipeNetwork.h"
#include "solid/GkiBandCut.h"
#include "solid/GkiBody.h"

namespace {

// Each size here becomes two registered runs, one per setting of the box test, and both go through
// refresh. That takes a Grid from gridOf, makes its database the host's working one, sets the
// process-wide box-test switch and times refreshTrueSections over the part ids. Results travel
// back as benchmark counters, which main looks up by run name to compare the two settings. The
// module is loaded before a grid is built and unloaded after the grids are destroyed.
constexpr int kParts[] = {100, 400};

// The ids point into db, so they mean nothing once the Grid is gone. The host is given the address
// of db, so a Grid must not move after makeGrid has filled it.
struct Grid {
  OxDbDatabase db;
  OxDbObjectId trueSection;
  std::vector<OxDbObjectId> parts;
};

void addDomain(OxDbDatabase& db, const OxDbObjectId& id, const wchar_t* domain, const wchar_t* partType) {
  PnOpenedObject<PnDbNetworkPartDef> definition(id, OxDb::kForWrite);
  // Deduction turns the literals into plain pointers, so both pairs have the one type a braced
  // range needs although the context names differ in length.
  for (const auto& [context, value] : {std::pair{L"Catalog_Domain", domain}, std::pair{L"Catalog_PartType", partType}})
    definition->getPartRecordForWrite()->addDataField(pnbench::benchText(context, value));
}

// Leaves the new grid's database as the host's working one.
std::unique_ptr<Grid> makeGrid(int parts) {
  auto grid = std::make_unique<Grid>();
  OxDbDatabase& db = grid->db;
  oxdbHostApplicationServices()->setWorkingDatabase(&db);
  const OxDbObjectId structureDefinition =
      pnbench::withBoxBody(db, pnbench::structureDefinition(db, L"Box structure", L"Struct_General"));
  const OxDbObjectId pipeDefinition = pnbench::circularPipeDefinition(db, 0.6, 0.05);
  addDomain(db, pipeDefinition, L"Pipe_Domain", L"Pipe");
  // Rows of 4 structures with the 3 pipes between them, and one more pipe per row.
  const int rows = parts / 8;
  // The division above drops the remainder: 400 gives 50 rows and 400 parts, 100 gives 12 rows and
  // 96 parts. The "parts" counter reports the real number.
  for (int r = 0; r < rows; ++r) {
    OxDbObjectId previous;
    for (int c = 0; c < 4; ++c) {
      const OxGePoint3d at(10.0 * c, 10.0 * r, 100.0);
      const OxDbObjectId structure = pnbench::addStructureAt(db, at);
      {
        PnOpenedObject<PnDbStructure> opened(structure, OxDb::kForWrite);
        opened->setPartDefinition(structureDefinition);
      }
      grid->parts.push_back(structure);
      // A null end stands for the free pipe, made only at the last column. Column 0 has no
      // previous structure and makes no pipe, columns 1 and 2 make one each, and column 3 makes
      // two, so a row holds 4 structures and 4 pipes.
      for (const OxDbObjectId& end : {previous, OxDbObjectId()}) {
        if (end.isNull() && c != 3) continue;
        const OxGePoint3d from = end.isNull() ? OxGePoint3d(at.x, at.y + 2.0, at.z - 3.0)
                                              : OxGePoint3d(at.x - 10.0, at.y, at.z - 3.0);
        const OxGePoint3d to = end.isNull() ? OxGePoint3d(at.x, at.y + 8.0, at.z - 3.0)
                                            : OxGePoint3d(at.x, at.y, at.z - 3.05);
        const OxDbObjectId pipe = pnbench::addJoinedPipe(db, from, to, end, end.isNull() ? OxDbObjectId() : structure);
        PnOpenedObject<PnDbPipe> opened(pipe, OxDb::kForWrite);
        opened->setPartDefinition(pipeDefinition);
        grid->parts.push_back(pipe);
      }
      previous = structure;
    }
  }
  // Five segments zig-zagging across the first rows.
  auto* line = new PnDbSampleLine;
  // Two, one and three points give six vertices, hence five segments. They stay between y = 3 and
  // y = 25 with rows 10 apart, so at either size the line keeps to the first three rows and a
  // larger grid mainly adds parts it misses.
  line->setGeometry({{5, 3}, {-5, 3}}, {5, 25}, {{25, 25}, {25, 5}, {35, 5}});
  OxDbObjectId lineId;
  oxdbAppendToModelSpace(&db, line, lineId);
  auto* section = new PnDbSectionPipeNetwork;
  section->setSampleLineId(lineId);
  OxDbObjectId sectionId;
  oxdbAppendToModelSpace(&db, section, sectionId);
  section->close();
  auto* trueSection = new PnDbTrueSectionPipeNetwork;
  // The section's id is passed along here, so the section has to be in the database first.
  db.addOxDbObject(grid->trueSection, trueSection, sectionId);
  trueSection->close();
  return grid;
}

// Held by pointer, so a Grid& already handed out stays valid when the vector grows.
std::vector<std::unique_ptr<Grid>> g_grids;

Grid& gridOf(int parts) {
  for (const auto& grid : g_grids)
    if (static_cast<int>(grid->parts.capacity()) == parts) return *grid;
  g_grids.push_back(makeGrid(parts));
  g_grids.back()->parts.reserve(static_cast<std::size_t>(parts));
  return *g_grids.back();
}

void refresh(benchmark::State& state, bool boxTest) {
  Grid& grid = gridOf(static_cast<int>(state.range(0)));
  oxdbHostApplicationServices()->setWorkingDatabase(&grid.db);
  // The switch is global to the process, hence the reset after the loop; otherwise the next run
  // would inherit it.
  gkiSetBandBoxTestOff(!boxTest);
  std::size_t entities = 0;
  for (auto _ : state) {
    PnOpenedObject<PnDbTrueSectionPipeNetwork> ts(grid.trueSection, OxDb::kForWrite);
    ts->refreshTrueSections(grid.parts);
    // Restarted in every pass, so the counter holds the last pass's total and runs of 3 and 1
    // iterations can be compared.
    entities = 0;
    for (const auto& [id, part] : ts->parts())
      for (const auto& [index, segment] : part->segments) entities += segment->outlineIds.size() + segment->hatchIds.size();
  }
  gkiSetBandBoxTestOff(false);
  state.counters["entities"] = static_cast<double>(entities);
  state.counters["parts"] = static_cast<double>(grid.parts.size());
}

void withBoxTest(benchmark::State& state) { refresh(state, true); }
void everyBoolean(benchmark::State& state) { refresh(state, false); }

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module) return 1;
  for (const int n : kParts) {
    // The iteration counts become part of the run names, so the lookup strings below must change
    // with them.
    benchmark::RegisterBenchmark("withBoxTest", withBoxTest)->Arg(n)->Iterations(3)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("everyBoolean", everyBoolean)->Arg(n)->Iterations(1)->Unit(benchmark::kMillisecond);
  }
  pnbench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  std::printf("\nTrue sections of every part, five segments:\n");
  bool same = true;
  double times[2] = {0, 0};
  // The bound and times[] are fixed at two sizes; a third entry in kParts would run but not be
  // reported.
  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(kParts[i]);
    const std::string with = "withBoxTest/" + n + "/iterations:3";
    const std::string every = "everyBoolean/" + n + "/iterations:1";
    times[i] = recorder.time(with);
    same = same && recorder.counter(with + " entities") == recorder.counter(every + " entities");
    std::printf("  %4.0f parts: %8.1f ms with the box test, %8.1f ms with a boolean per band (ratio %.3f);"
                " entities %.0f / %.0f\n",
                recorder.counter(with + " parts"), times[i], recorder.time(every), times[i] / recorder.time(every),
                recorder.counter(with + " entities"), recorder.counter(every + " entities"));
  }
  std::printf("  growth 100 -> 400 parts with the box test: %.2f\n", times[1] / times[0]);
  // The one goal set here is equal entity counts; the times and the growth are only printed.
  pnbench::goal("the box test makes the same entities", same ? 1.0 : 0.0, "==", 1.0);
  // The databases are destroyed while the module is still loaded, and the host's pointer to the
  // last one is cleared before the unload.
  g_grids.clear();
  oxdbHostApplicationServices()->setWorkingDatabase(nullptr);
  module->unload();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
