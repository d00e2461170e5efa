// pipe_attribute_ids.cpp — the pipe's "<All>" attribute-id list: its fixed part is made once per class, so listing grows with the pipes only.
//
// A drawing of N sized pipes (circular, with catalog type, size name and shape fields in
// their part data), all open for read. Each pass lists every pipe's ids into a reused
// vector: the network part's stored-value ids, the pipe's 62 fixed ids, its catalog
// fields and the configured fields of its part type and shape. Baseline in the same run:
// copying a ready id vector of the same length into the same vector per pipe (the least
// work that hands out the same ids). Sizes 2,500 and 10,000 pipes (4x apart); the ratio
// to the baseline is printed, and listing must grow like the copy (within 50%).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

#include "BenchBodySupport.h"
#include "BenchPipeSupport.h"
#include "PnBenchModule.h"

namespace {

constexpr long kSmall = 2500;
constexpr long kLarge = 10000;

struct Drawing {
  explicit Drawing(long count) {
    const OxDbObjectId definition = pnbench::circularPipeDefinition(db, 0.6, 0.05);
    {
      PnOpenedObject<PnDbNetworkPartDef> part(definition, OxDb::kForWrite);
      PnNetworkPartRecord* record = part->getPartRecordForWrite();
      record->addDataField(pnbench::benchText(L"Catalog_PartType", L"Pipe"));
      record->addDataField(pnbench::benchText(L"Catalog_PartSizeName", L"600 mm Concrete"));
    }
    for (const OxDbObjectId& id : pnbench::addPipes(db, count)) {
      PnDbPipe* pipe = nullptr;
      oxdbOpenObject(pipe, id, OxDb::kForWrite);
      pipe->setPartDefinition(definition);
      pipe->close();
      oxdbOpenObject(pipe, id, OxDb::kForRead);
      pipes.push_back(pipe);
    }
    std::vector<std::uint32_t> ids;
    pipes.front()->listAttributeIds(ids);
    ready = ids;
  }
  ~Drawing() {
    for (PnDbPipe* pipe : pipes) pipe->close();
  }
  OxDbDatabase db;
  std::vector<PnDbPipe*> pipes;
  std::vector<std::uint32_t> ready;
};

std::map<long, std::unique_ptr<Drawing>>& drawings() {
  static std::map<long, std::unique_ptr<Drawing>> made;
  return made;
}

Drawing& drawing(long count) {
  std::unique_ptr<Drawing>& slot = drawings()[count];
  if (!slot) slot = std::make_unique<Drawing>(count);
  return *slot;
}

void listIds(benchmark::State& state) {
  Drawing& d = drawing(state.range(0));
  std::vector<std::uint32_t> ids;
  std::size_t listed = 0;
  for (auto _ : state) {
    listed = 0;
    for (const PnDbPipe* pipe : d.pipes) {
      ids.clear();
      pipe->listAttributeIds(ids);
      listed += ids.size();
    }
    benchmark::DoNotOptimize(listed);
  }
  state.counters["ids per pipe"] = static_cast<double>(listed) / static_cast<double>(d.pipes.size());
}

void copyBaseline(benchmark::State& state) {
  Drawing& d = drawing(state.range(0));
  std::vector<std::uint32_t> ids;
  for (auto _ : state) {
    std::size_t listed = 0;
    for (std::size_t i = 0; i < d.pipes.size(); ++i) {
      ids.assign(d.ready.begin(), d.ready.end());
      benchmark::DoNotOptimize(ids.data());
      listed += ids.size();
    }
    benchmark::DoNotOptimize(listed);
  }
}


}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module || PnDbPipe::desc() == nullptr) return 1;
  for (const auto& [name, fn] : {std::pair{"listIds", &listIds}, std::pair{"copyBaseline", &copyBaseline}})
    pnbench::registerFastestOfFive(name, fn, kSmall, kLarge, benchmark::kMicrosecond);
  pnbench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  // CPU time: on a shared machine the wall clock also counts the waits for a core.
  const auto at = [&](const char* name, long n) { return recorder.fastestCpu(name, n); };
  const double small = at("listIds", kSmall);
  const double large = at("listIds", kLarge);
  const double baseSmall = at("copyBaseline", kSmall);
  const double baseLarge = at("copyBaseline", kLarge);
  const double growth = small > 0 ? large / small : 0;
  const double baseGrowth = baseSmall > 0 ? baseLarge / baseSmall : 0;
  std::printf("\n\"<All>\" ids of %ld and %ld pipes (%zu ids each):\n", kSmall, kLarge, drawing(kSmall).ready.size());
  std::printf("  listIds  %10.1f us %10.1f us (CPU)  growth %.2f (baseline's %.2f)  ratio to copying %.2f / %.2f\n", small,
              large, growth, baseGrowth, baseSmall > 0 ? small / baseSmall : 0, baseLarge > 0 ? large / baseLarge : 0);
  const bool held = growth > 0 && growth <= 1.5 * baseGrowth;
  std::printf("Goal (linear: grows like its baseline, within 50%%): %s\n", held ? "held" : "NOT held");
  drawings().clear();
  module->unload();
  benchmark::Shutdown();
  return held ? 0 : 1;
}
