// section_recompute.cpp — the command-end pass of 100 section pipe networks over networks of 1,000, 5,000 and 20,000 parts.
//
// One network of rows of structures 10 apart joined along x by pipes; 100 sample lines
// across it (each crossing every row once), each with its section pipe network. A command
// end rebuilds every section from its sample line. The pass must stay linear in the parts
// of the network. Baseline in the same run: the bare walk a pass cannot avoid, each
// section opening every part of its network once for read and reading its extents.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchNetworkSupport.h"
#include "BenchStructureSupport.h"
#include "PnBenchModule.h"
#include "land/PnDbSampleLine.h"
#include "land/PnDbSampleLineGroup.h"
#include "land/PnSectionSourceRecord.h"
#include "network/PnDbNetwork.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxGeExtents3d.h"
#include "parts/PnOpenedObject.h"
#include "sectionview/PnDbSectionPipeNetwork.h"
#include "sectionview/PnImpSectionPipeNetwork.h"

namespace {

constexpr int kParts[] = {1000, 5000, 20000};
constexpr int kSampleLines = 100;

struct Sections {
  explicit Sections(int parts) {
    oxdbHostApplicationServices()->setWorkingDatabase(&db);
    PnDbNetwork* made = nullptr;
    PnDbNetwork::create(&db, L"Grid", made);
    oxdbAppendToModelSpace(&db, made, network);
    const int columns = 50;
    const int rows = parts / (2 * columns);
    for (int r = 0; r < rows; ++r) {
      OxDbObjectId previous;
      for (int c = 0; c < columns; ++c) {
        const OxGePoint3d at(10.0 * c, 10.0 * r, 100.0 - 0.05 * c);
        const OxDbObjectId structure = pnbench::addStructureAt(db, at);
        join(structure, false);
        if (previous.isValid())
          join(pnbench::addJoinedPipe(db, {at.x - 10.0, at.y, at.z - 3.0}, {at.x, at.y, at.z - 3.05}, previous,
                                      structure),
               true);
        previous = structure;
      }
    }
    auto* group = new PnDbSampleLineGroup;
    group->setName(L"G");
    OxDbObjectId groupId;
    oxdbAppendToModelSpace(&db, group, groupId);
    // Sample lines across the rows, between the columns of structures.
    const double height = 10.0 * rows;
    for (int i = 0; i < kSampleLines; ++i) {
      const double x = 5.0 + (10.0 * (columns - 1) - 10.0) * i / kSampleLines;
      auto* line = new PnDbSampleLine;
      line->setGeometry({{x, -5.0}}, {x, height / 2}, {{x, height + 5.0}});
      line->setName(L"SL " + std::to_wstring(i));
      OxDbObjectId lineId;
      oxdbAppendToModelSpace(&db, line, lineId);
      PnOpenedObject<PnDbSampleLine> opened(lineId, OxDb::kForWrite);
      PnOpenedObject<PnDbSampleLineGroup> openedGroup(groupId, OxDb::kForRead);
      PnSectionSourceRecord record;
      record.sourceId = network;
      bool computeNow = false;
      PnDbSectionPipeNetwork::create(opened.get(), openedGroup.get(), record, computeNow);
      const std::vector<OxDbObjectId> ids = opened->sectionIds();
      sections.insert(sections.end(), ids.begin(), ids.end());
    }
  }
  void join(const OxDbObjectId& id, bool pipe) {
    {
      PnOpenedObject<PnDbNetworkPartBase> part(id, OxDb::kForWrite);
      part->setNetworkId(network);
    }
    PnOpenedObject<PnDbNetwork> opened(network, OxDb::kForWrite);
    if (pipe) opened->addPipeId(id);
    else opened->addStructureId(id);
    ++partCount;
  }

  OxDbDatabase db;
  OxDbObjectId network;
  std::vector<OxDbObjectId> sections;
  int partCount = 0;
};

void commandEndPass(benchmark::State& state) {
  Sections& drawing = pnbench::cachedDrawing<Sections>(static_cast<int>(state.range(0)));
  std::size_t cut = 0;
  for (auto _ : state) {
    cut = 0;
    for (const OxDbObjectId& id : drawing.sections) {
      const PnOpenedObject<PnDbSectionPipeNetwork> section(id, OxDb::kForRead);
      section->commandEnded(L"MOVE");
      cut += PnImpSectionPipeNetwork::cast(section->implementation())->partCuts().size();
    }
  }
  state.counters["parts"] = drawing.partCount;
  state.counters["sections"] = static_cast<double>(drawing.sections.size());
  state.counters["cut records"] = static_cast<double>(cut);
}

// Every part of the network opened once per section, its extents read.
void partWalk(benchmark::State& state) {
  Sections& drawing = pnbench::cachedDrawing<Sections>(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (std::size_t s = 0; s < drawing.sections.size(); ++s) {
      std::vector<OxDbObjectId> partIds;
      {
        const PnOpenedObject<PnDbNetwork> network(drawing.network, OxDb::kForRead);
        network->getPartIds(partIds);
      }
      for (const OxDbObjectId& id : partIds) {
        const PnOpenedObject<OxDbEntity> part(id, OxDb::kForRead);
        OxGeExtents3d extents;
        if (part) benchmark::DoNotOptimize(part->getGeomExtents(extents));
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module) return 1;
  for (const int n : kParts) {
    benchmark::RegisterBenchmark("commandEndPass", commandEndPass)->Arg(n)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("partWalk", partWalk)->Arg(n)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
  }
  pnbench::TimeRecorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  std::printf("\nCommand-end pass of %d section pipe networks (least of the repetitions):\n", kSampleLines);
  for (const int n : kParts) {
    const double pass = recorder.of("commandEndPass", n);
    const double walk = recorder.of("partWalk", n);
    std::printf("  %6d parts: pass %9.2f ms, part walk %9.2f ms, ratio %.2f\n", n, pass * 1e3, walk * 1e3,
                walk > 0 ? pass / walk : 0.0);
  }
  const double small = recorder.of("commandEndPass", kParts[0]);
  const double large = recorder.of("commandEndPass", kParts[2]);
  std::printf("  growth 1,000 -> 20,000 parts: %.2f (linear: 20)\n", pnbench::growth(small, large));
  pnbench::dropCachedDrawings<Sections>();
  return 0;
}
