// The catalog search over 1,250, 2,500 and 5,000 pipe families: the first query of a domain
// reads the catalog file and fills the family cache (goal: under 1 s at 5,000 families);
// later queries filter the cache in memory and read no file (goal: under 10 ms); both
// should grow linearly with the number of families.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

#include "PnBenchGoal.h"
#include "BenchCatalogContent.h"
#include "catalog/PnDataPartsList.h"
#include "catalog/PnDataQuery.h"
#include "com/ComXmlDocument.h"
#include "parts/PnPartDataIds.h"

namespace {

using namespace benchcatalog;

// Members are destroyed in reverse order, so the catalog goes before the folder that holds the
// file it was made from.
struct Content {
  Folder folder;
  std::unique_ptr<PnPartCatalog> catalog;
};

// Builds the catalog of a given size on the first request and keeps it until the program ends. The
// benchmarks and the report thus share one catalog per size, and callers ask for it before their
// timing starts, so writing the XML is not measured. The returned reference stays valid because
// each entry is on the heap.
Content& content(int families) {
  static std::map<int, std::unique_ptr<Content>> made;
  // A new size gets a null slot here, and the reference lets the code below fill that slot in
  // place.
  std::unique_ptr<Content>& entry = made[families];
  if (!entry) {
    entry = std::make_unique<Content>();
    entry->folder.write("pipes.xml", pipeCatalog("BENCH-" + std::to_string(families), families));
    entry->catalog = catalogOf(L"BENCH-PIPES-" + std::to_wstring(families), entry->folder.wide("pipes.xml"),
                               entry->folder.wide());
  }
  return *entry;
}

// A query a parts list makes: pipes of one subtype.
bool runQuery(PnPartCatalog& catalog, PnDataPartsList& list) {
  PnDataQuery query;
  query.setDomain(PnDomain::ePipe);
  query.setPartSubtype(L"kind3");
  return catalog.runQuery(&query, &list);
}

// Emptying the pipe families first makes every call meet a cold cache, so it can be repeated in a
// loop. It leaves the cache filled, which is why it also serves as the warm-up for cachedQuery.
void firstQuery(PnPartCatalog& catalog) {
  catalog.getPartFamilies(PnDomain::ePipe)->removeAll();
  PnDataPartsList list;
  // A failed query would be timed as a very fast one, so it ends the program instead.
  if (!runQuery(catalog, list)) std::abort();
}

// Measures the in-memory filter only if a query has filled the pipe families before; callers run
// firstQuery ahead of it.
void cachedQuery(PnPartCatalog& catalog) {
  PnDataPartsList list;
  if (!runQuery(catalog, list)) std::abort();
  benchmark::DoNotOptimize(list.getCount());
}

void BM_FirstRunQuery(benchmark::State& state) {
  PnPartCatalog& catalog = *content(static_cast<int>(state.range(0))).catalog;
  for (auto _ : state) firstQuery(catalog);
  state.SetComplexityN(state.range(0));
}

void BM_CachedRunQuery(benchmark::State& state) {
  PnPartCatalog& catalog = *content(static_cast<int>(state.range(0))).catalog;
  // Fills the cache outside the timed loop, so the first iteration costs the same as the later
  // ones.
  firstQuery(catalog);
  for (auto _ : state) cachedQuery(catalog);
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_FirstRunQuery)->Arg(1250)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_CachedRunQuery)->Arg(1250)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

template <typename Query>
double seconds(Query query, PnPartCatalog& catalog) {
  const auto start = std::chrono::steady_clock::now();
  query(catalog);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Takes a copy because nth_element reorders its input. The list must not be empty; the 11 samples
// of report give index 5, the middle one.
double median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// Medians of the two sizes run in turn, the ratio the median of the pairs' ratios.
template <typename Query>
void report(const char* name, Query query, double goalSeconds) {
  PnPartCatalog& half = *content(2500).catalog;
  PnPartCatalog& full = *content(5000).catalog;
  // Both catalogs are warmed before the first pair, otherwise the first cachedQuery sample could
  // include a file read.
  firstQuery(half);
  firstQuery(full);
  std::vector<double> small, large, ratios;
  for (int i = 0; i < 11; ++i) {
    small.push_back(seconds(query, half));
    large.push_back(seconds(query, full));
    ratios.push_back(large.back() / small.back());
  }
  const double at5000 = median(large);
  std::printf("%s: 2,500 families %.3f ms, 5,000 families %.3f ms, ratio %.2f (linear: 2)\n", name,
              median(small) * 1e3, at5000 * 1e3, median(ratios));
  // The goal arrives in seconds and is compared in milliseconds: 0.010 becomes a limit of 10.
  pnbench::goal(std::string(name) + " at 5,000 families, ms", at5000 * 1e3, "<", goalSeconds * 1e3);
}

void reportCachedLoads() {
  PnPartCatalog& full = *content(5000).catalog;
  firstQuery(full);
  // The counter also holds the loads of earlier work, so only the difference counts. It is read
  // after the warm-up, whose own load must not be included.
  const long before = ComXmlDocument::fileLoadCount();
  for (int i = 0; i < 10; ++i) cachedQuery(full);
  pnbench::goal("documents loaded by 10 cached runQuery calls", static_cast<double>(ComXmlDocument::fileLoadCount() - before),
                "==", 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  report("first runQuery (file read, cache filled)", firstQuery, 1.0);
  report("cached runQuery", cachedQuery, 0.010);
  reportCachedLoads();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
