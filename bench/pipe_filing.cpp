// pipe_filing.cpp — saving and reopening drawings of pipes: linear in the pipes.
//
// Drawings of 12,500 and 50,000 pipes (4x apart), straight and curved, each with its
// network part record, centreline, stored values and 1824-byte hydraulic record. Baselines
// in the same run: one plain write (with fsync) of as many bytes as the drawing file, and
// one plain read of them. Saved and reopened pipes per second (the fastest of five runs)
// must hold within 25% between the sizes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "BenchPipeSupport.h"
#include "PnBenchModule.h"

namespace {

constexpr long kSmall = 12500;
constexpr long kLarge = 50000;

double seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

double plainWrite(const std::filesystem::path& path, const std::vector<char>& bytes) {
  const auto t0 = std::chrono::steady_clock::now();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return 0;
  const ssize_t written = ::write(fd, bytes.data(), bytes.size());
  ::fsync(fd);
  ::close(fd);
  return written == static_cast<ssize_t>(bytes.size()) ? seconds(t0, std::chrono::steady_clock::now()) : 0;
}

double plainRead(const std::filesystem::path& path, std::size_t size) {
  const auto t0 = std::chrono::steady_clock::now();
  std::vector<char> bytes(size);
  std::ifstream in(path, std::ios::binary);
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  benchmark::DoNotOptimize(bytes.data());
  return seconds(t0, std::chrono::steady_clock::now());
}

struct Figures {
  double saveRate = 0;
  double openRate = 0;
  double saveToWrite = 0;
  double openToRead = 0;
};
std::map<long, Figures>& results() {
  static std::map<long, Figures> r;
  return r;
}

void saveAndReopen(benchmark::State& state) {
  const long n = state.range(0);
  OxDbDatabase db;
  pnbench::addPipes(db, n);
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::filesystem::path drawing = folder / ("bench-pipes-" + std::to_string(n) + ".oxd");
  const std::filesystem::path plain = folder / ("bench-pipes-" + std::to_string(n) + ".raw");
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
  Figures& f = results()[n];
  f.saveRate = static_cast<double>(n) / save;
  f.openRate = static_cast<double>(n) / open;
  f.saveToWrite = write > 0 ? save / write : 0;
  f.openToRead = read > 0 ? open / read : 0;
  state.counters["saved pipes/s"] = f.saveRate;
  state.counters["reopened pipes/s"] = f.openRate;
  std::error_code ec;
  std::filesystem::remove(drawing, ec);
  std::filesystem::remove(plain, ec);
}

bool within25(double a, double b) { return a > 0 && b > 0 && b / a >= 0.75 && b / a <= 1.25; }

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module || PnDbPipe::desc() == nullptr) return 1;
  benchmark::RegisterBenchmark("saveAndReopen", saveAndReopen)
      ->Arg(kSmall)->Arg(kLarge)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  const Figures& a = results()[kSmall];
  const Figures& b = results()[kLarge];
  std::printf("\nDrawings of %ld and %ld pipes:\n", kSmall, kLarge);
  std::printf("  saved pipes/s      %12.0f %12.0f  ratio %.2f\n", a.saveRate, b.saveRate, b.saveRate / a.saveRate);
  std::printf("  reopened pipes/s   %12.0f %12.0f  ratio %.2f\n", a.openRate, b.openRate, b.openRate / a.openRate);
  std::printf("  save / one write   %12.2f %12.2f\n", a.saveToWrite, b.saveToWrite);
  std::printf("  reopen / one read  %12.2f %12.2f\n", a.openToRead, b.openToRead);
  const bool held = within25(a.saveRate, b.saveRate) && within25(a.openRate, b.openRate);
  std::printf("Goal (linear: pipes per second within 25%% between the sizes): %s\n", held ? "held" : "NOT held");
  module->unload();
  benchmark::Shutdown();
  return held ? 0 : 1;
}
