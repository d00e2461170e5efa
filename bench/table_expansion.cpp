// Size lookups of a family table of 500 and 2,000 rows with three constant lists of 5 items
// and 4 calculated columns (62,500 and 250,000 size records, the row limit raised above
// that), by full expansion (mode 1) and by the constructive lookup (mode 0). The cost should
// be O(records x fields): per_record stays flat when the rows grow fourfold. Before timing, both
// modes are checked to give the same calculated values for every record, the references of
// each calculated column are checked to be read once per lookup (not per record), and the
// records are checked to share one header per column.
#include <benchmark/benchmark.h>

#include "BenchTableSupport.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <unordered_set>

#include "catalog/PnCalcReferences.h"
#include "catalog/PnDataExpandedTable.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnNetworkCatDef.h"
#include "catalog/tools/PnuCatalogScriptEngine.h"
#include "catalog/tools/PnuCatalogXmlPart.h"
#include "parts/PnPartDataIds.h"

namespace {

constexpr std::uint32_t kRowLimit = 1000000;
constexpr int kListItems = 5;

PnDataField* field(const wchar_t* code, unsigned dataType, int contextId, unsigned source) {
  return benchtables::makeField(code, dataType, contextId, source);
}

PnDataList* list(const wchar_t* code, int contextId, double first) {
  auto* column = new PnDataList;
  PnDataField* head = field(code, PnDataType::eDouble, contextId, PnDataSource::eFixedList);
  for (int i = 0; i < kListItems; ++i) {
    PnDataField* item = i == 0 ? head : new PnDataField(head->getHeader());
    item->setDoubleValue(first + i);
    column->appendElement(item);
  }
  return column;
}

void calc(PnDataRawTable& table, const wchar_t* code, int contextId, const wchar_t* expression, unsigned type) {
  PnDataField* column = field(code, PnDataType::eString, contextId, PnDataSource::eCalculated);
  column->getHeader()->setCalcValueType(type);
  column->setStringValue(expression);
  table.insertCalcColumn(table.getCalcColumnCount(), column);
}

// Rows of a row id, an inner diameter and a height (row 0 owns the headers), the three
// lists and the four calculated columns, the second reading the first. Most prepared texts
// differ from record to record, as they do for real sizes, so the script host's parse
// cache answers as rarely at 500 rows as at 2,000 and the two sizes compare fairly.
std::unique_ptr<PnDataRawTable> makeTable(int rows) {
  auto table = benchtables::makeRowTable(
      rows,
      [](PnDataRecord& row) {
        row.appendField(field(L"BTRowID", PnDataType::eString, PnContextId::eBasicTableRowId, PnDataSource::eBasicTable));
        row.appendField(field(L"PID", PnDataType::eDouble, PnContextId::ePipeInnerDiameter, PnDataSource::eBasicTable));
        row.appendField(field(L"PIH", PnDataType::eDouble, PnContextId::ePipeInnerHeight, PnDataSource::eBasicTable));
      },
      [](PnDataRecord& row, int r) {
        row.getFieldAt(0)->setStringValue(L"r" + std::to_wstring(r));
        row.getFieldAt(1)->setDoubleValue(300.0 + r);
        row.getFieldAt(2)->setDoubleValue(0.5 * r);
      });
  table->appendConstListColumn(list(L"L1", PnContextId::ePipeInnerWidth, 1));
  table->appendConstListColumn(list(L"L2", PnContextId::eStructHeight, 10));
  table->appendConstListColumn(list(L"L3", PnContextId::eStructDiameter, 100));
  calc(*table, L"WTh", PnContextId::eWallThickness, L"$PID / 12 + $L1", PnDataType::eDouble);
  calc(*table, L"OD", PnContextId::eStructWidth, L"$PID + 2 * $WTh", PnDataType::eDouble);
  calc(*table, L"Area", PnContextId::eStructLength, L"$L1 * $L2 + $L3", PnDataType::eDouble);
  calc(*table, L"PrtSN", PnContextId::ePartSizeName, L"CStr($PID) & \" mm \" & CStr($L2)", PnDataType::eString);
  return table;
}

const PnDataRawTable& table(int rows) {
  static std::map<int, std::unique_ptr<PnDataRawTable>> tables;
  return benchtables::tableOfSize(rows, makeTable, tables);
}

struct Lookup {
  PnuCatalogScriptEngine engine;
  PnuCatalogXmlPart handler;
  PnDataQuery query;
  PnDataExpandedTable result;

