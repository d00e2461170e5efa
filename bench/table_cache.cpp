// Family-table loads through a catalog's table cache: loads drawn from a Zipf distribution
// over 200 families with capacity 20 (hit_rate, time per load), and the time of a hit at
// capacity 20 and at capacity 200, which should be the same: the search is a hash lookup
// plus a move to the front of the recency list (find_only), and a hit costs one copy of the
// table (no file is read: files_per_hit is 0).
#include <benchmark/benchmark.h>

#include "BenchTableSupport.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnPartCatalog.h"
#include "catalog/PnPartCatalogMap.h"
#include "catalog/PnPartTableCache.h"
#include "catalog/tools/PnuFamilyTableLookup.h"
#include "com/ComXmlDocument.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnPartDataIds.h"
#include "win/WinRegistry.h"
#include "win/WinRegistryStore.h"
#include "win/WinText.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFamilies = 200;
constexpr wchar_t kRootKey[] = L"Software\\PnBench\\R1";
constexpr wchar_t kPipeId[] = L"11111111-AAAA-4BBB-8CCC-000000000001";
constexpr wchar_t kStructureId[] = L"22222222-AAAA-4BBB-8CCC-000000000002";
// A small family table: 4 rows, a list, a range, constants and two calculated columns.
const char kTable[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<pXMLTable xmlns:xlink="http://www.w3.org/1999/xlink">
  <ColumnConstView viewName="PnPartRecipe" pathsRelativeTo="Catalog">
    <Images><Image><URL xlink:href=""/></Image></Images>
    <Recipe></Recipe>
  </ColumnConstView>
  <ColumnUnique desc="Primary Key" datatype="string" name="UUID" visible="0">
    <RowUnique id="r0">A</RowUnique><RowUnique id="r1">B</RowUnique>
    <RowUnique id="r2">C</RowUnique><RowUnique id="r3">D</RowUnique>
  </ColumnUnique>
  <Column desc="Inner Pipe Diameter" dataType="float" unit="mm" name="PID" id="C1" visible="1" context="PipeInnerDiameter" index="0">
    <Row id="r0">300</Row><Row id="r1">450</Row><Row id="r2">600</Row><Row id="r3">900</Row>
  </Column>
  <ColumnConstList desc="Material" dataType="string" unit="" name="Mat" id="CCL1" visible="1" context="Material_Type" index="0">
    <Item id="i0">Concrete</Item><Item id="i1">Clay</Item>
  </ColumnConstList>
  <ColumnRangeList desc="Min Curvature Radius" dataType="float" unit="m" name="MCR" id="CCR1" visible="1" context="MinCurveRadius" index="0">
    <Item id="i0" rangeVal="Min">25</Item><Item id="i1" rangeVal="Max">500</Item><Item id="i2" rangeVal="Default">100</Item>
  </ColumnRangeList>
  <ColumnConst desc="Part Name" dataType="string" unit="" name="PrtNm" id="CC3" visible="0" context="Catalog_PartName" index="0">Pipe</ColumnConst>
  <ColumnConst desc="Manning Coeficient" dataType="float" unit="" name="ACMan" id="CC10" visible="1" context="FlowAnalysis_Manning" index="0">0.013</ColumnConst>
  <ColumnCalc desc="Part Size Name" dataType="string" unit="" name="PrtSN" id="CCA0" visible="1" context="Catalog_PartSizeName" index="0">CStr($PID) &amp; " mm Pipe"</ColumnCalc>
  <ColumnCalc desc="Wall Thickness" dataType="float" unit="mm" name="WTh" id="CCA1" visible="1" context="WallThickness" index="0">$PID / 12 + 25</ColumnCalc>
</pXMLTable>
)";

void setValue(const std::wstring& key, const std::wstring& name, const std::wstring& text) {
  WinHKey handle = kWinHKeyNull;
  if (winRegCreateKeyEx(kWinHKeyCurrentUser, key, WinReg::kKeyAllAccess, &handle) != Win::eSuccess) std::abort();
  winRegSetStringValue(handle, name, text);
  winRegCloseKey(handle);
}

std::wstring familyId(int k) { return L"F" + std::to_wstring(1000 + k); }

// A content folder with the two catalog files, a cache size of 20, and 200 copies of a
// sample family table; the registry names them for the catalog of the two ids.
struct Content {
  fs::path folder;
  PnPartCatalog* catalog = nullptr;

