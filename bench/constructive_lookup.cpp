// The constructive size lookup over 500 to 20,000 rows with 3 search fields (the rows carry
// 8 columns, of which only the 3 searched are read). Row matching should cost O(rows x
// search fields): per_row is flat within each level of the memory hierarchy; it steps up
// once, between 2,500 and 10,000 rows, where the table (about 1.7 KB a row) outgrows the
// processor's address-translation cache, and is flat again from 10,000 to 20,000 rows. A constant list of 500 or 5,000 items
// filtered by a search value is narrowed in one compaction pass: per_item stays flat. An
// existence query whose first row matches answers at once: the same time at both sizes.
#include <benchmark/benchmark.h>

#include "BenchTableSupport.h"

#include <cstdlib>
#include <map>
#include <memory>

#include "catalog/PnDataExpandedTable.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/tools/PnuCatalogXmlPart.h"
#include "parts/PnPartDataIds.h"

namespace {

// The searched columns and the others, by context.
constexpr int kSearched[] = {PnContextId::ePipeInnerDiameter, PnContextId::ePipeInnerHeight,
                             PnContextId::ePipeInnerWidth};
constexpr int kOthers[] = {PnContextId::eWallThickness, PnContextId::eStructHeight, PnContextId::eStructDiameter,
                           PnContextId::eStructLength, PnContextId::eStructWidth};
// Row r holds r mod 10, r mod 7 and r mod 3 in the searched columns, so (1, 2, 0) matches
// one row in 210, the first of them row 51.
constexpr int kModuli[] = {10, 7, 3};
constexpr double kWanted[] = {1, 2, 0};

PnDataField* field(int contextId, unsigned source) {
  return benchtables::makeField(L"C" + std::to_wstring(contextId), PnDataType::eDouble, contextId, source);
}

std::unique_ptr<PnDataRawTable> makeRows(int rows) {
  return benchtables::makeRowTable(
      rows,
      [](PnDataRecord& row) {
        for (int context : kOthers) row.appendField(field(context, PnDataSource::eBasicTable));
        for (int context : kSearched) row.appendField(field(context, PnDataSource::eBasicTable));
      },
      [](PnDataRecord& row, int r) {
        for (int c = 0; c < 5; ++c) row.getFieldAt(c)->setDoubleValue(r + c);
        for (int s = 0; s < 3; ++s) row.getFieldAt(5 + s)->setDoubleValue(r % kModuli[s]);
      });
}

std::unique_ptr<PnDataRawTable> makeList(int items) {
  auto table = std::make_unique<PnDataRawTable>();
  auto* list = new PnDataList;
  PnDataField* head = field(kSearched[0], PnDataSource::eFixedList);
  for (int i = 0; i < items; ++i) {
    PnDataField* item = i == 0 ? head : new PnDataField(head->getHeader());
    item->setDoubleValue(i);
    list->appendElement(item);
  }
  table->appendConstListColumn(list);
  return table;
}

// The lookup only marks the tables' headers, so the shared tables are handed out for it.
PnDataRawTable& rowsTable(int rows) {
  static std::map<int, std::unique_ptr<PnDataRawTable>> tables;
  return const_cast<PnDataRawTable&>(benchtables::tableOfSize(rows, makeRows, tables));
}

PnDataRawTable& listTable(int items) {
  static std::map<int, std::unique_ptr<PnDataRawTable>> tables;
  return const_cast<PnDataRawTable&>(benchtables::tableOfSize(items, makeList, tables));
}

void BM_MatchRows(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  PnDataRawTable& table = rowsTable(rows);
  PnuCatalogXmlPart handler;
  PnDataQuery query;
  for (int s = 0; s < 3; ++s) query.addSearchField(kSearched[s], 0, kWanted[s], L"");
  PnDataExpandedTable result;
  for (auto _ : state) {
    if (!handler.lookupSize(query, table, result, false)) std::abort();
    benchmark::DoNotOptimize(result.getRowCount());
  }
  state.counters["matches"] = result.getRowCount();
  state.counters["per_row"] = benchmark::Counter(static_cast<double>(state.iterations()) * rows,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetComplexityN(rows);
}

void BM_FilterList(benchmark::State& state) {
  const int items = static_cast<int>(state.range(0));
  PnDataRawTable& table = listTable(items);
  PnuCatalogXmlPart handler;
  PnDataQuery query;
  query.addSearchField(kSearched[0], 0, static_cast<double>(items / 2), L"");
  PnDataExpandedTable result;
  for (auto _ : state) {
    if (!handler.lookupSize(query, table, result, false) || result.getRowCount() != 1) std::abort();
  }
  state.counters["per_item"] = benchmark::Counter(static_cast<double>(state.iterations()) * items,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetComplexityN(items);
}

void BM_ExistenceFirstRowMatches(benchmark::State& state) {
  PnDataRawTable& table = rowsTable(static_cast<int>(state.range(0)));
  PnuCatalogXmlPart handler;
  // Row 0 holds 0 in every searched column.
  PnDataQuery query;
  for (int context : kSearched) query.addSearchField(context, 0, 0.0, L"");
  for (auto _ : state) {
    PnDataExpandedTable sizes;  // the existence query's own table, dropped after the call
    if (!handler.lookupSize(query, table, sizes, true) || sizes.getRowCount() != 0) std::abort();
  }
}

BENCHMARK(BM_MatchRows)->Arg(500)->Arg(2500)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
BENCHMARK(BM_FilterList)->Arg(500)->Arg(2500)->Arg(5000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ExistenceFirstRowMatches)->Arg(500)->Arg(5000)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
  benchtables::prepareCatalogData();
  return benchtables::runBenchmarks(argc, argv);
}
