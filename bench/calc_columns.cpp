// Calculated columns evaluated per size record, as the size list and the expansion run them:
// 2,500 and 5,000 records x 6 columns. The figure is per_eval, the time of one column
// evaluation (well under 10 us for these short texts); the cost should be linear in records x columns, so it stays flat between the
// two sizes. Before timing, every result of the engine path (the host's parse cache in use)
// is checked against the text route: each prepared text parsed afresh.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "catalog/PnDataField.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnFieldContextDictionary.h"
#include "catalog/PnNetworkCatDef.h"
#include "catalog/tools/PnuCalcExpression.h"
#include "catalog/tools/PnuCatalogScriptEngine.h"
#include "catalog/tools/PnuCatalogXmlPart.h"
#include "com/ComScriptEvaluator.h"
#include "com/ComVariant.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnPartDataIds.h"

namespace {

struct ColumnSpec {
  const wchar_t* code;
  const wchar_t* expression;
  unsigned resultType;
};

// Short texts of every result type; the second reads the first's result, as columns
// evaluated earlier in a record do.
const ColumnSpec kColumns[] = {
    {L"WTh", L"$PID / 12 + 25", PnDataType::eDouble},
    {L"OD", L"$PID + 2 * $WTh", PnDataType::eDouble},
    {L"Rise", L"Round(Sin($Ang) * $PID, 3)", PnDataType::eDouble},
    {L"Cnt", L"$N * 2 + 1", PnDataType::eInteger},
    {L"Big", L"$PID > 500 And $Flag", PnDataType::eBoolean},
    {L"PrtSN", L"CStr($PID) & \" mm Pipe\"", PnDataType::eString},
};
constexpr int kColumnCount = static_cast<int>(std::size(kColumns));

int g_angleContext = 0;

void prepareCatalogDefinitions() {
  PnNetworkPartEnumMapMgr::initFixedMaps();
  PnNetworkPartEnumMapMgr::initExtensibleMaps();
  buildFieldContextDictionary();
  g_angleContext = PnNetworkCatDef::instance()->defineCustomField(
      L"BenchAngle", L"Bench Angle", L"BAng", L"Bench angle", PnDataType::eDouble, PnUsage::eDoubleAngle, L"deg",
      true, false);
}

PnDataField* field(const wchar_t* code, unsigned dataType, int contextId = 0) {
  auto* f = new PnDataField;
  f->getHeader()->setCode(code);
  f->getHeader()->setDataType(dataType);
  f->getHeader()->setContextId(contextId);
  f->getHeader()->setContextName(PnNetworkPartEnumMapMgr::getContextName(contextId));
  return f;
}

// The calculated columns as a table reader makes them.
std::vector<std::unique_ptr<PnDataField>> makeColumns() {
  std::vector<std::unique_ptr<PnDataField>> columns;
  for (const ColumnSpec& spec : kColumns) {
    PnDataField* column = field(spec.code, PnDataType::eString, PnContextId::ePipeInnerDiameter);
    column->getHeader()->setDataSource(PnDataSource::eCalculated);
    column->getHeader()->setCalcValueType(spec.resultType);
    column->setStringValue(spec.expression);
    columns.emplace_back(column);
  }
  return columns;
}

// Size records with their basic values. `period` 0 makes every record's values distinct
// (every prepared text is new); otherwise they repeat with that period.
std::vector<std::unique_ptr<PnDataRecord>> makeRecords(int count, int period) {
  std::vector<std::unique_ptr<PnDataRecord>> records;
  for (int i = 0; i < count; ++i) {
    const int k = period > 0 ? i % period : i;
    auto record = std::make_unique<PnDataRecord>();
    PnDataField* id = field(L"BTRowID", PnDataType::eString, 211);
    id->setStringValue(L"row");
    record->appendField(id);
    PnDataField* pid = field(L"PID", PnDataType::eDouble, PnContextId::ePipeInnerDiameter);
    pid->setDoubleValue(300.0 + 0.5 * k);
    record->appendField(pid);
    PnDataField* angle = field(L"Ang", PnDataType::eDouble, g_angleContext);
    angle->setDoubleValue(k % 90);
    record->appendField(angle);
    PnDataField* n = field(L"N", PnDataType::eInteger);
    n->setIntValue(k);
    record->appendField(n);
    PnDataField* flag = field(L"Flag", PnDataType::eBoolean);
    flag->setBoolValue(k % 2 == 0);
    record->appendField(flag);
    records.push_back(std::move(record));
  }
  return records;
}

// Drops the fields the evaluations appended, so a record can be evaluated again.
void trimTo(PnDataRecord& record, int count) {
  while (record.getFieldCount() > count) delete record.detachFieldAt(record.getFieldCount() - 1);
}

// The text route of one column: bind, substitute, parse the text afresh, store.
bool evaluateByText(const PnDataField& column, PnDataRecord& record, ComScriptEvaluator& fresh) {
  auto* header = new PnDataFieldHeader;
  column.getHeader()->copyTo(header);
  auto result = std::make_unique<PnDataField>(header);
  PnDataRecord references;
  resolveReferenceIndexes(column.getStringValue(), references, record);
  const EvRmCString text = substituteReferences(column.getStringValue(), isDegreeMode(column), references, &record);
  ComVariant value;
  if (fresh.evaluate(text, value) != ComScriptError::eNone) return false;
  if (!PnuCatalogXmlPart::storeVariantValue(value, header->getCalcValueType(), result.get())) return false;
  record.appendField(result.release());
  return true;
}

// Every result of the engine path equals the text route's, for distinct and repeating values.
bool cachedParseMatchesTextRoute() {
  PnuCatalogScriptEngine engine;
  PnuCatalogXmlPart handler;
  handler.setScriptEngine(&engine);
  ComScriptEvaluator fresh(0);
  const auto columns = makeColumns();
  for (int period : {0, 50}) {
    auto cached = makeRecords(500, period);
    auto byText = makeRecords(500, period);
    for (int pass = 0; pass < 2; ++pass) {
      for (std::size_t r = 0; r < cached.size(); ++r) {
        const int base = cached[r]->getFieldCount() - (pass > 0 ? kColumnCount : 0);
        trimTo(*cached[r], base);
        trimTo(*byText[r], base);
        for (const auto& column : columns) {
          if (!handler.evaluateCalcIntoRecord(column.get(), *cached[r])) return false;
          if (!evaluateByText(*column, *byText[r], fresh)) return false;
        }
        for (int c = base; c < base + kColumnCount; ++c) {
          const PnDataField* a = cached[r]->getFieldAt(c);
          const PnDataField* b = byText[r]->getFieldAt(c);
          const bool same = a->getHeader()->getDataType() == PnDataType::eString
                                ? a->getStringValue() == b->getStringValue()
                                : a->isSameValue(b) && a->getDoubleValue() == b->getDoubleValue();
          if (!same) {
            std::fprintf(stderr, "record %zu column %d differs from the text route\n", r, c - base);
            return false;
          }
        }
      }
    }
  }
  releaseScriptHostObject();
  return true;
}

void evaluateRecords(benchmark::State& state, int period, bool byName) {
  PnuCatalogScriptEngine engine;
  PnuCatalogXmlPart handler;
  handler.setScriptEngine(&engine);
  const auto columns = makeColumns();
  auto records = makeRecords(static_cast<int>(state.range(0)), period);
  const int base = records.front()->getFieldCount();
  PnDataRawTable table;
  PnDataField target;
  for (auto _ : state) {
    for (auto& record : records) {
      for (const auto& column : columns) {
        const bool ok = byName ? handler.evaluateCalcForRecord(column.get(), &target, record.get(), &table)
                               : handler.evaluateCalcIntoRecord(column.get(), *record);
        benchmark::DoNotOptimize(ok);
      }
      trimTo(*record, base);
    }
  }
  const double evaluations = static_cast<double>(state.iterations()) * static_cast<double>(records.size()) * kColumnCount;
  // Seconds per evaluation, printed with its SI prefix ("2.8us").
  state.counters["per_eval"] =
      benchmark::Counter(evaluations, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetComplexityN(state.range(0) * kColumnCount);
  releaseScriptHostObject();
}

// Each record of its own size: every prepared text is parsed.
void BM_EvaluateIntoRecordDistinctSizes(benchmark::State& state) { evaluateRecords(state, 0, false); }
// Sizes repeating every 50 records: the host's parse cache answers.
void BM_EvaluateIntoRecordRepeatingSizes(benchmark::State& state) { evaluateRecords(state, 50, false); }
// The size list's path: references bound by name into a target field.
void BM_EvaluateForRecordDistinctSizes(benchmark::State& state) { evaluateRecords(state, 0, true); }

void recordCounts(benchmark::internal::Benchmark* b) {
  b->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

}  // namespace

BENCHMARK(BM_EvaluateIntoRecordDistinctSizes)->Apply(recordCounts);
BENCHMARK(BM_EvaluateIntoRecordRepeatingSizes)->Apply(recordCounts);
BENCHMARK(BM_EvaluateForRecordDistinctSizes)->Apply(recordCounts);

int main(int argc, char** argv) {
  prepareCatalogDefinitions();
  if (!cachedParseMatchesTextRoute()) return 1;
  std::printf("cached parse matches the text route\n");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
