// hidden_lines.cpp — cost of hidden-line outlines: the computation on compounds of boxes, and the conversion.
//
// The hidden-line object runs the modeler's exact hidden-line removal in time-checked
// steps (groups of solids hidden by themselves and by each other); its baseline is the
// modeler's engine doing the same work in one piece on the same compound, in this run.
// The conversion of results into curve entities must grow linearly: 10k and 100k
// synthetic edges (lines, elliptical arcs, splines), against the bare making of as many
// line entities. The outline itself is computed once per body-block change (bench_part_body
// counts that), never per drawing.
#include <benchmark/benchmark.h>

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Builder.hxx>
#include <HLRAlgo_Projector.hxx>
#include <HLRBRep_Algo.hxx>
#include <HLRBRep_HLRToShape.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Ax2.hxx>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "PnBenchRecorder.h"
#include "ox/OxDbCurve.h"
#include "ox/OxDbLine.h"
#include "ox/OxGePlane.h"
#include "parts/PnSolidHiddenLines.h"
#include "solid/GkiHiddenLine.h"

namespace {

const GkiVector kEye{1, 2, 3};

// Hidden lines of 400 boxes take a few hundred milliseconds: few iterations there.
int hlrIterations(int boxes) { return boxes >= 400 ? 3 : boxes >= 100 ? 10 : 50; }
int conversionIterations(int edges) { return edges > 10000 ? 3 : 20; }

// The name the library gives a run: "base/arg/iterations:n".
std::string runName(const char* base, int arg, int iterations) {
  char name[96];
  std::snprintf(name, sizeof name, "%s/%d/iterations:%d", base, arg, iterations);
  return name;
}

// N unit boxes on a grid two units apart: disjoint, some hiding others along the view.
// United in pairs, then pairs of pairs: adding each box to one growing body would make the
// setup quadratic in the booleans (minutes at 400 boxes).
GkiBody boxes(int n) {
  int side = 1;
  while (side * side < n) ++side;
  std::vector<GkiBody> bodies;
  for (int i = 0; i < n; ++i) bodies.push_back(GkiBody::box(2.0 * (i % side), 2.0 * (i / side), 0.3 * (i % 3), 1, 1, 1));
  while (bodies.size() > 1) {
    std::vector<GkiBody> united;
    for (std::size_t i = 0; i + 1 < bodies.size(); i += 2) {
      united.push_back(bodies[i]);
      united.back().unite(bodies[i + 1]);
    }
    if (bodies.size() % 2 != 0) united.push_back(bodies.back());
    bodies = std::move(united);
  }
  return bodies.empty() ? GkiBody() : bodies.front();
}

TopoDS_Shape boxCompound(int n) {
  BRep_Builder builder;
  TopoDS_Compound compound;
  builder.MakeCompound(compound);
  int side = 1;
  while (side * side < n) ++side;
  for (int i = 0; i < n; ++i)
    builder.Add(compound, BRepPrimAPI_MakeBox(gp_Pnt(2.0 * (i % side), 2.0 * (i / side), 0.3 * (i % 3)), 1, 1, 1).Shape());
  return compound;
}

void hiddenLines(benchmark::State& state) {
  const GkiBody body = boxes(static_cast<int>(state.range(0)));
  GkiHiddenLine hiddenLine;
  hiddenLine.setSmoothAngle(0.1, true);
  hiddenLine.setParallelView(kEye, {});
  std::size_t edges = 0;
  for (auto _ : state) {
    hiddenLine.clear();
    hiddenLine.addBody(body);
    if (hiddenLine.compute() != GkiStatus::kOk) state.SkipWithError("hidden lines failed");
    edges = hiddenLine.results().edges.size();
  }
  state.counters["edges"] = static_cast<double>(edges);
}

// The engine alone: one shape, one hiding, the four compounds read.
void engine(benchmark::State& state) {
  const TopoDS_Shape shape = boxCompound(static_cast<int>(state.range(0)));
  int edges = 0;
  for (auto _ : state) {
    Handle(HLRBRep_Algo) algo = new HLRBRep_Algo;
    algo->Add(shape);
    algo->Projector(HLRAlgo_Projector(gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(kEye.x, kEye.y, kEye.z))));
    algo->Update();
    algo->Hide();
    HLRBRep_HLRToShape out(algo);
    edges = 0;
    for (const TopoDS_Shape& s : {out.VCompound(), out.OutLineVCompound(), out.HCompound(), out.OutLineHCompound()})
      for (TopExp_Explorer it(s, TopAbs_EDGE); !s.IsNull() && it.More(); it.Next()) ++edges;
  }
  state.counters["edges"] = edges;
}

