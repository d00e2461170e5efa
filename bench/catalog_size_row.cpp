// The size lookup with a row limit of 1, as the size row of a placed part asks for it
// (findPartsInTable), over a family table of 200 rows and three constant-list columns of 2, 5
// and 10 values: the lookup should stop at the first matching size, so the time should stay
// flat as the lists grow (the expansion of every size would grow with the cube of the list
// length). It measures whatever fills the catalog's size-lookup slot; a build without one
// has nothing to measure and says so.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "BenchCatalogContent.h"
#include "catalog/PnCatalogServiceSlots.h"
#include "catalog/PnDataExpandedTable.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnDataRecord.h"
#include "parts/PnPartDataIds.h"

namespace {

using namespace benchcatalog;

constexpr int kRows = 200;
constexpr int kLists = 3;

PnDataField* newField(int contextId, const wchar_t* code, unsigned dataType, unsigned dataSource) {
  auto* field = new PnDataField;
  PnDataFieldHeader* header = field->getHeader();
  header->setContextId(contextId);
  header->setContextName(PnNetworkPartEnumMapMgr::getContextName(contextId));
  header->setCode(code);
  header->setDataType(dataType);
  header->setDataSource(dataSource);
  return field;
}

// 200 rows of (row id, inner diameter), three constant lists of `listSize` texts and the
// family's domain and part type.
std::unique_ptr<PnDataRawTable> makeTable(int listSize) {
  auto table = std::make_unique<PnDataRawTable>();
  PnDataRecord* first = nullptr;
  for (int r = 0; r < kRows; ++r) {
    auto* row = new PnDataRecord;
    if (first == nullptr) {
      row->appendField(newField(PnContextId::eBasicTableRowId, L"BTRowID", PnDataType::eString, PnDataSource::eBasicTable));
      row->appendField(newField(PnContextId::ePipeInnerDiameter, L"PID", PnDataType::eDouble, PnDataSource::eBasicTable));
      first = row;
    } else {
      first->copyTo(row);
    }
    row->getFieldAt(0)->setStringValue(L"row" + std::to_wstring(r));
    row->getFieldAt(1)->setDoubleValue(100.0 + 10.0 * r);
    table->appendRow(row);
  }
  const int listContexts[kLists] = {300, PnContextId::eConnectionType, 302};
  for (int l = 0; l < kLists; ++l) {
    auto* list = new PnDataList;
    PnDataField* head = newField(listContexts[l], (L"L" + std::to_wstring(l)).c_str(), PnDataType::eString,
                                 PnDataSource::eFixedList);
    for (int v = 0; v < listSize; ++v) {
      PnDataField* element = v == 0 ? head : new PnDataField(head->getHeader());
      element->setStringValue(L"Value " + std::to_wstring(v));
      list->appendElement(element);
    }
    table->appendConstListColumn(list);
  }
  PnDataField* domain = newField(PnContextId::eCatalogDomain, L"PDom", PnDataType::eString, PnDataSource::eConstant);
  domain->setStringValue(L"Pipe_Domain");
  table->appendConstantColumn(domain);
  PnDataField* type = newField(PnContextId::eCatalogPartType, L"PTyp", PnDataType::eString, PnDataSource::eConstant);
  type->setStringValue(L"Pipe");
  table->appendConstantColumn(type);
  return table;
}

struct Setup {
  Folder folder;
  std::unique_ptr<PnPartCatalog> catalog;
  std::unique_ptr<PnDataRawTable> tables[3];
};

Setup& setup() {
  static Setup made;
  if (!made.catalog) {
    made.folder.write("pipes.xml", pipeCatalog("BENCH-ROW", 1));
    made.catalog = catalogOf(L"BENCH-ROW-PIPES", made.folder.wide("pipes.xml"), made.folder.wide());
    made.tables[0] = makeTable(2);
    made.tables[1] = makeTable(5);
    made.tables[2] = makeTable(10);
  }
  return made;
}

PnDataRawTable& tableOf(int listSize) { return *setup().tables[listSize == 2 ? 0 : listSize == 5 ? 1 : 2]; }

// The lookup of the first row's diameter with row limit 1.
void lookupOneRow(PnDataRawTable& table) {
  PnDataQuery query;
  query.setDomain(PnDomain::ePipe);
  query.addSearchField(PnContextId::ePipeInnerDiameter, 0, 100.0, L"PID");
  PnDataExpandedTable sizes;
  sizes.setRowLimit(1);
  if (!setup().catalog->findPartsInTable(query, table, sizes) || sizes.getRowCount() != 1) std::abort();
}

void BM_FindPartsInTableRowLimit1(benchmark::State& state) {
  PnDataRawTable& table = tableOf(static_cast<int>(state.range(0)));
  for (auto _ : state) lookupOneRow(table);
  state.counters["rows"] = kRows;
  state.counters["lists"] = kLists;
}

double seconds(PnDataRawTable& table) {
  const auto start = std::chrono::steady_clock::now();
  lookupOneRow(table);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

void report() {
  std::vector<double> two, ten, ratios;
  for (int i = 0; i < 21; ++i) {
    two.push_back(seconds(tableOf(2)));
    ten.push_back(seconds(tableOf(10)));
    ratios.push_back(ten.back() / two.back());
  }
  std::printf("findPartsInTable, row limit 1, %d rows, %d lists: 2 values %.1f us, 10 values %.1f us, ratio %.2f "
              "(flat: about 1; every size expanded: 125)\n",
              kRows, kLists, median(two) * 1e6, median(ten) * 1e6, median(ratios));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (pnCatalogServiceSlots().findPartsInTable == nullptr) {
    std::printf("findPartsInTable: the catalog's size-lookup slot is empty in this build; nothing to measure\n");
    return 0;
  }
  benchmark::RegisterBenchmark("BM_FindPartsInTableRowLimit1", BM_FindPartsInTableRowLimit1)
      ->Arg(2)
      ->Arg(5)
      ->Arg(10)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RunSpecifiedBenchmarks();
  report();
  benchmark::Shutdown();
  return 0;
}
