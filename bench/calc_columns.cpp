// calc_columns.cpp — one calculated-column value on the table path, against muparser.
//
// For 2,000 and 8,000 size records (every record of its own values) and seven numeric
// expressions that both languages write alike, each benchmark reports the time of one value
// and, as `ratio`, that time over muparser's time for the same work in the same run:
//   ParsedOnce      the expansion's route: the expression parsed once per column, each
//                   record's values put into its slots, evaluated and stored into the
//                   record's field — against muparser parsing once and evaluating with new
//                   variable values (the goal: ratio at most 10);
//   ParsedEachTime  the text route: the values written into the expression, the text parsed
//                   and evaluated and stored — against muparser given each record's text.
// The time per value should not grow with the number of records. Before timing, every
// value of the parsed-once route is checked against the text route's.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "PnBenchGoal.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnFieldContextDictionary.h"
#include "catalog/PnNetworkCatDef.h"
#include "catalog/tools/PnuCalcExpression.h"
#include "catalog/tools/PnuCalcProgram.h"
#include "catalog/tools/PnuCatalogPartTableExpander.h"
#include "catalog/tools/PnuCatalogScriptEngine.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnPartDataIds.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Expression {
  const wchar_t* ours;
  const char* theirs;  // the same expression for muparser; angles in radians as ours enter
  unsigned resultType;
};

// Degree mode puts "0.017453292*" before the angle; muparser is given the same factor.
const Expression kExpressions[] = {
    {L"$PID / 12 + 25", "PID / 12 + 25", PnDataType::eDouble},
    {L"$PID + 2 * $WTh", "PID + 2 * WTh", PnDataType::eDouble},
    {L"Sin($Ang) * $PID", "sin(0.017453292*Ang) * PID", PnDataType::eDouble},
    {L"($PID + $POD) / 2", "(PID + POD) / 2", PnDataType::eDouble},
    {L"Sqr($PID * $PID + $WTh * $WTh)", "sqrt(PID * PID + WTh * WTh)", PnDataType::eDouble},
    {L"$N * 2 + 1", "N * 2 + 1", PnDataType::eInteger},
    {L"$PID > 500 And $Flag", "PID > 500 && Flag", PnDataType::eBoolean},
};
constexpr int kExpressionCount = static_cast<int>(std::size(kExpressions));
const char* const kNames[] = {"PID", "Ang", "N", "Flag", "WTh", "POD"};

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

// Size records with values of their own: PID, Ang (an angle), N, Flag, WTh, POD. As in a
// table and its expansion, the fields of one column share the first record's headers.
struct Records {
  std::vector<std::unique_ptr<PnDataRecord>> rows;
  std::vector<std::vector<double>> numbers;  // the same values for muparser, in kNames order
};

Records makeRecords(int count) {
  struct Column {
    const wchar_t* code;
    unsigned dataType;
    int contextId;
  };
  const Column columns[] = {{L"PID", PnDataType::eDouble, PnContextId::ePipeInnerDiameter},
                            {L"Ang", PnDataType::eDouble, g_angleContext},
                            {L"N", PnDataType::eInteger, 0},
                            {L"Flag", PnDataType::eBoolean, 0},
                            {L"WTh", PnDataType::eDouble, 0},
                            {L"POD", PnDataType::eDouble, 0}};
  Records records;
  std::vector<PnDataFieldHeader*> headers;
  for (int i = 0; i < count; ++i) {
    const double pid = 150.0 + 0.37 * i;
    const double wall = pid / 12.0 + 25.0;
    const std::vector<double> values = {pid, (i * 7) % 90 + 0.125, static_cast<double>(i % 1000 - 300),
                                        i % 2 == 0 ? 1.0 : 0.0, wall, pid + 2.0 * wall};
    auto record = std::make_unique<PnDataRecord>();
    for (std::size_t c = 0; c < std::size(columns); ++c) {
      PnDataField* f = i == 0 ? field(columns[c].code, columns[c].dataType, columns[c].contextId)
                              : new PnDataField(headers[c]);
      if (i == 0) headers.push_back(f->getHeader());
      if (columns[c].dataType == PnDataType::eDouble) f->setDoubleValue(values[c]);
      if (columns[c].dataType == PnDataType::eInteger) f->setIntValue(static_cast<int>(values[c]));
      if (columns[c].dataType == PnDataType::eBoolean) f->setBoolValue(values[c] != 0.0);
      record->appendField(f);
    }
    records.rows.push_back(std::move(record));
    records.numbers.push_back(values);
  }
  return records;
}

