// part_size_finder.cpp — carried parts finding their size filter in a target parts list.
//
// 5,000 and 20,000 carried parts share 100 part definitions. The target parts list holds
// 50 family items of 40 size filters each: 49 items of other families, then the pipe
// family of the sample catalog with its sizes in turn. One finder serves each pass, so
// each definition is searched once and each size filter resolved through the catalog once;
// the other parts take the kept answer. The baseline in the same run is a search per
// definition: one finder, each of the 100 definitions found once. Goal: a pass costs at
// most 1.5 times the baseline at both sizes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../host/commands/HostContentWithRecipes.h"
#include "BenchLayoutSupport.h"
#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "PnBenchRecorder.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnNetworkPartDataField.h"
#include "parts/PnNetworkPartRecord.h"
#include "partslist/PartSizeFinder.h"
#include "ox/OxDbTransactionManager.h"
#include "pipe/PnDbPipe.h"

namespace {

constexpr int kItems = 50;
constexpr int kFiltersPerItem = 40;
constexpr int kDefinitions = 100;

struct Target {
  OxDbDatabase db;
  OxDbObjectId listId;
  std::vector<OxDbObjectId> definitions;
  bool ready = false;
};

Target* g_target = nullptr;

// The pipe family's sizes as size filters, in turn, into a new item of the list.
std::vector<OxDbObjectId> addPipeItem(Target& target, PnPartCatalog& catalog, const PnDataPartLookup& family,
                                      const EvRmCString& catalogId, const std::wstring& familyId) {
  std::vector<OxDbObjectId> filters;
  auto* item = new PnDbPartFamilyItem;
  item->setFamilyName(family.getName());
  item->setFamilyId(familyId);
  item->setDomain(PnDomain::ePipe);
  item->setPartType(family.getPartType());
  item->setShape(PnDomain::ePipe, static_cast<int>(family.getSweptShape()));
  OxDbObjectId itemId;
  {
    EvWriteScope<PnDbPartList> list(target.listId);
    if (list->addPartFamily(itemId, item, catalogId, L"Bench").isNull()) return filters;
  }
  PnDataPartFamily loaded;
  if (!catalog.loadPartFamily(family.getTableUrl(), catalog.getCatalogFileForDomain(PnDomain::ePipe), loaded))
    return filters;
  int status = 0;
  PnDataSortedSizeTable* sizes = nullptr;
  loaded.getSizeList(status, sizes, true, false);
  if (sizes == nullptr || sizes->rows().empty()) return filters;
  EvWriteScope<PnDbPartFamilyItem> opened(itemId);
  for (int f = 0; f < kFiltersPerItem; ++f) {
    auto* filter = new PnDbPartSizeFilter;
    const PnDataRecordDfExt& row = *sizes->rows()[f % sizes->rows().size()];
    for (int i = 0; i < row.getFieldCount(); ++i) {
      const PnDataField* field = row.getFieldAt(i);
      if (field == nullptr || field->getHeader() == nullptr) continue;
      const std::uint32_t source = field->getHeader()->getDataSource();
      if (source == PnDataSource::eBasicTable || source == PnDataSource::eFixedList) filter->addPartDataField(*field);
    }
    OxDbObjectId filterId;
    opened->addSizeFilter(filterId, filter);
    filters.push_back(filterId);
  }
  return filters;
}

// The target list, pipes of its sizes in a network, and 100 definitions carrying the
// records of those pipes' definitions in turn.
void build(Target& target) {
  oxdbHostApplicationServices()->setWorkingDatabase(&target.db);
  PnPartCatalogId id;
  PnPartCatalog* catalog = getPartCatalog(getPartCatalogMap(), getCurrentPartCatalogId(id));
  PnDataPartLookup family;
  if (catalog == nullptr || PnDbPartList::getCatalogDefId(&target.db, true).isNull() ||
      !catalog->findPartFamily(PnDomain::ePipe, pnbench::kCircularPipeFamily, family))
    return;
  EvRmCString catalogId;
  catalog->queryDomainCatalog(catalogId, PnDomain::ePipe);
  auto* list = new PnDbPartList;
  list->setName(L"Target");
  PnDbPartList::addPartsList(target.listId, list, &target.db, true);
  for (int i = 0; i + 1 < kItems; ++i)
    addPipeItem(target, *catalog, family, catalogId, L"00000000-0000-0000-0000-" + std::to_wstring(100000000000 + i));
  const std::vector<OxDbObjectId> filters =
      addPipeItem(target, *catalog, family, catalogId, family.getPartFamilyId());
  if (filters.empty()) return;

  PnDbNetwork* network = nullptr;
  if (PnDbNetwork::create(&target.db, L"Source", network) != Oxad::eOk) return;
  OxDbObjectId networkId;
  target.db.addOxDbObject(networkId, network, target.db.modelSpaceId());
  PnAttribute partsList(PnNetworkAttribute::kPartList);
  partsList.setObjectIdValue(target.listId);
  network->setAttribute(partsList, nullptr);
  PnAttribute names(PnNetworkAttribute::kPipeNameTemplate);
  names.setText(L"P-<[Next Counter]>");
  network->setAttribute(names, nullptr);
  network->close();
  std::vector<OxDbObjectId> pipes;
  // The pipes are made as a user's command makes them: inside a transaction.
  target.db.transactionManager()->startTransaction();
  {
    PnOpenedObject<PnDbNetwork> opened(networkId, OxDb::kForWrite);
    for (std::size_t f = 0; f < filters.size(); ++f) {
      OxDbObjectId pipeId;
      opened->addPipe(pnbench::kCircularPipeFamily, filters[f], {10.0 * f, 0, 10}, {10.0 * f + 8, 0, 9}, pipeId,
                      false);
      if (pipeId.isValid()) pipes.push_back(pipeId);
    }
  }
  target.db.transactionManager()->endTransaction();
  std::vector<std::unique_ptr<PnNetworkPartRecord>> sources;
  for (const OxDbObjectId& pipeId : pipes) {
    EvReadScope<PnDbPipe> pipe(pipeId);
    EvReadScope<PnDbNetworkPartDef> definition(pipe->getPartDefId());
    if (!definition.isOpen() || definition->getPartRecord() == nullptr) continue;
    auto copy = std::make_unique<PnNetworkPartRecord>();
    for (int i = 0; i < definition->getPartRecord()->getFieldCount(); ++i)
      if (const PnNetworkPartDataField* entry = definition->getPartRecord()->fieldAt(i);
          entry != nullptr && entry->getDataField() != nullptr)
        copy->addDataField(*entry->getDataField());
    sources.push_back(std::move(copy));
  }
  if (sources.empty()) return;
  for (int d = 0; d < kDefinitions; ++d) {
    const PnNetworkPartRecord& source = *sources[d % sources.size()];
    auto* record = new PnNetworkPartRecord;
    for (int i = 0; i < source.getFieldCount(); ++i) record->addDataField(*source.fieldAt(i)->getDataField());
    auto* definition = new PnDbNetworkPartDef;
    definition->setPartRecord(record);
    OxDbObjectId definitionId;
    target.db.addOxDbObject(definitionId, definition, target.db.namedObjectsDictionaryId());
    definition->close();
    target.definitions.push_back(definitionId);
  }
  // Every definition must find its size, or the pass measures failures.
  PartSizeFinder check(target.listId);
  for (const OxDbObjectId& definitionId : target.definitions) {
    OxDbObjectId filter;
    OxDbObjectId style;
    if (!check.find(definitionId, filter, style)) return;
  }
  target.ready = true;
}

// One finder carries `parts` parts of the 100 definitions in turn.
void carryParts(benchmark::State& state) {
  const int parts = static_cast<int>(state.range(0));
  long found = 0;
  for (auto _ : state) {
    PartSizeFinder finder(g_target->listId);
    for (int i = 0; i < parts; ++i) {
      OxDbObjectId filter;
      OxDbObjectId style;
      found += finder.find(g_target->definitions[i % kDefinitions], filter, style) ? 1 : 0;
    }
  }
  benchmark::DoNotOptimize(found);
  state.counters["parts"] = parts;
}

// The baseline: a search per definition, each of the 100 found once.
void searchEachDefinition(benchmark::State& state) {
  long found = 0;
  for (auto _ : state) {
    PartSizeFinder finder(g_target->listId);
    for (const OxDbObjectId& definitionId : g_target->definitions) {
      OxDbObjectId filter;
      OxDbObjectId style;
      found += finder.find(definitionId, filter, style) ? 1 : 0;
    }
  }
  benchmark::DoNotOptimize(found);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module) return 1;
  const HostContentWithRecipes content;
  if (!content.ready()) {
    std::fprintf(stderr, "no content drawings for the sample families\n");
    return 1;
  }
  auto target = std::make_unique<Target>();
  build(*target);
  if (!target->ready) {
    std::fprintf(stderr, "the sample catalog gave no target parts list whose sizes the definitions find\n");
    return 1;
  }
  g_target = target.get();
  const std::vector<int> sizes{5000, 20000};
  for (const int size : sizes) {
    benchmark::RegisterBenchmark("carried parts", carryParts)->Arg(size)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("search per definition", searchEachDefinition)
        ->Arg(size)
        ->Unit(benchmark::kMillisecond);
  }
  pnbench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  double worst = 0.0;
  std::printf("\npart size finder (baseline: a search per definition, 100 definitions)\n");
  for (const int size : sizes) {
    const std::string arg = std::to_string(size);
    const double t = recorder.microseconds["carried parts/" + arg];
    const double b = recorder.microseconds["search per definition/" + arg];
    const double ratio = b > 0 ? t / b : NAN;
    std::printf("  %6d parts: %.3f ms, %.2f x the baseline\n", size, t, ratio);
    worst = pnbench::worseFigure("<=", worst, ratio);
  }
  pnbench::goal("part size finder against a search per definition", worst, "<=", 1.5);
  g_target = nullptr;
  oxdbHostApplicationServices()->setWorkingDatabase(nullptr);
  target.reset();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
