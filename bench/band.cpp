// band.cpp — the pipe-network band of a profile view: drawing one band entry and listing its pipe and structure items.
//
// A profile view shows 5,000, 10,000 and 20,000 parts (half pipes, half structures) of two
// networks along one alignment; the band shows one of the networks. It times drawBand, and
// getPipeBandItems and getStructureBandItems, each over the whole view in one pass. The
// baseline in the same run does the least any of them must: for every part the view shows,
// opening its profile-view part and the network part once and asking the alignment for the
// part's stations. The summary prints each time, its ratio to the baseline and its growth
// when the view doubles (goal: 20,000 parts within 2.2 times 10,000). Each figure is the
// least of five repetitions.
#include <cmath>
#include <cstdio>

#include "BenchNetworkSupport.h"
#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataFieldHeader.h"
#include "ev/EvStreamOxad.h"
#include "land/PnDbAlignment.h"
#include "land/PnDbProfileView.h"
#include "land/PnLandBandContexts.h"
#include "land/PnLandBandRenderer.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxGiDisplayList.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnPartDataIds.h"
#include "parts/PnDictNetworkPartDef.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnOpenedObject.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"
#include "profileview/PnDbGraphProfileStylePipeNetworkBand.h"

namespace {

using Band = PnDbGraphProfileStylePipeNetworkBand;

// Finds or creates the definition by name, then writes a Catalog_Domain field holding `domain`
// into its part record. The field takes its context id from the enum maps, so they must be filled
// first; BandDrawing's constructor does that before its first call here.
OxDbObjectId definitionOf(OxDbDatabase& db, const wchar_t* name, const wchar_t* domain) {
  OxDbObjectId id;
  PnDictNetworkPartDef(&db).findOrCreatePartDef(name, id);
  PnOpenedObject<PnDbNetworkPartDef> definition(id, OxDb::kForWrite);
  PnDataField field;
  field.getHeader()->setContextName(L"Catalog_Domain");
  field.getHeader()->setContextId(PnNetworkPartEnumMapMgr::getContextId(L"Catalog_Domain"));
  field.getHeader()->setDataType(PnDataType::eString);
  field.setStringValue(domain);
  definition->getPartRecordForWrite()->addDataField(field);
  return id;
}

// Parts along the x axis every 10 units, alternating between the two networks; the view
// shows every one through its own profile-view part.
struct BandDrawing {
  // The order matters: the enum maps come before the definitions, the alignment before the view
  // that refers to it, and the networks and the view before the loop, because join() opens both by
  // id for each part.
  explicit BandDrawing(int count) {
    PnNetworkPartEnumMapMgr::initFixedMaps();
    PnNetworkPartEnumMapMgr::initExtensibleMaps();
    const OxDbObjectId pipeDefinition = definitionOf(db, L"Pipe", L"Pipe_Domain");
    const OxDbObjectId structureDefinition = definitionOf(db, L"Structure", L"Structure_Domain");
    // Each pair is one pipe and one structure, so an odd count would lose a part.
    const int pairs = count / 2;
    // The extra 10 keeps the last pair inside the alignment: 5,000 parts make 2,500 pairs and a
    // length of 25,010, while the last structure stands at 24,990 + 9 = 24,999.
    const double length = 10.0 * pairs + 10.0;
    auto* alignment = new PnDbAlignment;
    alignment->setGeometry({{0, 0}, {length, 0}}, 0.0);
    oxdbAppendToModelSpace(&db, alignment, alignmentId);
    networks[0] = addNetwork(L"A");
    networks[1] = addNetwork(L"B");
    auto* view = new PnDbProfileView;
    view->setAlignment(alignmentId);
    PnLandStationElevationGraph graph;
    view->setGraph(graph, length, 50.0);
    oxdbAppendToModelSpace(&db, view, viewId);
    for (int i = 0; i < pairs; ++i) {
      const double x = 10.0 * i;
      // Whole pairs alternate, so each network gets as many pipes as structures. With 5,000 parts
      // the band's network holds 1,250 of each, interleaved along the view with those of the other
      // network.
      const OxDbObjectId& network = networks[i % 2];
      auto* pipe = new PnDbPipe;
      // Starts lie between 49.94 and 50.0 and ends between 49.86 and 49.9, so every pipe falls
      // along x, with slopes that vary from pair to pair. Each pipe is 8 long and its structure
      // stands 1 past its end; the two are not connected to each other.
      pipe->setLinePt1Pt2({x, 0, 50.0 - 0.01 * (i % 7)}, {x + 8.0, 0, 49.9 - 0.01 * (i % 5)});
      join(pipe, pipeDefinition, network, true);
      auto* structure = new PnDbStructure;
      structure->setLocation({x + 9.0, 0, 49.0});
      join(structure, structureDefinition, network, false);
    }
    styleId = Band::getOrCreateDefault(&db, true);
    entry.styleId = styleId;
    // The band shows the first network only; the parts of networks[1] are in the view but belong
    // to another network.
    entry.networkId = networks[0];
    entry.origin = OxGePoint3d(0, -20, 0);
    entry.height = 8.0;
    entry.horizontalScale = 1.0;
    layout = PnLandBandStationRanges{0.0, length, 0.0, length};
  }

