// table_read.cpp — reading a part-family table file against a bare parse of the same file.
//
// For generated tables of 500, 2,000 and 8,000 rows (six basic columns of every data type,
// lists, a range, constants and calculated columns) each iteration parses the file with
// pugixml's load_file (the baseline: reading and parsing, nothing built) and reads it with
// PnuCatalogXmlPart::readPartFamilyTable (load, parse and the whole raw table). The
// counter `ratio` is reader time / parse time; the goal is at most 2 at every size, and the
// per-row figure `us_per_row` stays flat across the sizes (linear growth).
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <pugixml.hpp>
#include <string>

#include "../tests/catalog/tools/PnuGeneratedTableText.h"
#include "BenchCatalogContent.h"
#include "BenchTableSupport.h"
#include "PnBenchGoal.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/tools/PnuCatalogXmlPart.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Reader time / parse time by rows, for the goal lines after the run.
std::map<int, double>& ratios() {
  static std::map<int, double> r;
  return r;
}

void BM_ReadFamilyTable(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  benchcatalog::Folder folder;
  folder.write("Tables/family.xml", tabletext::generatedFamilyTable(rows));
  const std::string path = (folder.path() / "Tables/family.xml").string();
  const EvRmCString catalogFolder = folder.wide() + L"/";
  PnuCatalogXmlPart reader;
  double parseSeconds = 0.0;
  double readSeconds = 0.0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    {
      pugi::xml_document document;
      if (!document.load_file(path.c_str())) state.SkipWithError("pugixml cannot parse the table");
      benchmark::DoNotOptimize(document.first_child());
    }
    parseSeconds += secondsSince(start);

    PnDataRawTable table;
    start = Clock::now();
    if (!reader.readPartFamilyTable(L"Tables/family.xml", catalogFolder, table) || table.getRowCount() != rows)
      state.SkipWithError("the table does not read");
    const double seconds = secondsSince(start);
    readSeconds += seconds;
    state.SetIterationTime(seconds);
  }
  const double iterations = static_cast<double>(state.iterations());
  const double ratio = parseSeconds > 0 ? readSeconds / parseSeconds : 0.0;
  ratios()[rows] = ratio;
  state.counters["ratio"] = ratio;
  state.counters["parse_ms"] = parseSeconds / iterations * 1e3;
  state.counters["read_ms"] = readSeconds / iterations * 1e3;
  state.counters["us_per_row"] = readSeconds / iterations / rows * 1e6;
}

BENCHMARK(BM_ReadFamilyTable)->Arg(500)->Arg(2000)->Arg(8000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchtables::prepareCatalogData();
  if (const int status = benchtables::runBenchmarks(argc, argv); status != 0) return status;
  for (const auto& [rows, ratio] : ratios())
    pnbench::goal("table_read_ratio_" + std::to_string(rows) + "_rows", ratio, "<=", 2.0);
  return pnbench::goalsExitCode();
}
