// Catalog regeneration from 500 and 2,000 family tables in 50 folders against bare parses of
// the same table files (goal: at most 5 times the parses; four times the tables, about four
// times the time).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

#include "BenchTiming.h"
#include "BenchCatalogContent.h"
#include "catalog/PnCatalogXmlDocuments.h"
#include "com/ComXmlDocument.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnPartDataIds.h"
#include "win/WinFileWalk.h"

namespace {

using namespace benchcatalog;

// Sets the time to regenerate a catalog beside the time to parse its tables one by one, both over
// the same generated folder. The folder for a table count is built on first request and kept until
// exit, so the registered benchmarks and the closing reports share it. The benchmarks run first;
// the reports then time their own pairs and return the figures for the growth line.
constexpr int kFolders = 50;

// The consistency rules a regeneration empties and fills again.
constexpr char kRules[] =
    "  <PnCIRules><DomainSet><DomainEnum>Pipe_Domain</DomainEnum></DomainSet><DomainHierarchy/><TypeSet/><SubTypeSet/>"
    "<MaterialSet/><GaugeSet/><UnitsSet/><ParameterSet/><ConnectionTypeSet/></PnCIRules>\n";

// Members are destroyed in reverse order, so the catalog goes before the folder that its paths
// lead into.
struct Content {
  Folder folder;
  std::unique_ptr<PnPartCatalog> catalog;
  std::vector<std::wstring> tables;
};

// Builds the set for a table count once; later calls return the same heap object, so the reference
// stays valid until exit.
Content& content(int tables) {
  static std::map<int, std::unique_ptr<Content>> made;
  std::unique_ptr<Content>& entry = made[tables];
  if (!entry) {
    entry = std::make_unique<Content>();
    entry->folder.write("pipes.xml", "<?xml version=\"1.0\"?>\n<pXML name=\"Bench\" id=\"BENCH-REGEN\">\n  <Desc>Bench</Desc>\n" +
                                         std::string(kRules) + "</pXML>\n");
    // The shared content folder with the table templates, for the shared property lists.
    for (const char* name : {"PnPartTemplate_RelCat.xml", "PnPartTemplate_RelPart.xml"}) {
      std::ifstream in(fs::path(PN_SAMPLES_DIR) / "content" / name, std::ios::binary);
      entry->folder.write(name, std::string(std::istreambuf_iterator<char>(in), {}));
    }
    for (int i = 0; i < tables; ++i) {
      // Table 57 goes to Chapter 7 as F57.xml with Material 1 (57 % 50 and 57 % 7). The insertion
      // needs the closing tag in the text: without it, find gives npos and insert throws.
      std::string text = pipeTable(i, {300, 450, 600, 900});
      text.insert(text.find("</pXMLTable>"),
                  "  <ColumnConst desc=\"Material\" dataType=\"string\" unit=\"\" name=\"Mat\" visible=\"1\" "
                  "context=\"Material_Type\" index=\"0\">Material " + std::to_string(i % 7) + "</ColumnConst>\n");
      entry->folder.write("Chapter " + std::to_string(i % kFolders) + "/F" + std::to_string(i) + ".xml", text);
    }
    winFindFilesRecursive(entry->folder.wide() + L"/", L"*.xml", false, entry->tables);
    entry->catalog = catalogOf(L"BENCH-REGEN-" + std::to_wstring(tables), entry->folder.wide("pipes.xml"),
                               entry->folder.wide() + L"/");
  }
  return *entry;
}

// Aborts on failure, so that a run that stopped early cannot pass for a fast one.
void regenerate(int tables) {
  Content& c = content(tables);
  if (!c.catalog->regenerateCatalog(L"pipes.xml", c.folder.wide() + L"/", nullptr, nullptr, nullptr)) std::abort();
}

void bareParses(int tables) {
  for (const std::wstring& path : content(tables).tables) {
    ComXmlDocument document;
    if (!createXmlDomDocument(document, path)) std::abort();
  }
}

void BM_BareParses(benchmark::State& state) {
  for (auto _ : state) bareParses(static_cast<int>(state.range(0)));
}
void BM_RegenerateCatalog(benchmark::State& state) {
  for (auto _ : state) regenerate(static_cast<int>(state.range(0)));
}
BENCHMARK(BM_BareParses)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegenerateCatalog)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

using benchtiming::median;
using benchtiming::since;

// The first regeneration is untimed and also builds the content, which keeps that cost out of the
// pairs. Returns the median regeneration time in seconds.
double report(int tables) {
  regenerate(tables);
  std::vector<double> bare, work, ratios;
  for (int i = 0; i < 7; ++i) {
    auto start = std::chrono::steady_clock::now();
    bareParses(tables);
    bare.push_back(since(start));
    start = std::chrono::steady_clock::now();
    regenerate(tables);
    work.push_back(since(start));
    // Each ratio comes from two neighbouring runs: 40 ms after a 10 ms parse gives 4. The printed
    // ratio is the median of these, so it can differ from the quotient of the two printed medians.
    ratios.push_back(work.back() / bare.back());
  }
  const double ratio = median(ratios);
  std::printf("regenerateCatalog, %d tables in %d folders: %.1f ms, bare parses %.1f ms, ratio %.2f (goal <= 5: %s)\n",
              tables, kFolders, median(work) * 1e3, median(bare) * 1e3, ratio, ratio <= 5 ? "met" : "NOT met");
  return median(work);
}

}  // namespace

int main(int argc, char** argv) {
  // The reports of the passes are not this program's output.
  OxEdCommandLine::setCaptureSink([](const std::wstring&) {});
  // Initialize takes the library's own flags out of argv, so whatever is left for the next check
  // is unknown and ends the program with 1.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  const double small = report(500);
  const double large = report(2000);
  // 80 ms at 500 tables and 320 ms at 2,000 print 4.00.
  std::printf("growth from 500 to 2,000 tables: %.2f (linear: 4)\n", large / small);
  benchmark::Shutdown();
  return 0;
}
