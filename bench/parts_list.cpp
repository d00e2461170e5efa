// parts_list.cpp — the parts-list tree and the catalog definition at sizes four times apart.
//
// Tree: a parts list of 150 and of 600 family items with 50 size filters each. One pass
// audits the list and every family item (order check, children by order index, null
// structure) and counts the sizes of both domains; the baseline opens every item and
// every size filter once for read. The pass should cost a steady multiple of the
// baseline (every lookup by order index goes through one index per pass, not a walk).
//
// Catalog definition: synchronising with 1,250 and with 5,000 catalog field definitions
// of which 500 are used; the baseline appends copies of those 500 definitions to a
// record. The ratio should stay steady (the used contexts are a hash set).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "PnBenchModule.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataRecord.h"
#include "ev/EvOpenScope.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbDatabase.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnDbNetworkCatalogDef.h"
#include "partslist/PnDbPartFamilyItem.h"
#include "partslist/PnDbPartList.h"
#include "partslist/PnDbPartSizeFilter.h"
#include "partslist/PnPartsListSlots.h"

namespace {

constexpr int kFiltersPerItem = 50;
constexpr int kUsedContexts = 500;

// One drawing per size: a parts list of `items` family items (pipes and structures in
// turn) with their size filters.
struct Tree {
  OxDbDatabase db;
  OxDbObjectId listId;
  std::vector<OxDbObjectId> items;
};

Tree& treeOf(int items) {
  static std::map<int, std::unique_ptr<Tree>> trees;
  std::unique_ptr<Tree>& tree = trees[items];
  if (tree) return *tree;
  tree = std::make_unique<Tree>();
  auto* list = new PnDbPartList;
  PnDbPartList::addPartsList(tree->listId, list, &tree->db, true);
  for (int i = 0; i < items; ++i) {
    auto* item = new PnDbPartFamilyItem;
    item->setDomain(i % 2 == 0 ? PnDomain::ePipe : PnDomain::eStructure);
    item->setPartType(i == 1 ? PnPartTypeId::eStructNull : PnPartTypeId::eStructJunction);
    OxDbObjectId itemId;
    {
      EvWriteScope<PnDbPartList> opened(tree->listId);
      opened->addPartFamily(itemId, item, L"", L"");
    }
    tree->items.push_back(itemId);
    EvWriteScope<PnDbPartFamilyItem> opened(itemId);
    for (int f = 0; f < kFiltersPerItem; ++f) {
      OxDbObjectId filterId;
      opened->addSizeFilter(filterId, new PnDbPartSizeFilter);
    }
  }
  return *tree;
}

void BM_AuditAndSizeCount(benchmark::State& state) {
  Tree& tree = treeOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    OxDbAuditInfo info(false);
    {
      EvReadScope<PnDbPartList> list(tree.listId);
      list->audit(&info);
      benchmark::DoNotOptimize(list->getSizeCount(PnDomain::ePipe) + list->getSizeCount(PnDomain::eStructure));
    }
    for (const OxDbObjectId& id : tree.items) {
      EvReadScope<PnDbPartFamilyItem> item(id);
      item->audit(&info);
    }
    benchmark::DoNotOptimize(info.numErrors());
  }
  state.counters["items"] = static_cast<double>(state.range(0));
}

