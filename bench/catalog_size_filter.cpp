// The size stage of a catalog search, filterPartsBySize, over 100 and 300 hits with a one-field
// search record: each hit's family table should be read once and looked up once, and the time
// should grow linearly with the hits (three times the hits, about three times the time). Every
// third family lacks the size, so the stage also drops hits. It measures the size lookup in the
// catalog's slot; when the build has none, a simple one of this program's own (rows whose inner
// diameter equals the record's) is registered, and the output says so.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

#include "PnBenchGoal.h"
#include "BenchCatalogContent.h"
#include "catalog/PnCatalogServiceSlots.h"
#include "catalog/PnDataExpandedTable.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataPartsList.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnDataRawTable.h"
#include "com/ComXmlDocument.h"
#include "parts/PnPartDataIds.h"

namespace {

using namespace benchcatalog;

constexpr double kWantedDiameter = 450.0;

long g_lookups = 0;
bool g_ownLookup = false;
bool (*g_lookup)(PnPartCatalog&, PnDataQuery&, PnDataRawTable&, PnDataExpandedTable&) = nullptr;

// Counts the lookups of whatever fills the slot.
bool countingLookup(PnPartCatalog& catalog, PnDataQuery& query, PnDataRawTable& table, PnDataExpandedTable& sizes) {
  ++g_lookups;
  return g_lookup(catalog, query, table, sizes);
}

void installLookup() {
  PnCatalogServiceSlots& slots = pnCatalogServiceSlots();
  if (g_lookup != nullptr) return;
  g_ownLookup = slots.findPartsInTable == nullptr;
  g_lookup = g_ownLookup ? &catalogtest::DiameterLookup::find : slots.findPartsInTable;
  slots.findPartsInTable = &countingLookup;
}

struct Content {
  Folder folder;
  std::unique_ptr<PnPartCatalog> catalog;
  PnDataPartsList hits;
  int matching = 0;
};

Content& content(int families) {
  static std::map<int, std::unique_ptr<Content>> made;
  std::unique_ptr<Content>& entry = made[families];
  if (entry) return *entry;
  installLookup();
  entry = std::make_unique<Content>();
  entry->folder.write("pipes.xml", pipeCatalog("BENCH-SIZES-" + std::to_string(families), families));
  for (int i = 0; i < families; ++i) {
    const bool match = i % 3 != 2;
    entry->matching += match ? 1 : 0;
    entry->folder.write("Tables/F" + std::to_string(i) + ".xml",
                        pipeTable(i, match ? std::vector<double>{300, 450, 600, 900} : std::vector<double>{300, 600, 900}));
  }
  entry->catalog = catalogOf(L"BENCH-SIZE-PIPES-" + std::to_wstring(families), entry->folder.wide("pipes.xml"),
                             entry->folder.wide());
  PnDataQuery all;
  all.setDomain(PnDomain::ePipe);
  if (!entry->catalog->runQuery(&all, &entry->hits) || entry->hits.getCount() != families) std::abort();
  return *entry;
}

void copyHits(const PnDataPartsList& from, PnDataPartsList& to) {
  to.removeAll();
  for (int i = 0; i < from.getCount(); ++i) to.add(new PnDataPartLookup(*from.getAt(i)));
}

// One size stage; answers the hits that remain.
int filter(Content& c, PnDataPartsList& list) {
  PnDataQuery query;
  query.setDomain(PnDomain::ePipe);
  query.addSearchField(PnContextId::ePipeInnerDiameter, 0, kWantedDiameter, L"PID");
  c.catalog->getXmlReader().filterPartsBySize(c.folder.wide() + L"\\", query, list);
  return list.getCount();
}

void BM_FilterPartsBySize(benchmark::State& state) {
  Content& c = content(static_cast<int>(state.range(0)));
  PnDataPartsList list;
  for (auto _ : state) {
    state.PauseTiming();
    copyHits(c.hits, list);
    state.ResumeTiming();
    if (filter(c, list) != c.matching) std::abort();
  }
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_FilterPartsBySize)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

double secondsOfOne(Content& c) {
  PnDataPartsList list;
  copyHits(c.hits, list);
  const auto start = std::chrono::steady_clock::now();
  filter(c, list);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

void report() {
  Content& small = content(100);
  Content& large = content(300);
  std::vector<double> smallTimes, largeTimes, ratios;
  for (int i = 0; i < 11; ++i) {
    smallTimes.push_back(secondsOfOne(small));
    largeTimes.push_back(secondsOfOne(large));
    ratios.push_back(largeTimes.back() / smallTimes.back());
  }
  std::printf("size lookup measured: %s\n", g_ownLookup ? "this program's simple lookup (the slot was empty in this build)"
                                                      : "the lookup that fills the catalog's slot");
  std::printf("filterPartsBySize: 100 hits %.3f ms, 300 hits %.3f ms, ratio %.2f (linear: 3)\n", median(smallTimes) * 1e3,
              median(largeTimes) * 1e3, median(ratios));
  for (Content* c : {&small, &large}) {
    PnDataPartsList list;
    copyHits(c->hits, list);
    const long loads = ComXmlDocument::fileLoadCount();
    const long lookups = g_lookups;
    const int kept = filter(*c, list);
    const double hits = c->hits.getCount();
    std::printf("  %d hits: %.2f table reads and %.2f lookups per hit, %d hits kept of %d with the size\n",
                c->hits.getCount(), (ComXmlDocument::fileLoadCount() - loads) / hits, (g_lookups - lookups) / hits, kept,
                c->matching);
    const std::string at = " per hit at " + std::to_string(c->hits.getCount()) + " hits";
    pnbench::goal("table reads" + at, (ComXmlDocument::fileLoadCount() - loads) / hits, "<=", 1.0);
    pnbench::goal("lookups" + at, (g_lookups - lookups) / hits, "<=", 1.0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  report();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
