// display_plan.cpp — drawing a network in plan through the display representations, and pipes joined at null structures.
//
// Plan drawing of networks of 1,000 and 4,000 pipes (4x apart) laid out from the sample
// catalog's parts list the way a user's command lays them out (addStructure, addPipe), so
// every part has its catalog definition and size, with the standard pipe and structure
// styles. The baseline in the same run draws the same primitives directly: it opens each
// entity for read as the draw does and appends to the display list the primitives the
// draw made of it. Goals: the draw at most 3x its baseline, and 4x the pipes in at most
// 4.5x the time.
// Joints: 2, 8 and 32 pipes meeting at one null structure with the walls cleaned there;
// each pipe looks at every other one, so the whole star may grow at most quadratically
// (4x the pipes in at most 16x the time).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../host/commands/HostContentWithRecipes.h"
#include "BenchBodySupport.h"
#include "BenchLayoutSupport.h"
#include "BenchNetworkSupport.h"
#include "BenchStructureSupport.h"
#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "BenchPipeSupport.h"
#include "display/PnDisplayDriver.h"
#include "ev/EvStreamOxad.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxGiDisplayList.h"
#include "pnv/PnAttribute.h"
#include "style/PnDbPipeStyle.h"
#include "style/PnDbStructureStyle.h"
#include "style/PnPipeStyleOptionIds.h"