  OxDbObjectId addNetwork(const wchar_t* name) {
    PnDbNetwork* network = nullptr;
    PnDbNetwork::create(&db, name, network);
    OxDbObjectId id;
    oxdbAppendToModelSpace(&db, network, id);
    return id;
  }
  // Appends the part and records its membership on both sides, as the part's network id and in the
  // network's own list, then wraps it in a profile-view part that the view lists. `pipe` picks the
  // network list, so it has to match the real type of `part`. The inner blocks close the part and
  // then the network before the next object is opened.
  void join(PnDbNetworkPartBase* part, const OxDbObjectId& definition, const OxDbObjectId& network, bool pipe) {
    OxDbObjectId id;
    oxdbAppendToModelSpace(&db, part, id);
    {
      PnOpenedObject<PnDbNetworkPartBase> opened(id, OxDb::kForWrite);
      opened->setPartDefinition(definition);
      opened->setNetworkId(network);
    }
    {
      PnOpenedObject<PnDbNetwork> opened(network, OxDb::kForWrite);
      if (pipe) opened->addPipeId(id);
      else opened->addStructureId(id);
    }
    auto* profilePart = new PnDbGraphProfileNetworkPart;
    profilePart->setNetworkPartId(id);
    OxDbObjectId profileId;
    oxdbAppendToModelSpace(&db, profilePart, profileId);
    PnOpenedObject<PnDbProfileView> view(viewId, OxDb::kForWrite);
    view->addPartId(profileId);
  }

