// display_plan.cpp — drawing a network in plan through the display representations, and pipes joined at null structures.
//
// Plan drawing of 1,000 and 10,000 pipes in rows of structures (10x apart; the standard pipe
// and structure styles): the baseline is the bare work any drawing of the same drawing
// does, opening each entity for read and appending the same number of primitives to a
// display list. The draw must grow linearly: 10x the pipes in 10 ± 2 times the time.
// Joints: 2, 8 and 32 pipes meeting at one null structure with the walls cleaned there;
// each pipe looks at every other one, so the whole star may grow at most quadratically
// (4x the pipes in at most 16x the time).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchBodySupport.h"
#include "BenchStructureSupport.h"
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

constexpr long kNetworkSizes[] = {1000, 10000};
constexpr long kJointSizes[] = {2, 8, 32};

void styleAll(OxDbDatabase& db, const std::vector<OxDbObjectId>& ids, const OxDbObjectId& style) {
  for (const OxDbObjectId& id : ids) {
    PnOpenedObject<PnDbNetworkPart> part(id, OxDb::kForWrite);
    part->setStyleId(style);
  }
}

struct Network {
  OxDbDatabase db;
  explicit Network(long pipes) {
    std::vector<OxDbObjectId> pipeIds;
    const std::vector<OxDbObjectId> structures = pnbench::addChain(db, pipes + (pipes + 498) / 499, &pipeIds);
    styleAll(db, pipeIds, PnDbPipeStyle::getDefaultStyleId(&db, true));
    styleAll(db, structures, PnDbStructureStyle::getDefaultStyleId(&db, true));
  }
};

std::size_t drawPlan(OxDbDatabase& db, OxGiDisplayList& list) {
  list.clear();
  EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
  stream.setDisplayList(&list);
  return PnDisplayDriver::drawModelSpace(db, stream);
}

void planDraw(benchmark::State& state) {
  Network network(state.range(0));
  OxGiDisplayList list;
  // The first draw fills the caches every later draw reads (block extents, styles).
  drawPlan(network.db, list);
  for (auto _ : state) benchmark::DoNotOptimize(drawPlan(network.db, list));
  state.counters["primitives"] = static_cast<double>(list.size());
}

// Opens every entity and appends as many primitives as the draw made.
void bareWalk(benchmark::State& state) {
  Network network(state.range(0));
  OxGiDisplayList drawn;
  drawPlan(network.db, drawn);
  const std::size_t perDraw = drawn.size();
  OxGiDisplayList list;
  for (auto _ : state) {
    list.clear();
    OxDbBlockTableRecord* space = nullptr;
    oxdbOpenObject(space, network.db.modelSpaceId(), OxDb::kForRead);
    const std::vector<OxDbObjectId> ids = space->entityIds();
    space->close();
    for (const OxDbObjectId& id : ids) {
      OxDbEntity* entity = nullptr;
      if (oxdbOpenObject(entity, id, OxDb::kForRead) == Oxad::eOk) entity->close();
    }
    OxGiPrimitive primitive;
    primitive.points = {{0, 0, 0}, {1, 0, 0}};
    for (std::size_t i = 0; i < perDraw; ++i) list.append(primitive);
    benchmark::DoNotOptimize(list.size());
  }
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
  for (const long n : kNetworkSizes) {
    benchmark::RegisterBenchmark("plan", planDraw)->Arg(n)->Iterations(3)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("bare", bareWalk)->Arg(n)->Iterations(3)->Unit(benchmark::kMillisecond);
  }
  for (const long n : kJointSizes)
    benchmark::RegisterBenchmark("joints", jointDraw)->Arg(n)->Iterations(5)->Unit(benchmark::kMillisecond);
  pnbench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  const auto timeOf = [&](const char* name, long n, int iterations) {
    return recorder.time(std::string(name) + "/" + std::to_string(n) + "/iterations:" + std::to_string(iterations));
  };
  std::printf("\nPlan drawing (ms) against opening every entity and appending as many primitives:\n");
  for (const long n : kNetworkSizes)
    std::printf("  %6ld pipes: draw %9.2f  bare %8.2f  (%.1fx the bare work)\n", n, timeOf("plan", n, 3),
                timeOf("bare", n, 3), timeOf("plan", n, 3) / timeOf("bare", n, 3));
  const double growth = timeOf("plan", 10000, 3) / timeOf("plan", 1000, 3);
  const bool linear = growth >= 8.0 && growth <= 12.0;
  std::printf("  10x the pipes: %.1fx the time (goal 10 +- 2): %s\n", growth, linear ? "held" : "NOT held");
  std::printf("\nPipes cleaned at one null structure (ms for the whole star):\n");
  bool quadratic = true;
  for (std::size_t i = 0; i < std::size(kJointSizes); ++i) {
    const long n = kJointSizes[i];
    std::printf("  %3ld pipes: %8.3f", n, timeOf("joints", n, 5));
    if (i > 0) {
      const double ratio = timeOf("joints", n, 5) / timeOf("joints", kJointSizes[i - 1], 5);
      std::printf("  (%.1fx for 4x the pipes)", ratio);
      quadratic = quadratic && ratio <= 16.0;
    }
    std::printf("\n");
  }
  std::printf("  Goal (at most quadratic): %s\n", quadratic ? "held" : "NOT held");
  module->unload();
  benchmark::Shutdown();
  return linear && quadratic ? 0 : 1;
}
