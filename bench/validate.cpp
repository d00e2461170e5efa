// A Level3 validation run over 125 and 500 pipe families against one read of each family
// table (goal: at most 5 times the reads): the pass reads each table once and hands it to
// the dump and the summaries, and the registry and the parts seen are hashed, so four
// times the families take about four times the time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchCatalogContent.h"
#include "BenchTiming.h"
#include "PnBenchModule.h"
#include "../tests/catalog/PnValidationContent.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/tools/PnuCatalogXmlPart.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnPartDataIds.h"
#include "pnv/PnvDrawingSettings.h"

namespace {

using namespace benchcatalog;

constexpr char kStructureId[] = "BENCH-VALIDATE-STRUCTURES";
// The drawing settings naming the current catalog's structure and pipe catalog ids.
constexpr std::uint32_t kStructureIdSetting = 0x0405C12F;
constexpr std::uint32_t kPipeIdSetting = 0x0405C130;

// A catalog file of the given rules and content.
std::string catalogFile(const std::string& id, const std::string& domain, const std::string& hierarchy,
                        const std::string& content) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<pXML name=\"Bench\" id=\"" + id +
         "\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n  <Desc>Bench catalog</Desc>\n  <PnCIRules><DomainSet>"
         "<DomainEnum>" + domain + "</DomainEnum></DomainSet><DomainHierarchy>" + hierarchy +
         "</DomainHierarchy><TypeSet/><SubTypeSet/><MaterialSet/><GaugeSet/><UnitsSet/><ParameterSet/>"
         "<ConnectionTypeSet/></PnCIRules>\n" + content + "</pXML>\n";
}

std::string familyId(int i) {
  char text[37];
  std::snprintf(text, sizeof text, "3F2504E0-4F89-11D3-9A0C-%012d", i);
  return text;
}

struct Content {
  Folder folder;
  OxDbDatabase db;
  PnPartCatalog* catalog = nullptr;
  std::vector<std::wstring> tables;
};

// `families` passing pipe families of four sizes in one chapter of the current pipe
// catalog; the shared content folder asks for Level3 and no write-back.
std::map<int, std::unique_ptr<Content>>& contents() {
  static std::map<int, std::unique_ptr<Content>> made;
  return made;
}

Content& content(int families) {
  std::unique_ptr<Content>& entry = contents()[families];
  if (entry) return *entry;
  entry = std::make_unique<Content>();
  Content& c = *entry;
  const std::string pipeId = "BENCH-VALIDATE-PIPES-" + std::to_string(families);
  std::string chapter = "  <Chapter name=\"Main\">Main<Desc>Main</Desc>\n";
  for (int i = 0; i < families; ++i) {
    catalogtest::ValidationTable table;
    table.name = std::string(1, 'F') + std::to_string(i);
    table.id = familyId(i + 1);
    table.rowIds = {"r0", "r1", "r2", "r3"};
    const std::string reference = "Fam\\" + table.name + ".xml";
    c.folder.write("Fam/" + table.name + ".xml", catalogtest::validationTableText(table));
    c.tables.push_back(winFromUtf8(reference));
    chapter += catalogtest::validationEntry(table.name, table.id, reference);
  }
  const std::string pipeType = "<Domain><DomainEnum>Pipe_Domain</DomainEnum><Type><TypeEnum>Pipe</TypeEnum><SubType>"
                               "<SubTypeString>Concrete</SubTypeString></SubType></Type></Domain>";
  c.folder.write("pipes.xml", catalogFile(pipeId, "Pipe_Domain", pipeType, chapter + "  </Chapter>\n"));
  c.folder.write("structures.xml", catalogFile(kStructureId, "Structure_Domain", "", ""));
  c.folder.write("pipe.png", "image");
  c.folder.write("pipe.pnd", "recipe");
  c.folder.write("PnCatValCfg.xml", "<PnCatValConfigSet><ValidationMode>Level3</ValidationMode>"
                                    "<WritebackMode>None</WritebackMode></PnCatValConfigSet>\n");
  const std::wstring pipes = winFromUtf8(pipeId);
  const std::wstring structures = winFromUtf8(kStructureId);
  if (!writeNetworkPreference(1, pipes, c.folder.wide("pipes.xml")) ||
      !writeNetworkPreference(1, structures, c.folder.wide("structures.xml")) ||
      !writeNetworkPreference(1, L"SharedContentPath", c.folder.wide() + L"/"))
    std::abort();
  // The family checks compare subtypes with the current catalog's.
  PnvDrawingSettings::setString(&c.db, L"PnPipeNetwork", kStructureIdSetting, structures);
  PnvDrawingSettings::setString(&c.db, L"PnPipeNetwork", kPipeIdSetting, pipes);
  oxdbHostApplicationServices()->setWorkingDatabase(&c.db);
  c.catalog = getPartCatalog(getPartCatalogMap(), PnPartCatalogId(structures, pipes));
  if (c.catalog == nullptr) std::abort();
  return c;
}

