// profile_regen.cpp — regenerating profile-view parts: pipes and structures in three split views, outline cache off and on.
//
// A row of n pipes joined by n + 1 structures of one definition (a cylinder body) along a
// straight alignment, every part shown in three profile views of two graph items each.
// One regeneration draws every profile-view part (prepare, draw, finish) into a display
// list. Structure outlines are built per structure draw and per pipe-end mask; with the
// cache on, structures of one definition turned alike share one hidden-line computation.
// Printed: time per regeneration, hidden-line computations, the cached run's ratio to the
// uncached one (the baseline, same work, same run; timed on a sample of the parts, see
// regenerate) and the growth between the sizes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "PnBenchRecorder.h"
#include "BenchStructureSupport.h"
#include "ox/OxDbUtil.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataFieldHeader.h"
#include "ev/EvStreamOxad.h"
#include "land/PnDbAlignment.h"
#include "land/PnDbProfileView.h"
#include "land/PnDbProfileViewStyle.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbBlockTable.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxGiDisplayList.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnDictNetworkPartDef.h"
#include "parts/PnImpNetworkPartBase.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnNetworkPartViewDef.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnPipeBaseHelper.h"
#include "profileview/PnDbDispRepGraphProfileNetworkPart.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"
#include "profileview/PnStructureOutlineCache.h"
#include "profileview/PnViewPartGeometry.h"
#include "solid/GkiBody.h"
#include "structure/PnDbStructure.h"
#include "style/PnDbPipeStyle.h"
#include "style/PnDbStructureStyle.h"

namespace {

constexpr double kSpacing = 40.0;

OxDbObjectId cylinderDefinition(OxDbDatabase& db) {
  OxDbObjectId blockId;
  {
    OxDbBlockTable* table = nullptr;
    oxdbOpenObject(table, db.blockTableId(), OxDb::kForWrite);
    auto* block = new OxDbBlockTableRecord;
    block->setName(L"Manhole body");
    table->add(blockId, block);
    auto* solid = new OxDb3dSolid;
    solid->setBody(GkiBody::cylinder(0, 0, -4.0, 0.6, 4.0));
    block->appendOxDbEntity(solid);
    block->close();
    table->close();
  }
  const OxDbObjectId id = pnbench::structureDefinition(db, L"Manhole", L"Struct_General");
  PnOpenedObject<PnDbNetworkPartDef> definition(id, OxDb::kForWrite);
  definition->getViewDefForWrite()->setBlockId(blockId);
  return id;
}

struct Network {
  OxDbDatabase db;
  std::vector<OxDbObjectId> profileParts;

  explicit Network(long pipes) {
    const OxDbObjectId definition = cylinderDefinition(db);
    const OxDbObjectId pipeStyle = PnDbPipeStyle::getDefaultStyleId(&db, true);
    const OxDbObjectId structureStyle = PnDbStructureStyle::getDefaultStyleId(&db, true);
    const double length = kSpacing * static_cast<double>(pipes);
    OxDbObjectId alignmentId;
    auto* alignment = new PnDbAlignment;
    alignment->setGeometry({{-10, 0}, {length + 10, 0}}, 0.0);
    oxdbAppendToModelSpace(&db, alignment, alignmentId);
    std::vector<OxDbObjectId> views;
    for (int v = 0; v < 3; ++v) {
      auto* view = new PnDbProfileView;
      view->setAlignment(alignmentId);
      PnLandStationElevationGraph graph;
      graph.origin = OxGePoint2d(0, 1000.0 * v);
      graph.datumElevation = 80.0;
      graph.verticalExaggeration = 1.0 + 2.0 * v;
      graph.rightToLeft = v == 2;
      view->setGraph(graph, length + 20, 40.0);
      view->setStyleId(PnDbProfileViewStyle::obtain(&db, graph.verticalExaggeration, graph.rightToLeft));
      PnLandGraphItem first, second;
      first.graph = second.graph = graph;
      first.startStation = -10, first.endStation = length / 2, first.minElevation = 80, first.maxElevation = 120;
      second = first;
      second.startStation = length / 2, second.endStation = length + 10;
      second.graph.origin.y -= 500.0;
      view->setGraphItems({first, second});
      OxDbObjectId id;
      oxdbAppendToModelSpace(&db, view, id);
      views.push_back(id);
    }
    std::vector<OxDbObjectId> parts;
    const double drop = 10.0 / static_cast<double>(pipes);
    for (long i = 0; i <= pipes; ++i) {
      auto* structure = new PnDbStructure;
      // The run falls 10 m whatever its length, so every part stays in the views' elevations.
      const double z = 100.0 - drop * static_cast<double>(i);
      structure->setLocation({kSpacing * static_cast<double>(i), 0, z});
      structure->setRimElevation(z);
      structure->setSumpElevation(z - 4.0);
      structure->setStyleId(structureStyle);
      OxDbObjectId id;
      oxdbAppendToModelSpace(&db, structure, id);
      PnOpenedObject<PnDbStructure>(id, OxDb::kForWrite)->setPartDefinition(definition);
      parts.push_back(id);
      if (i == 0) continue;
      auto* pipe = new PnDbPipe;
      pipe->setEntityType(PnPipeBaseHelper::kStraightPipe);
      pipe->setLinePt1Pt2({kSpacing * static_cast<double>(i - 1), 0, z + drop - 2.5}, {kSpacing * static_cast<double>(i), 0, z - 2.5});
      pipe->setStyleId(pipeStyle);
      OxDbObjectId pipeId;
      oxdbAppendToModelSpace(&db, pipe, pipeId);
      {
        PnOpenedObject<PnDbPipe> opened(pipeId, OxDb::kForWrite);
        opened->connectTo(1, PnPartSlot{parts[parts.size() - 2], 0});
        opened->connectTo(2, PnPartSlot{id, 0});
      }
      parts.push_back(pipeId);
    }
    for (const OxDbObjectId& partId : parts) {
      auto* profilePart = new PnDbGraphProfileNetworkPart;
      profilePart->setNetworkPartId(partId);
      OxDbObjectId profileId;
      oxdbAppendToModelSpace(&db, profilePart, profileId);
      profileParts.push_back(profileId);
      PnOpenedObject<PnDbNetworkPart> part(partId, OxDb::kForWrite);
      PnImpNetworkPartBase::cast(part->implementation())->setProfileViewPartId(profileId);
      for (const OxDbObjectId& viewId : views) {
        part->addProfileViewId(viewId);
        PnOpenedObject<PnDbProfileView>(viewId, OxDb::kForWrite)->addPartId(profileId);
      }
    }
  }

