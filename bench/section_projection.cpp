// section_projection.cpp — regenerating section projection parts: n pipes joined by n + 1 structures projected into one section view.
//
// The sample line runs along the row of parts, so every pipe's lines and every structure
// show in the view; structures mask the pipes joined to them. One regeneration draws every
// projection part into a display list. The baseline is a raw pass that appends the same
// number of two-point lines to a display list through the same stream (same run). Printed:
// time per regeneration, its ratio to the baseline, and the growth between the sizes
// (linear means 4x for 4x the parts).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "PnBenchModule.h"
#include "PnBenchRecorder.h"
#include "ev/EvStreamOxad.h"
#include "land/PnDbSampleLine.h"
#include "land/PnDbSectionView.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxDbUtil.h"
#include "ox/OxGiDisplayList.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnPipeBaseHelper.h"
#include "sectionview/PnDbSectionProjectionNetworkPart.h"
#include "structure/PnDbStructure.h"
#include "style/PnDbPipeStyle.h"
#include "style/PnDbStructureStyle.h"

namespace {

constexpr double kSpacing = 40.0;

struct Network {
  OxDbDatabase db;
  std::vector<OxDbObjectId> projections;

  explicit Network(long pipes) {
    const OxDbObjectId pipeStyle = PnDbPipeStyle::getDefaultStyleId(&db, true);
    const OxDbObjectId structureStyle = PnDbStructureStyle::getDefaultStyleId(&db, true);
    {
      PnOpenedObject<PnDbPipeStyle> style(pipeStyle, OxDb::kForWrite);
      for (int index = 0; index <= 4; ++index) style->addDisplayComponent(index, PnDbStyle::kSectionView);
    }
    const double length = kSpacing * static_cast<double>(pipes);
    auto* line = new PnDbSampleLine;
    line->setGeometry({}, {0, 0}, {{length, 0}});
    OxDbObjectId lineId;
    oxdbAppendToModelSpace(&db, line, lineId);
    auto* view = new PnDbSectionView;
    view->setSampleLine(lineId);
    PnLandSectionViewFrame frame;
    frame.offsetLow = 0.0, frame.offsetHigh = length, frame.elevationLow = 80.0, frame.elevationHigh = 120.0;
    view->setFrame(frame);
    OxDbObjectId viewId;
    oxdbAppendToModelSpace(&db, view, viewId);
    std::vector<OxDbObjectId> parts;
    OxDbObjectId previous;
    for (long i = 0; i <= pipes; ++i) {
      auto* structure = new PnDbStructure;
      const double z = 100.0 - 0.02 * static_cast<double>(i);
      structure->setLocation({kSpacing * static_cast<double>(i), 0, z});
      structure->setRimElevation(z);
      structure->setSumpElevation(z - 4.0);
      structure->setStyleId(structureStyle);
      OxDbObjectId id;
      oxdbAppendToModelSpace(&db, structure, id);
      parts.push_back(id);
      if (i > 0) {
        auto* pipe = new PnDbPipe;
        pipe->setEntityType(PnPipeBaseHelper::kStraightPipe);
        pipe->setLinePt1Pt2({kSpacing * static_cast<double>(i - 1), 0, z + 0.02 - 2.5},
                            {kSpacing * static_cast<double>(i), 0, z - 2.5});
        pipe->setStyleId(pipeStyle);
        OxDbObjectId pipeId;
        oxdbAppendToModelSpace(&db, pipe, pipeId);
        PnOpenedObject<PnDbPipe> opened(pipeId, OxDb::kForWrite);
        opened->connectTo(1, PnPartSlot{previous, 0});
        opened->connectTo(2, PnPartSlot{id, 0});
        parts.push_back(pipeId);
      }
      previous = id;
    }
    for (const OxDbObjectId& partId : parts) {
      OxDbObjectId projectionId;
      {
        PnOpenedObject<PnDbNetworkPart> part(partId, OxDb::kForWrite);
        part->createSectionProjectionPart(viewId);
        projectionId = part->getSectionProjectionPartId();
      }
      PnOpenedObject<PnDbSectionView>(viewId, OxDb::kForWrite)->attachObject(projectionId);
      projections.push_back(projectionId);
    }
  }

  // One regeneration: every projection part drawn; the primitives drawn.
  std::size_t regenerate() {
    oxdbHostApplicationServices()->setWorkingDatabase(&db);
    OxGiDisplayList list;
    std::size_t primitives = 0;
    for (const OxDbObjectId& id : projections) {
      list.clear();
      EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
      stream.setDisplayList(&list);
      PnOpenedObject<PnDbSectionProjectionNetworkPart> part(id, OxDb::kForRead);
      part->drawProjection(stream, false);
      primitives += list.size();
    }
    oxdbHostApplicationServices()->setWorkingDatabase(nullptr);
    return primitives;
  }
};

void regenerate(benchmark::State& state) {
  Network network(state.range(0));
  std::size_t primitives = 0;
  for (auto _ : state) primitives = network.regenerate();
  state.counters["primitives"] = static_cast<double>(primitives);
}

// The same number of lines appended raw through a stream.
void rawLines(benchmark::State& state) {
  Network network(state.range(0));
  const std::size_t count = network.regenerate();
  OxGiDisplayList list;
  for (auto _ : state) {
    list.clear();
    EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &network.db);
    stream.setDisplayList(&list);
    for (std::size_t i = 0; i < count; ++i)
      stream.line(OxGePoint3d(static_cast<double>(i), 0, 0), OxGePoint3d(static_cast<double>(i) + 1.0, 1.0, 0));
    benchmark::DoNotOptimize(list.size());
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module) return 1;
  pnbench::Recorder recorder;
  // Parts: n pipes and n + 1 structures, so 250 pipes are about 500 parts.
  const long sizes[] = {125, 250, 500};
  for (const char* kind : {"regenerate", "raw"}) {
    auto* bench = benchmark::RegisterBenchmark(kind, std::string(kind) == "raw" ? rawLines : regenerate);
    for (const long n : sizes) bench->Arg(n);
    bench->Iterations(3)->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks(&recorder);
  const auto name = [](const char* kind, long n) { return std::string(kind) + "/" + std::to_string(n) + "/iterations:3"; };
  for (const long n : sizes) {
    const double r = recorder.microseconds[name("regenerate", n)], b = recorder.microseconds[name("raw", n)];
    std::printf("%5ld parts: regeneration %.1f ms, raw lines %.2f ms (%.0f primitives): %.0fx the raw pass\n",
                2 * n + 1, r, b, recorder.counters[name("regenerate", n) + " primitives"],
                b > 0 ? r / b : 0.0);
  }
  const double first = recorder.microseconds[name("regenerate", sizes[0])];
  const double last = recorder.microseconds[name("regenerate", sizes[2])];
  std::printf("Growth: %.2fx for 4x the parts (linear: 4x)\n", first > 0 ? last / first : 0.0);
  module->unload();
  benchmark::Shutdown();
  return 0;
}