  explicit Lookup(int mode) {
    handler.setScriptEngine(&engine);
    handler.setTableExpandMode(mode);
    result.setRowLimit(kRowLimit);
  }
  bool run(const PnDataRawTable& source) {
    return handler.lookupSize(query, const_cast<PnDataRawTable&>(source), result, false);
  }
};

const PnDataField* byCode(const PnDataRecord& record, const wchar_t* code) {
  for (const PnDataField* f : record.fields())
    if (f->getHeader()->getCode() == code) return f;
  return nullptr;
}

// Both modes give every record the same values; the references are read per column, not
// per record; one header per column.
bool modesAgree() {
  Lookup expansion(PnuCatalogXmlPart::eExpand);
  Lookup constructive(PnuCatalogXmlPart::eConstructive);
  const std::uint64_t parsesBefore = getCalcReferenceParseCount();
  if (!expansion.run(table(1000))) return false;
  const std::uint64_t parses = getCalcReferenceParseCount() - parsesBefore;
  if (!constructive.run(table(1000))) return false;
  const int records = expansion.result.getRowCount();
  if (records != 1000 * 125 || constructive.result.getRowCount() != records) {
    std::fprintf(stderr, "record counts %d and %d\n", records, constructive.result.getRowCount());
    return false;
  }
  std::unordered_set<const PnDataFieldHeader*> headers;
  for (int r = 0; r < records; ++r) {
    const PnDataRecord& a = *expansion.result.getRowAt(r);
    const PnDataRecord& b = *constructive.result.getRowAt(r);
    for (const PnDataField* f : a.fields()) headers.insert(f->getHeader());
    for (const wchar_t* code : {L"PID", L"L1", L"L2", L"L3", L"WTh", L"OD", L"Area", L"PrtSN"}) {
      const PnDataField* x = byCode(a, code);
      const PnDataField* y = byCode(b, code);
      const bool same = x != nullptr && y != nullptr && x->isSameValue(y) && x->getDoubleValue() == y->getDoubleValue();
      if (!same) {
        std::fprintf(stderr, "record %d differs in %ls\n", r, code);
        return false;
      }
    }
  }
  std::printf("check: %d records agree in both modes; %zu headers over all records (fields per record %d); "
              "%llu expression reads in the expansion\n",
              records, headers.size(), expansion.result.getRowAt(0)->getFieldCount(),
              static_cast<unsigned long long>(parses));
  return headers.size() <= static_cast<std::size_t>(expansion.result.getRowAt(0)->getFieldCount()) && parses < 100;
}

// With a size validation test the lists and the calculated columns it reads are varied by
// the recursion, whose calculated levels bind their references once (the level cache).
bool levelCacheReadsOnce() {
  auto tested = makeTable(200);
  calc(*tested, L"STest", PnContextId::eSizeValidationTest, L"$Area > 0 And $OD > 0", PnDataType::eBoolean);
  Lookup expansion(PnuCatalogXmlPart::eExpand);
  const std::uint64_t parsesBefore = getCalcReferenceParseCount();
  if (!expansion.run(*tested) || expansion.result.getRowCount() != 200 * 125) return false;
  const std::uint64_t parses = getCalcReferenceParseCount() - parsesBefore;
  std::printf("check: %d records with calculated levels; %llu expression reads\n", expansion.result.getRowCount(),
              static_cast<unsigned long long>(parses));
  return parses < 100;
}

void lookupSizes(benchmark::State& state, int mode) {
  const PnDataRawTable& source = table(static_cast<int>(state.range(0)));
  Lookup lookup(mode);
  std::int64_t records = 0;
  for (auto _ : state) {
    if (!lookup.run(source)) std::abort();
    records = lookup.result.getRowCount();
    benchmark::DoNotOptimize(records);
  }
  const double total = static_cast<double>(state.iterations()) * static_cast<double>(records);
  state.counters["records"] = static_cast<double>(records);
  state.counters["fields"] = lookup.result.getRowAt(0)->getFieldCount();
  state.counters["per_record"] = benchmark::Counter(total, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetComplexityN(records);
}

void BM_LookupByExpansion(benchmark::State& state) { lookupSizes(state, PnuCatalogXmlPart::eExpand); }
void BM_LookupConstructive(benchmark::State& state) { lookupSizes(state, PnuCatalogXmlPart::eConstructive); }

void rowCounts(benchmark::internal::Benchmark* b) {
  b->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(2)->Complexity(benchmark::oN);
}

BENCHMARK(BM_LookupByExpansion)->Apply(rowCounts);
BENCHMARK(BM_LookupConstructive)->Apply(rowCounts);

}  // namespace

int main(int argc, char** argv) {
  benchtables::prepareCatalogData();
  if (!modesAgree() || !levelCacheReadsOnce()) {
    std::fprintf(stderr, "a check before timing failed\n");
    return 1;
  }
  const int status = benchtables::runBenchmarks(argc, argv);
  releaseScriptHostObject();
  return status;
}
