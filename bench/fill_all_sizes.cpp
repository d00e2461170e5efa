// fill_all_sizes.cpp — a parts list filled with every size of 50 and of 200 pipe families of 500 rows.
//
// Measured: addCatalogFamiliesWithAllSizes for the pipe domain into a new parts list of a
// new drawing: per family a family item, the size lookup of its table and 500 size
// filters, each size name checked in one hash set per family. Baseline: the same
// catalog's work per family alone (the family table loaded and its sizes looked up).
// The ratio should stay below 5 at both sizes. Then the same fill cancelled at the
// meter's middle step: it must end within the family it was cancelled in.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "../tests/partslist/PnPartsListContentText.h"
#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "PnBenchRecorder.h"
#include "catalog/PnCatalogPreferences.h"
#include "catalog/PnDataExpandedTable.h"
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnPartCatalog.h"
#include "catalog/PnPartCatalogMap.h"
#include "catalog/tools/PnuFamilyTableLookup.h"
#include "ev/EvOpenScope.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnDbPartList.h"
#include "partslist/PnPartMgr.h"
#include "siblings/PnProgress.h"
#include "win/WinText.h"

namespace {

namespace fs = std::filesystem;
constexpr int kRows = 500;
constexpr char kPipeCatalogId[] = "F670B5B9-DA12-476d-B461-4FB5C5650A82";

// A content folder per size: a pipe catalog of `families` families of 500 rows, named in
// the preferences under the metric pipe catalog id.
struct Content {
  fs::path folder;
  ~Content() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

void writeFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Points the preferences at the catalog of that many families, writing it on first use;
// the catalog registry reads it afresh.
void useCatalogOf(int families) {
  static std::map<int, std::unique_ptr<Content>> made;
  std::unique_ptr<Content>& content = made[families];
  if (!content) {
    content = std::make_unique<Content>();
    content->folder = fs::temp_directory_path() / ("pn-bench-fill-" + std::to_string(::getpid()) + "-" +
                                                   std::to_string(families));
    std::vector<contenttext::Family> list;
    for (int i = 0; i < families; ++i)
      list.push_back(contenttext::numberedPipeFamily("Family " + std::to_string(i), "ID-" + std::to_string(i), kRows));
    writeFile(content->folder / "Pipes" / "Pipes.xml", contenttext::catalog(kPipeCatalogId, "Generated", list));
    for (const contenttext::Family& family : list)
      writeFile(content->folder / "Pipes" / contenttext::tableFile(family), family.table);
  }
  const std::wstring folder = winFromUtf8(content->folder.string()) + L"/";
  if (!writeNetworkPreference(1, L"SharedContentPath", folder) ||
      !writeNetworkPreference(1, winFromUtf8(kPipeCatalogId), folder + L"Pipes/Pipes.xml"))
    std::abort();
  clearPartCatalogMap(getPartCatalogMap());
}

// A new drawing, the working one, with a new parts list.
struct Drawing {
  OxDbDatabase db;
  OxDbObjectId listId;
  Drawing() {
    oxdbHostApplicationServices()->setWorkingDatabase(&db);
    auto* list = new PnDbPartList;
    list->setName(L"All sizes");
    PnDbPartList::addPartsList(listId, list, &db, true);
  }
  ~Drawing() { oxdbHostApplicationServices()->setWorkingDatabase(nullptr); }
};

PnPartCatalog* currentCatalog() {
  PnPartCatalogId id;
  return getPartCatalog(getPartCatalogMap(), getCurrentPartCatalogId(id));
}

void BM_FillAllSizes(benchmark::State& state) {
  useCatalogOf(static_cast<int>(state.range(0)));
  long sizes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto drawing = std::make_unique<Drawing>();
    state.ResumeTiming();
    int status = -1;
    PnNetworkUtils::addCatalogFamiliesWithAllSizes(status, drawing->listId, 1, OxDbObjectId::kNull);
    if (status != 0) state.SkipWithError("the fill failed");
    state.PauseTiming();
    {
      EvReadScope<PnDbPartList> list(drawing->listId);
      sizes = list->getSizeCount(1);
    }
    drawing.reset();
    state.ResumeTiming();
  }
  state.counters["sizes"] = static_cast<double>(sizes);
}

void BM_LookupPerFamily(benchmark::State& state) {
  useCatalogOf(static_cast<int>(state.range(0)));
  Drawing drawing;
  PnPartCatalog* catalog = currentCatalog();
  PnPartMgr manager(catalog);
  PnDataPartsList hits;
  if (!manager.listPipeFamilies(hits)) state.SkipWithError("no families");
  long rows = 0;
  for (auto _ : state) {
    rows = 0;
    for (int i = 0; i < hits.getCount(); ++i) {
      PnDataRawTable table;
      PnDataExpandedTable sizes;
      PnDataQuery query;
      query.setDomain(1);
      query.setPartType(10);
      if (lookupCatalogPartFamily(*catalog, 1, hits.getAt(i)->getPartFamilyId(), table, false) &&
          catalog->findPartsInTable(query, table, sizes))
        rows += sizes.getRowCount();
    }
    benchmark::DoNotOptimize(rows);
  }
  state.counters["sizes"] = static_cast<double>(rows);
}

// The fill cancelled at the middle family: how many families got sizes.
int familiesFilledWhenCancelledAt(int families, long step) {
  useCatalogOf(families);
  Drawing drawing;
  PnProgress::cancelAtStep(step);
  int status = 0;
  PnNetworkUtils::addCatalogFamiliesWithAllSizes(status, drawing.listId, 1, OxDbObjectId::kNull);
  PnProgress::cancelAtStep(0);
  if (status != 180 || PnProgress::isRunning()) return -1;
  EvReadScope<PnDbPartList> list(drawing.listId);
  return list->getSizeCount(1) / kRows;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module) return 1;
  PnNetworkPartEnumMapMgr::initFixedMaps();
  PnNetworkPartEnumMapMgr::initExtensibleMaps();
  for (const int families : {50, 200}) {
    benchmark::RegisterBenchmark("fill all sizes", BM_FillAllSizes)->Arg(families)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("lookup per family", BM_LookupPerFamily)->Arg(families)->Unit(benchmark::kMillisecond);
  }
  pnbench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  std::printf("\nThe fill against the catalog's own work per family:\n");
  for (const char* families : {"50", "200"}) {
    const double fill = recorder.microseconds[std::string("fill all sizes/") + families];
    const double lookup = recorder.microseconds[std::string("lookup per family/") + families];
    pnbench::goal(std::string("fill / lookup per family, ") + families + " families of 500 rows",
                  lookup > 0 ? fill / lookup : NAN, "<=", 5.0);
  }
  // The meter's step of family i (1-based) comes before its sizes: a cancel at step 100 of
  // 200 leaves the 99 families before it filled.
  const int filled = familiesFilledWhenCancelledAt(200, 100);
  std::printf("Cancelled at the meter's step 100 of 200: %d families filled\n", filled);
  pnbench::goal("families filled after a cancel at step 100 of 200", filled, "==", 99);
  module->unload();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
