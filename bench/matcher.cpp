// matcher.cpp — described pipes matched to their parts-list sizes by a pipe content matcher.
//
// A parts list holds one circular pipe family item with 2,000 size filters (inner
// diameters 100, 101, ...). A re-match pass describes 2,500 or 10,000 pipes by shape and
// inner diameter, the sizes in turn. The matcher serves the whole pass; it has met every
// size once before (each size's first match walks the parts list), so the pass is what
// its cache answers. Each answer points a part manager (without a catalog) at the size,
// as every match must. The baseline in the same run does the least such a pass can: per
// pipe a lookup of the exact key in a hash map of size filter ids, and the same pointing
// of the manager. Goal: a pass costs at most 5 times the baseline at both sizes. The bare
// hash lookup without the pointing is printed for reference.
#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "PnBenchRecorder.h"
#include "catalog/PnDataField.h"
#include "ev/EvOpenScope.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnDbPartFamilyItem.h"
#include "partslist/PnDbPartList.h"
#include "partslist/PnDbPartSizeFilter.h"
#include "partslist/PnPartMgr.h"
#include "partslist/PnPipeMatcher.h"

namespace {

constexpr int kSizes = 2000;
constexpr wchar_t kFamilyId[] = L"6A1F0C2E-3B44-4C55-9D66-7E8F90A1B2C3";

double diameterOf(int size) { return 100.0 + size; }

struct Target {
  OxDbDatabase db;
  OxDbObjectId listId;
  std::vector<OxDbObjectId> filters;
  std::unique_ptr<PnPipeMatcher> matcher;
  std::unique_ptr<PnPartMgr> manager;
};

Target* g_target = nullptr;

PnDataField realField(int contextId, double value) {
  PnDataField field;
  PnDataFieldHeader* header = field.getHeader();
  header->setContextId(contextId);
  header->setContextName(PnNetworkPartEnumMapMgr::getContextName(contextId));
  header->setDataType(PnDataType::eDouble);
  header->setDataSource(PnDataSource::eBasicTable);
  field.setDoubleValue(value);
  return field;
}

bool build(Target& target) {
  oxdbHostApplicationServices()->setWorkingDatabase(&target.db);
  if (PnDbPartList::getCatalogDefId(&target.db, true).isNull()) return false;
  auto* list = new PnDbPartList;
  list->setName(L"Matched");
  PnDbPartList::addPartsList(target.listId, list, &target.db, true);
  auto* item = new PnDbPartFamilyItem;
  item->setFamilyName(L"Numbered Pipe");
  item->setFamilyId(kFamilyId);
  item->setDomain(PnDomain::ePipe);
  item->setPartType(PnPartTypeId::ePipe);
  item->setShape(PnDomain::ePipe, PnSweptShape::eCircular);
  OxDbObjectId itemId;
  {
    EvWriteScope<PnDbPartList> opened(target.listId);
    if (!opened.isOpen() || opened->addPartFamily(itemId, item, L"BENCH", L"Bench").isNull()) return false;
  }
  {
    EvWriteScope<PnDbPartFamilyItem> opened(itemId);
    for (int s = 0; s < kSizes; ++s) {
      auto* filter = new PnDbPartSizeFilter;
      filter->addPartDataField(realField(PnContextId::ePipeInnerDiameter, diameterOf(s)));
      OxDbObjectId filterId;
      opened->addSizeFilter(filterId, filter);
      target.filters.push_back(filterId);
    }
  }
  target.matcher = std::make_unique<PnPipeMatcher>(target.listId);
  target.manager = std::make_unique<PnPartMgr>(static_cast<PnPartCatalog*>(nullptr));
  // Every size met once, without a family: the first match of each walks the parts list
  // and remembers the family the manager then holds, which the pass passes.
  for (int s = 0; s < kSizes; ++s) {
    OxDbObjectId found;
    target.matcher->findOrAddSizeFilter(found, *target.manager, PnPartTypeId::ePipe, PnSweptShape::eCircular,
                                        diameterOf(s), 0.0, 0.0, L"", L"");
    if (found != target.filters[s]) return false;
  }
  return true;
}

void matchPass(benchmark::State& state) {
  const int pipes = static_cast<int>(state.range(0));
  long found = 0;
  for (auto _ : state) {
    for (int i = 0; i < pipes; ++i) {
      OxDbObjectId filter;
      g_target->matcher->findOrAddSizeFilter(filter, *g_target->manager, PnPartTypeId::ePipe,
                                             PnSweptShape::eCircular, diameterOf(i % kSizes), 0.0, 0.0, kFamilyId,
                                             L"");
      found += filter.isValid() ? 1 : 0;
    }
  }
  benchmark::DoNotOptimize(found);
  state.counters["pipes"] = pipes;
}

// The baseline: a hash lookup of the exact diameter per pipe, and the same pointing.
void hashLookupPass(benchmark::State& state) {
  const int pipes = static_cast<int>(state.range(0));
  std::unordered_map<std::uint64_t, OxDbObjectId> byDiameter;
  for (int s = 0; s < kSizes; ++s) byDiameter.emplace(std::bit_cast<std::uint64_t>(diameterOf(s)), g_target->filters[s]);
  const EvRmCString family(kFamilyId);
  long found = 0;
  for (auto _ : state) {
    for (int i = 0; i < pipes; ++i) {
      const auto hit = byDiameter.find(std::bit_cast<std::uint64_t>(diameterOf(i % kSizes)));
      if (hit == byDiameter.end()) continue;
      g_target->manager->setPipeFamily(family);
      g_target->manager->setPipeSizeFilter(hit->second);
      ++found;
    }
  }
  benchmark::DoNotOptimize(found);
}

// For reference only: the bare hash lookup, without pointing the manager.
void bareLookupPass(benchmark::State& state) {
  const int pipes = static_cast<int>(state.range(0));
  std::unordered_map<std::uint64_t, OxDbObjectId> byDiameter;
  for (int s = 0; s < kSizes; ++s) byDiameter.emplace(std::bit_cast<std::uint64_t>(diameterOf(s)), g_target->filters[s]);
  long found = 0;
  for (auto _ : state) {
    for (int i = 0; i < pipes; ++i) {
      const auto hit = byDiameter.find(std::bit_cast<std::uint64_t>(diameterOf(i % kSizes)));
      benchmark::DoNotOptimize(hit);
      found += hit != byDiameter.end() ? 1 : 0;
    }
  }
  benchmark::DoNotOptimize(found);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module) return 1;
  auto target = std::make_unique<Target>();
  if (!build(*target)) {
    std::fprintf(stderr, "the parts list's sizes were not matched\n");
    return 1;
  }
  g_target = target.get();
  const std::vector<int> sizes{2500, 10000};
  for (const int size : sizes) {
    benchmark::RegisterBenchmark("matcher pass", matchPass)->Arg(size)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("hash lookup pass", hashLookupPass)->Arg(size)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("bare lookup pass", bareLookupPass)->Arg(size)->Unit(benchmark::kMillisecond);
  }
  pnbench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  double worst = 0.0;
  std::printf("\ncontent matcher (baseline: a hash lookup per pipe and the same manager pointing; %d sizes)\n", kSizes);
  for (const int size : sizes) {
    const std::string arg = std::to_string(size);
    const double t = recorder.microseconds["matcher pass/" + arg];
    const double b = recorder.microseconds["hash lookup pass/" + arg];
    const double bare = recorder.microseconds["bare lookup pass/" + arg];
    const double ratio = b > 0 ? t / b : NAN;
    std::printf("  %6d pipes: %.3f ms, %.2f x the baseline (%.1f x a bare lookup without the pointing)\n", size, t,
                ratio, bare > 0 ? t / bare : NAN);
    worst = pnbench::worseFigure("<=", worst, ratio);
  }
  pnbench::goal("content matcher against a hash lookup per pipe", worst, "<=", 5.0);
  g_target = nullptr;
  oxdbHostApplicationServices()->setWorkingDatabase(nullptr);
  target.reset();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
