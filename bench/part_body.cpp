// part_body.cpp — cost of a part definition's body: built once from its body block, then copied.
//
// A structure definition's body block holds N disjoint upright cylinders. The first
// request for the body builds it (N - 1 unions); every later request only copies the
// kept body, which must cost the same whatever N is. The outline of the body block is
// rebuilt when the body block changes, never when the same block is set again. The
// hidden-line outliner is not part of this build: a stand-in that adds one line per
// solid counts how often the outline is built.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "PnBenchRecorder.h"
#include "ev/EvCurveSet.h"
#include "ev/EvOpenScope.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbBlockTable.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDatabase.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnDictNetworkPartDef.h"
#include "parts/PnImpNetworkPartDef.h"
#include "parts/PnNetworkPartViewDef.h"
#include "parts/PnPartDataIds.h"
#include "parts/PnPartModelSlots.h"

namespace {

constexpr int kSolids = 20;
long g_outlineSolids = 0;

Oxad::ErrorStatus countingOutliner(const OxDbModelerEntity&, EvCurveSet& outline, std::int16_t color,
                                   const OxGeVector3d&) {
  ++g_outlineSolids;
  outline.addLine(OxGeLineSeg3d({0, 0, 0}, {1, 0, 0}), color);
  return Oxad::eOk;
}

OxDbObjectId addCylinderBlock(OxDbDatabase& db, const std::wstring& name, int count) {
  OxDbBlockTable* table = nullptr;
  oxdbOpenObject(table, db.blockTableId(), OxDb::kForWrite);
  auto* block = new OxDbBlockTableRecord;
  block->setName(name);
  OxDbObjectId id;
  table->add(id, block);
  table->close();
  for (int i = 0; i < count; ++i) {
    auto* solid = new OxDb3dSolid;
    solid->setBody(GkiBody::cylinder(2.0 * i, 0, 0, 0.5, 1.0));
    block->appendOxDbEntity(solid);
    solid->close();
  }
  block->close();
  return id;
}

// A drawing with one structure definition whose body block holds `solids` cylinders.
struct Drawing {
  explicit Drawing(int solids) {
    bodyBlock = addCylinderBlock(db, L"Body", solids);
    otherBlock = addCylinderBlock(db, L"Other", solids);
    PnDictNetworkPartDef(&db).findOrCreatePartDef(L"Structure", definitionId);
    EvWriteScope<PnDbNetworkPartDef> definition(definitionId);
    PnNetworkPartViewDef* view = definition->getViewDefForWrite();
    view->setDomain(PnDomain::eStructure);
    view->setBlockId(bodyBlock);
  }
  OxDbDatabase db;
  OxDbObjectId bodyBlock;
  OxDbObjectId otherBlock;
  OxDbObjectId definitionId;
};

void firstBodyBuild(benchmark::State& state) {
  Drawing drawing(static_cast<int>(state.range(0)));
  EvReadScope<PnDbNetworkPartDef> definition(drawing.definitionId);
  const auto* imp = PnImpNetworkPartDef::cast(definition->implementation());
  for (auto _ : state) benchmark::DoNotOptimize(imp->buildBodyFromBlock());
  OxDb3dSolid body;
  definition->getBodySolid(&body);
  state.counters["solids"] = body.body().solidCount();
}

void keptBodyCopy(benchmark::State& state) {
  Drawing drawing(static_cast<int>(state.range(0)));
  EvReadScope<PnDbNetworkPartDef> definition(drawing.definitionId);
  OxDb3dSolid body;
  definition->getBodySolid(&body);  // the first request builds the body
  for (auto _ : state) {
    OxDb3dSolid copy;
    benchmark::DoNotOptimize(definition->getBodySolid(&copy));
  }
}

void setBodyBlock(benchmark::State& state, bool alternate) {
  Drawing drawing(kSolids);
  EvWriteScope<PnDbNetworkPartDef> definition(drawing.definitionId);
  PnNetworkPartViewDef* view = definition->getViewDefForWrite();
  g_outlineSolids = 0;
  bool other = false;
  for (auto _ : state) {
    if (alternate) other = !other;
    benchmark::DoNotOptimize(view->setBlockId(other ? drawing.otherBlock : drawing.bodyBlock));
  }
  state.counters["outline solids per set"] =
      benchmark::Counter(static_cast<double>(g_outlineSolids), benchmark::Counter::kAvgIterations);
}

void sameBodyBlock(benchmark::State& state) { setBodyBlock(state, false); }
void newBodyBlock(benchmark::State& state) { setBodyBlock(state, true); }


}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module || PnDbNetworkPartDef::desc() == nullptr) return 1;
  pnPartModelSlots().getSolidHiddenLineEdges = &countingOutliner;

  // Booleans cost tens of milliseconds: few iterations of the builds.
  benchmark::RegisterBenchmark("firstBodyBuild", firstBodyBuild)
      ->Arg(kSolids)->Iterations(2)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("keptBodyCopy", keptBodyCopy)
      ->Arg(1)->Arg(5)->Arg(kSolids)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("sameBodyBlock", sameBodyBlock)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("newBodyBlock", newBodyBlock)->Iterations(20)->Unit(benchmark::kMicrosecond);
  pnbench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  const double build = recorder.microseconds["firstBodyBuild/20/iterations:2"];
  const double copy1 = recorder.microseconds["keptBodyCopy/1"];
  const double copy20 = recorder.microseconds["keptBodyCopy/20"];
  const double ratio = copy1 > 0 ? copy20 / copy1 : 0;
  const double same = recorder.counters["sameBodyBlock outline solids per set"];
  const double changed = recorder.counters["newBodyBlock/iterations:20 outline solids per set"];
  std::printf("\nPart body of %d solids:\n", kSolids);
  std::printf("  first build (%d unions)        %12.1f us\n", kSolids - 1, build);
  std::printf("  later request, 1 solid         %12.3f us\n", copy1);
  std::printf("  later request, %d solids       %12.3f us   ratio to 1 solid %.2f\n", kSolids, copy20, ratio);
  std::printf("  outline solids per set, same block %.1f, new block %.1f\n", same, changed);
  pnbench::goal("kept body copy time, 20 solids / 1", copy1 > 0 ? ratio : NAN, "<=", 2.0);
  pnbench::goal("outline solids per set for the same block", same, "==", 0.0);
  pnbench::goal("outline solids per set for a new block", changed, "==", kSolids);
  pnbench::goal("first build / later request of 20 solids", copy20 > 0 ? build / copy20 : NAN, ">", 100.0);

  pnPartModelSlots().getSolidHiddenLineEdges = nullptr;
  module->unload();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
