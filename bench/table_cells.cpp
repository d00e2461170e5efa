// table_cells.cpp — the cells of a structure table: linear in its rows.
//
// Structure tables of 2,500 and 10,000 structures (4x apart), each structure with three
// pipes, four component columns (three of them one line per connected pipe). The table's
// cells are rebuilt (without its layout); the baseline in the same run joins the same
// texts, worked out beforehand, into the same cells without the resolver. Four times the
// rows must take at most 4.6 times as long.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchStructureSupport.h"
#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "PnBenchRecorder.h"
#include "labels/PnDbPipeAndStructureTable.h"
#include "land/PnTableCellComponentsData.h"

namespace {

constexpr std::uint32_t kAllPipes = 0x1905D124;

struct Fixture {
  OxDbDatabase db;
  OxDbObjectId tableId;
  // Per column, per structure, the lines of its cell (what the resolver gives).
  std::vector<std::vector<std::vector<std::wstring>>> lines;

  explicit Fixture(long rows) {
    auto* table = new PnDbPipeAndStructureTable;
    table->setKind(PnDbPipeAndStructureTable::kChosenStructures);
    table->setRefreshFlag(false);
    const std::pair<std::uint32_t, const wchar_t*> columns[] = {
        {0, L"<[ObjectNameHandle]>"},
        {kAllPipes, L"<[StructurePipeConnectedPipeName]>"},
        {kAllPipes, L"<[StructurePipeInvertElevation]>"},
        {kAllPipes, L"<[StructurePipeDirection]>"}};
    for (const auto& [id, text] : columns) {
      auto column = std::make_unique<PnTableCellComponentsData>(L"Column", L"");
      column->addComponent(id, text);
      table->addColumn(std::move(column));
    }
    for (long i = 0; i < rows; ++i) {
      const OxGePoint3d at{100.0 * static_cast<double>(i % 100), 100.0 * static_cast<double>(i / 100), 100.0};
      const OxDbObjectId structure = pnbench::addStructureAt(db, at);
      for (int k = 0; k < 3; ++k) {
        const double angle = 2.0943951 * k;
        pnbench::addJoinedPipe(db, {at.x, at.y, 99.0}, {at.x + 30 * std::cos(angle), at.y + 30 * std::sin(angle), 98.0},
                               structure, OxDbObjectId::kNull);
      }
      table->addSource(structure);
    }
    table->update();
    // The texts the baseline joins: each cell's lines as the table made them.
    for (const auto& list : table->getCells()) {
      std::vector<std::vector<std::wstring>> column;
      for (std::size_t r = 1; r < list.size(); ++r) {
        std::vector<std::wstring> split;
        std::size_t start = 0;
        for (std::size_t end; (end = list[r].find(L"\r\n", start)) != std::wstring::npos; start = end + 2)
          split.push_back(list[r].substr(start, end - start));
        split.push_back(list[r].substr(start));
        column.push_back(std::move(split));
      }
      lines.push_back(std::move(column));
    }
    // The drawing takes the table and closes it.
    oxdbAppendToModelSpace(&db, table, tableId);
  }
};

void joinTexts(benchmark::State& state) {
  const Fixture f(state.range(0));
  for (auto _ : state) {
    std::vector<std::vector<std::wstring>> cells;
    for (const auto& column : f.lines) {
      std::vector<std::wstring> list{L"Column"};
      for (const auto& cellLines : column) {
        std::wstring cell;
        for (const std::wstring& line : cellLines) {
          if (!cell.empty()) cell += L"\r\n";
          cell += line;
        }
        list.push_back(std::move(cell));
      }
      cells.push_back(std::move(list));
    }
    benchmark::DoNotOptimize(cells.data());
  }
}

void buildCells(benchmark::State& state) {
  Fixture f(state.range(0));
  PnOpenedObject<PnDbPipeAndStructureTable> table(f.tableId, OxDb::kForWrite);
  for (auto _ : state) benchmark::DoNotOptimize(table->update());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module) return 1;
  pnbench::Recorder recorder;
  benchmark::RegisterBenchmark("baseline", &joinTexts)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("buildCells", &buildCells)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks(&recorder);
  const auto at = [&](const char* name, long n) { return recorder.microseconds[std::string(name) + "/" + std::to_string(n)]; };
  std::printf("\nCells of 2,500 / 10,000 rows (ms), ratio to the joined texts:\n");
  for (const char* name : {"baseline", "buildCells"})
    std::printf("  %-12s %10.2f %10.2f  x4 rows: x%.2f  ratio %.1f\n", name, at(name, 2500), at(name, 10000),
                at(name, 2500) > 0 ? at(name, 10000) / at(name, 2500) : 0.0,
                at("baseline", 10000) > 0 ? at(name, 10000) / at("baseline", 10000) : 0.0);
  pnbench::goal("table cells, 10,000 / 2,500 rows", at("buildCells", 2500) > 0 ? at("buildCells", 10000) / at("buildCells", 2500) : NAN,
                "<=", 4.6);
  module->unload();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