  // One regeneration: every profile-view part drawn (every stride-th one for a sample).
  std::size_t regenerate(std::size_t stride = 1) {
    // Hidden-line outlines are built for the working drawing.
    oxdbHostApplicationServices()->setWorkingDatabase(&db);
    PnDbDispRepGraphProfileNetworkPart rep;
    std::size_t primitives = 0;
    OxGiDisplayList list;
    for (std::size_t i = 0; i < profileParts.size(); i += stride) {
      const OxDbObjectId& id = profileParts[i];
      list.clear();
      EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
      stream.setDisplayList(&list);
      PnOpenedObject<PnDbGraphProfileNetworkPart> part(id, OxDb::kForRead);
      stream.setEntity(part.get());
      rep.drawEntity(stream);
      primitives += list.size();
    }
    oxdbHostApplicationServices()->setWorkingDatabase(nullptr);
    return primitives;
  }
};

// Without the cache every part computes its own outlines, so the uncached time is that of
// a sample (every stride-th part, about 600 parts) times the stride: the whole uncached
// pass would take minutes at 10,000 pipes.
void regenerate(benchmark::State& state, bool cached) {
  PnStructureOutlineCache::instance().setEnabled(cached);
  Network network(state.range(0));
  const std::size_t stride = cached ? 1 : std::max<std::size_t>(1, network.profileParts.size() / 600);
  const std::uint64_t before = alignedOutlineComputations();
  std::size_t primitives = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    primitives = network.regenerate(stride) * stride;
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() *
                           static_cast<double>(stride));
  }
  const std::uint64_t first = (alignedOutlineComputations() - before) * stride;
  // With the cache on: a second regeneration computes nothing.
  const std::uint64_t again = alignedOutlineComputations();
  if (cached) network.regenerate();
  state.counters["outlines"] = static_cast<double>(first);
  state.counters["again"] = static_cast<double>(alignedOutlineComputations() - again);
  state.counters["primitives"] = static_cast<double>(primitives);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module) return 1;
  pnbench::Recorder recorder;
  // The ratio is measured at 2,500 and 10,000 pipes (4x apart); the cached growth from 1,000.
  const long base = 1000, mid = 2500, huge = 10000;
  benchmark::RegisterBenchmark("uncached", [](benchmark::State& s) { regenerate(s, false); })
      ->Arg(mid)->Arg(huge)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("cached", [](benchmark::State& s) { regenerate(s, true); })
      ->Arg(base)->Arg(mid)->Arg(huge)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks(&recorder);
  const auto name = [](const char* kind, long n) {
    return std::string(kind) + "/" + std::to_string(n) + (kind[0] == 'c' ? "/iterations:3" : "/iterations:1") +
           "/manual_time";
  };
  for (const long n : {base, mid, huge}) {
    const double u = n == base ? 0.0 : recorder.microseconds[name("uncached", n)];
    const double c = recorder.microseconds[name("cached", n)];
    std::printf("%6ld pipes: uncached %.0f ms (%.0f outlines), cached %.0f ms (%.0f outlines, %.0f on the next pass)", n,
                u, recorder.counters[name("uncached", n) + " outlines"], c,
                recorder.counters[name("cached", n) + " outlines"], recorder.counters[name("cached", n) + " again"]);
    if (u > 0 && c > 0) std::printf(", cached %.1fx faster", u / c);
    std::printf("\n");
  }
  const double c1 = recorder.microseconds[name("cached", base)], c10 = recorder.microseconds[name("cached", huge)];
  const double u25 = recorder.microseconds[name("uncached", mid)], u10 = recorder.microseconds[name("uncached", huge)];
  std::printf("Growth: cached %.2fx for 10x the pipes; uncached %.2fx for 4x\n", c1 > 0 ? c10 / c1 : 0,
              u25 > 0 ? u10 / u25 : 0);
  const double c10k = recorder.microseconds[name("cached", huge)];
  pnbench::goal("uncached / cached regeneration at 10,000 pipes", c10k > 0 ? u10 / c10k : NAN, ">=", 10.0);
  pnbench::goal("cached regeneration time, 10,000 / 1,000 pipes", c1 > 0 ? c10 / c1 : NAN, "<=", 12.0);
  module->unload();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
