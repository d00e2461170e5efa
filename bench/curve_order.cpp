// curve_order.cpp — ordering curve parts into runs: end points read once into a hash grid, against the pairwise test.
//
// A content drawing holds curve parts in branched chains: a spine with a branch of nine
// parts at every joint, in shuffled list order; 1,250 and 5,000 parts (four times as
// many). orderByConnection reads every part's end points once and finds touching parts
// in a hash grid, so it grows about linearly (goal: at most 5.5 for four times the parts,
// the hash tables outgrowing the caches).
// The baseline in the same run, at 1,250 parts, finds the touching pairs the way of the
// pairwise test: for every part, every other part is opened, its curve taken and the four
// end pairs compared. Each figure is the least of five (baseline: three) repetitions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "BenchNetworkSupport.h"
#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "ev/EvOpenScope.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbUtil.h"
#include "partslist/PnColInformation.h"
#include "siblings/PnParamCurvePart.h"

namespace {

constexpr int kBranchLength = 9;

struct CurveDrawing {
  explicit CurveDrawing(int parts) {
    std::vector<std::pair<OxGePoint3d, OxGePoint3d>> segments;
    const int joints = parts / (kBranchLength + 1);
    for (int j = 0; j < joints; ++j) {
      const double x = 10.0 * j;
      segments.push_back({{x, 0, 0}, {x + 10.0, 0, 0}});
      for (int k = 0; k < kBranchLength; ++k) segments.push_back({{x, 3.0 * k, 0}, {x, 3.0 * (k + 1), 0}});
    }
    std::mt19937 random(11);
    std::shuffle(segments.begin(), segments.end(), random);
    for (const auto& [start, end] : segments) {
      auto* part = new PnParamCurvePart;
      part->setEndPoints(start, end);
      OxDbObjectId id;
      oxdbAppendToModelSpace(&db, part, id);
      part->close();
    }
    catalogue = std::make_unique<PnColInformation>(&db);
    ids = catalogue->curvePartIds();
  }
  OxDbDatabase db;
  std::unique_ptr<PnColInformation> catalogue;
  std::vector<OxDbObjectId> ids;
};

// Kept for the program's runs and dropped before the module unloads.
std::map<int, std::unique_ptr<CurveDrawing>>& drawings() {
  static std::map<int, std::unique_ptr<CurveDrawing>> made;
  return made;
}

CurveDrawing& drawingOf(int parts) {
  auto& made = drawings()[parts];
  if (!made) made = std::make_unique<CurveDrawing>(parts);
  return *made;
}

void ordered(benchmark::State& state) {
  CurveDrawing& drawing = drawingOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    drawing.catalogue->curvePartIds() = drawing.ids;
    drawing.catalogue->orderByConnection();
    benchmark::DoNotOptimize(drawing.catalogue->curvePartIds().data());
  }
}

// The touching pairs found by opening every other part for every part.
void pairwise(benchmark::State& state) {
  CurveDrawing& drawing = drawingOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::size_t edges = 0;
    for (std::size_t i = 0; i < drawing.ids.size(); ++i) {
      const EvReadScope<PnParamCurvePart> a(drawing.ids[i]);
      const std::unique_ptr<OxGeCurve3d> ca = a.isOpen() ? a->getCurve() : nullptr;
      if (!ca) continue;
      const OxGePoint3d as = ca->evalPoint(ca->interval().lowerBound());
      const OxGePoint3d ae = ca->evalPoint(ca->interval().upperBound());
      for (std::size_t j = 0; j < drawing.ids.size(); ++j) {
        if (j == i) continue;
        const EvReadScope<PnParamCurvePart> b(drawing.ids[j]);
        const std::unique_ptr<OxGeCurve3d> cb = b.isOpen() ? b->getCurve() : nullptr;
        if (!cb) continue;
        const OxGePoint3d bs = cb->evalPoint(cb->interval().lowerBound());
        const OxGePoint3d be = cb->evalPoint(cb->interval().upperBound());
        if (as.isEqualTo(bs) || as.isEqualTo(be) || ae.isEqualTo(bs) || ae.isEqualTo(be)) ++edges;
      }
    }
    benchmark::DoNotOptimize(edges);
    state.counters["edges"] = static_cast<double>(edges);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module) return 1;
  constexpr int kSmall = 1250;
  constexpr int kLarge = 5000;
  for (const int parts : {kSmall, kLarge})
    benchmark::RegisterBenchmark("orderByConnection", ordered)->Arg(parts)->Repetitions(5)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("pairwise baseline", pairwise)->Arg(kSmall)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
  pnbench::TimeRecorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  const double small = recorder.of("orderByConnection", kSmall);
  const double large = recorder.of("orderByConnection", kLarge);
  const double pairs = recorder.of("pairwise baseline", kSmall);
  std::printf("\ncurve parts in branched chains\n");
  std::printf("  orderByConnection %5d parts: %9.3f ms\n", kSmall, small * 1e3);
  std::printf("  orderByConnection %5d parts: %9.3f ms, growth %.2f for 4x the parts\n", kLarge, large * 1e3,
              pnbench::growth(small, large));
  std::printf("  pairwise test     %5d parts: %9.3f ms, %.1f x orderByConnection\n", kSmall, pairs * 1e3,
              pnbench::growth(small, pairs));
  pnbench::goal("curve order growth for 4x the parts", pnbench::growth(small, large), "<=", 5.5);
  pnbench::goal("curve order pairwise test over orderByConnection at 1,250", pnbench::growth(small, pairs), ">=", 10.0);
  drawings().clear();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
