// style_sizing.cpp — sizing structure symbols by their style: the block is measured once, options read by id.
//
// Plan sizing of 10,000 structures that share one symbol block of 10 line entities, then of
// one of 1,000 entities (100x more): once the block is measured its size is kept, so the
// time per structure must not follow the block (within 50%). The baseline in the same run
// measures the block each time through a temporary reference, which does follow it.
// Option reads by id from styles holding 40 and 160 options (4x): within 50% per read; the
// baseline is a lookup in a std::map of the same sizes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "BenchPipeSupport.h"
#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "ev/EvOpenScope.h"
#include "ev/EvStreamOxad.h"
#include "ox/OxDbBlockReference.h"
#include "ox/OxDbBlockTable.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbLine.h"
#include "ox/OxGeExtents3d.h"
#include "style/PnDbStructureStyle.h"
#include "style/PnStructureStyleOptionIds.h"
#include "style/PnStyleOptionTable.h"

namespace {

constexpr long kStructures = 10000;

struct Drawing {
  OxDbDatabase db;
  OxDbObjectId block;
  OxDbObjectId style;
  explicit Drawing(long entities) {
    EvWriteScope<OxDbBlockTable> table(db.blockTableId());
    auto* record = new OxDbBlockTableRecord;
    record->setName(L"Symbol");
    table->add(block, record);
    for (long i = 0; i < entities; ++i) {
      const double d = static_cast<double>(i % 17);
      auto* line = new OxDbLine({d, 0, 0}, {d + 1.0, 2.0, 0});
      record->appendOxDbEntity(line);
      line->close();
    }
    record->close();
    style = PnDbStructureStyle::getDefaultStyleId(&db, true);
    EvWriteScope<PnDbStructureStyle> opened(style);
    PnStyleOptionTable::setId(*opened.get(), PnStructureStyleOption::kPlanSymbolBlockId, block);
  }
};

void planSizing(benchmark::State& state) {
  Drawing drawing(state.range(0));
  EvReadScope<PnDbStructureStyle> style(drawing.style);
  EvStreamOxad stream;
  PnDbStructureStyle::PlanSymbolTarget target;
  target.stream = &stream;
  for (auto _ : state)
    for (long i = 0; i < kStructures; ++i) {
      double x = 1.0;
      double y = 1.0;
      double z = 1.0;
      style->getPlanSymbolScales(target, x, y, z);
      benchmark::DoNotOptimize(y);
    }
}

void measureEachTime(benchmark::State& state) {
  Drawing drawing(state.range(0));
  for (auto _ : state)
    for (long i = 0; i < kStructures / 100; ++i) {
      const OxDbBlockReference reference(OxGePoint3d::kOrigin, drawing.block);
      OxGeExtents3d extents;
      benchmark::DoNotOptimize(reference.getGeomExtents(extents));
    }
}

// A style holding its own options and `n` - 40 more by id.
void optionReads(benchmark::State& state) {
  Drawing drawing(1);
  EvWriteScope<PnDbStructureStyle> style(drawing.style);
  for (long i = 0; i < state.range(0) - 40; ++i)
    PnStyleOptionTable::setReal(*style.get(), 0x02047000u + static_cast<std::uint32_t>(i), 1.0);
  for (auto _ : state)
    for (int i = 0; i < 1000; ++i) {
      double value = 0.0;
      PnStyleOptionTable::readReal(*style.get(), PnStructureStyleOption::kPlanSize, value);
      benchmark::DoNotOptimize(value);
    }
}

void mapReads(benchmark::State& state) {
  std::map<std::uint32_t, double> values;
  for (long i = 0; i < state.range(0); ++i) values[0x02046100u + static_cast<std::uint32_t>(i)] = 1.0;
  for (auto _ : state)
    for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(values.find(0x02046113u));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module) return 1;
  pnbench::Recorder recorder;
  benchmark::RegisterBenchmark("planSizing", planSizing)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("baselineMeasureEachTime", measureEachTime)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("optionReads", optionReads)->Arg(40)->Arg(160)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("baselineMapReads", mapReads)->Arg(40)->Arg(160)->Unit(benchmark::kMicrosecond);
  benchmark::RunSpecifiedBenchmarks(&recorder);

  const double sizing10 = recorder.time("planSizing/10") / kStructures;
  const double sizing1000 = recorder.time("planSizing/1000") / kStructures;
  const double measure10 = recorder.time("baselineMeasureEachTime/10") / (kStructures / 100);
  const double measure1000 = recorder.time("baselineMeasureEachTime/1000") / (kStructures / 100);
  const double read40 = recorder.time("optionReads/40") / 1000.0;
  const double read160 = recorder.time("optionReads/160") / 1000.0;
  const double map40 = recorder.time("baselineMapReads/40") / 1000.0;
  const double map160 = recorder.time("baselineMapReads/160") / 1000.0;
  std::printf("\nPlan sizing per structure (us), block of 10 / 1000 entities: %.4f / %.4f (ratio %.2f); "
              "measuring each time: %.3f / %.3f (ratio %.1f)\n",
              sizing10, sizing1000, sizing10 > 0 ? sizing1000 / sizing10 : 0, measure10, measure1000,
              measure10 > 0 ? measure1000 / measure10 : 0);
  std::printf("Option read by id (us), 40 / 160 options: %.4f / %.4f (ratio %.2f); std::map find: %.4f / %.4f; "
              "read against map at 160: %.1f\n",
              read40, read160, read40 > 0 ? read160 / read40 : 0, map40, map160, map160 > 0 ? read160 / map160 : 0);
  pnbench::goal("sizing time, 1,000 / 10", sizing10 > 0 ? sizing1000 / sizing10 : NAN, "<=", 1.5);
  pnbench::goal("option read time, 160 / 40 options", read40 > 0 ? read160 / read40 : NAN, "<=", 1.5);
  module->unload();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
