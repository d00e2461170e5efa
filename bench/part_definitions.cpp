// part_definitions.cpp — sizing structures as the drawing's definition dictionary grows.
//
// Structures are sized from rows of 500-row families: each row names its own part
// definition, so a drawing that holds N sized rows has N definitions. A structure whose
// row's definition exists only finds it by name; one of a new row also makes the
// definition, its record and its bounding solid. Either cost must stay flat as the
// dictionary grows (the name lookup is logarithmic): the cost per structure is compared
// at 2,500 and 10,000 definitions (5 and 20 families of 500 rows), the smaller size being
// the baseline of the same run. Appending an unsized structure to the same drawing is
// measured too: what the drawing itself costs per structure is taken off the sizing.
//
// Each call is timed on its own and the median is compared: the host's handle table
// grows by rehashing now and then (amortised constant, but one rehash of a drawing of
// 40,000 objects costs milliseconds), and a mean over a few hundred calls would charge
// one such call to all of them. The means are printed beside the medians.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "PnBenchRecorder.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnNetworkCatDef.h"
#include "ev/EvOpenScope.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbUtil.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnPartFactoryStructures.h"
#include "partslist/PnPartMgr.h"
#include "structure/PnDbStructure.h"

namespace {

constexpr int kFamilyRows = 500;
constexpr int kSizes[] = {2500, 10000};
constexpr int kMeasured = 1000;
constexpr int kMeasuredNew = 300;

// The rows of `families` families: the null structure's record with a row id each.
std::vector<std::unique_ptr<PnDataRecord>> makeRows(const PnDataRecord& base, int count) {
  std::vector<std::unique_ptr<PnDataRecord>> rows;
  rows.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    auto row = std::make_unique<PnDataRecord>();
    base.copyTo(row.get());
    int status = 0;
    PnDataField* rowId = nullptr;
    PnNetworkCatDef::instance()->createField(status, PnContextId::eBasicTableRowId, 0, rowId);
    rowId->getHeader()->setDataType(PnDataType::eString);
    rowId->setStringValue(L"F" + std::to_wstring(i / kFamilyRows) + L"R" + std::to_wstring(i % kFamilyRows));
    row->appendField(rowId);
    rows.push_back(std::move(row));
  }
  return rows;
}

struct Drawing {
  OxDbDatabase db;
  std::vector<std::unique_ptr<PnDataRecord>> rows;
  PnPartFactoryStructures factory{&db};

  // Sizes a new structure from the row; false on failure.
  bool size(const PnDataRecord* row) {
    auto* structure = new PnDbStructure;
    OxDbObjectId id;
    if (oxdbAppendToModelSpace(&db, structure, id) != Oxad::eOk) return false;
    structure->close();
    EvWriteScope<PnDbStructure> opened(id);
    int status = -1;
    factory.createPartWithoutContent(status, const_cast<PnDataRecord*>(row), opened.get());
    return status == 0;
  }
};

std::unique_ptr<PnDataRecord> g_base;
// One drawing per size, sized once and shared by the three benchmarks of that size.
std::map<int, std::unique_ptr<Drawing>> g_drawings;
// The median time of one call (us), by benchmark and size.
std::map<std::string, double> g_medians;

// A drawing whose dictionary holds `definitions` definitions, and rows for more.
Drawing* prepare(int definitions, benchmark::State& state) {
  std::unique_ptr<Drawing>& drawing = g_drawings[definitions];
  if (drawing) return drawing.get();
  drawing = std::make_unique<Drawing>();
  drawing->rows = makeRows(*g_base, definitions + kMeasuredNew);
  for (int i = 0; i < definitions; ++i)
    if (!drawing->size(drawing->rows[static_cast<std::size_t>(i)].get())) {
      state.SkipWithError("sizing failed");
      break;
    }
  return drawing.get();
}