// One column of the table path: its references bound once, a target field of its own.
struct Column {
  EvRmCString expression;
  unsigned resultType;
  bool degreeMode;
  PnDataRecord references;
  std::unique_ptr<PnDataField> target;
};

std::vector<std::unique_ptr<Column>> makeColumns(const PnDataRecord& first) {
  std::vector<std::unique_ptr<Column>> columns;
  for (const Expression& e : kExpressions) {
    auto column = std::make_unique<Column>();
    column->expression = e.ours;
    column->resultType = e.resultType;
    column->degreeMode = e.resultType == PnDataType::eDouble;
    resolveReferenceIndexes(column->expression, column->references, first);
    column->target.reset(field(L"Result", PnDataType::eString));
    columns.push_back(std::move(column));
  }
  return columns;
}

int storeValue(const PnuCatalogScriptEngine& engine, Column& column, const PnDataRecord& record,
               PnuCalcProgram* program) {
  return PnuCatalogPartTableExpander::evaluateExpression(&engine, column.expression, column.degreeMode,
                                                         &column.references, record, column.resultType,
                                                         column.target.get(), program);
}

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// muparser with the six values as variables.
class TheirParser {
public:
  TheirParser() {
    for (std::size_t i = 0; i < std::size(kNames); ++i) m_parser.DefineVar(kNames[i], &m_values[i]);
  }
  void set(const std::vector<double>& values) { std::copy(values.begin(), values.end(), m_values); }
  mu::Parser& parser() { return m_parser; }

private:
  double m_values[std::size(kNames)] = {};
  mu::Parser m_parser;
};

// The record's values written into muparser's expression, as the text route writes ours.
std::string withValues(const char* expression, const std::vector<double>& values) {
  std::string text = expression;
  for (std::size_t i = 0; i < std::size(kNames); ++i) {
    char number[64];
    std::snprintf(number, sizeof number, "(%f)", values[i]);
    const std::string name = kNames[i];
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + std::strlen(number)))
      text.replace(at, name.size(), number);
  }
  return text;
}

// The time of one value each way and their ratio.
// The worst ratio of the parsed-once route over the runs, for its goal.
double g_worstParsedOnceRatio = 0.0;

void report(benchmark::State& state, std::size_t records, double oursSeconds, double theirSeconds) {
  const double values = static_cast<double>(state.iterations()) * static_cast<double>(records) * kExpressionCount;
  state.counters["ns_per_value"] = oursSeconds / values * 1e9;
  state.counters["muparser_ns"] = theirSeconds / values * 1e9;
  state.counters["ratio"] = oursSeconds / theirSeconds;
  releaseScriptHostObject();
}

void BM_ParsedOnce(benchmark::State& state) {
  PnuCatalogScriptEngine engine;
  const Records records = makeRecords(static_cast<int>(state.range(0)));
  auto columns = makeColumns(*records.rows.front());
  std::vector<std::unique_ptr<PnuCalcProgram>> programs;
  for (const auto& column : columns) programs.push_back(std::make_unique<PnuCalcProgram>(column->expression));
  TheirParser theirs;
  std::vector<mu::Parser> parsed(kExpressionCount, theirs.parser());
  for (int c = 0; c < kExpressionCount; ++c) parsed[static_cast<std::size_t>(c)].SetExpr(kExpressions[c].theirs);

  double oursSeconds = 0.0, theirSeconds = 0.0, sink = 0.0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    for (const auto& record : records.rows)
      for (int c = 0; c < kExpressionCount; ++c)
        benchmark::DoNotOptimize(storeValue(engine, *columns[c], *record, programs[static_cast<std::size_t>(c)].get()));
    const double ours = secondsSince(start);
    oursSeconds += ours;
    start = Clock::now();
    for (const auto& values : records.numbers) {
      theirs.set(values);
      for (mu::Parser& p : parsed) sink += p.Eval();
    }
    theirSeconds += secondsSince(start);
    state.SetIterationTime(ours);
  }
  benchmark::DoNotOptimize(sink);
  report(state, records.rows.size(), oursSeconds, theirSeconds);
  g_worstParsedOnceRatio =
      pnbench::worseFigure("<=", g_worstParsedOnceRatio, theirSeconds > 0 ? oursSeconds / theirSeconds : NAN);
}

