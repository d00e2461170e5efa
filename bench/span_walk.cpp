// span_walk.cpp — the walk that keeps a spanning label's run joined, against a bare walk of the same joints.
//
// A run of N pipes joined through N structures, a spanning label listing all of them. walk
// runs the label's updateSpannedParts (nothing is dropped); the baseline in the same run
// walks the same joints depth first from the first pipe with nothing but a visited set
// (each part opened once and asked for its joined parts). profileWalk runs the same walk of
// a spanning profile label over the run's profile-view parts, whose joints are those of the
// parts they stand for; its baseline is the plan walk of the same run. Sizes 1,000 and
// 10,000 pipes; goal, for both walks: ten times the run takes at most twelve times the time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <unordered_set>

#include "BenchSpanSupport.h"
#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "BenchPipeSupport.h"

namespace {

constexpr long kSmall = 1000;
constexpr long kLarge = 10000;

std::map<long, std::unique_ptr<pnbench::SpanRun>>& runs() {
  static std::map<long, std::unique_ptr<pnbench::SpanRun>> made;
  return made;
}

pnbench::SpanRun& run(long count) {
  std::unique_ptr<pnbench::SpanRun>& slot = runs()[count];
  if (!slot) {
    slot = std::make_unique<pnbench::SpanRun>(count);
    slot->addProfileLabel();
  }
  return *slot;
}

void walk(benchmark::State& state) {
  pnbench::SpanRun& r = run(state.range(0));
  std::size_t kept = 0;
  for (auto _ : state) {
    PnDbSpanningPipeLabel* label = nullptr;
    if (PnDbSpanningPipeLabel::open(label, r.labelId, OxDb::kForWrite) != Oxad::eOk) continue;
    label->updateSpannedParts();
    std::vector<OxDbObjectId> pipes;
    label->getPipes(pipes);
    kept = pipes.size();
    label->close();
  }
  state.counters["pipes"] = static_cast<double>(kept);
}

void profileWalk(benchmark::State& state) {
  pnbench::SpanRun& r = run(state.range(0));
  std::size_t kept = 0;
  for (auto _ : state) {
    PnDbSpanningPipeProfileLabel* label = nullptr;
    if (PnDbSpanningPipeProfileLabel::open(label, r.profileLabelId, OxDb::kForWrite) != Oxad::eOk) continue;
    label->updateSpannedParts();
    std::vector<OxDbObjectId> parts;
    label->getPipes(parts);
    kept = parts.size();
    label->close();
  }
  state.counters["pipes"] = static_cast<double>(kept);
}

void bareWalk(benchmark::State& state) {
  pnbench::SpanRun& r = run(state.range(0));
  std::size_t reached = 0;
  for (auto _ : state) {
    std::unordered_set<OxDbObjectId> seen{r.pipes.front()};
    std::vector<OxDbObjectId> stack{r.pipes.front()};
    while (!stack.empty()) {
      const OxDbObjectId id = stack.back();
      stack.pop_back();
      PnDbNetworkPart* part = nullptr;
      if (oxdbOpenObject(part, id, OxDb::kForRead) != Oxad::eOk) continue;
      std::vector<OxDbObjectId> joined;
      part->getConnectedPartIds(joined);
      part->close();
      for (const OxDbObjectId& next : joined)
        if (seen.insert(next).second) stack.push_back(next);
    }
    reached = seen.size();
  }
  state.counters["parts"] = static_cast<double>(reached);
}

double fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module || PnDbSpanningPipeLabel::desc() == nullptr) return 1;
  for (const auto& [name, fn] : {std::pair{"walk", &walk}, std::pair{"profileWalk", &profileWalk}, std::pair{"bareWalk", &bareWalk}})
    benchmark::RegisterBenchmark(name, fn)
        ->Arg(kSmall)->Arg(kLarge)->Repetitions(5)->ComputeStatistics("min", fastest)->ReportAggregatesOnly()
        ->Unit(benchmark::kMillisecond);
  pnbench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  const auto at = [&](const char* name, long n) { return recorder.fastest(name, n); };
  const double walkSmall = at("walk", kSmall);
  const double walkLarge = at("walk", kLarge);
  const double bareSmall = at("bareWalk", kSmall);
  const double bareLarge = at("bareWalk", kLarge);
  std::printf("\nThe walk of a run of %ld and %ld pipes:\n", kSmall, kLarge);
  std::printf("  %-10s %10.2f ms %10.2f ms  growth %.2f  ratio to the bare walk %.2f / %.2f\n", "walk", walkSmall,
              walkLarge, walkSmall > 0 ? walkLarge / walkSmall : NAN, bareSmall > 0 ? walkSmall / bareSmall : NAN,
              bareLarge > 0 ? walkLarge / bareLarge : NAN);
  std::printf("  %-10s %10.2f ms %10.2f ms  growth %.2f\n", "bareWalk", bareSmall, bareLarge,
              bareSmall > 0 ? bareLarge / bareSmall : NAN);
  const double profileSmall = at("profileWalk", kSmall);
  const double profileLarge = at("profileWalk", kLarge);
  std::printf("  %-10s %10.2f ms %10.2f ms  growth %.2f  ratio to the plan walk %.2f / %.2f\n", "profile",
              profileSmall, profileLarge, profileSmall > 0 ? profileLarge / profileSmall : NAN,
              walkSmall > 0 ? profileSmall / walkSmall : NAN, walkLarge > 0 ? profileLarge / walkLarge : NAN);
  pnbench::goal("walk time growth for 10x the pipes", walkSmall > 0 ? walkLarge / walkSmall : NAN, "<=", 12.0);
  pnbench::goal("profile walk time growth for 10x the pipes",
                profileSmall > 0 ? profileLarge / profileSmall : NAN, "<=", 12.0);
  runs().clear();
  module->unload();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
