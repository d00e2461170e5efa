// The catalog's chapter descriptions and schema sets against a bare parse of the same file:
// loadChapterDescriptions over 500 and 2,000 chapters in one walk of the loaded document
// (goal: at most 5 times the parse), and addTableToCatalogSchema of a family table into sets
// of 2,500 and 10,000 values each, the table's values hashed and each set walked once
// (goal: at most 1.5 times the parse). Both are timed on a document parsed just before; the
// parse and the work are timed apart and also reported together.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

#include "BenchTiming.h"
#include "BenchCatalogContent.h"
#include "catalog/PnCatalogXmlReader.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataRawTable.h"
#include "com/ComXmlDocument.h"
#include "parts/PnPartDataIds.h"

namespace {

using namespace benchcatalog;

// A catalog of `chapters` chapters, each with its description and two part entries; every
// tenth name comes twice (the first description wins).
std::string chapterCatalog(int chapters) {
  std::string text = "<?xml version=\"1.0\"?>\n<pXML name=\"Bench\" id=\"BENCH\" xmlns:xlink=\"x\">\n  <Desc>Bench</Desc>\n"
                     "  <PnCIRules><DomainSet><DomainEnum>Pipe_Domain</DomainEnum></DomainSet></PnCIRules>\n";
  for (int i = 0; i < chapters; ++i) {
    const std::string name = "Chapter " + std::to_string(i % 10 == 9 ? i - 1 : i);
    text += "  <Chapter name=\"" + name + "\">" + name + "\n    <Desc>Described " + std::to_string(i) + "</Desc>\n";
    for (int p = 0; p < 2; ++p) {
      const std::string id = std::to_string(i) + "-" + std::to_string(p);
      text += catalogtest::partEntry("Part " + id, "ID-" + id, catalogtest::pipeAttributes("A"), "T\\" + id + ".xml");
    }
    text += "  </Chapter>\n";
  }
  return text + "</pXML>\n";
}

// A catalog whose parameter, units and material sets hold `values` values each.
std::string setCatalog(int values) {
  std::string text = "<?xml version=\"1.0\"?>\n<pXML name=\"Bench\" id=\"BENCH\">\n  <Desc>Bench</Desc>\n  <PnCIRules>\n";
  for (const char* set : {"Parameter", "Units", "Material"}) {
    text += std::string("    <") + set + "Set>\n";
    for (int i = 0; i < values; ++i)
      text += std::string("      <") + set + "String>" + set + " " + std::to_string(i) + "</" + set + "String>\n";
    text += std::string("    </") + set + "Set>\n";
  }
  return text + "    <SubTypeSet/>\n  </PnCIRules>\n</pXML>\n";
}

// A family table of 30 constant columns (half of their codes and units new to the sets)
// and a material list of 40 values (half new).
std::unique_ptr<PnDataRawTable> familyTable() {
  auto table = std::make_unique<PnDataRawTable>();
  for (int i = 0; i < 30; ++i) {
    auto* field = new PnDataField;
    PnDataFieldHeader* header = field->getHeader();
    header->setContextId(PnContextId::eFirstDynamic + i);
    header->setCode((i % 2 == 0 ? L"Parameter " : L"New ") + std::to_wstring(i * 7));
    header->setUnits((i % 2 == 0 ? L"Units " : L"New units ") + std::to_wstring(i * 5));
    header->setDataType(PnDataType::eDouble);
    table->appendConstantColumn(field);
  }
  auto* materials = new PnDataList;
  for (int i = 0; i < 40; ++i) {
    auto* item = new PnDataField;
    item->getHeader()->setContextId(PnContextId::eMaterialType);
    item->getHeader()->setCode(L"Mat");
    item->getHeader()->setDataType(PnDataType::eString);
    item->setStringValue((i % 2 == 0 ? L"Material " : L"New material ") + std::to_wstring(i * 11));
    materials->appendElement(item);
  }
  table->appendConstListColumn(materials);
  return table;
}

struct Files {
  Folder folder;
  std::unique_ptr<PnPartCatalog> catalog;
};

Files& files() {
  static Files* made = [] {
    auto* f = new Files;
    for (int n : {500, 2000}) f->folder.write("chapters" + std::to_string(n) + ".xml", chapterCatalog(n));
    for (int n : {2500, 10000}) f->folder.write("sets" + std::to_string(n) + ".xml", setCatalog(n));
    f->folder.write("pipes.xml", chapterCatalog(1));
    f->catalog = catalogOf(L"BENCH-CHAPTER-PIPES", f->folder.wide("pipes.xml"), f->folder.wide());
    return f;
  }();
  return *made;
}

ComXmlDocument parse(const std::wstring& path) {
  ComXmlDocument document;
  if (!document.load(path)) std::abort();
  return document;
}

void parseOnly(const std::wstring& path) { benchmark::DoNotOptimize(parse(path).documentElement().isNull()); }

void loadChapters(const ComXmlDocument& document) {
  if (!files().catalog->getXmlReader().loadChapterDescriptions(document)) std::abort();
}

void addTable(ComXmlDocument& document) {
  static const std::unique_ptr<PnDataRawTable> table = familyTable();
  const ComXmlNode rules = document.selectSingleNode(L"//PnCIRules");
  if (!files().catalog->getXmlReader().addTableToCatalogSchema(document, rules, *table)) std::abort();
}

std::wstring chapterFile(int n) { return files().folder.wide("chapters" + std::to_string(n) + ".xml"); }
std::wstring setFile(int n) { return files().folder.wide("sets" + std::to_string(n) + ".xml"); }

void BM_ParseChapters(benchmark::State& state) {
  for (auto _ : state) parseOnly(chapterFile(static_cast<int>(state.range(0))));
}
void BM_LoadChapterDescriptions(benchmark::State& state) {
  const ComXmlDocument document = parse(chapterFile(static_cast<int>(state.range(0))));
  for (auto _ : state) loadChapters(document);
}
void BM_ParseSets(benchmark::State& state) {
  for (auto _ : state) parseOnly(setFile(static_cast<int>(state.range(0))));
}
void BM_AddTableToCatalogSchema(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    ComXmlDocument document = parse(setFile(static_cast<int>(state.range(0))));
    state.ResumeTiming();
    addTable(document);
  }
}

