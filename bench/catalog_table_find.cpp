// Column look-ups of a raw part-family table with 10 and with 100 columns: the time per
// look-up should not grow with the number of columns.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "catalog/PnDataField.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataRawTable.h"
#include "parts/PnPartDataIds.h"

namespace {

constexpr int kRows = 20;

// The caller takes over the new field and hands it on to a record, a list or the table.
PnDataField* column(int contextId) {
  auto* field = new PnDataField;
  field->getHeader()->setContextId(contextId);
  field->getHeader()->setDataType(PnDataType::eDouble);
  return field;
}

// Half the columns basic (kRows rows sharing row 0's headers), a fifth constant lists,
// the rest constants; answers the table and the identities of all its columns.
std::pair<std::unique_ptr<PnDataRawTable>, std::vector<int>> makeTable(int columns) {
  auto table = std::make_unique<PnDataRawTable>();
  std::vector<int> ids;
  // 10 columns give 5 basic, 2 list and 3 constant columns; 100 give 50, 20 and 30.
  const int basic = columns / 2;
  const int lists = columns / 5;
  auto* first = new PnDataRecord;
  for (int i = 0; i < basic; ++i) {
    first->appendField(column(2000 + i));
    ids.push_back(2000 + i);
  }
  table->appendRow(first);
  // Starts at 1 because the first record is already row 0; the others are filled from it and so
  // have the same columns.
  for (int r = 1; r < kRows; ++r) {
    auto* row = new PnDataRecord;
    first->copyTo(row);
    table->appendRow(row);
  }
  for (int i = 0; i < lists; ++i) {
    auto* list = new PnDataList;
    // The five elements share one identity, which is recorded once below, so a list counts as one
    // column.
    for (int v = 0; v < 5; ++v) list->appendElement(column(3000 + i));
    table->appendConstListColumn(list);
    ids.push_back(3000 + i);
  }
  // The index runs on from the other kinds, so with 10 columns the constants are 4007 to 4009. The
  // three number ranges do not overlap at the sizes used.
  for (int i = basic + lists; i < columns; ++i) {
    table->appendConstantColumn(column(4000 + i));
    ids.push_back(4000 + i);
  }
  return {std::move(table), std::move(ids)};
}

// Builds the table before the timed loop, then asks for its columns in turn.
template <typename Lookup>
void runLookups(benchmark::State& state, Lookup lookup) {
  auto [table, ids] = makeTable(static_cast<int>(state.range(0)));
  std::size_t next = 0;
  for (auto _ : state) {
    lookup(*table, ids[next]);
    // 37 shares no factor with 10 or 100, so the steps reach every column before repeating: 0, 7,
    // 4, 1, 8 and so on for 10 columns. A step divisible by 2 or 5 would leave some out.
    next = (next + 37) % ids.size();
  }
  state.counters["columns"] = static_cast<double>(state.range(0));
}

void BM_FindField(benchmark::State& state) {
  runLookups(state, [](const PnDataRawTable& table, int id) {
    PnDataField* field = nullptr;
    benchmark::DoNotOptimize(table.findField(id, 0, field));
    benchmark::DoNotOptimize(field);
  });
}

void BM_FindColumnField(benchmark::State& state) {
  runLookups(state, [](const PnDataRawTable& table, int id) {
    PnDataField* field = nullptr;
    benchmark::DoNotOptimize(table.findColumnField(id, field));
    benchmark::DoNotOptimize(field);
  });
}

// The identities include list and constant columns, so half of these look-ups ask for something
// that is not a basic column, and misses are timed along with hits.
void BM_BasicColumnIndexOf(benchmark::State& state) {
  runLookups(state, [](const PnDataRawTable& table, int id) {
    benchmark::DoNotOptimize(table.basicColumnIndexOf(id, 0));
  });
}

}  // namespace

BENCHMARK(BM_FindField)->Arg(10)->Arg(100)->Iterations(100000);
BENCHMARK(BM_FindColumnField)->Arg(10)->Arg(100)->Iterations(100000);
BENCHMARK(BM_BasicColumnIndexOf)->Arg(10)->Arg(100)->Iterations(100000);
BENCHMARK_MAIN();