  // Declared first, so it is constructed before the ids that refer to it and destroyed after them.
  OxDbDatabase db;
  OxDbObjectId alignmentId;
  OxDbObjectId viewId;
  OxDbObjectId networks[2];
  OxDbObjectId styleId;
  PnDbProfileBandStyleSetData entry;
  PnLandBandStationRanges layout;
};

// Called ahead of the timing loops, so building a drawing is not measured. The working database
// stays switched after the benchmark ends; main puts the earlier one back.
BandDrawing& drawingOf(benchmark::State& state) {
  BandDrawing& drawing = pnbench::cachedDrawing<BandDrawing>(static_cast<int>(state.range(0)));
  oxdbHostApplicationServices()->setWorkingDatabase(&drawing.db);
  return drawing;
}

void drawBand(benchmark::State& state) {
  BandDrawing& drawing = drawingOf(state);
  // View and style are opened once, outside the loop, and stay open throughout because the context
  // keeps a plain pointer to the view.
  PnOpenedObject<PnDbProfileView> view(drawing.viewId, OxDb::kForRead);
  PnOpenedObject<Band> style(drawing.styleId, OxDb::kForRead);
  PnLandBandViewContext context;
  context.graph = view.get();
  context.layout = &drawing.layout;
  for (auto _ : state) {
    // The list, stream, renderer and label context are new in each iteration, so no pass adds to
    // the output of the one before; their construction is part of the measured time.
    OxGiDisplayList list;
    EvStreamOxad stream;
    stream.setDisplayList(&list);
    PnLandBandRenderer renderer;
    PnLandBandLabelContext labels;
    style->drawBand(&stream, &renderer, context, &drawing.entry, labels);
    benchmark::DoNotOptimize(list.size());
  }
}

// One item list of the band over the whole view per iteration.
template <class List>
void itemPass(benchmark::State& state, List list) {
  BandDrawing& drawing = drawingOf(state);
  PnOpenedObject<PnDbProfileView> view(drawing.viewId, OxDb::kForRead);
  PnOpenedObject<Band> style(drawing.styleId, OxDb::kForRead);
  for (auto _ : state) {
    // A fresh vector per pass keeps the items from piling up, and its growth counts towards the
    // time.
    std::vector<PnFeatureAnchorDefinition> items;
    list(*style.get(), view.get(), drawing.networks[0], items);
    benchmark::DoNotOptimize(items.data());
  }
}

void pipeItems(benchmark::State& state) {
  itemPass(state, [](const Band& style, const PnDbProfileView* view, const OxDbObjectId& network, auto& items) {
    style.getPipeBandItems(1, view, 0, 0, network, 0.0, items);
  });
}

void structureItems(benchmark::State& state) {
  itemPass(state, [](const Band& style, const PnDbProfileView* view, const OxDbObjectId& network, auto& items) {
    style.getStructureBandItems(1, view, 0, 0, network, 0, items);
  });
}

// Every part the view shows: its profile-view part and network part opened once, its
// stations asked of the alignment.
void openAndStationBaseline(benchmark::State& state) {
  BandDrawing& drawing = drawingOf(state);
  PnOpenedObject<PnDbProfileView> view(drawing.viewId, OxDb::kForRead);
  std::vector<OxDbObjectId> profileParts;
  // The ids are fetched once before the loop, so the baseline times only the openings and the
  // station queries.
  view->getPartIds(profileParts);
  for (auto _ : state) {
    double sum = 0.0;
    for (const OxDbObjectId& id : profileParts) {
      OxDbObjectId partId;
      {
        // The block closes the profile-view part before the network part is opened; only the id is
        // carried over.
        PnOpenedObject<PnDbGraphProfileNetworkPart> profilePart(id, OxDb::kForRead);
        partId = profilePart->getNetworkPartId();
      }
      PnOpenedObject<PnDbNetworkPartBase> part(partId, OxDb::kForRead);
      if (const PnDbPipe* pipe = PnDbPipe::cast(part.get())) {
        OxGePoint3d start, end;
        double first = 0, second = 0, startOffset = 0, endOffset = 0;
        pipe->getStationOffsets(drawing.alignmentId, start, end, first, second, startOffset, endOffset);
        // Summing the stations gives every query a result that is used, so the compiler cannot
        // drop the work.
        sum += first + second;
      } else if (const PnDbStructure* structure = PnDbStructure::cast(part.get())) {
        double station = 0, offset = 0;
        // A local copy is passed, so the call cannot alter the drawing's own id.
        OxDbObjectId alignment = drawing.alignmentId;
        structure->getStationOffset(station, offset, alignment);
        sum += station;
      }
    }
    benchmark::DoNotOptimize(sum);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module) return 1;
  // Saved before any benchmark runs, since drawingOf() replaces it.
  OxDbDatabase* working = oxdbHostApplicationServices()->workingDatabase();
  const std::vector<int> sizes{5000, 10000, 20000};
  for (const int size : sizes) {
    // Each repetition averages three passes. The names registered here must match those looked up
    // in the recorder below.
    benchmark::RegisterBenchmark("drawBand", drawBand)->Arg(size)->Iterations(3)->Repetitions(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("getPipeBandItems", pipeItems)->Arg(size)->Iterations(3)->Repetitions(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("getStructureBandItems", structureItems)->Arg(size)->Iterations(3)->Repetitions(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("open and station baseline", openAndStationBaseline)->Arg(size)->Iterations(3)->Repetitions(5)->Unit(benchmark::kMillisecond);
  }
  pnbench::TimeRecorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  const char* baseline = "open and station baseline";
  for (const char* bench : {"drawBand", "getPipeBandItems", "getStructureBandItems"}) {
    std::printf("\n%s (baseline: %s)\n", bench, baseline);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      const double t = recorder.of(bench, sizes[i]);
      const double b = recorder.of(baseline, sizes[i]);
      // The factor 1e3 turns seconds into milliseconds: 0.012 prints as 12.000. A baseline time of
      // zero prints a ratio of 0 instead of dividing by it.
      std::printf("  %6d parts: %9.3f ms, %6.2f x the baseline", sizes[i], t * 1e3, b > 0 ? t / b : 0.0);
      if (i > 0) {
        // Each size is twice the one before, so linear cost shows as about 2; the first size has
        // nothing to compare with.
        const double g = pnbench::growth(recorder.of(bench, sizes[i - 1]), t);
        std::printf(", %.2f x the view half as large (baseline %.2f)", g, pnbench::growth(recorder.of(baseline, sizes[i - 1]), b));
      }
      std::printf("\n");
    }
    const double g = pnbench::growth(recorder.of(bench, 10000), recorder.of(bench, 20000));
    // Times of 10 ms and 21 ms give 2.1 and meet the goal, 10 ms and 23 ms give 2.3 and miss it. A
    // growth that is not positive is passed as NAN, which goal() counts as missed. Both sizes must
    // stay in `sizes`.
    pnbench::goal(std::string(bench) + " time, 20,000 / 10,000 parts", g > 0 ? g : NAN, "<=", 2.2);
  }
  // Restored before the drawings are dropped, so that the host is not left with a working database
  // that belongs to a destroyed drawing.
  oxdbHostApplicationServices()->setWorkingDatabase(working);
  pnbench::dropCachedDrawings<BandDrawing>();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