  Content() {
    std::string pattern = (fs::temp_directory_path() / "pn-cache-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    folder = pattern;
    auto write = [&](const char* name, const std::string& text) { std::ofstream(folder / name) << text; };
    write("pipes.xml", "<pXML name=\"P\" id=\"11111111-AAAA-4BBB-8CCC-000000000001\"/>");
    write("structures.xml", "<pXML name=\"S\" id=\"22222222-AAAA-4BBB-8CCC-000000000002\"/>");
    write("PnCatCfg.xml", "<PnCatalogConfigSet><PnuRawTableCacheSize>20</PnuRawTableCacheSize></PnCatalogConfigSet>");
    for (int k = 0; k < kFamilies; ++k) write(("family" + std::to_string(1000 + k) + ".xml").c_str(), kTable);
    write("familyspare.xml", kTable);

    WinRegistryStore::resetProcess();
    oxdbHostApplicationServices()->setUserRegistryProductRootKey(kRootKey);
    setValue(std::wstring(kRootKey) + L"\\Profiles", L"", L"Bench");
    const std::wstring preferences = std::wstring(kRootKey) + L"\\Profiles\\Bench\\Preferences\\PnUiNetwork130";
    setValue(preferences, L"SharedContentPath", folder.wstring());
    setValue(preferences, kPipeId, (folder / "pipes.xml").wstring());
    setValue(preferences, kStructureId, (folder / "structures.xml").wstring());
    catalog = getPartCatalog(getPartCatalogMap(), PnPartCatalogId(kStructureId, kPipeId));
    setPartFamilyFinder([this](PnPartCatalog&, std::int32_t, const EvRmCString& id, PnDataPartLookup& hit) {
      hit.setPartFamilyId(id);
      // Ids "S<n>" are spare families of one table that no run draws.
      const std::string name = id[0] == L'S' ? "spare" : winToUtf8(id.substr(1));
      hit.setTableUrl((folder / ("family" + name + ".xml")).wstring());
      return true;
    });
  }
  ~Content() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

Content& content() {
  static Content made;
  return made;
}

bool load(const std::wstring& id, PnDataRawTable& table) {
  return lookupCatalogPartFamily(*content().catalog, PnDomain::ePipe, id, table, true);
}

// The cache at the capacity, holding the given families (the spare one at most besides).
PnPartTableCache& cacheWith(int capacity, int families) {
  PnPartTableCache& cache = *content().catalog->obtainRawTableCache(PnDomain::ePipe);
  cache.setCapacity(1);
  PnDataRawTable table;
  // A family not cached yet, loaded at capacity 1, drops every other table.
  static int spares = 0;
  if (!load(L"S" + std::to_wstring(++spares), table) || cache.getCount() != 1) std::abort();
  cache.setCapacity(capacity);
  for (int k = 0; k < families; ++k)
    if (!load(familyId(k), table)) std::abort();
  return cache;
}

// Zipf over the families: family k with weight 1 / (k + 1).
std::vector<int> zipfDraws(int count) {
  std::vector<double> weights;
  for (int k = 0; k < kFamilies; ++k) weights.push_back(1.0 / (k + 1));
  std::discrete_distribution<int> zipf(weights.begin(), weights.end());
  std::mt19937 random(20240611);
  std::vector<int> draws;
  for (int i = 0; i < count; ++i) draws.push_back(zipf(random));
  return draws;
}

void BM_ZipfLoadsCapacity20(benchmark::State& state) {
  cacheWith(20, 0);
  const std::vector<int> draws = zipfDraws(4096);
  std::size_t next = 0;
  const long filesBefore = ComXmlDocument::fileLoadCount();
  std::int64_t hits = 0;
  PnDataRawTable table;
  for (auto _ : state) {
    const long before = ComXmlDocument::fileLoadCount();
    if (!load(familyId(draws[next++ % draws.size()]), table)) std::abort();
    if (ComXmlDocument::fileLoadCount() == before) ++hits;
  }
  state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  state.counters["files_per_load"] =
      static_cast<double>(ComXmlDocument::fileLoadCount() - filesBefore) / static_cast<double>(state.iterations());
}

void BM_HitAtCapacity(benchmark::State& state) {
  const int capacity = static_cast<int>(state.range(0));
  cacheWith(capacity, capacity);
  std::mt19937 random(7);
  std::uniform_int_distribution<int> cached(0, capacity - 1);
  PnDataRawTable table;
  const long filesBefore = ComXmlDocument::fileLoadCount();
  for (auto _ : state) {
    if (!load(familyId(cached(random)), table)) std::abort();
  }
  state.counters["files_per_hit"] =
      static_cast<double>(ComXmlDocument::fileLoadCount() - filesBefore) / static_cast<double>(state.iterations());
}

void BM_FindOnlyAtCapacity(benchmark::State& state) {
  const int capacity = static_cast<int>(state.range(0));
  PnPartTableCache& cache = cacheWith(capacity, capacity);
  std::vector<std::wstring> ids;
  for (int k = 0; k < capacity; ++k) ids.push_back(familyId(k));
  std::mt19937 random(7);
  std::uniform_int_distribution<int> cached(0, capacity - 1);
  for (auto _ : state) benchmark::DoNotOptimize(cache.find(ids[static_cast<std::size_t>(cached(random))]));
}

BENCHMARK(BM_ZipfLoadsCapacity20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HitAtCapacity)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindOnlyAtCapacity)->Arg(20)->Arg(200)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
  benchtables::prepareCatalogData();
  // Messages of the catalog (none expected) are not mixed into the figures.
  OxEdCommandLine::setCaptureSink([](const std::wstring&) {});
  content();
  const int status = benchtables::runBenchmarks(argc, argv);
  clearPartCatalogMap(getPartCatalogMap());
  return status;
}