namespace {

constexpr long kNetworkSizes[] = {1000, 4000};
constexpr long kJointSizes[] = {2, 8, 32};

void styleAll(OxDbDatabase& db, const std::vector<OxDbObjectId>& ids, const OxDbObjectId& style) {
  for (const OxDbObjectId& id : ids) {
    PnOpenedObject<PnDbNetworkPart> part(id, OxDb::kForWrite);
    part->setStyleId(style);
  }
}

// A drawing of its own holding a network of `pipes` catalog pipes between pipes + 1
// catalog structures.
struct Network {
  pnbench::LayoutDrawing layout;
  OxDbDatabase& db = layout.db;
  explicit Network(int pipes) {
    const OxDbObjectId networkId = layout.addNetwork(L"Plan");
    // In one transaction, as a command lays out.
    layout.db.transactionManager()->startTransaction();
    pnbench::layOutRow(layout, networkId, pipes + 1);
    layout.db.transactionManager()->endTransaction();
    std::vector<OxDbObjectId> pipeIds, structureIds;
    {
      PnOpenedObject<PnDbNetwork> network(networkId, OxDb::kForRead);
      network->getPipeIds(pipeIds);
      network->getStructureIds(structureIds);
    }
    styleAll(db, pipeIds, PnDbPipeStyle::getDefaultStyleId(&db, true));
    styleAll(db, structureIds, PnDbStructureStyle::getDefaultStyleId(&db, true));
  }
};

std::size_t drawPlan(OxDbDatabase& db, OxGiDisplayList& list) {
  list.clear();
  EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
  stream.setDisplayList(&list);
  return PnDisplayDriver::drawModelSpace(db, stream);
}

// The networks are laid out once per size for every run that draws them.
Network& networkOf(long pipes) { return pnbench::cachedDrawing<Network>(static_cast<int>(pipes)); }

void planDraw(benchmark::State& state) {
  Network& network = networkOf(state.range(0));
  OxGiDisplayList list;
  // The first draw fills the caches every later draw reads (block extents, styles).
  drawPlan(network.db, list);
  for (auto _ : state) benchmark::DoNotOptimize(drawPlan(network.db, list));
  state.counters["primitives"] = static_cast<double>(list.size());
}

// Opens every entity of model space as the draw does (pipes, then structures) and appends
// the primitives the draw made.
// Opens every entity of model space as the draw does (pipes, then structures) and appends
// the primitives given.
void drawDirectly(OxDbDatabase& db, const std::vector<OxGiPrimitive>& primitives, OxGiDisplayList& list) {
  list.clear();
  OxDbBlockTableRecord* space = nullptr;
  oxdbOpenObject(space, db.modelSpaceId(), OxDb::kForRead);
  const std::vector<OxDbObjectId> ids = space->entityIds();
  space->close();
  for (const bool structures : {false, true})
    for (const OxDbObjectId& id : ids) {
      OxDbEntity* entity = nullptr;
      if (oxdbOpenObject(entity, id, OxDb::kForRead) != Oxad::eOk) continue;
      benchmark::DoNotOptimize((PnDbStructure::cast(entity) != nullptr) == structures);
      entity->close();
    }
  for (const OxGiPrimitive& primitive : primitives) list.append(primitive);
  benchmark::DoNotOptimize(list.size());
}

void directDraw(benchmark::State& state) {
  Network& network = networkOf(state.range(0));
  OxGiDisplayList drawn;
  drawPlan(network.db, drawn);
  const std::vector<OxGiPrimitive> primitives = drawn.primitives();
  OxGiDisplayList list;
  for (auto _ : state) drawDirectly(network.db, primitives, list);
  state.counters["primitives"] = static_cast<double>(list.size());
}

// The draw and its baseline timed in turn, `pairs` times: on a shared machine each pair
// meets about the same load. The medians of the draw's times and of the pairs' ratios.
struct Paired {
  double drawSeconds = 0.0;
  double ratio = 0.0;
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

Paired timePairs(long pipes, int pairs) {
  Network& network = networkOf(pipes);
  OxGiDisplayList list;
  drawPlan(network.db, list);
  const std::vector<OxGiPrimitive> primitives = list.primitives();
  std::vector<double> draws, ratios;
  for (int i = 0; i < pairs; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    drawPlan(network.db, list);
    const auto t1 = std::chrono::steady_clock::now();
    drawDirectly(network.db, primitives, list);
    const auto t2 = std::chrono::steady_clock::now();
    const double draw = std::chrono::duration<double>(t1 - t0).count();
    const double direct = std::chrono::duration<double>(t2 - t1).count();
    draws.push_back(draw);
    ratios.push_back(direct > 0 ? draw / direct : 0.0);
  }
  return {median(draws), median(ratios)};
}

// n pipes of one size around a null structure at the origin, walls cleaned there.
struct Star {
  OxDbDatabase db;
  std::vector<OxDbObjectId> pipes;
  explicit Star(long n) {
    const OxDbObjectId junction = pnbench::addStructureAt(db, {0, 0, 100});
    {
      PnOpenedObject<PnDbStructure> structure(junction, OxDb::kForWrite);
      structure->setPartDefinition(pnbench::nullStructureDefinition(db));
      structure->setStyleId(PnDbStructureStyle::getDefaultStyleId(&db, true));
    }
    const OxDbObjectId style = PnDbPipeStyle::getDefaultStyleId(&db, true);
    {
      PnOpenedObject<PnDbPipeStyle> pipeStyle(style, OxDb::kForWrite);
      PnAttribute on(PnPipeStyleOption::kPlanSwitch);
      on.setBoolValue(true);
      pipeStyle->setAttribute(on, nullptr);
    }
    const OxDbObjectId definition = pnbench::circularPipeDefinition(db, 0.6, 0.05);
    for (long i = 0; i < n; ++i) {
      const double angle = 6.283185307 * static_cast<double>(i) / static_cast<double>(n);
      const OxDbObjectId id = pnbench::addJoinedPipe(db, {40 * std::cos(angle), 40 * std::sin(angle), 100.5},
                                                     {0, 0, 100}, OxDbObjectId::kNull, junction);
      PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForWrite);
      pipe->setPartDefinition(definition);
      pipe->setStyleId(style);
      pipes.push_back(id);
    }
  }
};

void jointDraw(benchmark::State& state) {
  Star star(state.range(0));
  OxGiDisplayList list;
  for (auto _ : state) {
    list.clear();
    EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &star.db);
    stream.setDisplayList(&list);
    for (const OxDbObjectId& id : star.pipes) {
      PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
      benchmark::DoNotOptimize(PnDisplayDriver::drawEntity(stream, *pipe));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module) return 1;
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const HostContentWithRecipes content;
  if (!content.ready()) {
    std::fprintf(stderr, "no content drawings for the sample families\n");
    return 1;
  }
  if (!pnbench::LayoutDrawing().ready) {
    std::fprintf(stderr, "the sample catalog gave no parts list\n");
    return 1;
  }
  for (const long n : kNetworkSizes) {
    benchmark::RegisterBenchmark("plan", planDraw)->Arg(n)->Iterations(3)->Repetitions(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("direct", directDraw)->Arg(n)->Iterations(3)->Repetitions(5)->Unit(benchmark::kMillisecond);
  }
  for (const long n : kJointSizes)
    benchmark::RegisterBenchmark("joints", jointDraw)->Arg(n)->Iterations(5)->Repetitions(3)->Unit(benchmark::kMillisecond);
  pnbench::TimeRecorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  const auto ms = [&](const char* name, long n) { return recorder.of(name, static_cast<int>(n)) * 1e3; };
  std::printf("\nPlan drawing of catalog parts (ms) against drawing the same primitives directly:\n");
  double worstRatio = 0.0;
  std::vector<double> drawSeconds;
  for (const long n : kNetworkSizes) {
    const Paired paired = timePairs(n, 9);
    worstRatio = std::max(worstRatio, paired.ratio);
    drawSeconds.push_back(paired.drawSeconds);
    std::printf("  %6ld pipes: draw %9.2f  direct %8.2f (least of the runs); in 9 pairs: draw %9.2f, %.2fx the direct"
                " drawing (medians)\n",
                n, ms("plan", n), ms("direct", n), paired.drawSeconds * 1e3, paired.ratio);
  }
  const double growth = pnbench::growth(drawSeconds[0], drawSeconds[1]);
  std::printf("  4x the pipes: %.2fx the time (medians of the pairs)\n", growth);
  pnbench::goal("plan draw / direct drawing (median of pairs)", worstRatio, "<=", 3.0);
  pnbench::goal("plan draw growth for 4x pipes", growth, "<=", 4.5);
  std::printf("\nPipes cleaned at one null structure (ms for the whole star):\n");
  double worstJoint = 0.0;
  for (std::size_t i = 0; i < std::size(kJointSizes); ++i) {
    const long n = kJointSizes[i];
    std::printf("  %3ld pipes: %8.3f", n, ms("joints", n));
    if (i > 0) {
      const double ratio = pnbench::growth(ms("joints", kJointSizes[i - 1]), ms("joints", n));
      std::printf("  (%.1fx for 4x the pipes)", ratio);
      worstJoint = std::max(worstJoint, ratio);
    }
    std::printf("\n");
  }
  pnbench::goal("joint draw growth for 4x pipes", worstJoint, "<=", 16.0);
  pnbench::dropCachedDrawings<Network>();
  module->unload();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
