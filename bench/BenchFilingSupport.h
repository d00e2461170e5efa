// BenchFilingSupport.h — saving and reopening a drawing against a plain write and read of its bytes, for the filing benchmarks.
#pragma once
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "ox/OxDbDatabase.h"

namespace pnbench {

inline double seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

inline double plainWrite(const std::filesystem::path& path, const std::vector<char>& bytes) {
  const auto t0 = std::chrono::steady_clock::now();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return 0;
  const ssize_t written = ::write(fd, bytes.data(), bytes.size());
  ::fsync(fd);
  ::close(fd);
  return written == static_cast<ssize_t>(bytes.size()) ? seconds(t0, std::chrono::steady_clock::now()) : 0;
}

inline double plainRead(const std::filesystem::path& path, std::size_t size) {
  const auto t0 = std::chrono::steady_clock::now();
  std::vector<char> bytes(size);
  std::ifstream in(path, std::ios::binary);
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  benchmark::DoNotOptimize(bytes.data());
  return seconds(t0, std::chrono::steady_clock::now());
}

struct FilingFigures {
  double saveRate = 0;
  double openRate = 0;
  double saveToWrite = 0;
  double openToRead = 0;
};
inline std::map<long, FilingFigures>& filingResults() {
  static std::map<long, FilingFigures> r;
  return r;
}

// Saves and reopens the drawing of `n` objects once per iteration (files named from
// `stem`), timing a plain write and read of as many bytes beside it; the figures of the
// fastest runs are kept under `n`.
inline void measureSaveAndReopen(benchmark::State& state, OxDbDatabase& db, long n, const std::string& stem) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::filesystem::path drawing = folder / (stem + std::to_string(n) + ".oxd");
  const std::filesystem::path plain = folder / (stem + std::to_string(n) + ".raw");
  // The fastest of the iterations for each step: the machine's other load only adds time.
  double save = 1e300, open = 1e300, write = 1e300, read = 1e300;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    if (db.saveAs(drawing) != Oxad::eOk) state.SkipWithError("save failed");
    const auto t1 = std::chrono::steady_clock::now();
    OxDbDatabase reopened(false);
    if (reopened.readVexFile(drawing) != Oxad::eOk) state.SkipWithError("reopen failed");
    const auto t2 = std::chrono::steady_clock::now();
    const std::size_t size = std::filesystem::file_size(drawing);
    write = std::min(write, plainWrite(plain, std::vector<char>(size, 0x5A)));
    read = std::min(read, plainRead(plain, size));
    save = std::min(save, seconds(t0, t1));
    open = std::min(open, seconds(t1, t2));
    state.SetIterationTime(seconds(t0, t2));
  }
  FilingFigures& f = filingResults()[n];
  f.saveRate = static_cast<double>(n) / save;
  f.openRate = static_cast<double>(n) / open;
  f.saveToWrite = write > 0 ? save / write : 0;
  f.openToRead = read > 0 ? open / read : 0;
  state.counters["saved/s"] = f.saveRate;
  state.counters["reopened/s"] = f.openRate;
  std::error_code ec;
  std::filesystem::remove(drawing, ec);
  std::filesystem::remove(plain, ec);
}

// Prints the figures of the two sizes and whether the rates held within 25%.
inline bool reportFiling(long small, long large, const char* what) {
  const FilingFigures& a = filingResults()[small];
  const FilingFigures& b = filingResults()[large];
  std::printf("\nDrawings of %ld and %ld %s:\n", small, large, what);
  std::printf("  saved per second     %12.0f %12.0f  ratio %.2f\n", a.saveRate, b.saveRate, b.saveRate / a.saveRate);
  std::printf("  reopened per second  %12.0f %12.0f  ratio %.2f\n", a.openRate, b.openRate, b.openRate / a.openRate);
  std::printf("  save / one write     %12.2f %12.2f\n", a.saveToWrite, b.saveToWrite);
  std::printf("  reopen / one read    %12.2f %12.2f\n", a.openToRead, b.openToRead);
  const std::string ratio = std::string(" per second, ") + std::to_string(large) + " / " + std::to_string(small) + " " + what;
  const double saved = a.saveRate > 0 ? b.saveRate / a.saveRate : NAN;
  const double reopened = a.openRate > 0 ? b.openRate / a.openRate : NAN;
  bool held = goal("saved" + ratio, saved, ">=", 0.75);
  held = goal("saved" + ratio, saved, "<=", 1.25) && held;
  held = goal("reopened" + ratio, reopened, ">=", 0.75) && held;
  held = goal("reopened" + ratio, reopened, "<=", 1.25) && held;
  return held;
}

// The whole program of a save-and-reopen benchmark: loads the module, files drawings of
// `small` and `large` objects made by `fill` (`iterations` runs each, files named from
// `stem`) and reports whether the rates held; `ready` tells whether the module gave the
// classes the drawing needs. The exit status is 0 when they held.
inline int runSaveAndReopen(int argc, char** argv, long small, long large, int iterations,
                            void (*fill)(OxDbDatabase&, long), const char* stem, const char* what,
                            bool (*ready)()) {
  static void (*s_fill)(OxDbDatabase&, long) = nullptr;
  static const char* s_stem = nullptr;
  s_fill = fill;
  s_stem = stem;
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = loadModule();
  if (!module || !ready()) return 1;
  benchmark::RegisterBenchmark("saveAndReopen", [](benchmark::State& state) {
    const long n = state.range(0);
    OxDbDatabase db;
    s_fill(db, n);
    measureSaveAndReopen(state, db, n, s_stem);
  })->Arg(small)->Arg(large)->Iterations(iterations)->UseManualTime()->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  const bool held = reportFiling(small, large, what);
  module->unload();
  benchmark::Shutdown();
  return held ? 0 : 1;
}

}  // namespace pnbench
