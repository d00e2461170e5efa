// filing.cpp — drawing files: save and reopen against a plain write and read of the same bytes.
//
// For drawings of 50,000 and 200,000 objects of 20 items each (about 10 and 41 MB) every
// iteration saves the drawing (encode, safe write with fsync, rename) and opens it again
// (read and decode), then writes the same number of bytes with one write call and fsync and
// reads them back into a buffer already allocated: the floor that filing can reach. The
// counters are the ratios save / (write + fsync), open / read and, the goal, (save + open) /
// (write + fsync + read): at most 3 at both sizes. Each ratio should hold between the sizes
// (linear growth); the summary after the run says whether it does, and a goal line per size
// says whether the ratio holds.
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

#include "PnBenchGoal.h"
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
  double saveRatio = 0;
  double openRatio = 0;
  double ratio = 0;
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

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// One write call of the bytes to a new file, then fsync: what a save cannot beat.
double plainWriteSeconds(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  const auto t0 = Clock::now();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return 0;
  const ssize_t written = ::write(fd, bytes.data(), bytes.size());
  ::fsync(fd);
  ::close(fd);
  const auto t1 = Clock::now();
  if (written != static_cast<ssize_t>(bytes.size())) return 0;
  return seconds(t0, t1);
}

// The file read whole into a buffer already allocated: what an open cannot beat.
double plainReadSeconds(const std::filesystem::path& path, std::vector<std::uint8_t>& into) {
  const auto t0 = Clock::now();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  std::size_t done = 0;
  while (done < into.size()) {
    const ssize_t n = ::read(fd, into.data() + done, into.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  const auto t1 = Clock::now();
  if (done != into.size()) return 0;
  return seconds(t0, t1);
}

void BM_SaveAndOpen(benchmark::State& state) {
  const long n = state.range(0);
  const std::unique_ptr<OxDbDatabase> db = makeDrawing(n);
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::filesystem::path drawing = folder / ("bench-filing-" + std::to_string(n) + ".oxd");
  const std::filesystem::path plain = folder / ("bench-filing-" + std::to_string(n) + ".raw");
  double save = 0, open = 0, write = 0, read = 0;
  std::vector<std::uint8_t> content;
  std::vector<std::uint8_t> readBack;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    if (db->saveAs(drawing) != Oxad::eOk) state.SkipWithError("save failed");
    const double saved = seconds(t0, Clock::now());
    double opened = 0;
    {
      OxDbDatabase reopened(false);
      const auto t1 = Clock::now();
      if (reopened.readVexFile(drawing) != Oxad::eOk) state.SkipWithError("open failed");
      opened = seconds(t1, Clock::now());
    }
    save += saved;
    open += opened;
    content.assign(std::filesystem::file_size(drawing), 0x5A);
    readBack.assign(content.size(), 0);
    write += plainWriteSeconds(plain, content);
    read += plainReadSeconds(plain, readBack);
    state.SetIterationTime(saved + opened);
  }
  Figures f;
  f.saveRatio = write > 0 ? save / write : 0;
  f.openRatio = read > 0 ? open / read : 0;
  f.ratio = write + read > 0 ? (save + open) / (write + read) : 0;
  results()[n] = f;
  const double iterations = static_cast<double>(state.iterations());
  state.counters["save_ms"] = save / iterations * 1e3;
  state.counters["open_ms"] = open / iterations * 1e3;
  state.counters["write_fsync_ms"] = write / iterations * 1e3;
  state.counters["read_ms"] = read / iterations * 1e3;
  state.counters["save_ratio"] = f.saveRatio;
  state.counters["open_ratio"] = f.openRatio;
  state.counters["ratio"] = f.ratio;
  state.counters["file_MB"] = static_cast<double>(content.size()) / 1e6;
  std::error_code ec;
  std::filesystem::remove(drawing, ec);
  std::filesystem::remove(plain, ec);
}

BENCHMARK(BM_SaveAndOpen)->Arg(50000)->Arg(200000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The larger size's figure against the smaller one's.
bool within25(double a, double b) { return a > 0 && b > 0 && b / a >= 0.75 && b / a <= 1.25; }

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const auto& [n, f] : results()) pnbench::goal("filing_ratio_" + std::to_string(n), f.ratio, "<=", 3.0);
  const auto small = results().find(50000), large = results().find(200000);
  if (small == results().end() || large == results().end()) return pnbench::goalsExitCode();
  const Figures& a = small->second;
  const Figures& b = large->second;
  std::printf("\nLinear growth, 50,000 against 200,000 objects (the last run of each):\n");
  const auto line = [](const char* what, double x, double y) {
    std::printf("  %-34s %6.2f %6.2f  %s\n", what, x, y, within25(x, y) ? "within 25%" : "NOT within 25%");
  };
  line("save / (write + fsync)", a.saveRatio, b.saveRatio);
  line("open / read", a.openRatio, b.openRatio);
  line("(save + open) / (write + fsync + read)", a.ratio, b.ratio);
  return pnbench::goalsExitCode();
}
