// BenchNetworkSupport.h — a drawing with networks, pipes and structures for the network benchmarks.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "network/PnDbNetwork.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbUtil.h"
#include "pipe/PnDbPipe.h"
#include "structure/PnDbStructure.h"

namespace pnbench {

// Keeps the time per iteration of every benchmark by name: the least over its repetitions,
// which on a shared machine is the one least disturbed.
class TimeRecorder : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations <= 0) continue;
      const double perIteration = run.real_accumulated_time / static_cast<double>(run.iterations);
      auto [it, made] = seconds.try_emplace(run.benchmark_name(), perIteration);
      if (!made) it->second = std::min(it->second, perIteration);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // The time of the benchmark "<name>/<size>" (whatever follows in its full name).
  double of(const std::string& name, int size) const {
    const std::string prefix = name + "/" + std::to_string(size);
    for (const auto& [key, value] : seconds)
      if (key == prefix || key.rfind(prefix + "/", 0) == 0) return value;
    return 0.0;
  }
  std::map<std::string, double> seconds;
};

// Structures at shuffled elevations (about a tenth of them equal to another one), pipes
// along a line, each named "<prefix><n>".
struct PartsDrawing {
  explicit PartsDrawing(int count, unsigned seed = 17) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> elevation(0, count * 9 / 10);
    for (int i = 0; i < count; ++i) {
      auto* structure = new PnDbStructure;
      structure->setLocation({static_cast<double>(i), 0.0, static_cast<double>(elevation(random)) * 0.01});
      structure->setName(L"S" + std::to_wstring(i));
      OxDbObjectId id;
      oxdbAppendToModelSpace(&db, structure, id);
      structures.push_back(id);
      auto* pipe = new PnDbPipe;
      pipe->setLinePt1Pt2({static_cast<double>(i), 0, 1}, {i + 1.0, 0, 0.9});
      pipe->setName(L"P" + std::to_wstring(i));
      oxdbAppendToModelSpace(&db, pipe, id);
      pipes.push_back(id);
    }
  }
  OxDbObjectId addNetwork(const std::wstring& name) {
    PnDbNetwork* network = nullptr;
    PnDbNetwork::create(&db, name, network);
    OxDbObjectId id;
    oxdbAppendToModelSpace(&db, network, id);
    return id;
  }

  OxDbDatabase db;
  std::vector<OxDbObjectId> structures;
  std::vector<OxDbObjectId> pipes;
};

inline double growth(double smaller, double larger) { return smaller > 0 ? larger / smaller : 0.0; }

// One drawing of type D per size, made on first use and kept for the program's runs;
// dropCachedDrawings deletes them (before the module is unloaded: they hold its objects).
template <class D>
std::map<int, std::unique_ptr<D>>& cachedDrawings() {
  static std::map<int, std::unique_ptr<D>> made;
  return made;
}
template <class D>
D& cachedDrawing(int size) {
  std::unique_ptr<D>& drawing = cachedDrawings<D>()[size];
  if (!drawing) drawing = std::make_unique<D>(size);
  return *drawing;
}
template <class D>
void dropCachedDrawings() {
  cachedDrawings<D>().clear();
}

}  // namespace pnbench
