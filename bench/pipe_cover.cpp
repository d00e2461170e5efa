// pipe_cover.cpp — the cover of a curved pipe over terrains of 10,000 and 100,000 triangles.
//
// The terrain is a grid of triangles over 400 m x 400 m (10x apart in triangles); the pipe
// is a 200 m arc across it, sampled at 100 plan points. Each plan segment finds its
// triangles through the terrain's R-tree (O(log T) plus its crossings), so the time per
// surface point the terrain returns must stay within 2x between the sizes, although the
// finer terrain returns about three times the points. Baseline in the same run: the same
// segments crossed with every triangle edge, one by one.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchBodySupport.h"
#include "BenchPipeSupport.h"
#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "land/PnDbSurface.h"
#include "ox/OxGeCircArc2d.h"
#include "parts/PnNetworkPartAttributeIds.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnAttribute.h"

namespace {

constexpr int kTriangles[] = {10000, 100000};

struct Drawing {
  OxDbDatabase db;
  OxDbObjectId pipe;
  std::vector<OxGePoint3d> vertices;
  std::vector<PnLandTin::Triangle> triangles;
};

double ground(double x, double y) { return 100.0 + 2.0 * std::sin(x / 30.0) * std::cos(y / 25.0); }

std::unique_ptr<Drawing> makeDrawing(int triangles) {
  auto drawing = std::make_unique<Drawing>();
  const int cells = static_cast<int>(std::lround(std::sqrt(triangles / 2.0)));
  const double step = 400.0 / cells;
  for (int i = 0; i <= cells; ++i)
    for (int j = 0; j <= cells; ++j) {
      const double x = -100.0 + i * step;
      const double y = -200.0 + j * step;
      drawing->vertices.emplace_back(x, y, ground(x, y));
    }
  for (int i = 0; i < cells; ++i)
    for (int j = 0; j < cells; ++j) {
      const int a = i * (cells + 1) + j;
      drawing->triangles.push_back({a, a + cells + 1, a + cells + 2});
      drawing->triangles.push_back({a, a + cells + 2, a + 1});
    }
  OxDbObjectId surfaceId;
  oxdbAppendToModelSpace(&drawing->db, new PnDbSurface, surfaceId);
  {
    PnOpenedObject<PnDbSurface> surface(surfaceId, OxDb::kForWrite);
    surface->setTriangles(drawing->vertices, drawing->triangles);
  }

  auto* pipe = new PnDbPipe;
  pipe->setEntityType(PnPipeBaseHelper::kCurvedPipe);
  pipe->setCurvePt1Pt2Bulge({0, 0, 90}, {200, 0, 89}, 0.3);
  oxdbAppendToModelSpace(&drawing->db, pipe, drawing->pipe);
  PnOpenedObject<PnDbPipe> opened(drawing->pipe, OxDb::kForWrite);
  opened->setPartDefinition(pnbench::circularPipeDefinition(drawing->db, 0.6, 0.05));
  PnAttribute reference(PnNetworkPartAttribute::kReferenceSurface);
  reference.setObjectIdValue(surfaceId);
  opened->setAttribute(reference, nullptr);
  return drawing;
}

void cover(benchmark::State& state) {
  std::unique_ptr<Drawing> drawing = makeDrawing(static_cast<int>(state.range(0)));
  std::size_t points = 0;
  for (auto _ : state) {
    PnOpenedObject<PnDbPipe> pipe(drawing->pipe, OxDb::kForRead);
    std::vector<OxGePoint3d> found;
    std::vector<double> differences;
    std::vector<double> parameters;
    // A limit above every cover makes every surface point on the pipe a violation.
    pipe->getMinimumCoverViolations(1e9, found, differences, parameters);
    points = found.size();
  }
  state.counters["cover points"] = static_cast<double>(points);
  // The surface points the terrain returned along the pipe's plan segments (the cover
  // keeps those on the arc itself: the segment ends).
  const OxGeCircArc2d arc({0, 0}, {200, 0}, 0.3);
  std::vector<OxGePoint2d> plan;
  arc.getSamplePoints(100, plan);
  PnOpenedObject<PnDbPipe> pipe(drawing->pipe, OxDb::kForRead);
  PnAttribute reference(PnNetworkPartAttribute::kReferenceSurface);
  pipe->getAttribute(reference, nullptr);
  PnOpenedObject<PnDbSurface> surface(reference.objectIdValue(), OxDb::kForRead);
  std::vector<OxGePoint3d> sampled;
  for (std::size_t i = 1; i < plan.size(); ++i)
    surface->sampleElevations(OxGePoint3d(plan[i - 1], 0), OxGePoint3d(plan[i], 0), sampled);
  state.counters["points"] = static_cast<double>(sampled.size());
}

// The plan segments of the same arc crossed with every triangle edge.
void everyTriangle(benchmark::State& state) {
  std::unique_ptr<Drawing> drawing = makeDrawing(static_cast<int>(state.range(0)));
  const OxGeCircArc2d arc({0, 0}, {200, 0}, 0.3);
  std::vector<OxGePoint2d> plan;
  arc.getSamplePoints(100, plan);
  long crossings = 0;
  for (auto _ : state) {
    crossings = 0;
    for (std::size_t s = 1; s < plan.size(); ++s) {
      const OxGePoint2d a = plan[s - 1];
      const OxGeVector2d d = plan[s] - a;
      for (const PnLandTin::Triangle& t : drawing->triangles)
        for (int k = 0; k < 3; ++k) {
          const OxGePoint3d& p = drawing->vertices[t[k]];
          const OxGePoint3d& q = drawing->vertices[t[(k + 1) % 3]];
          const double ex = q.x - p.x;
          const double ey = q.y - p.y;
          const double den = d.x * ey - d.y * ex;
          if (std::fabs(den) < 1e-12) continue;
          const double u = ((p.x - a.x) * ey - (p.y - a.y) * ex) / den;
          const double v = ((p.x - a.x) * d.y - (p.y - a.y) * d.x) / den;
          if (u > 0 && u < 1 && v >= 0 && v <= 1) ++crossings;
        }
    }
    benchmark::DoNotOptimize(crossings);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module) return 1;
  for (const int n : kTriangles) {
    benchmark::RegisterBenchmark("cover", cover)->Arg(n)->Iterations(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("everyTriangle", everyTriangle)->Arg(n)->Iterations(1)->Unit(benchmark::kMillisecond);
  }
  pnbench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  std::printf("\nCover of a curved pipe over a terrain:\n");
  double perPoint[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(kTriangles[i]);
    const double time = recorder.time("cover/" + n + "/iterations:5");
    const double points = recorder.counter("cover/" + n + "/iterations:5 points");
    const double brute = recorder.time("everyTriangle/" + n + "/iterations:1");
    perPoint[i] = time * 1e3 / points;
    std::printf("  %6d triangles: %6.0f surface points (%3.0f on the arc) in %7.3f ms (%6.2f us per point);"
                " every triangle %8.2f ms (ratio %.3f)\n",
                kTriangles[i], points, recorder.counter("cover/" + n + "/iterations:5 cover points"), time,
                perPoint[i], brute, time / brute);
  }
  const double growth = perPoint[1] / perPoint[0];
  std::printf("  time per point 10,000 -> 100,000 triangles: %.2f\n", growth);
  pnbench::goal("time per returned point, 100,000 / 10,000 triangles", growth, "<", 2.0);
  module->unload();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
