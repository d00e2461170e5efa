// BenchLabelSupport.h — drawings made once per size, the walk that opens each label once, and the summary lines of the label benchmarks.
#pragma once
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "BenchPipeSupport.h"
#include "ox/OxDbObject.h"

namespace pnbench {

// The label benchmarks' two sizes, four times apart, and their goal for the time growth.
constexpr long kLabelSmall = 5000;
constexpr long kLabelLarge = 20000;
constexpr double kLabelGrowthGoal = 4.6;

// One drawing of each size, made on first use (Made(count)) and kept for every benchmark
// of the program; dropMade() takes them away before the module unloads.
template <class Made>
std::map<long, std::unique_ptr<Made>>& madeBySize() {
  static std::map<long, std::unique_ptr<Made>> made;
  return made;
}
template <class Made>
Made& madeForSize(long count) {
  std::unique_ptr<Made>& slot = madeBySize<Made>()[count];
  if (!slot) slot = std::make_unique<Made>(count);
  return *slot;
}
template <class Made>
void dropMade() {
  madeBySize<Made>().clear();
}

// The baseline of the label benchmarks: each label opened for read once and its feature
// read; the count of labels that have one.
template <class Label>
std::size_t openEachLabel(const std::vector<OxDbObjectId>& ids) {
  std::size_t withFeature = 0;
  for (const OxDbObjectId& id : ids) {
    Label* label = nullptr;
    if (Label::open(label, id, OxDb::kForRead) != Oxad::eOk) continue;
    withFeature += label->getFeatureId().isNull() ? 0 : 1;
    label->close();
  }
  return withFeature;
}

// Registers a benchmark and its baseline at both sizes, each reported by its fastest of five.
inline void registerWithBaseline(const char* name, void (*fn)(benchmark::State&), const char* baselineName,
                                 void (*baseline)(benchmark::State&)) {
  for (const auto& [each, run] : {std::pair{name, fn}, std::pair{baselineName, baseline}})
    registerFastestOfFive(each, run, kLabelSmall, kLabelLarge, benchmark::kMillisecond);
}

// Prints a benchmark's times at both sizes, its growth and its ratio to the baseline's
// times; answers the growth.
inline double printAgainstBaseline(const char* name, double small, double large, double baseSmall, double baseLarge) {
  const double growth = small > 0 ? large / small : NAN;
  std::printf("  %-18s %10.2f ms %10.2f ms  growth %.2f  ratio to the baseline %.2f / %.2f\n", name, small, large,
              growth, baseSmall > 0 ? small / baseSmall : NAN, baseLarge > 0 ? large / baseLarge : NAN);
  return growth;
}
inline void printBaseline(const char* name, double small, double large) {
  std::printf("  %-18s %10.2f ms %10.2f ms  growth %.2f\n", name, small, large, small > 0 ? large / small : NAN);
}

}  // namespace pnbench