// Synthetic results: seven lines, two elliptical arcs and a spline in every ten edges.
GkiHiddenLineResult syntheticResults(int n) {
  GkiHiddenLineResult results;
  const GkiCurve line = GkiCurve::line({0, 0, 1}, {1, 0.5, 0});
  const GkiCurve ellipse = GkiCurve::ellipse({0, 0, 2}, {0.2, 0.3, 1}, {2, 0, 0}, 0.6);
  const GkiCurve spline = GkiCurve::spline(3, false, {{0, 0, 0}, {1, 2, 1}, {2, -1, 2}, {3, 0, 0}, {4, 1, 1}}, {},
                                           {0, 0, 0, 0, 0.5, 1, 1, 1, 1});
  for (int i = 0; i < n; ++i) {
    GkiHiddenLineResult::Edge edge;
    const int k = i % 10;
    edge.curve = k < 7 ? line : k < 9 ? ellipse : spline;
    const double t = 0.01 * (i % 50);
    edge.segments.push_back({t, t + (k < 7 ? 1.0 : 0.4), GkiHiddenLineResult::kVisible});
    results.edges.push_back(edge);
  }
  return results;
}

void conversion(benchmark::State& state) {
  const GkiHiddenLineResult results = syntheticResults(static_cast<int>(state.range(0)));
  const OxGePlane viewPlane(OxGePoint3d::kOrigin, OxGeVector3d(kEye.x, kEye.y, kEye.z));
  std::size_t made = 0;
  for (auto _ : state) {
    PnCurveEntities curves;
    curves.reserve(results.edges.size());
    convertHiddenLineResults(results, GkiHiddenLineResult::kVisible, true, true, viewPlane, curves);
    made = curves.size();
  }
  state.counters["entities"] = static_cast<double>(made);
}

void bareLines(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    PnCurveEntities curves;
    curves.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) curves.push_back(std::make_unique<OxDbLine>(OxGePoint3d(0, 0, 0), OxGePoint3d(i, 1, 0)));
    benchmark::DoNotOptimize(curves.data());
  }
}


}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module) return 1;
  for (const int n : {10, 100, 400}) {
    benchmark::RegisterBenchmark("hiddenLines", hiddenLines)->Arg(n)->Iterations(hlrIterations(n))->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("engine", engine)->Arg(n)->Iterations(hlrIterations(n))->Unit(benchmark::kMillisecond);
  }
  for (const int n : {10000, 100000}) {
    const int iterations = conversionIterations(n);
    benchmark::RegisterBenchmark("conversion", conversion)->Arg(n)->Iterations(iterations)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("bareLines", bareLines)->Arg(n)->Iterations(iterations)->Unit(benchmark::kMillisecond);
  }
  pnbench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  std::printf("\nHidden lines of N disjoint unit boxes seen along (-1, -2, -3):\n");
  std::printf("  %5s %12s %8s %14s %8s\n", "N", "ours ms", "edges", "engine ms", "ratio");
  for (const int n : {10, 100, 400}) {
    const std::string name = runName("hiddenLines", n, hlrIterations(n));
    const double ours = recorder.microseconds[name];
    const double bare = recorder.microseconds[runName("engine", n, hlrIterations(n))];
    std::printf("  %5d %12.2f %8.0f %14.2f %8.2f\n", n, ours, recorder.counters[name + " edges"], bare,
                bare > 0 ? ours / bare : 0.0);
  }
  const double small = recorder.microseconds[runName("conversion", 10000, conversionIterations(10000))];
  const double large = recorder.microseconds[runName("conversion", 100000, conversionIterations(100000))];
  const double growth = small > 0 ? large / small : 0.0;
  std::printf("\nConversion of synthetic results:\n");
  for (const int n : {10000, 100000}) {
    const double ours = recorder.microseconds[runName("conversion", n, conversionIterations(n))];
    const double bare = recorder.microseconds[runName("bareLines", n, conversionIterations(n))];
    std::printf("  %7d edges %10.2f ms (%.3f us per edge), bare line entities %8.2f ms, ratio %.2f\n", n, ours,
                1000.0 * ours / n, bare, bare > 0 ? ours / bare : 0.0);
  }
  std::printf("  100k / 10k: %.2f\n", growth);
  pnbench::goal("conversion time, 100k / 10k edges", growth > 0.0 ? growth : NAN, "<=", 12.0);
  module->unload();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
