// pipe_true_length.cpp — true lengths of pipes between the walls of structures of about 200 faces.
//
// 250 and 1,000 pipes (4x apart), each running between two structures whose bodies are
// 198-sided prisms (200 faces). Faces whose box misses the box of the pipe's path are
// skipped before any exact curve-surface intersection, so a pipe costs a few faces' work
// and the whole pass grows linearly with the pipes. Baseline in the same run: the same
// crossings found by intersecting the path with every face of both bodies.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchBodySupport.h"
#include "BenchPipeSupport.h"
#include "BenchStructureSupport.h"
#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "parts/PnNetworkPartBodySolid.h"
#include "pipe/PnPipeBodyOperations.h"
#include "solid/GkiModeler.h"

namespace {

constexpr long kSizes[] = {250, 1000};

struct Drawing {
  OxDbDatabase db;
  std::vector<OxDbObjectId> pipes;
  std::vector<std::pair<OxDbObjectId, OxDbObjectId>> ends;
};

std::unique_ptr<Drawing> makeDrawing(long count) {
  auto drawing = std::make_unique<Drawing>();
  const OxDbObjectId definition = pnbench::structureDefinition(drawing->db, pnbench::prism(198, 0.8, 4.0), 0.15);
  for (long i = 0; i < count; ++i) {
    const double y = 10.0 * static_cast<double>(i);
    const OxDbObjectId a = pnbench::addStructureAt(drawing->db, {0, y, 100});
    const OxDbObjectId b = pnbench::addStructureAt(drawing->db, {30, y, 100});
    for (const OxDbObjectId& s : {a, b}) {
      PnOpenedObject<PnDbStructure> structure(s, OxDb::kForWrite);
      structure->setPartDefinition(definition);
    }
    drawing->pipes.push_back(pnbench::addJoinedPipe(drawing->db, {0, y, 98}, {30, y, 97.7}, a, b));
    drawing->ends.emplace_back(a, b);
  }
  return drawing;
}

void trueLength(benchmark::State& state) {
  std::unique_ptr<Drawing> drawing = makeDrawing(state.range(0));
  for (auto _ : state) {
    double total = 0.0;
    for (const OxDbObjectId& id : drawing->pipes) {
      PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
      double length = 0.0;
      pipe->get3dTrueLength(length);
      total += length;
    }
    benchmark::DoNotOptimize(total);
  }
}

// The crossings of each pipe's path with both end bodies, every face intersected.
void everyFace(benchmark::State& state) {
  std::unique_ptr<Drawing> drawing = makeDrawing(state.range(0));
  for (auto _ : state) {
    long found = 0;
    for (std::size_t i = 0; i < drawing->pipes.size(); ++i) {
      OxGePoint3d start;
      OxGePoint3d end;
      {
        PnOpenedObject<PnDbPipe> pipe(drawing->pipes[i], OxDb::kForRead);
        pipe->getStartPoint(start);
        pipe->getEndPoint(end);
      }
      const GkiEdge edge = gkiStraightEdge({start.x, start.y, start.z}, {end.x, end.y, end.z});
      for (const OxDbObjectId& structure : {drawing->ends[i].first, drawing->ends[i].second}) {
        OxDb3dSolid body;
        getNetworkPartBodySolid(structure, body);
        for (const GkiFace& face : gkiBodyFaces(body.body())) {
          OxGePoint3d crossing;
          if (intersectEdgeWithFacePoint(edge, face, crossing)) ++found;
        }
      }
    }
    benchmark::DoNotOptimize(found);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module) return 1;
  for (const long n : kSizes) {
    benchmark::RegisterBenchmark("trueLength", trueLength)->Arg(n)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("everyFace", everyFace)->Arg(n)->Iterations(1)->Unit(benchmark::kMillisecond);
  }
  pnbench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  const auto per = [&](const char* name, long n) {
    return recorder.time(std::string(name) + "/" + std::to_string(n) + "/iterations:1") * 1e3 / static_cast<double>(n);
  };
  std::printf("\nTrue length between 200-face structures (microseconds per pipe):\n");
  for (const long n : kSizes)
    std::printf("  %5ld pipes: get3dTrueLength %8.1f  every face intersected %8.1f  (ratio %.2f)\n", n,
                per("trueLength", n), per("everyFace", n), per("trueLength", n) / per("everyFace", n));
  const double growth = per("trueLength", 1000) / per("trueLength", 250);
  std::printf("  per-pipe growth 250 -> 1,000 pipes: %.2f\n", growth);
  pnbench::goal("true length time per pipe, 1,000 / 250 pipes", growth, "<", 1.5);
  pnbench::goal("true length / every face intersected at 1,000 pipes", per("trueLength", 1000) / per("everyFace", 1000),
                "<", 1.0);
  module->unload();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