void BM_ParsedEachTime(benchmark::State& state) {
  PnuCatalogScriptEngine engine;
  const Records records = makeRecords(static_cast<int>(state.range(0)));
  auto columns = makeColumns(*records.rows.front());
  TheirParser theirs;
  double oursSeconds = 0.0, theirSeconds = 0.0, sink = 0.0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    for (const auto& record : records.rows)
      for (int c = 0; c < kExpressionCount; ++c)
        benchmark::DoNotOptimize(storeValue(engine, *columns[c], *record, nullptr));
    const double ours = secondsSince(start);
    oursSeconds += ours;
    start = Clock::now();
    for (const auto& values : records.numbers) {
      for (const Expression& e : kExpressions) {
        theirs.parser().SetExpr(withValues(e.theirs, values));
        sink += theirs.parser().Eval();
      }
    }
    theirSeconds += secondsSince(start);
    state.SetIterationTime(ours);
  }
  benchmark::DoNotOptimize(sink);
  report(state, records.rows.size(), oursSeconds, theirSeconds);
}

void recordCounts(benchmark::internal::Benchmark* b) {
  b->Arg(2000)->Arg(8000)->UseManualTime()->Unit(benchmark::kMillisecond);
}

// Every value of the parsed-once route equals the text route's, and muparser computes what
// we do (to rounding: our inputs enter with six decimals).
bool routesAgree() {
  PnuCatalogScriptEngine engine;
  const Records records = makeRecords(500);
  auto slots = makeColumns(*records.rows.front());
  auto texts = makeColumns(*records.rows.front());
  TheirParser theirs;
  for (int c = 0; c < kExpressionCount; ++c) {
    PnuCalcProgram program(slots[static_cast<std::size_t>(c)]->expression);
    theirs.parser().SetExpr(kExpressions[c].theirs);
    for (std::size_t r = 0; r < records.rows.size(); ++r) {
      const PnDataRecord& record = *records.rows[r];
      const PnDataField& a = *slots[static_cast<std::size_t>(c)]->target;
      const PnDataField& b = *texts[static_cast<std::size_t>(c)]->target;
      if (storeValue(engine, *slots[static_cast<std::size_t>(c)], record, &program) != 0 ||
          storeValue(engine, *texts[static_cast<std::size_t>(c)], record, nullptr) != 0 ||
          a.getHeader()->getDataType() != b.getHeader()->getDataType() || !a.isSameValue(&b) ||
          a.getDoubleValue() != b.getDoubleValue() || a.getIntValue() != b.getIntValue()) {
        std::fprintf(stderr, "expression %d record %zu: the routes differ\n", c, r);
        return false;
      }
      theirs.set(records.numbers[r]);
      const double expected = theirs.parser().Eval();
      const double got = a.getHeader()->getDataType() == PnDataType::eDouble    ? a.getDoubleValue()
                         : a.getHeader()->getDataType() == PnDataType::eInteger ? a.getIntValue()
                                                                                : (a.getBoolValue() ? 1.0 : 0.0);
      if (std::fabs(got - expected) > 1e-5 * (1.0 + std::fabs(expected))) {
        std::fprintf(stderr, "expression %d record %zu: %g here, %g by muparser\n", c, r, got, expected);
        return false;
      }
    }
  }
  releaseScriptHostObject();
  return true;
}

}  // namespace

BENCHMARK(BM_ParsedOnce)->Apply(recordCounts);
BENCHMARK(BM_ParsedEachTime)->Apply(recordCounts);

int main(int argc, char** argv) {
  prepareCatalogDefinitions();
  if (!routesAgree()) return 1;
  std::printf("the parsed-once route gives the text route's values\n");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  pnbench::goal("parsed-once value time / muparser's", g_worstParsedOnceRatio, "<=", 10.0);
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
