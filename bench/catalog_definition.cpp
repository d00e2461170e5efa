// Field creation and definition lookup of the catalog definition with 150 and 1,500
// definitions: the time per call should not grow with the number of definitions.
#include <benchmark/benchmark.h>

#include <vector>

#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataField.h"
#include "catalog/PnNetworkCatDef.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkPartExtensibleDataMgr.h"
#include "parts/PnPartDataIds.h"

namespace {

// Grows the process-wide definition list to `count` custom definitions and answers
// their context ids in list order.
const std::vector<int>& definitionsUpTo(int count) {
  static std::vector<int> ids;
  PnNetworkPartEnumMapMgr::initFixedMaps();
  PnNetworkPartEnumMapMgr::initExtensibleMaps();
  PnNetworkCatDef* definitions = PnNetworkCatDef::instance();
  while (static_cast<int>(ids.size()) < count) {
    const EvRmCString name = EvRmCString::format(L"BenchContext%d", static_cast<int>(ids.size()));
    const int id = PnNetworkPartExtensibleDataMgr::addContext(name, name);
    PnDataField definition;
    definition.getHeader()->setContextId(id);
    definition.getHeader()->setContextName(name);
    definition.getHeader()->setCode(L"BCtx");
    definition.getHeader()->setDescription(L"Bench Context");
    definition.getHeader()->setDataType(PnDataType::eDouble);
    definition.setDoubleValue(1.5);
    definitions->addField(&definition, true);
    ids.push_back(id);
  }
  return ids;
}

void BM_CreateField(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::vector<int>& ids = definitionsUpTo(count);
  const PnNetworkCatDef* definitions = PnNetworkCatDef::instance();
  std::size_t next = 0;
  for (auto _ : state) {
    int status = eCatOk;
    PnDataField* field = nullptr;
    // Cycle over every definition, the last ones included.
    definitions->createField(status, ids[next], (next & 1) ? 2 : 0, field);
    next = (next + 7919) % static_cast<std::size_t>(count);
    benchmark::DoNotOptimize(field);
    delete field;
  }
  state.counters["definitions"] = count;
}

void BM_FindDefinition(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::vector<int>& ids = definitionsUpTo(count);
  const PnNetworkCatDef* definitions = PnNetworkCatDef::instance();
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(definitions->findDefinition(ids[next]));
    next = (next + 7919) % static_cast<std::size_t>(count);
  }
  state.counters["definitions"] = count;
}

}  // namespace

BENCHMARK(BM_CreateField)->Arg(150)->Arg(1500)->Iterations(1000000);
BENCHMARK(BM_FindDefinition)->Arg(150)->Arg(1500)->Iterations(1000000);
BENCHMARK_MAIN();
