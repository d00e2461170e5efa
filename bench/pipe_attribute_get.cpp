// pipe_attribute_get.cpp — reading pipe values by attribute id: one table look-up per get, so the time follows the gets.
//
// 1,000 sized pipes open for read; a pass makes G gets, each of the next id of a mix of
// eight (coordinates, elevations, crown and invert, plan length, slope, bearing, inner
// size) on the next pipe, through the pipe's attribute bin. Baseline in the same run: as
// many calls of the pipe's own getters that give the same numbers. G is 250,000 and
// 1,000,000 (4x apart): the ratio to the getters is printed, and 4x the gets must take
// at most 4.5x the time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

#include "BenchBodySupport.h"
#include "BenchPipeSupport.h"
#include "PnBenchModule.h"
#include "pipe/PnPipeAttributeIds.h"
#include "pnv/PnAttribute.h"

namespace {

namespace Attr = PnPipeAttributeId;

constexpr long kSmall = 250000;
constexpr long kLarge = 1000000;
constexpr long kPipes = 1000;
constexpr std::uint32_t kMix[] = {Attr::kPipeStartX,           Attr::kPipeEndElevation, Attr::kStartInvertElevation,
                                  Attr::kEndCrownElevation,    Attr::kPipePlanLength,   Attr::kPipeSlope,
                                  Attr::kPipeBearing,          Attr::kPipeInnerDiameterOrWidth};
constexpr std::size_t kMixSize = std::size(kMix);

struct Drawing {
  Drawing() {
    const OxDbObjectId definition = pnbench::circularPipeDefinition(db, 0.6, 0.05);
    for (const OxDbObjectId& id : pnbench::addPipes(db, kPipes)) {
      PnDbPipe* pipe = nullptr;
      oxdbOpenObject(pipe, id, OxDb::kForWrite);
      pipe->setPartDefinition(definition);
      pipe->close();
      oxdbOpenObject(pipe, id, OxDb::kForRead);
      pipes.push_back(pipe);
    }
  }
  ~Drawing() {
    for (PnDbPipe* pipe : pipes) pipe->close();
  }
  OxDbDatabase db;
  std::vector<PnDbPipe*> pipes;
};

std::unique_ptr<Drawing>& made() {
  static std::unique_ptr<Drawing> drawing;
  return drawing;
}

Drawing& drawing() {
  if (!made()) made() = std::make_unique<Drawing>();
  return *made();
}

void gets(benchmark::State& state) {
  Drawing& d = drawing();
  const long count = state.range(0);
  PnAttribute values[kMixSize];
  for (std::size_t k = 0; k < kMixSize; ++k) values[k] = PnAttribute(kMix[k]);
  for (auto _ : state) {
    double sum = 0.0;
    for (long i = 0; i < count; ++i) {
      PnAttribute& value = values[static_cast<std::size_t>(i) % kMixSize];
      d.pipes[static_cast<std::size_t>(i) % kPipes]->getAttribute(value, nullptr);
      sum += value.realValue();
    }
    benchmark::DoNotOptimize(sum);
  }
}

// The pipe's own getters for the same values.
double direct(const PnDbPipe& pipe, std::size_t which) {
  OxGePoint3d point;
  double value = 0.0;
  switch (which) {
    case 0: pipe.getStartPoint(point); return point.x;
    case 1: pipe.getEndPoint(point); return point.z;
    case 2: pipe.getStartPoint(point); return point.z - pipe.getHalfInnerHeight();
    case 3: pipe.getEndPoint(point); return point.z + pipe.getHalfInnerHeight();
    case 4: pipe.getPlanLength(value); return value;
    case 5: pipe.getSlopeAlongFlow(value); return value;
    case 6: return pipe.getBearing();
    default: return pipe.getInnerDiameterOrWidth();
  }
}

void getterBaseline(benchmark::State& state) {
  Drawing& d = drawing();
  const long count = state.range(0);
  for (auto _ : state) {
    double sum = 0.0;
    for (long i = 0; i < count; ++i)
      sum += direct(*d.pipes[static_cast<std::size_t>(i) % kPipes], static_cast<std::size_t>(i) % kMixSize);
    benchmark::DoNotOptimize(sum);
  }
}


}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module || PnDbPipe::desc() == nullptr) return 1;
  for (const auto& [name, fn] : {std::pair{"gets", &gets}, std::pair{"getterBaseline", &getterBaseline}})
    pnbench::registerFastestOfFive(name, fn, kSmall, kLarge, benchmark::kMillisecond);
  pnbench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  // CPU time: on a shared machine the wall clock also counts the waits for a core.
  const auto at = [&](const char* name, long n) { return recorder.fastestCpu(name, n); };
  const double small = at("gets", kSmall);
  const double large = at("gets", kLarge);
  const double baseSmall = at("getterBaseline", kSmall);
  const double baseLarge = at("getterBaseline", kLarge);
  const double growth = small > 0 ? large / small : 0;
  std::printf("\nMixed gets of %zu ids over %ld pipes, %ld and %ld gets:\n", kMixSize, kPipes, kSmall, kLarge);
  std::printf("  gets  %9.2f ms %9.2f ms (CPU)  growth %.2f (getters' %.2f)  ratio to the getters %.2f / %.2f\n", small,
              large, growth, baseSmall > 0 ? baseLarge / baseSmall : 0, baseSmall > 0 ? small / baseSmall : 0,
              baseLarge > 0 ? large / baseLarge : 0);
  const bool held = growth > 0 && growth <= 4.5;
  std::printf("Goal (4x the gets in at most 4.5x the time): %s\n", held ? "held" : "NOT held");
  made().reset();
  module->unload();
  benchmark::Shutdown();
  return held ? 0 : 1;
}
