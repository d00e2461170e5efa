// Distinct values of a family-table column over 5,000 and 10,000 rows holding 500
// distinct values: the time should grow as R log R (ratio about 2, at most 2.5), and the
// result must equal the pairwise rule (a value is kept unless an earlier kept value is
// the same).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "catalog/PnDataField.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataRawTable.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnPartDataIds.h"

namespace {

// Divides both row counts evenly, so each diameter occurs 10 times in 5,000 rows and 20 times in
// 10,000.
constexpr int kDistinct = 500;
constexpr int kMaterials = 7;

PnDataField* column(int contextId, unsigned dataType, const wchar_t* code) {
  auto* field = new PnDataField;
  field->getHeader()->setContextId(contextId);
  field->getHeader()->setDataType(dataType);
  field->getHeader()->setCode(code);
  field->getHeader()->setDataSource(PnDataSource::eBasicTable);
  return field;
}

// Rows of inner diameters (500 values, spread over the rows in a scrambled order) and
// materials (7 texts, in varying case).
std::unique_ptr<PnDataRawTable> makeTable(int rows) {
  auto table = std::make_unique<PnDataRawTable>();
  PnDataRecord* first = nullptr;
  for (int r = 0; r < rows; ++r) {
    auto* row = new PnDataRecord;
    // Only the first row builds its columns; later rows copy them from it and then overwrite both
    // values. Field 0 is the diameter and field 1 the material, an order pairwise relies on.
    if (first == nullptr) {
      row->appendField(column(PnContextId::ePipeInnerDiameter, PnDataType::eDouble, L"PID"));
      row->appendField(column(300, PnDataType::eString, L"Mat"));
      first = row;
    } else {
      first->copyTo(row);
    }
    // 137 shares no factor with 500, so any 500 consecutive rows hold every diameter once. Row 1
    // gets 0.1 + 1.37 = 1.47 and row 4 gets 0.1 + 0.48 = 0.58. Repeats come from the same integer,
    // so they are exactly equal doubles.
    row->getFieldAt(0)->setDoubleValue(0.1 + 0.01 * ((r * 137) % kDistinct));
    // Odd rows are in upper case and even rows in lower case: row 3 holds MAT3 and row 10 holds
    // mat3.
    const std::wstring material = (r % 2 ? L"MAT" : L"mat") + std::to_wstring(r % kMaterials);
    row->getFieldAt(1)->setStringValue(material);
    table->appendRow(row);
  }
  return table;
}

// The first call builds both tables, whichever size it asks for; any count other than 5000 answers
// the large one.
const PnDataRawTable& table(int rows) {
  static std::unique_ptr<PnDataRawTable> small = makeTable(5000);
  static std::unique_ptr<PnDataRawTable> large = makeTable(10000);
  return rows == 5000 ? *small : *large;
}

// The material that where filters by. Its spelling, Mat3, matches neither form in the table
// exactly, so rows are found only if the comparison ignores case. It is built on first use, after
// main has initialised the maps.
PnDataField& key() {
  static PnDataField field = [] {
    PnDataField made;
    made.getHeader()->setDataType(PnDataType::eString);
    made.getHeader()->setContextId(300);
    made.setStringValue(L"Mat3");
    return made;
  }();
  return field;
}

void distinct(const PnDataRawTable& t, PnDataList& out) { t.collectDistinctValues(PnContextId::ePipeInnerDiameter, 0, out); }
// Binds the key, so that both collectors have the same signature and fit BM_Collect and report
// alike.
void where(const PnDataRawTable& t, PnDataList& out) { t.collectValuesWhere(&key(), PnContextId::ePipeInnerDiameter, 0, out); }

// The pairwise rule the fast forms must agree with.
void pairwise(const PnDataRawTable& t, const PnDataField* keyField, PnDataList& out) {
  out.clear();
  for (int r = 0; r < t.getRowCount(); ++r) {
    const PnDataRecord* row = t.getRowAt(r);
    // A null key keeps every row, which is the rule for distinct; with a key, only rows of that
    // material count.
    if (keyField != nullptr && !row->getFieldAt(1)->isSameValue(keyField)) continue;
    const PnDataField* value = row->getFieldAt(0);
    // Values stay in the order of their first row. A copy is appended, so the list does not share
    // the field with the table's row.
    if (!out.containsValue(value)) out.appendElement(new PnDataField(*value));
  }
}

// Compares position by position, so the same values in another order count as different.
bool sameValues(const PnDataList& a, const PnDataList& b) {
  if (a.getElementCount() != b.getElementCount()) return false;
  for (int i = 0; i < a.getElementCount(); ++i)
    if (!a.getElementAt(i)->isSameValue(b.getElementAt(i))) return false;
  return true;
}

template <void (*Collect)(const PnDataRawTable&, PnDataList&)>
void BM_Collect(benchmark::State& state) {
  const PnDataRawTable& t = table(static_cast<int>(state.range(0)));
  PnDataList out;
  for (auto _ : state) {
    Collect(t, out);
    benchmark::DoNotOptimize(out.getElementCount());
  }
  state.counters["rows"] = static_cast<double>(state.range(0));
  state.counters["values"] = out.getElementCount();
}

BENCHMARK_TEMPLATE(BM_Collect, distinct)->Name("collectDistinctValues")->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Collect, where)->Name("collectValuesWhere")->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Answers the mean of 20 calls timed together, which spreads the clock's own cost and resolution
// over them.
template <typename Collect>
double seconds(Collect collect, const PnDataRawTable& t) {
  PnDataList out;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 20; ++i) collect(t, out);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 20;
}

// Reorders its own copy. The input must not be empty; 15 samples give index 7, the middle one.
double median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

template <typename Collect>
void report(const char* name, Collect collect, const PnDataField* keyField) {
  // The sizes run in turn, so a change of machine load meets both alike.
  std::vector<double> small, large, ratios;
  for (int i = 0; i < 15; ++i) {
    // The tables are built while the argument is evaluated, before seconds starts its clock, so
    // the first sample does not include that work.
    small.push_back(seconds(collect, table(5000)));
    large.push_back(seconds(collect, table(10000)));
    ratios.push_back(large.back() / small.back());
  }
  // The results are checked apart from the timing, because the pairwise form is slow. One mismatch
  // at either size turns the answer to NO; the value count printed is that of the 10,000 rows.
  bool same = true;
  int values = 0;
  for (int rows : {5000, 10000}) {
    PnDataList fast, slow;
    collect(table(rows), fast);
    pairwise(table(rows), keyField, slow);
    same = same && sameValues(fast, slow);
    values = fast.getElementCount();
  }
  std::printf("%s: 5000 rows %.1f us, 10000 rows %.1f us, ratio %.2f (R log R: about 2, at most 2.5), "
              "%d values, same as the pairwise rule: %s\n",
              name, median(small) * 1e6, median(large) * 1e6, median(ratios), values, same ? "yes" : "NO");
}

}  // namespace

int main(int argc, char** argv) {
  // The maps are set up before any table or key is created, since those are built on first use by
  // the benchmarks below.
  PnNetworkPartEnumMapMgr::initFixedMaps();
  PnNetworkPartEnumMapMgr::initExtensibleMaps();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  report("collectDistinctValues", distinct, nullptr);
  // The key given here must be the one where uses, otherwise the pairwise check would filter by
  // another material.
  report("collectValuesWhere", where, &key());
  benchmark::Shutdown();
  return 0;
}
