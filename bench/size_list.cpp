// A part family's size list over 2,500 and 5,000 size rows with 6 calculated columns, each
// referencing basic columns, a constant or the result of a column before it. The figure is
// per_eval: the time of the whole list build (records, list items, constants and the
// evaluated columns) per column evaluation; well under 10 us for these short texts, and flat
// between the two sizes since the cost is linear in records x columns (5,000 is the size
// table's row limit). Before timing, every value of the list (built through the catalog's
// script engine, whose host keeps parsed texts) is checked against the text route: each
// prepared text parsed afresh by an evaluator without a cache.
#include <benchmark/benchmark.h>

#include "BenchTableSupport.h"

#include <cstdio>
#include <map>
#include <memory>

#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataPartFamily.h"
#include "catalog/PnDataSortedSizeTable.h"
#include "catalog/tools/PnuCalcExpression.h"
#include "catalog/tools/PnuCatalogScriptEngine.h"
#include "catalog/tools/PnuCatalogXmlPart.h"
#include "com/ComScriptEvaluator.h"
#include "com/ComVariant.h"
#include "parts/PnPartDataIds.h"

namespace {

// Custom-data contexts: 11 float, 12 integer, 14 boolean; indexes tell the columns apart.
constexpr int kFloatContext = 11;
constexpr int kIntegerContext = 12;
constexpr int kBooleanContext = 14;

struct ColumnSpec {
  const wchar_t* code;
  const wchar_t* expression;
  unsigned resultType;
  int contextId;
  int index;
};

// Short texts of every result type; OD reads WTh's result, Rise a constant of the table.
const ColumnSpec kColumns[] = {
    {L"WTh", L"$PID / 12 + 25", PnDataType::eDouble, PnContextId::eWallThickness, 0},
    {L"OD", L"$PID + 2 * $WTh", PnDataType::eDouble, PnContextId::eStructDiameter, 0},
    {L"Rise", L"Round($OD * $Slope, 3)", PnDataType::eDouble, PnContextId::eStructHeight, 0},
    {L"Cnt", L"$N * 2 + 1", PnDataType::eInteger, kIntegerContext, 2},
    {L"Big", L"$PID > 500 And $Flag", PnDataType::eBoolean, kBooleanContext, 2},
    {L"PrtSN", L"CStr($PID) & \" mm Pipe\"", PnDataType::eString, PnContextId::ePartSizeName, 0},
};
constexpr int kColumnCount = static_cast<int>(std::size(kColumns));

PnDataField* field(const wchar_t* code, unsigned dataType, int contextId, int index, unsigned source) {
  PnDataField* made = benchtables::makeField(code, dataType, contextId, source);
  made->getHeader()->setIndex(index);
  return made;
}

PnDataField* textConstant(int contextId, const wchar_t* code, const wchar_t* value) {
  PnDataField* made = field(code, PnDataType::eString, contextId, 0, PnDataSource::eConstant);
  made->setStringValue(value);
  return made;
}

// A pipe family table of `rows` size rows. `period` 0 gives every row values of its own
// (every prepared text is new); otherwise the values repeat with that period.
PnDataRawTable* makeTable(int rows, int period) {
  PnDataRawTable* table = benchtables::makeRowTable(
                              rows,
                              [](PnDataRecord& row) {
                                row.appendField(field(L"BTRowID", PnDataType::eString, PnContextId::eBasicTableRowId,
                                                      0, PnDataSource::eBasicTable));
                                row.appendField(field(L"PID", PnDataType::eDouble, PnContextId::ePipeInnerDiameter, 0,
                                                      PnDataSource::eBasicTable));
                                row.appendField(field(L"N", PnDataType::eInteger, kIntegerContext, 1,
                                                      PnDataSource::eBasicTable));
                                row.appendField(field(L"Flag", PnDataType::eBoolean, kBooleanContext, 1,
                                                      PnDataSource::eBasicTable));
                              },
                              [period](PnDataRecord& row, int r) {
                                const int k = period > 0 ? r % period : r;
                                row.getFieldAt(0)->setStringValue(L"row" + std::to_wstring(r));
                                row.getFieldAt(1)->setDoubleValue(300.0 + 0.5 * k);
                                row.getFieldAt(2)->setIntValue(k);
                                row.getFieldAt(3)->setBoolValue(k % 2 == 0);
                              })
                              .release();
  table->appendConstantColumn(textConstant(PnContextId::eCatalogDomain, L"PDom", L"Pipe_Domain"));
  table->appendConstantColumn(textConstant(PnContextId::eCatalogPartType, L"PTyp", L"Pipe"));
  table->appendConstantColumn(textConstant(PnContextId::eCatalogPartName, L"PrtNm", L"Bench Pipe"));
  table->appendConstantColumn(textConstant(PnContextId::eCatalogPartDesc, L"PrtD", L"Bench pipe"));
  table->appendConstantColumn(textConstant(PnContextId::eCatalogPartId, L"PrtID", L"BENCH-PIPE"));
  table->appendConstantColumn(textConstant(PnContextId::eDataVersion, L"DVer", L"1.0"));
  PnDataField* slope = field(L"Slope", PnDataType::eDouble, kFloatContext, 1, PnDataSource::eConstant);
  slope->setDoubleValue(0.02);
  table->appendConstantColumn(slope);
  for (const ColumnSpec& spec : kColumns) {
    PnDataField* column = field(spec.code, PnDataType::eString, spec.contextId, spec.index, PnDataSource::eCalculated);
    column->getHeader()->setCalcValueType(spec.resultType);
    column->setStringValue(spec.expression);
    table->insertCalcColumn(table->getCalcColumnCount(), column);
  }
  return table;
}

// The family owns its table; it evaluates through the catalog current when it was made.
std::unique_ptr<PnDataPartFamily> makeFamily(int rows, int period) {
  return std::make_unique<PnDataPartFamily>(makeTable(rows, period));
}

// The text route of one column for one record: bind by name, parse the text afresh, store.
bool evaluateByText(const PnDataField& column, const PnDataRecordDfExt& record, const PnDataRawTable& table,
                    ComScriptEvaluator& fresh, PnDataField& result) {
  const EvRmCString text =
      substituteReferencesByName(column.getStringValue(), isDegreeMode(column), &record, &table);
  ComVariant value;
  if (fresh.evaluate(text, value) != ComScriptError::eNone) return false;
  return PnuCatalogXmlPart::storeVariantValue(value, column.getHeader()->getCalcValueType(), &result);
}

// Every evaluated value of the size list equals the text route's, for distinct and
// repeating sizes.
bool cachedParseMatchesTextRoute() {
  ComScriptEvaluator fresh(0);
  for (int period : {0, 50}) {
    auto family = makeFamily(600, period);
    int status = -1;
    PnDataSortedSizeTable* sizes = nullptr;
    family->getSizeList(status, sizes, true, false);
    if (status != eCatOk || sizes->getRowCount() != 600) {
      std::fprintf(stderr, "the size list was not built (status %d)\n", status);
      return false;
    }
    const PnDataRawTable& table = *family->getTable();
    for (int r = 0; r < sizes->getRowCount(); ++r) {
      const PnDataRecordDfExt& record = *sizes->getRowAt(r);
      const int first = record.getFieldCount() - kColumnCount;
      for (int c = 0; c < kColumnCount; ++c) {
        const PnDataField* listed = record.getFieldAt(first + c);
        PnDataField expected;
        const bool same = evaluateByText(*table.getCalcColumnAt(c), record, table, fresh, expected) &&
                          (listed->getHeader()->getDataType() == PnDataType::eString
                               ? listed->getStringValue() == expected.getStringValue()
                               : listed->isSameValue(&expected) && listed->getDoubleValue() == expected.getDoubleValue());
        if (!same) {
          std::fprintf(stderr, "record %d column %d differs from the text route\n", r, c);
          return false;
        }
      }
    }
  }
  releaseScriptHostObject();
  return true;
}

void buildSizeLists(benchmark::State& state, bool sorted) {
  auto family = makeFamily(static_cast<int>(state.range(0)), 0);
  int status = eCatOk;
  PnDataSortedSizeTable* sizes = nullptr;
  for (auto _ : state) {
    family->resetSizeList();
    family->getSizeList(status, sizes, sorted, false);
    benchmark::DoNotOptimize(sizes->getRowCount());
  }
  if (status != eCatOk) state.SkipWithError("the size list was not built");
  const double evaluations = static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)) * kColumnCount;
  // Seconds per column evaluation, printed with its SI prefix ("2.8us").
  state.counters["per_eval"] = benchmark::Counter(evaluations, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetComplexityN(state.range(0) * kColumnCount);
  releaseScriptHostObject();
}

// Each record evaluated: the size list the part factories and the catalog browser ask for.
void BM_SizeListEvaluated(benchmark::State& state) { buildSizeLists(state, true); }
// The same records holding the columns themselves: what the list costs without evaluation.
void BM_SizeListUnevaluated(benchmark::State& state) { buildSizeLists(state, false); }

void recordCounts(benchmark::internal::Benchmark* b) {
  b->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

}  // namespace

BENCHMARK(BM_SizeListEvaluated)->Apply(recordCounts);
BENCHMARK(BM_SizeListUnevaluated)->Apply(recordCounts);

int main(int argc, char** argv) {
  benchtables::prepareCatalogData();
  if (!cachedParseMatchesTextRoute()) return 1;
  std::printf("cached parse matches the text route\n");
  return benchtables::runBenchmarks(argc, argv);
}