void BM_OpenEveryNodeOnce(benchmark::State& state) {
  Tree& tree = treeOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    long sum = 0;
    for (const OxDbObjectId& id : tree.items) {
      EvReadScope<PnDbPartFamilyItem> item(id);
      sum += item->getOrderIndex();
      for (const OxDbObjectId& filterId : item->getChildIds()) {
        EvReadScope<PnDbPartSizeFilter> filter(filterId);
        sum += filter->getOrderIndex();
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["items"] = static_cast<double>(state.range(0));
}

// The catalog definitions of contexts 1 to `count`; every (count / 500)-th one is used.
struct Definitions {
  PnDataRecord record;
  std::unordered_set<int> used;
};

Definitions& definitionsOf(int count) {
  static std::map<int, std::unique_ptr<Definitions>> made;
  std::unique_ptr<Definitions>& definitions = made[count];
  if (definitions) return *definitions;
  definitions = std::make_unique<Definitions>();
  const int step = count / kUsedContexts;
  for (int context = 1; context <= count; ++context) {
    auto* field = new PnDataField;
    field->getHeader()->setContextId(context);
    field->getHeader()->setCode(L"D" + std::to_wstring(context));
    field->getHeader()->setDataType(PnDataType::eDouble);
    field->setDoubleValue(context);
    definitions->record.appendField(field);
    if (context % step == 0) definitions->used.insert(context);
  }
  return *definitions;
}

const std::unordered_set<int>* g_used = nullptr;

bool usedContexts(const PnDbNetworkCatalogDef&, std::unordered_set<int>& contexts) {
  contexts = *g_used;
  return true;
}

void BM_SyncWithCatalog(benchmark::State& state) {
  Definitions& definitions = definitionsOf(static_cast<int>(state.range(0)));
  static OxDbDatabase db;
  const OxDbObjectId id = PnDbPartList::getCatalogDefId(&db, true);
  g_used = &definitions.used;
  pnPartsListSlots().collectUsedContextIds = &usedContexts;
  EvWriteScope<PnDbNetworkCatalogDef> definition(id);
  for (auto _ : state) benchmark::DoNotOptimize(definition->syncWithDefinitions(definitions.record));
  pnPartsListSlots().collectUsedContextIds = nullptr;
  state.counters["definitions"] = static_cast<double>(state.range(0));
}

void BM_CopyTheUsedDefinitions(benchmark::State& state) {
  Definitions& definitions = definitionsOf(static_cast<int>(state.range(0)));
  std::vector<const PnDataField*> used;
  for (const PnDataField* field : definitions.record.fields())
    if (definitions.used.count(field->getContextId()) != 0) used.push_back(field);
  PnNetworkPartRecord record;
  for (auto _ : state) {
    record.removeAllFields();
    for (const PnDataField* field : used) record.addDataField(*field);
    benchmark::DoNotOptimize(record.getFieldCount());
  }
  state.counters["definitions"] = static_cast<double>(state.range(0));
}

class Recorder : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) nanoseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> nanoseconds;
};

double ratioOf(Recorder& recorder, const std::string& measured, const std::string& baseline) {
  const double base = recorder.nanoseconds[baseline];
  return base > 0 ? recorder.nanoseconds[measured] / base : 0;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module || PnDbPartList::desc() == nullptr) return 1;
  benchmark::RegisterBenchmark("audit+getSizeCount", BM_AuditAndSizeCount)->Arg(150)->Arg(600)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("open every node once", BM_OpenEveryNodeOnce)->Arg(150)->Arg(600)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("syncWithCatalog", BM_SyncWithCatalog)->Arg(1250)->Arg(5000)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("copy the used definitions", BM_CopyTheUsedDefinitions)->Arg(1250)->Arg(5000)->Unit(benchmark::kMicrosecond);
  Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  std::printf("\nRatios to the baseline of the same size (steady when growth is linear):\n");
  for (const char* items : {"150", "600"})
    std::printf("  audit+getSizeCount / open every node once, %s items: %.2f\n", items,
                ratioOf(recorder, std::string("audit+getSizeCount/") + items,
                        std::string("open every node once/") + items));
  for (const char* fields : {"1250", "5000"})
    std::printf("  syncWithCatalog / copy the used definitions, %s definitions: %.2f\n", fields,
                ratioOf(recorder, std::string("syncWithCatalog/") + fields,
                        std::string("copy the used definitions/") + fields));
  std::printf("Growth at four times the size: audit %.2f, syncWithCatalog %.2f (4.00 is linear)\n",
              ratioOf(recorder, "audit+getSizeCount/600", "audit+getSizeCount/150"),
              ratioOf(recorder, "syncWithCatalog/5000", "syncWithCatalog/1250"));
  module->unload();
  benchmark::Shutdown();
  return 0;
}
