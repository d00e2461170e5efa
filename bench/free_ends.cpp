// free_ends.cpp — finding the structure at each free pipe end: one disc index per pass against a scan of every structure.
//
// A pass of connectPipesToStructures builds one index of the structures' plan discs and
// looks up both ends of every pipe. This program times that work (build and look-ups)
// for 6,250 pipes over 2,500 structures and 25,000 pipes over 10,000 structures, and at
// the smaller size a baseline in the same run that tests every end against every
// structure's disc. It prints the ratio of the baseline to the index at 6,250 pipes and
// the index's growth from 6,250 to 25,000 pipes (four times the work: about 4.5 for
// O((P + S) log S)). Each figure is the least of five repetitions.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "BenchNetworkSupport.h"
#include "PnBenchGoal.h"
#include "network/PnStructureDiscIndex.h"
#include "ox/OxDbStub.h"
#include "pnv/PnGeUtils.h"

namespace {

struct Disc {
  OxGePoint3d location;
  double radius;
  OxDbObjectId id;
};

// Structures on a jittered grid 10 apart with radii 0.5 to 0.8; pipe ends near a
// structure (half of them within its disc) or between structures.
struct FreeEndCase {
  explicit FreeEndCase(int pipes) {
    const int structureCount = pipes * 2 / 5;
    std::mt19937 random(5);
    std::uniform_real_distribution<double> jitter(-1.0, 1.0);
    std::uniform_real_distribution<double> radius(0.5, 0.8);
    stubs.resize(static_cast<std::size_t>(structureCount));
    const int side = static_cast<int>(std::ceil(std::sqrt(structureCount)));
    for (int i = 0; i < structureCount; ++i) {
      stubs[i].handle = OxDbHandle(static_cast<std::uint64_t>(i + 1));
      discs.push_back({{(i % side) * 10.0 + jitter(random), (i / side) * 10.0 + jitter(random), 100 + jitter(random)},
                       radius(random),
                       OxDbObjectId(&stubs[i])});
    }
    std::uniform_int_distribution<int> pick(0, structureCount - 1);
    for (int i = 0; i < 2 * pipes; ++i) {
      const Disc& near = discs[static_cast<std::size_t>(pick(random))];
      const double reach = i % 2 == 0 ? 0.4 : 4.0;
      ends.push_back({near.location.x + reach * jitter(random), near.location.y + reach * jitter(random), 95.0});
    }
  }
  std::vector<OxDbStub> stubs;
  std::vector<Disc> discs;
  std::vector<OxGePoint3d> ends;
};

FreeEndCase& caseOf(int pipes) {
  static std::map<int, std::unique_ptr<FreeEndCase>> cases;
  auto& made = cases[pipes];
  if (!made) made = std::make_unique<FreeEndCase>(pipes);
  return *made;
}

void indexed(benchmark::State& state) {
  FreeEndCase& c = caseOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    PnStructureDiscIndex index;
    for (const Disc& disc : c.discs) index.add(disc.location, disc.radius, disc.id);
    index.build();
    std::size_t found = 0;
    for (const OxGePoint3d& end : c.ends) found += index.find(end).isNull() ? 0 : 1;
    benchmark::DoNotOptimize(found);
    state.counters["found"] = static_cast<double>(found);
  }
}

// Every end against every disc; of the discs that hold it, the first by location.
void scanned(benchmark::State& state) {
  FreeEndCase& c = caseOf(static_cast<int>(state.range(0)));
  const double tol = OxGeContext::gTol.equalPoint();
  for (auto _ : state) {
    std::size_t found = 0;
    for (const OxGePoint3d& end : c.ends) {
      const Disc* best = nullptr;
      for (const Disc& disc : c.discs) {
        const double d = std::hypot(end.x - disc.location.x, end.y - disc.location.y);
        if (!PnGeUtils::fuzzyLessThanEq(d, disc.radius, tol)) continue;
        if (best == nullptr || PnStructureDiscIndex::locationLess(disc.location, best->location)) best = &disc;
      }
      found += best != nullptr ? 1 : 0;
    }
    benchmark::DoNotOptimize(found);
    state.counters["found"] = static_cast<double>(found);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  constexpr int kSmall = 6250;
  constexpr int kLarge = 25000;
  for (const int pipes : {kSmall, kLarge})
    benchmark::RegisterBenchmark("index", indexed)->Arg(pipes)->Repetitions(5)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("scan baseline", scanned)->Arg(kSmall)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
  pnbench::TimeRecorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  const double small = recorder.of("index", kSmall);
  const double large = recorder.of("index", kLarge);
  const double scan = recorder.of("scan baseline", kSmall);
  std::printf("\nfree ends (both ends of every pipe; structures 2/5 of the pipes)\n");
  std::printf("  index %6d pipes: %9.3f ms\n", kSmall, small * 1e3);
  std::printf("  index %6d pipes: %9.3f ms, growth %.2f for 4x the pipes and structures\n", kLarge, large * 1e3,
              pnbench::growth(small, large));
  std::printf("  scan  %6d pipes: %9.3f ms, %.1f x the index\n", kSmall, scan * 1e3, pnbench::growth(small, scan));
  pnbench::goal("free ends index growth for 4x the parts", pnbench::growth(small, large), "<=", 6.0);
  pnbench::goal("free ends scan over index at 6,250 pipes", pnbench::growth(small, scan), ">=", 10.0);
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
