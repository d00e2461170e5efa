// Ordering 100 and 200 calculated columns that stand in reverse order of a reference
// chain: each expression is read once per call, the order and the cycle message equal
// those of the step rule run literally (moving a waiting column to the end and reading
// its expression at every step), and the time grows at most as the steps do (ratio at
// most 4.5).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "catalog/PnCalcReferences.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataRawTable.h"
#include "frame/PnResourceModule.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnPartDataIds.h"
#include "win/WinNoCase.h"

namespace {

using Columns = std::vector<std::pair<std::wstring, std::wstring>>;

// C0 references C1, C1 references C2, ..., the last holds a number; with `cycle` the last
// references C0 instead.
Columns chain(int count, bool cycle) {
  Columns columns;
  for (int i = 0; i < count; ++i) {
    // With count 3 the expressions are $C1*2+1, $C2*2+1 and 2, so only C2 can be placed first and
    // the order becomes C2, C1, C0.
    const std::wstring next = i + 1 < count ? L"$C" + std::to_wstring(i + 1) + L"*2+1" : (cycle ? L"$C0" : L"2");
    columns.emplace_back(L"C" + std::to_wstring(i), next);
  }
  return columns;
}

std::unique_ptr<PnDataRawTable> makeTable(const Columns& columns) {
  auto table = std::make_unique<PnDataRawTable>();
  for (const auto& [code, expression] : columns) {
    auto* field = new PnDataField;
    // The count grows with each insertion, so every column gets a context id of its own and goes
    // in behind the earlier ones, keeping the order of `columns`.
    field->getHeader()->setContextId(PnContextId::eFirstDynamic + table->getCalcColumnCount());
    field->getHeader()->setCode(code);
    field->getHeader()->setDataType(PnDataType::eString);
    field->setStringValue(expression);
    table->insertCalcColumn(table->getCalcColumnCount(), field);
  }
  return table;
}

// What both orderings are compared by: the final column codes, the text of the cycle message and
// the status, which literalOrder leaves at 0 unless it meets a cycle.
struct Outcome {
  std::vector<std::wstring> order;
  std::wstring message;
  int status = 0;
};

Outcome order(const Columns& columns, std::uint64_t* parses = nullptr) {
  auto table = makeTable(columns);
  Outcome outcome;
  // The sink writes into the local `outcome` by reference, so the previous sink has to be put back
  // before this function returns.
  OxEdCommandLine::Sink previous = OxEdCommandLine::setCaptureSink([&](const std::wstring& text) { outcome.message += text; });
  // The counter runs on across calls, so the reads of this call are the difference; it is taken
  // after the table is built to leave the building out.
  const std::uint64_t before = getCalcReferenceParseCount();
  table->orderCalculatedColumns(outcome.status);
  if (parses != nullptr) *parses = getCalcReferenceParseCount() - before;
  OxEdCommandLine::setCaptureSink(previous);
  for (int i = 0; i < table->getCalcColumnCount(); ++i) outcome.order.push_back(table->getCalcColumnAt(i)->getHeader()->getCode());
  return outcome;
}

// The step rule as it stands: every step reads the expression again and a waiting column
// is erased and appended.
Outcome literalOrder(Columns columns) {
  Outcome outcome;
  std::vector<std::wstring> calcCodes;
  // Codes and referenced names are both lowered before they are compared, so a reference matches
  // whatever its case.
  for (const auto& column : columns) calcCodes.push_back(WinNoCase::lower(column.first));
  std::vector<std::wstring> placed;
  // A reversed chain of n columns takes n + (n-1) + ... + 1 steps: 5,050 for 100 columns, within
  // the limit of 10,000. In a full cycle nothing is ever placed, so the steps run past the limit
  // and end the loop.
  const std::size_t limit = columns.size() * columns.size();
  std::size_t steps = 0;
  std::size_t position = 0;
  while (position < columns.size()) {
    if (++steps > limit) {
      outcome.message = loadModuleString(1225) + columns[position].first + loadModuleString(1226) +
                        columns[position].second + L"\n";
      columns[position].second = loadModuleString(1109);
      outcome.status = -204;
      break;
    }
    std::vector<EvRmCString> names;
    parseCalcReferenceNames(columns[position].second, names);
    bool waits = false;
    for (const EvRmCString& name : names) {
      const std::wstring code = WinNoCase::lower(name);
      // A column waits only for calculated columns not yet placed; a name that is no calculated
      // column holds nothing up, while a column naming itself waits until the limit.
      if (std::find(calcCodes.begin(), calcCodes.end(), code) != calcCodes.end() &&
          std::find(placed.begin(), placed.end(), code) == placed.end())
        waits = true;
    }
    if (!waits) {
      placed.push_back(WinNoCase::lower(columns[position].first));
      ++position;
      continue;
    }
    // The column is copied before the erase, which would invalidate a reference to it. `position`
    // stays, since the next column has moved into that place.
    auto column = columns[position];
    columns.erase(columns.begin() + static_cast<std::ptrdiff_t>(position));
    columns.push_back(column);
  }
  for (const auto& column : columns) outcome.order.push_back(column.first);
  return outcome;
}

void BM_OrderCalculatedColumns(benchmark::State& state) {
  const Columns columns = chain(static_cast<int>(state.range(0)), false);
  for (auto _ : state) {
    // Ordering changes the table, so each iteration needs a fresh one in reverse order; building
    // and destroying it stay outside the timing.
    state.PauseTiming();
    auto table = makeTable(columns);
    state.ResumeTiming();
    int status = 0;
    table->orderCalculatedColumns(status);
    benchmark::DoNotOptimize(status);
    state.PauseTiming();
    table.reset();
    state.ResumeTiming();
  }
  state.counters["columns"] = static_cast<double>(state.range(0));
}

BENCHMARK(BM_OrderCalculatedColumns)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

// Times a single ordering; the table is built before the clock starts and destroyed after the time
// is taken.
double seconds(const Columns& columns) {
  auto table = makeTable(columns);
  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  table->orderCalculatedColumns(status);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Takes its own copy because nth_element reorders the values. The vector must not be empty; of 21
// values it returns the eleventh smallest.
double median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();

  std::vector<double> small, large, ratios;
  for (int i = 0; i < 21; ++i) {
    small.push_back(seconds(chain(100, false)));
    large.push_back(seconds(chain(200, false)));
    // Each ratio pairs two runs made one after the other, so a slow spell of the machine tends to
    // affect both; the median then drops outliers.
    ratios.push_back(large.back() / small.back());
  }
  bool same = true;
  bool once = true;
  for (int count : {100, 200}) {
    for (bool cycle : {false, true}) {
      const Columns columns = chain(count, cycle);
      std::uint64_t parses = 0;
      const Outcome fast = order(columns, &parses);
      const Outcome literal = literalOrder(columns);
      same = same && fast.order == literal.order && fast.message == literal.message && fast.status == literal.status;
      // The count must hold for the cyclic chains too: 100 or 200 reads, however many steps the
      // ordering takes before it gives up.
      once = once && parses == static_cast<std::uint64_t>(count);
    }
  }
  // The step counts for 100 and 200 columns are 5,050 and 20,100, a ratio of about 3.98, which
  // leaves some room below 4.5 for timing noise.
  std::printf("orderCalculatedColumns: 100 columns %.1f us, 200 columns %.1f us, ratio %.2f (at most 4.5), "
              "each expression read once: %s, same order and cycle message as the step rule: %s\n",
              median(small) * 1e6, median(large) * 1e6, median(ratios), once ? "yes" : "NO", same ? "yes" : "NO");
  benchmark::Shutdown();
  return 0;
}