void validate(int families) {
  Content& c = content(families);
  oxdbHostApplicationServices()->setWorkingDatabase(&c.db);
  c.catalog->validateCatalog(PnDomain::ePipe, nullptr, nullptr, nullptr);
}

// The baseline: every family table read once, as the family checks read it.
void readTables(int families) {
  Content& c = content(families);
  const std::wstring folder = c.folder.wide() + L"/";
  for (const std::wstring& reference : c.tables) {
    PnDataRawTable table;
    if (!c.catalog->getTableHandler().readPartFamilyTable(reference, folder, table)) std::abort();
  }
}

// Whether the run validated every family and found each one good.
bool allPassed(int families) {
  std::ifstream summary(content(families).folder.path() / "Validate" / "Catalog_Name_Summary.txt", std::ios::binary);
  std::string line;
  int lines = 0;
  while (std::getline(summary, line)) ++lines;
  const std::string results = [&] {
    std::ifstream in(content(families).folder.path() / "Validate" / "F0_Validation_Results.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  return lines == families && !results.empty();
}

void BM_ReadTables(benchmark::State& state) {
  for (auto _ : state) readTables(static_cast<int>(state.range(0)));
}
void BM_ValidateLevel3(benchmark::State& state) {
  for (auto _ : state) validate(static_cast<int>(state.range(0)));
}
BENCHMARK(BM_ReadTables)->Arg(125)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ValidateLevel3)->Arg(125)->Arg(500)->Unit(benchmark::kMillisecond);

using benchtiming::median;
using benchtiming::since;

double report(int families) {
  validate(families);
  if (!allPassed(families)) std::fprintf(stderr, "the run at %d families did not write every summary line\n", families);
  // Elapsed time and processor time: the run's one synced write (the registry) waits on
  // the disk, which a loaded machine stretches; the processor time leaves that out.
  std::vector<double> bare, work, ratios, cpuRatios;
  for (int i = 0; i < 7; ++i) {
    auto start = std::chrono::steady_clock::now();
    std::clock_t cpuStart = std::clock();
    readTables(families);
    bare.push_back(since(start));
    const double bareCpu = static_cast<double>(std::clock() - cpuStart);
    start = std::chrono::steady_clock::now();
    cpuStart = std::clock();
    validate(families);
    work.push_back(since(start));
    const double workCpu = static_cast<double>(std::clock() - cpuStart);
    ratios.push_back(work.back() / bare.back());
    cpuRatios.push_back(workCpu / std::max(bareCpu, 1.0));
  }
  const double ratio = median(ratios);
  std::printf("validateCatalog Level3, %d families: %.1f ms, one read per table %.1f ms, ratio %.2f, processor time "
              "ratio %.2f (goal <= 5: %s)\n",
              families, median(work) * 1e3, median(bare) * 1e3, ratio, median(cpuRatios),
              ratio <= 5 ? "met" : "NOT met");
  return median(work);
}

}  // namespace

int main(int argc, char** argv) {
  const std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module) return 1;
  // The run's command-line report is not this program's output.
  OxEdCommandLine::setCaptureSink([](const std::wstring&) {});
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  const double small = report(125);
  const double large = report(500);
  std::printf("growth from 125 to 500 families: %.2f (linear: 4)\n", large / small);
  benchmark::Shutdown();
  // The drawings and catalogs go before the module does.
  oxdbHostApplicationServices()->setWorkingDatabase(nullptr);
  clearPartCatalogMap(getPartCatalogMap());
  contents().clear();
  return 0;
}
