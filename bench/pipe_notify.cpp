// pipe_notify.cpp — notices from the objects a pipe refers to: constant time each, memory bounded by the distinct objects.
//
// One pipe is told N times that one of 10 objects it refers to was modified. Each notice
// must cost the same whatever N, and the pipe must keep no more than one entry per
// distinct object (10), not one per notice. Baseline in the same run: inserting the same
// ids into a plain hash set. Sizes 250,000 and 1,000,000 notices (4x apart).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <unordered_set>

#include "BenchPipeSupport.h"
#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "frame/PnServiceLookup.h"
#include "pnv/PnBaseServices.h"

namespace {

constexpr long kSmall = 250000;
constexpr long kLarge = 1000000;
constexpr int kObjects = 10;

struct Drawing {
  Drawing() {
    pipeId = pnbench::addPipes(db, 1).front();
    for (int i = 0; i < kObjects; ++i) {
      OxDbObjectId id;
      oxdbAppendToModelSpace(&db, new OxDbLine({0, 0, 0}, {1.0 + i, 0, 0}), id);
      OxDbObject* object = nullptr;
      oxdbOpenObject(object, id, OxDb::kForRead);
      objects.push_back(object);
    }
  }
  ~Drawing() {
    for (OxDbObject* object : objects) object->close();
  }
  OxDbDatabase db;
  OxDbObjectId pipeId;
  std::vector<OxDbObject*> objects;
};

void notices(benchmark::State& state) {
  Drawing d;
  const long count = state.range(0);
  PnDbPipe* pipe = nullptr;
  PnDbPipe::openPipe(pipe, d.pipeId, OxDb::kForRead);
  const std::size_t posted = getBaseServices() ? getBaseServices()->objectEventPostCount() : 0;
  for (auto _ : state)
    for (long i = 0; i < count; ++i) pipe->onReferencedObjectModified(d.objects[static_cast<std::size_t>(i % kObjects)]);
  state.counters["kept ids"] = static_cast<double>(pipe->modifiedReferenceCount());
  state.counters["events"] =
      static_cast<double>((getBaseServices() ? getBaseServices()->objectEventPostCount() : 0) - posted);
  pipe->close();
}

void hashSetBaseline(benchmark::State& state) {
  Drawing d;
  const long count = state.range(0);
  std::unordered_set<OxDbObjectId> ids;
  for (auto _ : state)
    for (long i = 0; i < count; ++i) ids.insert(d.objects[static_cast<std::size_t>(i % kObjects)]->objectId());
  benchmark::DoNotOptimize(ids.size());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module || PnDbPipe::desc() == nullptr) return 1;
  benchmark::RegisterBenchmark("notices", notices)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("hashSetBaseline", hashSetBaseline)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
  pnbench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  const auto perNotice = [&](const char* name, long n) {
    return recorder.time(std::string(name) + "/" + std::to_string(n)) * 1e6 / static_cast<double>(n);
  };
  const double small = perNotice("notices", kSmall);
  const double large = perNotice("notices", kLarge);
  const double keptSmall = recorder.counter("notices/" + std::to_string(kSmall) + " kept ids");
  const double keptLarge = recorder.counter("notices/" + std::to_string(kLarge) + " kept ids");
  std::printf("\nNotices to one pipe from %d objects:\n", kObjects);
  std::printf("  %8ld notices: %.2f ns each, ratio to a hash-set insert %.2f, ids kept %.0f\n", kSmall, small,
              small / perNotice("hashSetBaseline", kSmall), keptSmall);
  std::printf("  %8ld notices: %.2f ns each, ratio to a hash-set insert %.2f, ids kept %.0f\n", kLarge, large,
              large / perNotice("hashSetBaseline", kLarge), keptLarge);
  std::printf("  growth of the cost per notice for 4x the notices: %.2f; events posted %.0f\n", large / small,
              recorder.counter("notices/" + std::to_string(kLarge) + " events"));
  pnbench::goal("cost per notice for 4x the notices", small > 0 ? large / small : NAN, "<=", 1.5);
  pnbench::goal("ids kept per object", (keptSmall + keptLarge) / (2.0 * kObjects), "==", 1.0);
  module->unload();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
