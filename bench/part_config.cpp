// The part configuration read at start-up (`read`, then `buildRecords`) over files with 25,
// 50 and 100 part types per domain: one build parses the file once and finds each part
// type's section without searching the document again, so doubling the part types should
// not much more than double the time (at most 2.5x). Each size is also set against a bare
// pugixml parse of the same file.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "BenchCatalogContent.h"
#include "PnBenchModule.h"
#include "catalog/PnCatalogPreferences.h"
#include "catalog/PnCatalogXmlPartCfg.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnPartConfigCache.h"
#include "catalog/PnPartCatalogMap.h"
#include "pnv/PnEnumItemList.h"

namespace {

constexpr int kSizes[] = {25, 50, 100};

// The sample configuration's declarations, so every parameter named below has a definition.
std::string sampleDeclarations() {
  std::ifstream in(PN_SAMPLES_DIR "/content/PnPartParamCfg.xml", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  const std::size_t begin = text.find("<PnParamDeclaration>");
  const std::size_t end = text.find("</PnParamDeclaration>");
  if (begin == std::string::npos || end == std::string::npos) std::abort();
  return text.substr(begin, end - begin) + "</PnParamDeclaration>\n";
}

std::string parameters(const char* element, const std::vector<const char*>& contexts) {
  std::string text;
  for (const char* context : contexts) text += std::string("    <") + element + " context=\"" + context + "\"/>\n";
  return text;
}

std::string domain(const char* name, const char* typeStem, int partTypes, const std::vector<const char*>& required,
                   const std::vector<const char*>& optional, const std::vector<const char*>& typeRequired,
                   const std::vector<const char*>& typeOptional) {
  std::string text = std::string("  <PnPartDomainCfg domain=\"") + name + "\">\n" + parameters("PnReqParam", required) +
                     parameters("PnOptParam", optional);
  for (int i = 0; i < partTypes; ++i) {
    const std::string type = typeStem + std::to_string(i);
    text += "  <PnPartTypeCfg type=\"" + type + "\" desc=\"" + type + " parts\">\n" +
            parameters("PnReqParam", typeRequired) + parameters("PnOptParam", typeOptional) + "  </PnPartTypeCfg>\n";
  }
  return text + "  </PnPartDomainCfg>\n";
}

std::string configuration(int partTypes) {
  const std::vector<const char*> catalog = {"Catalog_Domain", "Catalog_PartType", "Catalog_PartName",
                                            "Catalog_PartSizeName", "Catalog_PartID"};
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PnPartParamCfg>\n" + sampleDeclarations() +
         domain("Pipe_Domain", "BenchPipe", partTypes, catalog, {"Catalog_PartDesc", "Material_Type"},
                {"SweptShape", "WallThickness"}, {"MinCurveRadius", "FlowAnalysis_Manning"}) +
         domain("Structure_Domain", "BenchStructure", partTypes, catalog, {"Catalog_PartDesc", "Material_Type"},
                {"StructBoundingShape", "StructRimToSumpHeight", "WallThickness", "FloorThickness"},
                {"StructFrame", "StructGrate"}) +
         "</PnPartParamCfg>\n";
}

// One content folder per size; the current catalog reads the one named last.
const benchcatalog::Folder& folderFor(int partTypes) {
  static std::map<int, benchcatalog::Folder> folders;
  auto [it, added] = folders.try_emplace(partTypes);
  if (added) it->second.write("PnPartParamCfg.xml", configuration(partTypes));
  return it->second;
}

void useFolder(int partTypes) {
  if (!writeNetworkPreference(1, L"SharedContentPath", folderFor(partTypes).wide())) std::abort();
}

// Start-up reads into empty caches; a second build would append a second set.
void emptyCaches() {
  PnPartConfigCache::clearParameterRecords();
  for (std::uint32_t d = 1; d <= 5; ++d) {
    if (PnEnumItemList* list = PnPartConfigCache::getPartTypeList(d)) list->removeAll();
    if (PnEnumItemList* list = PnPartConfigCache::getShapeList(d)) list->removeAll();
    if (auto* records = PnPartConfigCache::getPartTypeRecords(d)) records->clear();
    if (auto* records = PnPartConfigCache::getShapeRecords(d)) records->clear();
  }
}

void readAndBuild(int partTypes) {
  emptyCaches();
  PnCatalogXmlPartCfg reader;
  if (!reader.read() || !reader.buildRecords()) std::abort();
  if (PnPartConfigCache::getPartTypeRecords(2)->size() != static_cast<std::size_t>(partTypes)) std::abort();
}

void bareParse(int partTypes) {
  pugi::xml_document document;
  const std::string path = (folderFor(partTypes).path() / "PnPartParamCfg.xml").string();
  if (!document.load_file(path.c_str())) std::abort();
  benchmark::DoNotOptimize(document.first_child());
}

void BM_ReadAndBuildRecords(benchmark::State& state) {
  const int partTypes = static_cast<int>(state.range(0));
  useFolder(partTypes);
  for (auto _ : state) readAndBuild(partTypes);
  state.counters["part types per domain"] = partTypes;
}

void BM_BarePugixmlParse(benchmark::State& state) {
  const int partTypes = static_cast<int>(state.range(0));
  for (auto _ : state) bareParse(partTypes);
  state.counters["part types per domain"] = partTypes;
}

BENCHMARK(BM_ReadAndBuildRecords)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BarePugixmlParse)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

// Seconds of one run, averaged over a few back to back.
template <typename Work>
double seconds(Work work, int partTypes) {
  constexpr int kRuns = 5;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRuns; ++i) work(partTypes);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRuns;
}

double median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// The sizes run in turn, so a change of machine load meets all alike; each figure is a median.
void report() {
  constexpr int kRounds = 31;
  std::map<int, std::vector<double>> build, parse;
  std::vector<double> growth50, growth100;
  for (int round = 0; round < kRounds; ++round) {
    for (int size : kSizes) {
      useFolder(size);
      readAndBuild(size);
      build[size].push_back(seconds(readAndBuild, size));
      parse[size].push_back(seconds(bareParse, size));
    }
    growth50.push_back(build[50].back() / build[25].back());
    growth100.push_back(build[100].back() / build[25].back());
  }
  for (int size : kSizes)
    std::printf("read + buildRecords, %3d part types per domain: %8.1f us; bare parse %6.1f us; ratio to the parse %.1f\n",
                size, median(build[size]) * 1e6, median(parse[size]) * 1e6, median(build[size]) / median(parse[size]));
  std::printf("growth 25 -> 50 part types: ratio %.2f (at most 2.5); 25 -> 100: ratio %.2f (linear: 4)\n",
              median(growth50), median(growth100));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module) return 1;
  clearPartCatalogMap(getPartCatalogMap());
  benchmark::RunSpecifiedBenchmarks();
  report();
  return 0;
}