BENCHMARK(BM_ParseChapters)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadChapterDescriptions)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseSets)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddTableToCatalogSchema)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);

using benchtiming::median;
using benchtiming::since;

// Each sample parses the file (the baseline) and then works on what it parsed; the ratio is
// the median of the samples' ratios.
template <typename Work>
void report(const char* name, Work work, const std::wstring& path, const char* size, double goal) {
  std::vector<double> bare, measured, ratios, together;
  for (int i = 0; i < 21; ++i) {
    auto start = std::chrono::steady_clock::now();
    ComXmlDocument document = parse(path);
    bare.push_back(since(start));
    start = std::chrono::steady_clock::now();
    work(document);
    measured.push_back(since(start));
    ratios.push_back(measured.back() / bare.back());
    together.push_back((measured.back() + bare.back()) / bare.back());
  }
  const double ratio = median(ratios);
  std::printf("%s, %s: %.2f ms, bare parse %.2f ms, ratio %.2f (goal <= %.1f: %s); parse and work together %.2f\n",
              name, size, median(measured) * 1e3, median(bare) * 1e3, ratio, goal, ratio <= goal ? "met" : "NOT met",
              median(together));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  report("loadChapterDescriptions", loadChapters, chapterFile(500), "500 chapters", 5.0);
  report("loadChapterDescriptions", loadChapters, chapterFile(2000), "2,000 chapters", 5.0);
  report("addTableToCatalogSchema", addTable, setFile(2500), "sets of 2,500 values", 1.5);
  report("addTableToCatalogSchema", addTable, setFile(10000), "sets of 10,000 values", 1.5);
  delete &files();
  benchmark::Shutdown();
  return 0;
}
