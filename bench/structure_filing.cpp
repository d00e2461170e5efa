// structure_filing.cpp — saving and reopening drawings of structures joined by pipes: linear.
//
// Drawings of 12,500 and 50,000 structures (4x apart), each joined to the next by a pipe
// (with the connectors of both). Saved and reopened structures per second (the fastest of
// three runs) must hold within 25% between the sizes; the baseline in the same run is one
// plain read of the file's bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "BenchPipeSupport.h"
#include "BenchStructureSupport.h"
#include "PnBenchModule.h"

namespace {

constexpr long kSmall = 12500;
constexpr long kLarge = 50000;

double seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

struct Figures {
  double saveRate = 0;
  double openRate = 0;
  double openToRead = 0;
};
std::map<long, Figures>& results() {
  static std::map<long, Figures> r;
  return r;
}

void saveAndReopen(benchmark::State& state) {
  const long n = state.range(0);
  OxDbDatabase db;
  pnbench::addChain(db, n);
  const std::filesystem::path drawing =
      std::filesystem::temp_directory_path() / ("bench-structures-" + std::to_string(n) + ".oxd");
  double save = 1e300, open = 1e300, read = 1e300;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    if (db.saveAs(drawing) != Oxad::eOk) state.SkipWithError("save failed");
    const auto t1 = std::chrono::steady_clock::now();
    OxDbDatabase reopened(false);
    if (reopened.readVexFile(drawing) != Oxad::eOk) state.SkipWithError("reopen failed");
    const auto t2 = std::chrono::steady_clock::now();
    std::vector<char> bytes(std::filesystem::file_size(drawing));
    std::ifstream in(drawing, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const auto t3 = std::chrono::steady_clock::now();
    save = std::min(save, seconds(t0, t1));
    open = std::min(open, seconds(t1, t2));
    read = std::min(read, seconds(t2, t3));
    state.SetIterationTime(seconds(t0, t2));
  }
  Figures& f = results()[n];
  f.saveRate = static_cast<double>(n) / save;
  f.openRate = static_cast<double>(n) / open;
  f.openToRead = read > 0 ? open / read : 0;
  std::error_code ec;
  std::filesystem::remove(drawing, ec);
}

bool within25(double a, double b) { return a > 0 && b > 0 && b / a >= 0.75 && b / a <= 1.25; }

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module) return 1;
  benchmark::RegisterBenchmark("saveAndReopen", saveAndReopen)
      ->Arg(kSmall)->Arg(kLarge)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  const Figures& a = results()[kSmall];
  const Figures& b = results()[kLarge];
  std::printf("\nDrawings of %ld and %ld structures (with a pipe between neighbours):\n", kSmall, kLarge);
  std::printf("  saved structures/s    %12.0f %12.0f  ratio %.2f\n", a.saveRate, b.saveRate, b.saveRate / a.saveRate);
  std::printf("  reopened structures/s %12.0f %12.0f  ratio %.2f\n", a.openRate, b.openRate, b.openRate / a.openRate);
  std::printf("  reopen / one read     %12.2f %12.2f\n", a.openToRead, b.openToRead);
  const bool held = within25(a.saveRate, b.saveRate) && within25(a.openRate, b.openRate);
  std::printf("Goal (linear: structures per second within 25%% between the sizes): %s\n", held ? "held" : "NOT held");
  module->unload();
  benchmark::Shutdown();
  return held ? 0 : 1;
}
