// filing.cpp — drawing files: save and reopen speed, and save cost against one plain write.
//
// For 100,000 and 200,000 objects of 20 items each it reports objects saved and
// reopened per second and the ratio of the save time to writing the same number
// of bytes with one write call (both include fsync). Both figures should hold
// within 25% between the two sizes (linear growth); the summary after the run
// says whether they do.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <unistd.h>
#include <vector>

#include "ox/OxDbDatabase.h"
#include "ox/OxDbDwgFile.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbObject.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxRxClass.h"

namespace {

// Twenty items of the kinds real records use most.
class BenchRecord : public OxDbObject {
  OX_DECLARE_MEMBERS(BenchRecord)
public:
  static OxRxObject* create() { return new BenchRecord; }
  std::int16_t objectVersion() const override { return 1214; }
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* f) const override {
    for (std::int32_t v : ints) f->writeInt32(v);
    for (double v : reals) f->writeDouble(v);
    f->writePoint3d(start);
    f->writePoint3d(end);
    f->writeBool(flagA);
    f->writeBool(flagB);
    f->writeString(name);
    f->writeHardPointerId(other);
    f->writeUInt64(guidLow);
    f->writeInt16(kind);
    return f->filerStatus();
  }
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* f) override {
    for (std::int32_t& v : ints) f->readInt32(&v);
    for (double& v : reals) f->readDouble(&v);
    f->readPoint3d(&start);
    f->readPoint3d(&end);
    f->readBool(&flagA);
    f->readBool(&flagB);
    f->readString(&name);
    OxDbHardPointerId id;
    f->readHardPointerId(&id);
    other = id;
    f->readUInt64(&guidLow);
    f->readInt16(&kind);
    return f->filerStatus();
  }
  std::int32_t ints[6] = {};
  double reals[6] = {};
  OxGePoint3d start, end;
  bool flagA = false, flagB = true;
  std::wstring name;
  OxDbObjectId other;
  std::uint64_t guidLow = 0;
  std::int16_t kind = 0;
};

}  // namespace

OX_DEFINE_MEMBERS_EX(BenchRecord, OxDbObject, 25, 0, 0, &BenchRecord::create, L"BENCH_RECORD", L"Bench")

namespace {

struct Figures {
  double saveObjectsPerSecond = 0;
  double openObjectsPerSecond = 0;
  double saveToWriteRatio = 0;
};
std::map<long, Figures>& results() {
  static std::map<long, Figures> r;
  return r;
}

std::unique_ptr<OxDbDatabase> makeDrawing(long n) {
  BenchRecord::desc();
  auto db = std::make_unique<OxDbDatabase>();
  OxDbObjectId previous;
  for (long i = 0; i < n; ++i) {
    auto* r = new BenchRecord;
    for (int k = 0; k < 6; ++k) {
      r->ints[k] = static_cast<std::int32_t>(i * 7 + k);
      r->reals[k] = static_cast<double>(i) * 0.25 + k;
    }
    r->start = {static_cast<double>(i), 1.0, 2.0};
    r->end = {static_cast<double>(i) + 10.0, 1.5, 2.5};
    r->name = L"Pipe - (" + std::to_wstring(i) + L")";
    r->other = previous;
    r->guidLow = 0x9E3779B97F4A7C15ULL * static_cast<std::uint64_t>(i);
    r->kind = static_cast<std::int16_t>(i % 12);
    OxDbObjectId id;
    db->addOxDbObject(id, r);
    r->close();
    previous = id;
  }
  return db;
}

double seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// One write call of `size` bytes to a new file, then fsync: the floor a save can reach.
double plainWriteSeconds(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  const auto t0 = std::chrono::steady_clock::now();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return 0;
  const ssize_t written = ::write(fd, bytes.data(), bytes.size());
  ::fsync(fd);
  ::close(fd);
  const auto t1 = std::chrono::steady_clock::now();
  if (written != static_cast<ssize_t>(bytes.size())) return 0;
  return seconds(t0, t1);
}

void BM_SaveAndReopen(benchmark::State& state) {
  const long n = state.range(0);
  const std::unique_ptr<OxDbDatabase> db = makeDrawing(n);
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::filesystem::path drawing = folder / ("bench-filing-" + std::to_string(n) + ".oxd");
  const std::filesystem::path plain = folder / ("bench-filing-" + std::to_string(n) + ".raw");
  double save = 0, open = 0, write = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    if (db->saveAs(drawing) != Oxad::eOk) state.SkipWithError("save failed");
    const auto t1 = std::chrono::steady_clock::now();
    OxDbDatabase reopened(false);
    if (reopened.readVexFile(drawing) != Oxad::eOk) state.SkipWithError("reopen failed");
    const auto t2 = std::chrono::steady_clock::now();
    const std::vector<std::uint8_t> content(std::filesystem::file_size(drawing), 0x5A);
    bytes = content.size();
    write += plainWriteSeconds(plain, content);
    save += seconds(t0, t1);
    open += seconds(t1, t2);
    state.SetIterationTime(seconds(t0, t2));
  }
  const double iterations = static_cast<double>(state.iterations());
  Figures f;
  f.saveObjectsPerSecond = static_cast<double>(n) * iterations / save;
  f.openObjectsPerSecond = static_cast<double>(n) * iterations / open;
  f.saveToWriteRatio = write > 0 ? save / write : 0;
  results()[n] = f;
  state.counters["save_obj_per_s"] = f.saveObjectsPerSecond;
  state.counters["open_obj_per_s"] = f.openObjectsPerSecond;
  state.counters["save_to_write_ratio"] = f.saveToWriteRatio;
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
  std::error_code ec;
  std::filesystem::remove(drawing, ec);
  std::filesystem::remove(plain, ec);
}

BENCHMARK(BM_SaveAndReopen)->Arg(100000)->Arg(200000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The larger size's figure against the smaller one's.
bool within25(double a, double b) { return a > 0 && b > 0 && b / a >= 0.75 && b / a <= 1.25; }

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const auto small = results().find(100000), large = results().find(200000);
  if (small == results().end() || large == results().end()) return 0;
  const Figures& a = small->second;
  const Figures& b = large->second;
  std::printf("\nLinear growth, 100,000 against 200,000 objects:\n");
  std::printf("  saved objects/s    %12.0f %12.0f  ratio %.2f  %s\n", a.saveObjectsPerSecond, b.saveObjectsPerSecond,
              b.saveObjectsPerSecond / a.saveObjectsPerSecond,
              within25(a.saveObjectsPerSecond, b.saveObjectsPerSecond) ? "within 25%" : "NOT within 25%");
  std::printf("  reopened objects/s %12.0f %12.0f  ratio %.2f  %s\n", a.openObjectsPerSecond, b.openObjectsPerSecond,
              b.openObjectsPerSecond / a.openObjectsPerSecond,
              within25(a.openObjectsPerSecond, b.openObjectsPerSecond) ? "within 25%" : "NOT within 25%");
  std::printf("  save / one write   %12.2f %12.2f  ratio %.2f  %s\n", a.saveToWriteRatio, b.saveToWriteRatio,
              b.saveToWriteRatio / a.saveToWriteRatio,
              within25(a.saveToWriteRatio, b.saveToWriteRatio) ? "within 25%" : "NOT within 25%");
  return 0;
}