// Runs `call` once per iteration, each timed; the median goes to g_medians.
template <class Call>
void timed(benchmark::State& state, const char* name, Call call) {
  std::vector<double> times;
  times.reserve(static_cast<std::size_t>(state.max_iterations));
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    call();
    times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2), times.end());
  const double median = times.empty() ? 0.0 : times[times.size() / 2];
  g_medians[std::string(name) + "/" + std::to_string(state.range(0))] = median;
  state.counters["median_us"] = median;
}

void existingDefinition(benchmark::State& state) {
  const int definitions = static_cast<int>(state.range(0));
  Drawing* drawing = prepare(definitions, state);
  std::size_t next = 0;
  timed(state, "existingDefinition", [&] {
    // Rows spread over the whole dictionary.
    benchmark::DoNotOptimize(drawing->size(drawing->rows[next].get()));
    next = (next + 7919) % static_cast<std::size_t>(definitions);
  });
}

// The baseline: a structure appended to the same drawing, not sized.
void appendOnly(benchmark::State& state) {
  Drawing* drawing = prepare(static_cast<int>(state.range(0)), state);
  timed(state, "appendOnly", [&] {
    auto* structure = new PnDbStructure;
    OxDbObjectId id;
    benchmark::DoNotOptimize(oxdbAppendToModelSpace(&drawing->db, structure, id));
    structure->close();
  });
}

void newDefinition(benchmark::State& state) {
  const int definitions = static_cast<int>(state.range(0));
  Drawing* drawing = prepare(definitions, state);
  std::size_t next = static_cast<std::size_t>(definitions);
  timed(state, "newDefinition", [&] { benchmark::DoNotOptimize(drawing->size(drawing->rows[next++].get())); });
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module || PnNetworkCatDef::instance() == nullptr) return 1;
  {
    PnPartMgr manager;
    if (!manager.buildNullStructureRecord()) return 1;
    g_base = std::make_unique<PnDataRecord>();
    manager.getNullStructureRecord()->copyTo(g_base.get());
  }
  for (const int size : kSizes) {
    benchmark::RegisterBenchmark("appendOnly", appendOnly)
        ->Arg(size)->Iterations(kMeasured)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("existingDefinition", existingDefinition)
        ->Arg(size)->Iterations(kMeasured)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("newDefinition", newDefinition)
        ->Arg(size)->Iterations(kMeasuredNew)->Unit(benchmark::kMicrosecond);
  }
  pnbench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  const auto mean = [&](const char* name, int size) {
    const int iterations = std::string(name) == "newDefinition" ? kMeasuredNew : kMeasured;
    return recorder.microseconds[std::string(name) + "/" + std::to_string(size) + "/iterations:" +
                                 std::to_string(iterations)];
  };
  const auto median = [&](const char* name, int size) { return g_medians[std::string(name) + "/" + std::to_string(size)]; };
  std::printf("\nCost per structure by definitions in the drawing (us, median / mean):\n");
  for (const char* name : {"appendOnly", "existingDefinition", "newDefinition"}) {
    std::printf("  %-20s", name);
    for (const int size : kSizes) std::printf("  %6d: %8.2f / %8.2f", size, median(name, size), mean(name, size));
    const double base = median(name, kSizes[0]);
    std::printf("   median ratio %d/%d %.2f\n", kSizes[1], kSizes[0], base > 0 ? median(name, kSizes[1]) / base : 0.0);
  }
  // The factory's own share of a structure whose definition exists: finding it by name,
  // assigning it and completing the part.
  const double small = median("existingDefinition", kSizes[0]) - median("appendOnly", kSizes[0]);
  const double large = median("existingDefinition", kSizes[1]) - median("appendOnly", kSizes[1]);
  const double ratio = small > 0 ? large / small : 0.0;
  std::printf("  sizing alone (existing definition less append, medians): %.2f -> %.2f us, ratio %.2f\n", small, large,
              ratio);
  pnbench::goal("sizing cost per structure for a 4x dictionary", ratio > 0.0 ? ratio : NAN, "<=", 2.0);
  g_drawings.clear();
  g_base.reset();
  module->unload();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
