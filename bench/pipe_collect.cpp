// pipe_collect.cpp — collecting and visiting the pipes of a drawing: linear in the pipes, through the class index.
//
// A drawing of N objects, half of them pipes (one pipe in ten erased), the rest lines.
// collectPipeIds takes the pipes from the database's class index and drops the erased
// ones; visitPipes opens each for its name. Baselines in the same run: filtering a plain
// vector of the same pipe ids by validity (the least work that gives the same answer),
// and opening each of those ids and reading its name (what a visit does without the
// collection). Sizes 25,000 and 100,000 objects (4x apart). Both touch every pipe's
// memory, so caches, not the count alone, set their growth: each must grow like its
// baseline (within 50%), which does the same per pipe and nothing more.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "BenchPipeSupport.h"
#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "pipe/PnPipeVisitor.h"

namespace {

constexpr long kSmall = 25000;
constexpr long kLarge = 100000;

struct Drawing {
  explicit Drawing(long objects) {
    pipes = pnbench::addPipes(db, objects / 2);
    for (long i = 0; i < objects - objects / 2; ++i) {
      OxDbObjectId id;
      oxdbAppendToModelSpace(&db, new OxDbLine({0, 0, 0}, {1.0 * i, 1, 0}), id);
    }
    for (std::size_t i = 0; i < pipes.size(); i += 10) {
      OxDbObject* pipe = nullptr;
      if (oxdbOpenObject(pipe, pipes[i], OxDb::kForWrite) != Oxad::eOk) continue;
      pipe->erase();
      pipe->close();
    }
  }
  OxDbDatabase db;
  std::vector<OxDbObjectId> pipes;
};

std::map<long, std::unique_ptr<Drawing>>& drawings() {
  static std::map<long, std::unique_ptr<Drawing>> made;
  return made;
}

Drawing& drawing(long objects) {
  std::unique_ptr<Drawing>& slot = drawings()[objects];
  if (!slot) slot = std::make_unique<Drawing>(objects);
  return *slot;
}

void collect(benchmark::State& state) {
  Drawing& d = drawing(state.range(0));
  std::size_t found = 0;
  for (auto _ : state) {
    std::vector<OxDbObjectId> ids;
    PnDbPipe::collectPipeIds(ids, &d.db);
    found = ids.size();
    benchmark::DoNotOptimize(ids.data());
  }
  state.counters["pipes"] = static_cast<double>(found);
}

void filterBaseline(benchmark::State& state) {
  Drawing& d = drawing(state.range(0));
  for (auto _ : state) {
    std::vector<OxDbObjectId> ids = d.pipes;
    std::erase_if(ids, [](const OxDbObjectId& id) { return !id.isValid(); });
    benchmark::DoNotOptimize(ids.data());
  }
}

struct Counter : PnPipeVisitor {
  void begin(OxDbDatabase*) override {}
  void visit(const EvRmCString& name, const OxDbObjectId&) override { length += name.size() + 1; }
  std::size_t length = 0;
};

void visit(benchmark::State& state) {
  Drawing& d = drawing(state.range(0));
  for (auto _ : state) {
    Counter counter;
    PnDbPipe::visitPipes(counter, &d.db);
    benchmark::DoNotOptimize(counter.length);
  }
}

void namesBaseline(benchmark::State& state) {
  Drawing& d = drawing(state.range(0));
  for (auto _ : state) {
    std::size_t length = 0;
    for (const OxDbObjectId& id : d.pipes) {
      PnDbPipe* pipe = nullptr;
      if (oxdbOpenObject(pipe, id, OxDb::kForRead) != Oxad::eOk) continue;
      length += pipe->getName().size() + 1;
      pipe->close();
    }
    benchmark::DoNotOptimize(length);
  }
}

// The fastest of the repetitions: the machine's other load only ever adds time.
double fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module || PnDbPipe::desc() == nullptr) return 1;
  for (const auto& [name, fn] : {std::pair{"collect", &collect}, std::pair{"filterBaseline", &filterBaseline},
                                 std::pair{"visit", &visit}, std::pair{"namesBaseline", &namesBaseline}})
    benchmark::RegisterBenchmark(name, fn)
        ->Arg(kSmall)->Arg(kLarge)->Repetitions(5)->ComputeStatistics("min", fastest)->ReportAggregatesOnly()
        ->Unit(benchmark::kMicrosecond);
  pnbench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  const auto at = [&](const char* name, long n) {
    return recorder.time(std::string(name) + "/" + std::to_string(n) + "/repeats:5_min");
  };
  std::printf("\nPipes of a drawing, %ld and %ld objects (half pipes, one in ten erased):\n", kSmall, kLarge);
  double worst = 0.0;
  for (const auto& [name, baseline] : {std::pair{"collect", "filterBaseline"}, std::pair{"visit", "namesBaseline"}}) {
    const double small = at(name, kSmall);
    const double large = at(name, kLarge);
    const double growth = small > 0 ? large / small : 0;
    const double baseGrowth = at(baseline, kSmall) > 0 ? at(baseline, kLarge) / at(baseline, kSmall) : 0;
    const double ratioSmall = at(baseline, kSmall) > 0 ? small / at(baseline, kSmall) : 0;
    const double ratioLarge = at(baseline, kLarge) > 0 ? large / at(baseline, kLarge) : 0;
    std::printf("  %-8s %10.1f us %10.1f us  growth %.2f (baseline's %.2f)  ratio to %s %.2f / %.2f\n", name, small,
                large, growth, baseGrowth, baseline, ratioSmall, ratioLarge);
    worst = pnbench::worseFigure("<=", worst, growth > 0 && baseGrowth > 0 ? growth / baseGrowth : NAN);
  }
  pnbench::goal("growth / the baseline's growth", worst, "<=", 1.5);
  drawings().clear();
  module->unload();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
