// content_catalogue.cpp — sorting a content drawing's parametric objects into the catalogue's lists.
//
// A content drawing holds N parametric objects (N = 1,250 and 5,000, 4x apart) of the
// seven kinds other than ordered features, in turn, plus 100 ordered features with
// order numbers. setDatabase must sort them in one pass over model space without
// opening them, then read each feature's order number once: its cost per object stays
// flat as N grows. The features are fixed in number: their sort is the exchange sort
// the catalogue keeps for its order of equal numbers, quadratic in the feature count
// alone. Baseline in the same run: a bare walk over the same model space's ids, asking
// each id's class.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "PnBenchRecorder.h"
#include "ev/EvOpenScope.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbUtil.h"
#include "partslist/PnColInformation.h"
#include "siblings/PnParamPartClasses.h"

namespace {

constexpr int kSizes[] = {1250, 5000};
constexpr int kFeatures = 100;
constexpr int kRounds = 200;

template <class Kind>
void append(OxDbDatabase& db, std::int16_t orderNumber = 0) {
  auto* object = new Kind;
  if (orderNumber != 0) object->setOrderNumber(orderNumber);
  OxDbObjectId id;
  oxdbAppendToModelSpace(&db, object, id);
}

std::unique_ptr<OxDbDatabase> makeDrawing(int objects) {
  auto db = std::make_unique<OxDbDatabase>();
  for (int i = 0; i < objects; ++i) {
    switch (i % 7) {
      case 0: append<PnParamModel>(*db); break;
      case 1: append<PnParamProfile>(*db); break;
      case 2: append<PnParamDependent>(*db); break;
      case 3: append<PnParamSketch>(*db); break;
      case 4: append<PnParamConstraint>(*db); break;
      case 5: append<PnParamBody>(*db); break;
      default: append<PnParamWorkGeometry>(*db); break;
    }
  }
  for (int i = 0; i < kFeatures; ++i) append<PnParamFeature>(*db, static_cast<std::int16_t>(1 + (i * 37) % 50));
  return db;
}

void setDatabase(benchmark::State& state) {
  const std::unique_ptr<OxDbDatabase> db = makeDrawing(static_cast<int>(state.range(0)));
  PnColInformation catalogue;
  for (auto _ : state) {
    catalogue.setDatabase(db.get());
    benchmark::DoNotOptimize(catalogue.list(PnColInformation::eFeatures).size());
  }
  state.counters["bodies"] = static_cast<double>(catalogue.list(PnColInformation::eBodies).size());
}

void walkBaseline(benchmark::State& state) {
  const std::unique_ptr<OxDbDatabase> db = makeDrawing(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::size_t bodies = 0;
    const EvReadScope<OxDbBlockTableRecord> space(db->modelSpaceId());
    for (const OxDbObjectId& id : space->entityIds())
      if (id.objectClass() == PnParamBody::desc()) ++bodies;
    benchmark::DoNotOptimize(bodies);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module) return 1;
  PnParamPart::registerClasses();
  for (const int size : kSizes) {
    benchmark::RegisterBenchmark("setDatabase", setDatabase)->Arg(size)->Iterations(kRounds)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("walkBaseline", walkBaseline)
        ->Arg(size)->Iterations(kRounds)->Unit(benchmark::kMicrosecond);
  }
  pnbench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  const auto at = [&](const char* name, int size) {
    return recorder.microseconds[std::string(name) + "/" + std::to_string(size) + "/iterations:" +
                                 std::to_string(kRounds)];
  };
  std::printf("\nPer object (ns):\n");
  double perObject[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    const int size = kSizes[k];
    const double objects = size + kFeatures;
    perObject[k] = at("setDatabase", size) * 1000.0 / objects;
    const double walk = at("walkBaseline", size) * 1000.0 / objects;
    std::printf("  %5d objects: setDatabase %7.1f  bare walk %7.1f  ratio %.2f\n", size, perObject[k], walk,
                walk > 0 ? perObject[k] / walk : 0.0);
  }
  const double ratio = perObject[0] > 0 ? perObject[1] / perObject[0] : 0.0;
  std::printf("  cost per object %d -> %d: ratio %.2f\n", kSizes[0], kSizes[1], ratio);
  pnbench::goal("classifying cost per object for 4x objects", ratio > 0.0 ? ratio : NAN, "<=", 1.5);
  module->unload();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
