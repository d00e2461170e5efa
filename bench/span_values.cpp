// span_values.cpp — twenty run values of a spanning label, against reading the same values from each pipe once.
//
// A run of N pipes with a spanning label over it. values asks the label's bin for twenty
// run values (run ends, common values, extremes, totals, drop and slope); each reads the
// run anew, as a label text does. The baseline in the same run reads each of the twenty
// values once from each pipe's own bin. Sizes 500 and 2,000 pipes; the ratio to the
// baseline is printed; goal: four times the pipes take at most 4.6 times the time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "BenchPipeSupport.h"
#include "BenchSpanSupport.h"
#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "pipe/PnPipeAttributeIds.h"

namespace {

namespace A = PnPipeAttributeId;

constexpr long kSmall = 500;
constexpr long kLarge = 2000;

// Twenty run values a label text may show.
constexpr std::uint32_t kValues[] = {
    A::kPipeStartElevation, A::kPipeEndElevation, A::kStartInvertElevation, A::kEndInvertElevation,
    A::kPipeStartX,         A::kPipeEndY,         A::kPipeStartCover,       A::kPipeEndCover,
    A::kPipeStartDir,       A::kPipeEndDir,       A::kPipeInnerDiameterOrWidth, A::kPipeSlope,
    A::kPipeMinimumCover,   A::kPipeMaximumCover, A::kPipeHGLUp,            A::kPipe3DLength,
    A::kPipePlanLength,     A::kPipe2DTrueLength, A::kPipeDropAcrossSpan,   A::kPipeSlopeAcrossSpan};

std::map<long, std::unique_ptr<pnbench::SpanRun>>& runs() {
  static std::map<long, std::unique_ptr<pnbench::SpanRun>> made;
  return made;
}

pnbench::SpanRun& run(long count) {
  std::unique_ptr<pnbench::SpanRun>& slot = runs()[count];
  if (!slot) slot = std::make_unique<pnbench::SpanRun>(count);
  return *slot;
}

void values(benchmark::State& state) {
  pnbench::SpanRun& r = run(state.range(0));
  for (auto _ : state) {
    PnDbSpanningPipeLabel* label = nullptr;
    if (PnDbSpanningPipeLabel::open(label, r.labelId, OxDb::kForRead) != Oxad::eOk) continue;
    double sum = 0.0;
    for (const std::uint32_t id : kValues) {
      PnAttribute value(id);
      label->getAttribute(value, nullptr);
      sum += value.realValue();
    }
    label->close();
    benchmark::DoNotOptimize(sum);
  }
}

void pipeReads(benchmark::State& state) {
  pnbench::SpanRun& r = run(state.range(0));
  for (auto _ : state) {
    double sum = 0.0;
    for (const std::uint32_t id : kValues)
      for (const OxDbObjectId& pipeId : r.pipes) {
        PnDbPipe* pipe = nullptr;
        if (PnDbPipe::openPipe(pipe, pipeId, OxDb::kForRead) != Oxad::eOk) continue;
        PnAttribute value(id);
        pipe->getAttribute(value, nullptr);
        sum += value.realValue();
        pipe->close();
      }
    benchmark::DoNotOptimize(sum);
  }
}

double fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module || PnDbSpanningPipeLabel::desc() == nullptr) return 1;
  for (const auto& [name, fn] : {std::pair{"values", &values}, std::pair{"pipeReads", &pipeReads}})
    benchmark::RegisterBenchmark(name, fn)
        ->Arg(kSmall)->Arg(kLarge)->Repetitions(5)->ComputeStatistics("min", fastest)->ReportAggregatesOnly()
        ->Unit(benchmark::kMillisecond);
  pnbench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  const double small = recorder.fastest("values", kSmall);
  const double large = recorder.fastest("values", kLarge);
  const double baseSmall = recorder.fastest("pipeReads", kSmall);
  const double baseLarge = recorder.fastest("pipeReads", kLarge);
  std::printf("\nTwenty run values of a run of %ld and %ld pipes:\n", kSmall, kLarge);
  std::printf("  %-10s %10.2f ms %10.2f ms  growth %.2f  ratio to one read per pipe and value %.2f / %.2f\n", "values",
              small, large, small > 0 ? large / small : NAN, baseSmall > 0 ? small / baseSmall : NAN,
              baseLarge > 0 ? large / baseLarge : NAN);
  std::printf("  %-10s %10.2f ms %10.2f ms  growth %.2f\n", "pipeReads", baseSmall, baseLarge,
              baseSmall > 0 ? baseLarge / baseSmall : NAN);
  pnbench::goal("run values time growth for 4x the pipes", small > 0 ? large / small : NAN, "<=", 4.6);
  runs().clear();
  module->unload();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
